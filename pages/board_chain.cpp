// The boards' order and blocks (pure).
#include "pages/board_chain.h"

namespace {

// Maps a stage number to its board's position by walking boardChain, with a member pointer
// choosing the read or write starts. A block's end is exclusive: read stage 207 gives 1, 300 gives
// 2.
int BlockOf(int stage, int BoardBlocks::*start)
{
    for (size_t index = 0; index < boardChain.size(); ++index) {
        const int first = boardChain[index].*start;
        if (stage >= first && stage < first + stagesPerBlock)
            return int(index);
    }
    return -1;
}

} // namespace

const BoardBlocks &BlocksOf(Board board)
{
    // Indexes by the enum's value, so boardChain must keep the order of Board's values.
    return boardChain[size_t(board)];
}

int ReadBlockOf(int stage)
{
    return BlockOf(stage, &BoardBlocks::readStart);
}

int WriteBlockOf(int stage)
{
    return BlockOf(stage, &BoardBlocks::writeStart);
}

bool IsClockStage(int stage)
{
    return stage >= StageSetClock && stage <= StageSetClock + 2;
}

bool IsCalibrationStage(int stage)
{
    return stage == StageCalibrate || stage == StageCalibrate + 1;
}

bool IsBoardReadStage(int stage)
{
    return ReadBlockOf(stage) >= 0 && !IsClockStage(stage);
}

bool IsBoardWriteStage(int stage)
{
    return WriteBlockOf(stage) >= 0 && !IsCalibrationStage(stage);
}
