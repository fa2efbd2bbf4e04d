// The gas board's decoder of the write job's requests as it was written by
// hand, before its settings had their places: what the places must give
// again, save where it was wrong.
#pragma once

#include "core/board_fields.h"
#include "core/codecs.h"
#include "core/gas_fields.h"
#include "core/gas_parameters.h"

namespace GasDecoderBefore {

// Decodes one parameter frame into named field values, adding to the map it is given, so a caller
// can gather several frames in one map. The frame's ParamId picks the branch, and a frame that
// matches none leaves the map as it was. Payload values are read from offset 2 on.
inline void Decode(const ParamFrame &frame, int featureLevel, FieldValues &values)
{
    using namespace Fields;
    using namespace GasParameter;
    // The two arrays run in parallel: a name and its ParamId must keep the same index, and index 2
    // is tested below.
    const char *const names[] = {"sgp41", "sfa30", "scd30"};
    const ParamId sensorIds[] = {sgp41, sfa30, scd30};
    for (int sensor = 0; sensor < 3; ++sensor) {
        if (!Is(frame, sensorIds[sensor]))
            continue;
        // Modes 2 and 1 become true and false. Another mode stays a number, so 7 is stored as 7
        // and not mistaken for off.
        const uint32_t mode = ReadU16(frame, 2);
        values[QLatin1String(names[sensor]) + QStringLiteral(".enabled")] =
            mode == 2   ? QJsonValue(true)
            : mode == 1 ? QJsonValue(false)
                        : QJsonValue(int(mode));
        if (sensor == 2)
            values[QStringLiteral("scd30.compensation")] =
                ChoiceValue(Scd30Compensations(), int(ReadU16(frame, 4)));
    }
    if (Is(frame, alphasenseModes)) {
        for (int number = 1; number <= 4; ++number) {
            // Sensors 1 to 4 have their bytes at offsets 2 to 5. Bit 0 is the enabled flag and the
            // bits above it the algorithm: 5 gives enabled and algorithm 2.
            const uint32_t modeByte = ReadU8(frame, 1 + number);
            const QString prefix = QStringLiteral("alphasense%1.").arg(number);
            values[prefix + QStringLiteral("enabled")] = bool(modeByte & 1);
            if (featureLevel >= 1)
                values[prefix + QStringLiteral("no2Algorithm")] =
                    ChoiceValue(No2Algorithms(), int(modeByte >> 1));
        }
    } else if (Is(frame, housingFan)) {
        values[QStringLiteral("housingFan")] = ReadU16(frame, 2) == 1;
    } else if (Is(frame, loggingMask)) {
        DecodeMask(values, QStringLiteral("logging."), GasLoggingChannels(), ReadU32(frame, 2));
    } else if (Is(frame, alphasenseLoggingMask)) {
        DecodeMask(values, QStringLiteral("alphasenseLogging."), AlphasenseLoggingChannels(),
                   ReadU32(frame, 2));
    }
}

} // namespace GasDecoderBefore
