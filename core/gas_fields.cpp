// The gas board's settings: the three digital sensors, the SCD30's
// compensation, the four Alphasense sensors and their NO2 algorithms, the
// housing fan and the two logging words.
#include "core/gas_fields.h"

#include "core/gas_parameters.h"
#include "core/codecs.h"

using namespace Fields;

namespace {

const char *const digitalSensors[] = {"sgp41", "sfa30", "scd30"};

QString AlphasenseKey(int number, const char *field)
{
    return QStringLiteral("alphasense%1.").arg(number) + QLatin1String(field);
}

struct Channels
{
    QList<ChannelName> gas;
    QList<ChannelName> alphasense;
};

void Decode(const ParamFrame &frame, int featureLevel, FieldValues &values,
            const Channels &channels)
{
    using namespace GasParameter;
    const ParamId sensorIds[] = {sgp41, sfa30, scd30};
    for (int sensor = 0; sensor < 3; ++sensor) {
        if (!Is(frame, sensorIds[sensor]))
            continue;
        const uint32_t mode = ReadU16(frame, 2);
        values[QLatin1String(digitalSensors[sensor]) + QStringLiteral(".enabled")] =
            mode == 2   ? QJsonValue(true)
            : mode == 1 ? QJsonValue(false)
                        : QJsonValue(int(mode));
        if (sensor == 2)
            values[QStringLiteral("scd30.compensation")] =
                ChoiceValue(Scd30Compensations(), int(ReadU16(frame, 4)));
    }
    if (Is(frame, alphasenseModes)) {
        for (int number = 1; number <= 4; ++number) {
            const uint32_t modeByte = ReadU8(frame, 1 + number);
            values[AlphasenseKey(number, "enabled")] = bool(modeByte & 1);
            if (featureLevel >= 1)
                values[AlphasenseKey(number, "no2Algorithm")] =
                    ChoiceValue(No2Algorithms(), int(modeByte >> 1));
        }
    } else if (Is(frame, housingFan)) {
        values[QStringLiteral("housingFan")] = ReadU16(frame, 2) == 1;
    } else if (Is(frame, loggingMask)) {
        DecodeMask(values, QStringLiteral("logging."), channels.gas, ReadU32(frame, 2));
    } else if (Is(frame, alphasenseLoggingMask)) {
        DecodeMask(values, QStringLiteral("alphasenseLogging."), channels.alphasense,
                   ReadU32(frame, 2));
    }
}

} // namespace

QStringList Scd30Compensations()
{
    return {QStringLiteral("none"), QStringLiteral("oneMinute"), QStringLiteral("oneHour"),
            QStringLiteral("oneDay")};
}

QStringList No2Algorithms()
{
    return {QStringLiteral("none"), QStringLiteral("algorithm1"), QStringLiteral("algorithm2"),
            QStringLiteral("algorithm3"), QStringLiteral("algorithm4")};
}

BoardFields GasFields(const QList<ChannelName> &logging,
                      const QList<ChannelName> &alphasenseLogging)
{
    BoardFields gas;
    gas.board = Board::Gas;
    BoardDefinition &settings = gas.settings;
    settings.board = BoardKey(Board::Gas);
    for (const char *sensor : digitalSensors)
        settings.fields << Flag(QLatin1String(sensor) + QStringLiteral(".enabled"));
    settings.fields << Choice(QStringLiteral("scd30.compensation"), Scd30Compensations());
    for (int number = 1; number <= 4; ++number) {
        settings.fields << Flag(AlphasenseKey(number, "enabled"))
                        << FromLevel(
                               Choice(AlphasenseKey(number, "no2Algorithm"), No2Algorithms(), 127),
                               1);
    }
    settings.fields << FromLevel(Flag(QStringLiteral("housingFan")), 3)
                    << Logging(QStringLiteral("logging."), logging)
                    << Logging(QStringLiteral("alphasenseLogging."), alphasenseLogging, 1);
    gas.carries = [](const ParamFrame &frame) {
        return frame.length >= 2 && frame.bytes[0] == GasParameter::loggingMask.group;
    };
    gas.decode = [channels = Channels{logging, alphasenseLogging}](
                     const ParamFrame &frame, int featureLevel, FieldValues &values) {
        Decode(frame, featureLevel, values, channels);
    };
    return gas;
}
