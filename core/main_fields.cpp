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

// The page's texts, as the form writes them.
const char *const tab = QT_TRANSLATE_NOOP("ZYB_Configurator", "Mainboard");
const char *const startGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Start Sampling");
const char *const sen55Group = QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55");
const char *const loggingGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Logging");

QStringList OnPage(std::initializer_list<const char *> texts)
{
    QStringList name{QString::fromUtf8(tab)};
    for (const char *text : texts)
        name.append(QString::fromUtf8(text));
    return name;
}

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
    plain = Named(plain, OnPage({startGroup}));
    plain.valueNeeds = {{QStringLiteral("specificTime"), QStringLiteral("sampleStartTime")}};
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
    // The date-time box is named by the start's group, as its options are.
    const FieldDefinition plain =
        Named(At(DateTime(QStringLiteral("sampleStartTime")), samplingSchedule, startTimeOffset, 4,
                 Encoding::PackedDate),
              OnPage({startGroup}));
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
    const char *const labels[] = {QT_TRANSLATE_NOOP("ZYB_Configurator", "Days"),
                                  QT_TRANSLATE_NOOP("ZYB_Configurator", "Hours"),
                                  QT_TRANSLATE_NOOP("ZYB_Configurator", "Minutes")};
    for (int part = 0; part < 3; ++part) {
        parts[part] =
            Shown(At(parts[part], samplingSchedule, offsets[part], widths[part]), 0, shown[part]);
        parts[part].span = key;
        parts[part] = Named(
            parts[part],
            OnPage({QT_TRANSLATE_NOOP("ZYB_Configurator", "Sampling Duration"), labels[part]}));
    }
    return parts;
}

QList<FieldDefinition> Sen55()
{
    FieldDefinition mode =
        Needs(At(Choice(QStringLiteral("sen55.mode"), Sen55Modes()), sen55Settings, 2, 2), sen55);
    mode.firstCode = 1;
    mode.pageName = OnPage({sen55Group, QT_TRANSLATE_NOOP("ZYB_Configurator", "Mode")});
    mode.choiceTexts = {QStringLiteral("Idle"), QStringLiteral("RH/T/Gas"),
                        QStringLiteral("RH/T/Gas/PMS")};
    FieldDefinition interval = Needs(Shown(At(Integer(QStringLiteral("sen55.cleaningInterval"),
                                                      QStringLiteral("h"), 0, 4294967295.0),
                                              sen55Settings, sen55IntervalInReply, 4),
                                           0, 1000),
                                     sen55);
    interval.pageName =
        OnPage({sen55Group, QT_TRANSLATE_NOOP("ZYB_Configurator", "Cleaning Interval [Hrs]")});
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
        flag.pageName = OnPage({loggingGroup});
        flag.pageName.append(channel.label);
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
    const auto label = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {0, QStringLiteral("VBUS"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "USB Voltage"))},
        {1, QStringLiteral("VSUPPLY"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Supply Voltage"))},
        {2, QStringLiteral("5V0"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Main 5V0"))},
        {3, QStringLiteral("3V3"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Main 3V3"))},
        {4, QStringLiteral("VBAT"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Battery Voltage"))},
        {5, QStringLiteral("TBAT"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Battery Temperature"))},
        {6, QStringLiteral("BMP581P"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Pressure"))},
        {7, QStringLiteral("BMP581T"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Temperature"))},
        {8, QStringLiteral("SEN55_PM1_0"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 PM 1.0"))},
        {9, QStringLiteral("SEN55_PM2_5"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 PM 2.5"))},
        {10, QStringLiteral("SEN55_PM4_0"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 PM 4.0"))},
        {11, QStringLiteral("SEN55_PM10"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 PM 10"))},
        {12, QStringLiteral("VSEN55RH"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 RH"))},
        {13, QStringLiteral("SEN55T"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 Temperature"))},
        {14, QStringLiteral("SEN55RawVOC"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 Raw VOC"))},
        {15, QStringLiteral("SEN55RawNOx"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SEN55 Raw NOx"))},
        {16, QStringLiteral("Accelerometer"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Accelerometer"))},
    };
}

BoardFields MainFields()
{
    BoardFields main;
    main.board = Board::Main;
    BoardDefinition &settings = main.settings;
    settings.board = BoardKey(Board::Main);

    FieldDefinition utcOffsetField =
        Shown(At(Named(Number(QStringLiteral("utcOffset"), QStringLiteral("h"), -327.68, 327.67, 2),
                       OnPage({QT_TRANSLATE_NOOP("ZYB_Configurator", "UTC Offset")})),
                 utcOffset, 2, 2),
              -12, 14);
    utcOffsetField.scale = 100;
    utcOffsetField.zero = utcOffsetZero;

    FieldDefinition sampleId = At(Text(QStringLiteral("sampleId"), sampleIdentifierStored),
                                  sampleIdentifier, 2, sampleIdentifierStored, Encoding::Text);
    sampleId.shownLength = sampleIdentifierShown;
    sampleId.pageName = OnPage({QT_TRANSLATE_NOOP("ZYB_Configurator", "Sample ID")});

    FieldDefinition interval =
        At(Integer(QStringLiteral("logInterval"), QStringLiteral("s"), 0, 255), samplingSchedule,
           12, 1);
    interval.allowed = {logIntervals.begin(), logIntervals.end()};
    interval.pageName =
        OnPage({QT_TRANSLATE_NOOP("ZYB_Configurator", "Logging Interval [seconds]")});

    // Any code but 0 stops into a shutdown; the page offers 0 and 1.
    FieldDefinition stopState =
        At(Choice(QStringLiteral("stopState"), StopStates()), samplingSchedule, 13, 1);
    stopState.choiceTexts = {QStringLiteral("Idle"), QStringLiteral("Shutdown")};
    stopState.pageName =
        OnPage({QT_TRANSLATE_NOOP("ZYB_Configurator", "Action After Sampling Ends")});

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
    // The SEN55 replies with its run and fan hours after its mode.
    main.facts = {
        FittedOf(QStringLiteral("sen55.fitted"), sen55),
        FactOf(QStringLiteral("sen55.serialNumber"), sen55, sen55SerialNumber,
               [](const ParamFrame &frame) { return Fact(ReadText(frame, 2)); }),
        FactOf(QStringLiteral("sen55.runTime"), sen55, sen55Settings,
               [](const ParamFrame &frame) {
                   return Fact(QString::number(ReadU32(frame, 4)), QStringLiteral("h"));
               }),
        FactOf(QStringLiteral("sen55.fanTime"), sen55, sen55Settings,
               [](const ParamFrame &frame) {
                   return Fact(QString::number(ReadU32(frame, 8)), QStringLiteral("h"));
               }),
    };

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
