// The pump boards' parameters, which the pump tables, the pump pages and
// their description share.
#pragma once

#include "link/param_frame.h"

namespace PumpParameter {

// A filter pump board keeps its parameters at 0x80, index * 16 + the board's
// type code (2 for pump A, 4 for pump B), the logging mask at index 0 and
// the pump's flow, cartridge ID, installation time, run time, volume, start
// and duration at 1 to 7.
constexpr uint8_t pumpABoardCode = 2;
constexpr uint8_t pumpBBoardCode = 4;
constexpr ParamId FilterPump(int index, uint8_t boardCode)
{
    return {0x80, uint8_t(index * 16 + boardCode)};
}

// The sorbent board keeps its logging mask at 0xC0 0x01 and each pump's
// parameters in a group of its own (0xC2 pump C, 0xC1 pump D), index * 16 +
// 1, starting with the flow.
constexpr ParamId sorbentLoggingMask{0xC0, 0x01};
constexpr uint8_t pumpCGroup = 0xC2;
constexpr uint8_t pumpDGroup = 0xC1;
constexpr ParamId SorbentPump(int index, uint8_t group)
{
    return {group, uint8_t(index * 16 + 1)};
}

} // namespace PumpParameter
