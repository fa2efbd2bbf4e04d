// The simulated fleet.
#include "sim/fleet.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

struct Fitting
{
    const char *name;
    // A function rather than a finished set, so that each member gets a fresh copy to put its own
    // number into.
    BoardSet (*boards)();
};

BoardSet WithoutPumpB()
{
    BoardSet boards = BoardSet::fullyFitted();
    // Type 0 in slot 4 and an empty name make isFitted false for this pump; the empty identifier
    // also keeps the serial number off it.
    boards.setSlot(BoardSet::PumpBSlot, "0", "", "");
    return boards;
}

} // namespace

QList<FleetMember> SimulatedFleet(int count, quint32 seed)
{
    const Fitting fittings[] = {{"full", BoardSet::fullyFitted},
                                {"example", BoardSet::example},
                                {"main and gas", BoardSet::mainAndGas},
                                {"no filter pump B", WithoutPumpB}};
    constexpr int fittingCount = int(std::size(fittings));
    const int levels[] = {3, 2, 1};
    // All draws come from this one generator, so their order is part of what a seed means: adding
    // or moving a draw changes the fleet for every existing seed.
    QRandomGenerator random(seed);
    const int fittingStart = int(random.bounded(fittingCount));
    const int levelStart = int(random.bounded(3));
    QSet<int> numbers;
    QList<FleetMember> fleet;
    for (int member = 0; member < count; ++member) {
        int number = 0;
        // Draws again until the number is new, which keeps identifiers unique; the range has room
        // for 9999 members.
        do
            number = 1 + int(random.bounded(9999));
        while (numbers.contains(number));
        numbers.insert(number);
        // Padded to four digits: 42 becomes "0042", and the main board's "M1" then reads
        // "M1-0042".
        const QString serial = QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));

        // Boards step through four fittings and levels through three, so neighbours differ in both
        // and a pairing returns only after twelve members.
        const Fitting &fitting = fittings[(fittingStart + member) % fittingCount];
        BoardSet boards = fitting.boards();
        // Every fitted board carries this instrument's number after its own name.
        for (int slot = 0; slot < BoardSet::SlotCount; ++slot) {
            const BoardSlot board = boards.slot(slot);
            if (!board.identifier.isEmpty())
                boards.setSlot(slot, board.type, board.name, board.identifier + '-' + serial);
        }
        const int level = levels[(levelStart + member) % 3];
        // Zero is one of four equally likely draws, so about one member in four lacks the sensor.
        const bool sen55 = random.bounded(4) != 0;

        SimulatedInstrument instrument(boards);
        instrument.setBanner("ZYBv2 command line");
        instrument.setFeatureLevel(quint16(level));
        instrument.setSen55Fitted(sen55);
        // Taken after the loop above, so it already carries the serial number.
        const QString identifier = boards.slot(BoardSet::MainSlot).identifier;
        const QString description = QStringLiteral("boards %1, feature level %2%3")
                                        .arg(QLatin1String(fitting.name))
                                        .arg(level)
                                        .arg(sen55 ? QString() : QStringLiteral(", no SEN55"));
        fleet.append({instrument, identifier, description});
    }
    return fleet;
}
