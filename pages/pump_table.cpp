// The tables of pumps A to D and of their boards.
#include "pages/pump_table.h"

namespace {

// A filter pump board keeps its parameters at 0x80, index * 16 + the board's
// type code (2 for pump A, 4 for pump B), the logging mask at index 0.
ParamId FilterPumpId(int index, uint8_t typeCode)
{
    return {0x80, uint8_t(index * 16 + typeCode)};
}

PumpParamIds FilterPumpIds(uint8_t typeCode)
{
    return {FilterPumpId(1, typeCode), FilterPumpId(2, typeCode), FilterPumpId(3, typeCode),
            FilterPumpId(4, typeCode), FilterPumpId(5, typeCode), FilterPumpId(6, typeCode),
            FilterPumpId(7, typeCode)};
}

// The sorbent board keeps each pump's parameters in a group of its own
// (0xC2 pump C, 0xC1 pump D), index * 16 + 1, starting with the flow.
PumpParamIds SorbentPumpIds(uint8_t group)
{
    auto id = [group](int index) { return ParamId{group, uint8_t(index * 16 + 1)}; };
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

} // namespace

PumpTable PumpATable()
{
    return {'A', FilterPumpIds(2), 301, 800, 1000, filterPumpChannels};
}

PumpTable PumpBTable()
{
    return {'B', FilterPumpIds(4), 401, 900, 1000, filterPumpChannels};
}

PumpTable PumpCTable()
{
    return {'C', SorbentPumpIds(0xC2), 501, 1000, 100, SorbentPumpChannels(15)};
}

PumpTable PumpDTable()
{
    return {'D', SorbentPumpIds(0xC1), 508, 1004, 100, SorbentPumpChannels(4)};
}

PumpBoardTable PumpABoardTable()
{
    return {FilterPumpId(0, 2), 300, 398, 400, 898, 900, filterBoardChannels};
}

PumpBoardTable PumpBBoardTable()
{
    return {FilterPumpId(0, 4), 400, 498, 500, 998, 1000, filterBoardChannels};
}

PumpBoardTable SorbentBoardTable()
{
    return {{0xC0, 0x01}, 500, 598, 1100, 1098, 1200, sorbentBoardChannels};
}
