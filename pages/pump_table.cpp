// The tables of pumps A to D and of their boards.
#include "pages/pump_table.h"

#include "pages/board_chain.h"

namespace {

// Pumps A and B share this list, since each has its own board and so its own logging word. The
// number is the channel's bit in that word; the suffix completes a check box name, such as
// pumpALogPUMPS, and PumpPage aborts through qFatal if the form has no such box.
const QList<LogChannel> filterPumpChannels = {
    {2, "PUMPS"},  {3, "RDAC"},   {4, "VBOOST"},   {5, "VOMRON"},     {6, "VFLOW"},
    {11, "FlowM"}, {12, "FlowV"}, {13, "PumpVol"}, {14, "CartTotal"}, {15, "CartSample"},
};

// These bits fill the gaps the pump's own channels leave, so together the two lists cover bits 0
// to 16 once each.
const QList<LogChannel> filterBoardChannels = {
    {0, "VSUPPLY"},  {1, "3V3"},       {7, "IBMP581P"}, {8, "IBMP581T"},
    {9, "XBMP581P"}, {10, "XBMP581T"}, {16, "Atmo"},
};

const QList<LogChannel> sorbentBoardChannels = {
    {0, "VSUPPLY"}, {1, "3V3"}, {2, "BMP390P"}, {3, "BMP390T"}, {26, "Atmo"},
};

// Each sorbent pump's eleven channels lie side by side in the board's word.
QList<LogChannel> SorbentPumpChannels(int firstBit)
{
    static const char *const suffixes[] = {"RDAC",    "VBOOST",    "VOMRON",    "VFLOW",
                                           "BMP581P", "BMP581T",   "FlowM",     "FlowV",
                                           "PumpVol", "CartTotal", "CartSample"};
    QList<LogChannel> channels;
    // The list's size before each append is the offset, so the order of the suffixes fixes the
    // bits: from first bit 15, RDAC gets 15 and CartSample 25.
    for (const char *suffix : suffixes)
        channels.append({firstBit + int(channels.size()), suffix});
    return channels;
}

// The board's logging word is read and written at the end of its blocks.
PumpBoardTable BoardTable(const PumpBoardDescription &board, const QList<LogChannel> &channels)
{
    const BoardBlocks &blocks = BlocksOf(board.board);
    const int lastTwo = stagesPerBlock - 2;
    return {board.loggingMask,
            blocks.readStart,
            blocks.readStart + lastTwo,
            blocks.readNext,
            blocks.writeStart + lastTwo,
            blocks.writeNext,
            channels};
}

PumpTable Table(const PumpDescription &pump, int flowReplyStage, int firstWriteStage,
                const QList<LogChannel> &channels)
{
    return {pump.letter,           pump.ids, flowReplyStage, firstWriteStage,
            pump.flowStepsPerUnit, channels};
}

} // namespace

PumpTable PumpATable()
{
    // PumpPage takes seven read stages from the first number, here 301 to 307, and four write
    // stages from the second, 800 to 803.
    return Table(PumpADescription(), 301, 800, filterPumpChannels);
}

PumpTable PumpBTable()
{
    return Table(PumpBDescription(), 401, 900, filterPumpChannels);
}

PumpTable PumpCTable()
{
    return Table(PumpCDescription(), 501, 1000, SorbentPumpChannels(15));
}

PumpTable PumpDTable()
{
    // Pump D follows pump C without overlap: C reads in 501 to 507 and writes in 1000 to 1003. Its
    // channels take bits 4 to 14, below C's 15 to 25.
    return Table(PumpDDescription(), 508, 1004, SorbentPumpChannels(4));
}

PumpBoardTable PumpABoardTable()
{
    return BoardTable(PumpABoardDescription(), filterBoardChannels);
}

PumpBoardTable PumpBBoardTable()
{
    return BoardTable(PumpBBoardDescription(), filterBoardChannels);
}

PumpBoardTable SorbentBoardTable()
{
    return BoardTable(SorbentBoardDescription(), sorbentBoardChannels);
}
