// The boards in the order of the read and write jobs' blocks: each board's
// name in configuration files, the stages of its blocks, and the page that
// tells whether it is in use. Every feature that walks the boards asks here.
#pragma once

#include "core/boards.h"
#include "pages/board_page.h"
#include "sequencer/stages.h"

#include <QList>
#include <array>

class QLineEdit;

struct BoardBlocks
{
    Board board;
    const char *key;
    // A block holds the hundred stages from its start; it hands on to the
    // next board's block, the last to the job's end.
    int readStart;
    int readNext;
    int writeStart;
    int writeNext;
};

constexpr int stagesPerBlock = 100;

inline constexpr std::array<BoardBlocks, 5> boardChain = {{
    {Board::Main, "main", 100, 200, 600, 700},
    {Board::Gas, "gas", 200, 300, 700, 800},
    {Board::PumpA, "pumpA", 300, 400, 800, 900},
    {Board::PumpB, "pumpB", 400, 500, 900, 1000},
    {Board::Sorbent, "sorbent", 500, StageReadDone, 1000, StageWriteDone},
}};

const BoardBlocks &BlocksOf(Board board);
// The position in the chain of the read or write block a stage belongs to,
// or -1.
int ReadBlockOf(int stage);
int WriteBlockOf(int stage);
// A stage of the read or write job's board blocks. The clock's stages lie in
// the main board's read block and the calibration's in the gas board's write
// block, but belong to jobs of their own.
bool IsClockStage(int stage);
bool IsCalibrationStage(int stage);
bool IsBoardReadStage(int stage);
bool IsBoardWriteStage(int stage);

// The page whose being in use makes the board in use: the sorbent board's is
// pump C's.
QWidget *InUsePage(const ConfiguratorForm &form, Board board);
bool InUse(const ConfiguratorForm &form, Board board);
// The box on the connection tab with the board's identifier.
QLineEdit *IdentifierBox(const ConfiguratorForm &form, Board board);

// A stage that passes on at once to `next` when `inUse` is not: the first
// stage of each board's blocks, and a part within a board's block.
struct StageSkip
{
    int stage;
    const QWidget *inUse;
    int next;
};
QList<StageSkip> StageSkips(const ConfiguratorForm &form);
