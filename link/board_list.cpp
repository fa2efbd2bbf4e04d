// Board list parsing.
#include "link/board_list.h"

#include "link/param_frame.h"

namespace {

// Matches a fixed table of slots against the fields of the board list and returns the boards whose
// type number and name both agree, passing over the other slots.
struct BoardSlot
{
    int slot;
    uint32_t typeNumber;
    const char *name;
    BoardKind kind;
};

// The order of examination is the order of the pages.
constexpr BoardSlot examinedSlots[] = {
    {0, 0, "Main", BoardMain},    {6, 6, "Gas", BoardGas},         {2, 2, "Filter", BoardPumpA},
    {4, 4, "Filter", BoardPumpB}, {1, 1, "Sorbent", BoardPumpsCD},
};

} // namespace

QList<FoundBoard> BoardsInList(const QStringList &fields)
{
    QList<FoundBoard> boards;
    if (fields.size() != boardListFieldCount)
        return boards;
    for (const BoardSlot &slot : examinedSlots) {
        // Each slot takes three fields, type number, name and identifier: slot 6 reads fields 18
        // to 20, the last of the 21.
        const int first = 3 * slot.slot;
        if (DecimalField(fields[first]) == slot.typeNumber &&
            fields[first + 1] == QLatin1String(slot.name))
            boards.append({slot.kind, fields[first + 2]});
    }
    return boards;
}
