// The main board's settings: the UTC offset, the sample's ID, start,
// duration, logging interval and stop state, the SEN55 and the logging word,
// each at its place in the board's frames.
#include "core/main_fields.h"

#include "core/codecs.h"
#include "core/instrument_configuration.h"
#include "core/main_parameters.h"

using namespace Fields;
using Encoding = WirePlace::Encoding;

namespace {

using namespace MainParameter;

constexpr int utcOffsetZero = 32768;
// The instrument keeps the sample ID in 32 bytes; the box shows 31
// characters, so an edited ID is 31 zero-filled bytes and the zero pad byte.
constexpr int sampleIdentifierStored = 32;
constexpr int sampleIdentifierShown = 31;

// The schedule's start code, then the start's date-time.
constexpr int startCodeOffset = 2;
constexpr int startTimeOffset = 4;
constexpr uint32_t startAtSpecificTime = 0;

// The SEN55 replies with its mode, its run and fan hours and then its
// cleaning interval; a set carries the mode and the cleaning interval only.
constexpr int sen55IntervalInReply = 12;
constexpr int sen55IntervalInRequest = 4;
constexpr int sen55RequestLength = 8;
constexpr int sen55ReplyLength = 16;

const QString sen55 = QStringLiteral("sen55");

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

FieldDefinition At(FieldDefinition field, ParamId id, int offset, int width,
                   Encoding encoding = Encoding::Unsigned)
{
    field.place = {id, offset, width, encoding};
    return field;
}

FieldDefinition Shown(FieldDefinition field, double minimum, double maximum)
{
    field.shownMinimum = minimum;
    field.shownMaximum = maximum;
    return field;
}

FieldDefinition Needs(FieldDefinition field, const QString &part)
{
    field.part = part;
    return field;
}

void PutU32(ParamFrame &frame, int offset, uint32_t value)
{
    if (offset + 4 > ParamFrame::capacity)
        return;
    for (int at = frame.length; at < offset; ++at)
        frame.bytes[at] = 0;
    for (int byte = 0; byte < 4; ++byte)
        frame.bytes[offset + byte] = uint8_t(value >> (8 * (3 - byte)));
    frame.length = uint16_t(std::max(int(frame.length), offset + 4));
}

// A start at power-on, once or always, carries no date: the instrument
// keeps four zero bytes there.
FieldDefinition SampleStart()
{
    FieldDefinition plain = At(Choice(QStringLiteral("sampleStart"), SampleStarts()),
                               samplingSchedule, startCodeOffset, 2);
    plain.choiceTexts = {QStringLiteral("At Specific UTC Date/Time"),
                         QStringLiteral("Once Next Power-On"),
                         QStringLiteral("Always Next Power-On")};
    FieldDefinition start = plain;
    start.encode = [plain](ParamFrame &frame, const QJsonValue &value) {
        WireValue::Encode(plain, frame, value);
        if (ReadU16(frame, startCodeOffset) != startAtSpecificTime)
            PutU32(frame, startTimeOffset, 0);
    };
    return start;
}

// The start's date-time counts only for a start at a specific time.
FieldDefinition SampleStartTime()
{
    const FieldDefinition plain = At(DateTime(QStringLiteral("sampleStartTime")), samplingSchedule,
                                     startTimeOffset, 4, Encoding::PackedDate);
    FieldDefinition time = plain;
    time.decode = [plain](const ParamFrame &frame) {
        if (ReadU16(frame, startCodeOffset) != startAtSpecificTime)
            return QJsonValue(QJsonValue::Undefined);
        return WireValue::Decode(plain, frame);
    };
    time.encode = [plain](ParamFrame &frame, const QJsonValue &value) {
        if (ReadU16(frame, startCodeOffset) == startAtSpecificTime)
            WireValue::Encode(plain, frame, value);
    };
    return time;
}

QList<FieldDefinition> SampleDuration()
{
    const QString key = QStringLiteral("sampleDuration");
    QList<FieldDefinition> parts = Span(key);
    const int offsets[] = {8, 10, 11};
    const int widths[] = {2, 1, 1};
    const int shown[] = {300, 23, 59};
    for (int part = 0; part < 3; ++part) {
        parts[part] =
            Shown(At(parts[part], samplingSchedule, offsets[part], widths[part]), 0, shown[part]);
        parts[part].span = key;
    }
    return parts;
}

QList<FieldDefinition> Sen55()
{
    FieldDefinition mode =
        Needs(At(Choice(QStringLiteral("sen55.mode"), Sen55Modes()), sen55Settings, 2, 2), sen55);
    mode.firstCode = 1;
    mode.choiceTexts = {QStringLiteral("Idle"), QStringLiteral("RH/T/Gas"),
                        QStringLiteral("RH/T/Gas/PMS")};
    FieldDefinition interval = Needs(Shown(At(Integer(QStringLiteral("sen55.cleaningInterval"),
                                                      QStringLiteral("h"), 0, 4294967295.0),
                                              sen55Settings, sen55IntervalInReply, 4),
                                           0, 1000),
                                     sen55);
    interval.encode = [](ParamFrame &frame, const QJsonValue &value) {
        PutU32(frame, sen55IntervalInRequest, uint32_t(std::llround(value.toDouble())));
    };
    return {mode, interval};
}

// The SEN55's channels, bits 8 to 15, are logged only with a SEN55 fitted.
QList<FieldDefinition> Logging()
{
    QList<FieldDefinition> flags;
    for (const ChannelName &channel : MainLoggingChannels()) {
        FieldDefinition flag =
            At(Flag(QStringLiteral("logging.") + channel.name), loggingMask, 2, 4, Encoding::Bits);
        flag.place.firstBit = channel.bit;
        if (channel.bit >= 8 && channel.bit <= 15)
            flag.part = sen55;
        flags.append(flag);
    }
    return flags;
}

// The set request of the SEN55 from the frame its get brought.
ParamFrame Sen55Request(const ParamFrame &reply)
{
    ParamFrame request;
    std::copy(reply.bytes, reply.bytes + 4, request.bytes);
    request.length = 4;
    PutU32(request, sen55IntervalInRequest, ReadU32(reply, sen55IntervalInReply));
    request.length = sen55RequestLength;
    return request;
}

// A SEN55 set request laid out as its reply, without the counters.
ParamFrame Sen55ReplyOf(const ParamFrame &request)
{
    ParamFrame reply;
    std::copy(request.bytes, request.bytes + 4, reply.bytes);
    reply.length = 4;
    PutU32(reply, sen55IntervalInReply, ReadU32(request, sen55IntervalInRequest));
    reply.length = sen55ReplyLength;
    return reply;
}

} // namespace

QList<ChannelName> MainLoggingChannels()
{
    return {
        {0, QStringLiteral("VBUS")},
        {1, QStringLiteral("VSUPPLY")},
        {2, QStringLiteral("5V0")},
        {3, QStringLiteral("3V3")},
        {4, QStringLiteral("VBAT")},
        {5, QStringLiteral("TBAT")},
        {6, QStringLiteral("BMP581P")},
        {7, QStringLiteral("BMP581T")},
        {8, QStringLiteral("SEN55_PM1_0")},
        {9, QStringLiteral("SEN55_PM2_5")},
        {10, QStringLiteral("SEN55_PM4_0")},
        {11, QStringLiteral("SEN55_PM10")},
        {12, QStringLiteral("VSEN55RH")},
        {13, QStringLiteral("SEN55T")},
        {14, QStringLiteral("SEN55RawVOC")},
        {15, QStringLiteral("SEN55RawNOx")},
        {16, QStringLiteral("Accelerometer")},
    };
}

BoardFields MainFields()
{
    BoardFields main;
    main.board = Board::Main;
    BoardDefinition &settings = main.settings;
    settings.board = BoardKey(Board::Main);

    FieldDefinition utcOffsetField =
        Shown(At(Number(QStringLiteral("utcOffset"), QStringLiteral("h"), -327.68, 327.67, 2),
                 utcOffset, 2, 2),
              -12, 14);
    utcOffsetField.scale = 100;
    utcOffsetField.zero = utcOffsetZero;

    FieldDefinition sampleId = At(Text(QStringLiteral("sampleId"), sampleIdentifierStored),
                                  sampleIdentifier, 2, sampleIdentifierStored, Encoding::Text);
    sampleId.shownLength = sampleIdentifierShown;

    FieldDefinition interval =
        At(Integer(QStringLiteral("logInterval"), QStringLiteral("s"), 0, 255), samplingSchedule,
           12, 1);
    interval.allowed = {logIntervals.begin(), logIntervals.end()};

    // Any code but 0 stops into a shutdown; the page offers 0 and 1.
    FieldDefinition stopState =
        At(Choice(QStringLiteral("stopState"), StopStates()), samplingSchedule, 13, 1);
    stopState.choiceTexts = {QStringLiteral("Idle"), QStringLiteral("Shutdown")};

    settings.fields << utcOffsetField << sampleId << SampleStart() << SampleStartTime()
                    << SampleDuration() << interval << stopState << Sen55() << Logging();

    // The clock and the SEN55's serial number are facts the write leaves
    // alone; the serial number is asked for only of a fitted SEN55.
    ParameterDescription sen55Write{sen55Settings, 0, INT_MAX, sen55, sen55RequestLength};
    sen55Write.writeLayout = Sen55Request;
    main.parameters = {
        {realTimeClock, 0, INT_MAX, {}, 0},
        {utcOffset, 0, INT_MAX, {}, 4},
        {sampleIdentifier, 0, INT_MAX, {}, 2 + sampleIdentifierStored},
        {samplingSchedule, 0, INT_MAX, {}, 14},
        sen55Write,
        {sen55SerialNumber, 0, INT_MAX, sen55, 0},
        {loggingMask, 0, INT_MAX, {}, 6},
    };
    main.writeOrder = {utcOffset, sampleIdentifier, samplingSchedule, sen55Settings, loggingMask};
    // A SEN55 reports mode 0, or no mode at all, where none is fitted.
    main.parts = {{sen55, sen55Settings,
                   [](const ParamFrame &frame, int) { return ReadU16(frame, 2) != 0; }}};

    main.carries = [](const ParamFrame &frame) {
        return frame.length >= 2 && frame.bytes[0] == loggingMask.group;
    };
    // The write job's SEN55 set carries the mode and the cleaning interval
    // only; laid out as the reply, it decodes by the settings' places.
    const auto byPlaces = DecodeByPlaces(settings);
    main.decode = [byPlaces](const ParamFrame &frame, int featureLevel, FieldValues &values) {
        byPlaces(Is(frame, sen55Settings) ? Sen55ReplyOf(frame) : frame, featureLevel, values);
    };
    return main;
}
