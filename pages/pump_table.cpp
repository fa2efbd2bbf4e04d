// The tables of pumps A to D and of their boards.
#include "pages/pump_table.h"

#include "pages/board_chain.h"
#include "core/pump_parameters.h"

namespace {

using namespace PumpParameter;

PumpParamIds FilterPumpIds(uint8_t boardCode)
{
    auto id = [boardCode](int index) { return FilterPump(index, boardCode); };
    return {id(1), id(2), id(3), id(4), id(5), id(6), id(7)};
}

PumpParamIds SorbentPumpIds(uint8_t group)
{
    auto id = [group](int index) { return SorbentPump(index, group); };
    return {id(0), id(1), id(2), id(3), id(4), id(5), id(6)};
}

const QList<LogChannel> filterPumpChannels = {
    {2, "PUMPS"},  {3, "RDAC"},   {4, "VBOOST"},   {5, "VOMRON"},     {6, "VFLOW"},
    {11, "FlowM"}, {12, "FlowV"}, {13, "PumpVol"}, {14, "CartTotal"}, {15, "CartSample"},
};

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
    for (const char *suffix : suffixes)
        channels.append({firstBit + int(channels.size()), suffix});
    return channels;
}

// The board's logging word is read and written at the end of its blocks.
PumpBoardTable BoardTable(Board board, ParamId loggingMask, const QList<LogChannel> &channels)
{
    const BoardBlocks &blocks = BlocksOf(board);
    const int lastTwo = stagesPerBlock - 2;
    return {loggingMask,
            blocks.readStart,
            blocks.readStart + lastTwo,
            blocks.readNext,
            blocks.writeStart + lastTwo,
            blocks.writeNext,
            channels};
}

} // namespace

PumpTable PumpATable()
{
    return {'A', FilterPumpIds(pumpABoardCode), 301, 800, 1000, filterPumpChannels};
}

PumpTable PumpBTable()
{
    return {'B', FilterPumpIds(pumpBBoardCode), 401, 900, 1000, filterPumpChannels};
}

PumpTable PumpCTable()
{
    return {'C', SorbentPumpIds(pumpCGroup), 501, 1000, 100, SorbentPumpChannels(15)};
}

PumpTable PumpDTable()
{
    return {'D', SorbentPumpIds(pumpDGroup), 508, 1004, 100, SorbentPumpChannels(4)};
}

PumpBoardTable PumpABoardTable()
{
    return BoardTable(Board::PumpA, FilterPump(0, pumpABoardCode), filterBoardChannels);
}

PumpBoardTable PumpBBoardTable()
{
    return BoardTable(Board::PumpB, FilterPump(0, pumpBBoardCode), filterBoardChannels);
}

PumpBoardTable SorbentBoardTable()
{
    return BoardTable(Board::Sorbent, sorbentLoggingMask, sorbentBoardChannels);
}
