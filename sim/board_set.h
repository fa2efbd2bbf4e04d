// The boards a simulated instrument reports to "show_boards_cal": seven slots
// of type number, name and identifier, as the main board lists them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

struct BoardSlot
{
    QString type;
    QString name;
    QString identifier;
};

class BoardSet
{
public:
    static constexpr int SlotCount = 7;

    // Slots of the instrument's board list.
    enum Slot
    {
        MainSlot = 0,
        SorbentSlot = 1,
        PumpASlot = 2,
        PumpBSlot = 4,
        GasSlot = 6
    };

    static BoardSet none();
    static BoardSet mainOnly();
    static BoardSet mainAndGas();
    // Main board, sorbent board, both filter pumps and the gas board.
    static BoardSet fullyFitted();
    // Main, sorbent, filter pump A and gas; slot 4 reports type 0 with no
    // name, as an instrument does for an empty filter-pump socket.
    static BoardSet example();

    // Any text goes, so that a test can report "FILTER" or a bad type number.
    BoardSet &setSlot(int slot, const QString &type, const QString &name,
                      const QString &identifier);
    BoardSlot slot(int slot) const;

    // A board is fitted when its slot reports its own type number and a name;
    // the instrument then also holds that board's parameters.
    bool isFitted(int slot) const;

    QStringList fields() const;
    QByteArray listLine() const;

private:
    std::array<BoardSlot, SlotCount> boardSlots;
};
