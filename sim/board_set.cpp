// The simulated instrument's board list and its standard variants.
#include "sim/board_set.h"

// Builds the board lists a simulated instrument can report and turns them into text. The factories
// start from an empty set and fill slots through setSlot; a slot they leave out keeps three empty
// strings. Slot contents are stored as given, and only isFitted judges whether they describe a
// board. An index out of range is ignored on writing and reads as an empty, unfitted slot.
BoardSet BoardSet::none()
{
    return BoardSet();
}

BoardSet BoardSet::mainOnly()
{
    BoardSet boards;
    boards.setSlot(MainSlot, "0", "Main", "M1");
    return boards;
}

BoardSet BoardSet::mainAndGas()
{
    BoardSet boards = mainOnly();
    boards.setSlot(GasSlot, "6", "Gas", "G1");
    return boards;
}

BoardSet BoardSet::fullyFitted()
{
    BoardSet boards;
    boards.setSlot(MainSlot, "0", "Main", "M1");
    boards.setSlot(SorbentSlot, "1", "Sorbent", "S1");
    boards.setSlot(PumpASlot, "2", "Filter", "F1");
    boards.setSlot(PumpBSlot, "4", "Filter", "F2");
    boards.setSlot(GasSlot, "6", "Gas", "G1");
    return boards;
}

BoardSet BoardSet::example()
{
    BoardSet boards;
    boards.setSlot(MainSlot, "0", "Main", "M1");
    boards.setSlot(SorbentSlot, "1", "Sorbent", "S7");
    boards.setSlot(PumpASlot, "2", "Filter", "F2");
    boards.setSlot(PumpBSlot, "0", "", "");
    boards.setSlot(GasSlot, "6", "Gas", "G4");
    return boards;
}

BoardSet &BoardSet::setSlot(int slot, const QString &type, const QString &name,
                            const QString &identifier)
{
    if (slot >= 0 && slot < SlotCount)
        boardSlots[slot] = BoardSlot{type, name, identifier};
    return *this;
}

BoardSlot BoardSet::slot(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return BoardSlot();
    return boardSlots[slot];
}

bool BoardSet::isFitted(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return false;
    bool isNumber = false;
    const uint type = boardSlots[slot].type.toUInt(&isNumber);
    // Slot 4 with type "4" and a name is fitted, with type "0" it is not. A failed toUInt yields
    // 0, so without isNumber a bad type text would pass for the main board's.
    return isNumber && type == uint(slot) && !boardSlots[slot].name.isEmpty();
}

QStringList BoardSet::fields() const
{
    QStringList list;
    for (const BoardSlot &entry : boardSlots)
        list << entry.type << entry.name << entry.identifier;
    return list;
}

QByteArray BoardSet::listLine() const
{
    // Empty slots still contribute their three fields, so the line has 21 fields and 20 commas.
    return fields().join(',').toLatin1();
}
