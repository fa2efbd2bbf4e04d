// The main board's settings: the UTC offset, the sample's ID, start,
// duration, logging interval and stop state, the SEN55 and the logging word.
#include "core/main_fields.h"

#include "core/main_parameters.h"
#include "core/codecs.h"

using namespace Fields;

namespace {

constexpr int utcOffsetZero = 32768;

QStringList SampleStarts()
{
    return {QStringLiteral("specificTime"), QStringLiteral("nextPowerOn"),
            QStringLiteral("everyPowerOn")};
}

QStringList StopStates()
{
    return {QStringLiteral("idle"), QStringLiteral("shutdown")};
}

QStringList Sen55Modes()
{
    return {QStringLiteral("idle"), QStringLiteral("rhTGas"), QStringLiteral("rhTGasPms")};
}

void Decode(const ParamFrame &frame, FieldValues &values, const QList<ChannelName> &logging)
{
    using namespace MainParameter;
    if (Is(frame, utcOffset)) {
        values[QStringLiteral("utcOffset")] = (int(ReadU16(frame, 2)) - utcOffsetZero) / 100.0;
    } else if (Is(frame, sampleIdentifier)) {
        values[QStringLiteral("sampleId")] = ReadText(frame, 2);
    } else if (Is(frame, samplingSchedule)) {
        const int start = int(ReadU16(frame, 2));
        values[QStringLiteral("sampleStart")] = ChoiceValue(SampleStarts(), start);
        if (start == 0)
            values[QStringLiteral("sampleStartTime")] = DateValue(frame, 4);
        DecodeSpan(values, QStringLiteral("sampleDuration"), frame, 8);
        values[QStringLiteral("logInterval")] = int(ReadU8(frame, 12));
        values[QStringLiteral("stopState")] = ChoiceValue(StopStates(), int(ReadU8(frame, 13)));
    } else if (Is(frame, sen55Settings)) {
        const int mode = int(ReadU16(frame, 2));
        values[QStringLiteral("sen55.mode")] = ChoiceValue(Sen55Modes(), mode - 1, mode);
        values[QStringLiteral("sen55.cleaningInterval")] = double(ReadU32(frame, 4));
    } else if (Is(frame, loggingMask)) {
        DecodeMask(values, QStringLiteral("logging."), logging, ReadU32(frame, 2));
    }
}

} // namespace

BoardFields MainFields(const QList<ChannelName> &logging)
{
    BoardFields main;
    main.board = Board::Main;
    BoardDefinition &settings = main.settings;
    settings.board = BoardKey(Board::Main);
    FieldDefinition interval = Integer(QStringLiteral("logInterval"), QStringLiteral("s"), 0, 255);
    interval.allowed = {MainParameter::logIntervals.begin(), MainParameter::logIntervals.end()};
    settings.fields << Number(QStringLiteral("utcOffset"), QStringLiteral("h"), -327.68, 327.67, 2)
                    << Text(QStringLiteral("sampleId"), 31)
                    << Choice(QStringLiteral("sampleStart"), SampleStarts())
                    << DateTime(QStringLiteral("sampleStartTime"))
                    << Span(QStringLiteral("sampleDuration")) << interval
                    << Choice(QStringLiteral("stopState"), StopStates())
                    << Choice(QStringLiteral("sen55.mode"), Sen55Modes())
                    << Integer(QStringLiteral("sen55.cleaningInterval"), QStringLiteral("h"), 0,
                               4294967295.0)
                    << Logging(QStringLiteral("logging."), logging);
    main.carries = [](const ParamFrame &frame) {
        return frame.length >= 2 && frame.bytes[0] == MainParameter::loggingMask.group;
    };
    main.decode = [logging](const ParamFrame &frame, int, FieldValues &values) {
        Decode(frame, values, logging);
    };
    return main;
}
