// The answer to "show_boards_cal" as the link reads it out of whatever
// arrived. Input: the received text.
#include "fuzz_input.h"
#include "link/board_list.h"

namespace {

const QString boardQuery = QStringLiteral("show_boards_cal");

// The order in which the slots are examined, and the slot of each board.
constexpr BoardKind examinationOrder[] = {BoardMain, BoardGas, BoardPumpA, BoardPumpB,
                                          BoardPumpsCD};
int SlotOf(BoardKind kind)
{
    switch (kind) {
    case BoardMain:
        return 0;
    case BoardGas:
        return 6;
    case BoardPumpA:
        return 2;
    case BoardPumpB:
        return 4;
    default:
        return 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString received = input.remainingText();
    if (!received.contains(boardQuery) || !received.contains(commandLinePrompt))
        return 0;

    const QStringList fields = AnswerAfterEcho(received, boardQuery).split(QLatin1Char(','));
    const QList<FoundBoard> boards = BoardsInList(fields);
    if (fields.size() != boardListFieldCount) {
        FUZZ_REQUIRE(boards.isEmpty());
        return 0;
    }
    // Each board at most once, in the order of the pages, with the
    // identifier of its own slot unchanged.
    int next = 0;
    for (const FoundBoard &board : boards) {
        while (next < 5 && examinationOrder[next] != board.kind)
            ++next;
        FUZZ_REQUIRE(next < 5);
        ++next;
        FUZZ_REQUIRE(board.identifier == fields[3 * SlotOf(board.kind) + 2]);
    }
    return 0;
}
