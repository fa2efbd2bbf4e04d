// The main board's parameters, which the main page, its description and the
// sequencer share: ParamIds 0x00 0xN0, and the logging intervals the
// instrument offers.
#pragma once

#include "link/device_link.h"
#include "link/param_frame.h"

#include <array>

namespace MainParameter {

constexpr ParamId loggingMask{0x00, 0x00};
constexpr ParamId realTimeClock{0x00, 0x10};
constexpr ParamId utcOffset{0x00, 0x20};
constexpr ParamId sampleIdentifier{0x00, 0x30};
constexpr ParamId samplingSchedule{0x00, 0x40};
constexpr ParamId sen55SerialNumber{0x00, 0x50};
constexpr ParamId sen55Settings{0x00, 0x60};
// The link answers this one itself for an instrument too old to know it.
constexpr ParamId featureLevel = featureLevelParameter;

// The logging intervals in seconds, in the order the interval box lists them.
constexpr std::array<int, 4> logIntervals = {5, 15, 30, 60};

} // namespace MainParameter
