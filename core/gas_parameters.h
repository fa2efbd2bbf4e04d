// The gas board's parameters, which the gas page and the Alphasense page
// share: ParamIds 0x40 0xN6.
#pragma once

#include "link/param_frame.h"

namespace GasParameter {

constexpr ParamId loggingMask{0x40, 0x06};
constexpr ParamId sgp41{0x40, 0x16};
constexpr ParamId sfa30{0x40, 0x26};
constexpr ParamId scd30{0x40, 0x36};
// Alphasense sensor N (1 to 4) is 0x40 0x(N+3)6.
constexpr ParamId alphasenseSensor(int number)
{
    return {0x40, uint8_t(((number + 3) << 4) | 0x06)};
}
constexpr ParamId alphasenseModes{0x40, 0x86};
constexpr ParamId scd30Calibration{0x40, 0x96};
constexpr ParamId alphasenseLoggingMask{0x40, 0xA6};
constexpr ParamId housingFan{0x40, 0xB6};

} // namespace GasParameter
