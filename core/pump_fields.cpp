// The pump boards' descriptions: per pump its flow, cartridge ID, start and
// duration and its own logging channels; the board's logging channels; the
// parameters in the read and write jobs' order and whether each pump is
// fitted.
#include "core/pump_fields.h"

#include "core/codecs.h"
#include "core/pump_parameters.h"

#include <QJsonObject>
#include <algorithm>

using namespace Fields;

namespace {

using Encoding = WirePlace::Encoding;

// The instrument keeps a cartridge or sorbent ID in 15 bytes; the record of
// a new one carries its installation time before it.
constexpr int cartridgeIdWidth = 15;
constexpr int cartridgeIdOffset = 6;
constexpr int cartridgeRecordLength = cartridgeIdOffset + cartridgeIdWidth;
// A start is a delay in bytes 2-5 and a date in bytes 6-9; a duration is a
// span in bytes 2-5.
constexpr int delayOffset = 2;
constexpr int startDateOffset = 6;
constexpr int startLength = 10;
constexpr int durationLength = 6;
// The flow reply is the pump flag, the flow and the pump's highest flow; a
// set carries the flow alone.
constexpr int pumpFlagOffset = 2;
constexpr int flowReplyOffset = 3;
constexpr int flowHighestOffset = 5;
constexpr int flowRequestOffset = 2;
constexpr int flowRequestLength = 4;
constexpr int maskLength = 6;
// A start both delayed and at a date shows as no one option: it is held as
// this code.
constexpr int delayedAndTimedCode = 3;

PumpParamIds FilterPumpIds(uint8_t boardCode)
{
    using PumpParameter::FilterPump;
    auto id = [boardCode](int index) { return FilterPump(index, boardCode); };
    return {id(1), id(2), id(3), id(4), id(5), id(6), id(7)};
}

PumpParamIds SorbentPumpIds(uint8_t group)
{
    using PumpParameter::SorbentPump;
    auto id = [group](int index) { return SorbentPump(index, group); };
    return {id(0), id(1), id(2), id(3), id(4), id(5), id(6)};
}

QString FormText(const char *text)
{
    return QString::fromUtf8(text);
}

QList<ChannelName> FilterPumpChannels()
{
    return {
        {2, QStringLiteral("PUMPS"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Pumps Active"))},
        {3, QStringLiteral("RDAC"), FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump RDAC"))},
        {4, QStringLiteral("VBOOST"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump Drive Voltage"))},
        {5, QStringLiteral("VOMRON"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Omron Supply Voltage"))},
        {6, QStringLiteral("VFLOW"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Omron Flow Voltage"))},
        {11, QStringLiteral("FlowM"), FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Mass Flow"))},
        {12, QStringLiteral("FlowV"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Volumetric Flow"))},
        {13, QStringLiteral("PumpVol"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Total Pump Volume"))},
        {14, QStringLiteral("CartTotal"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Total Cartridge Volume"))},
        {15, QStringLiteral("CartSample"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Test Cartridge Volume"))}};
}

QList<ChannelName> FilterBoardChannels()
{
    return {
        {0, QStringLiteral("VSUPPLY"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board Supply"))},
        {1, QStringLiteral("3V3"), FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board 3V3"))},
        {7, QStringLiteral("IBMP581P"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Int BMP581 Pressure"))},
        {8, QStringLiteral("IBMP581T"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Int BMP581 Temperature"))},
        {9, QStringLiteral("XBMP581P"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Ext BMP581 Pressure"))},
        {10, QStringLiteral("XBMP581T"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Ext BMP581 Temperature"))},
        {16, QStringLiteral("Atmo"),
         FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Atmospheric Density Ratio"))}};
}

// Each sorbent pump's eleven channels lie side by side in the board's word.
QList<ChannelName> SorbentPumpChannels(int firstBit)
{
    const std::pair<const char *, const char *> channels[] = {
        {"RDAC", QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump RDAC")},
        {"VBOOST", QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump Drive Voltage")},
        {"VOMRON", QT_TRANSLATE_NOOP("ZYB_Configurator", "Omron Supply Voltage")},
        {"VFLOW", QT_TRANSLATE_NOOP("ZYB_Configurator", "Omron Flow Voltage")},
        {"BMP581P", QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Pressure")},
        {"BMP581T", QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Temperature")},
        {"FlowM", QT_TRANSLATE_NOOP("ZYB_Configurator", "Mass Flow")},
        {"FlowV", QT_TRANSLATE_NOOP("ZYB_Configurator", "Volumetric Flow")},
        {"PumpVol", QT_TRANSLATE_NOOP("ZYB_Configurator", "Total Pump Volume")},
        {"CartTotal", QT_TRANSLATE_NOOP("ZYB_Configurator", "Total Sorbent Volume")},
        {"CartSample", QT_TRANSLATE_NOOP("ZYB_Configurator", "Test Sorbent Volume")}};
    QList<ChannelName> named;
    for (const auto &[name, label] : channels)
        named.append({firstBit + int(named.size()), QLatin1String(name), FormText(label)});
    return named;
}

const char *const loggingGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Logging");
const char *const startGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Start Pumping");
const char *const durationGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Pumping Duration");

QStringList OnPage(const PumpDescription &pump, const QStringList &texts)
{
    return QStringList{FormText(pump.tab)} + texts;
}

QString PumpPrefix(const PumpDescription &pump)
{
    return QStringLiteral("pump") + pump.letter + QLatin1Char('.');
}

QString PartOf(const PumpDescription &pump)
{
    return QStringLiteral("pump") + pump.letter;
}

QStringList PumpStarts()
{
    return {QStringLiteral("withSample"), QStringLiteral("delayed"),
            QStringLiteral("specificTime")};
}

QStringList PumpDurations()
{
    return {QStringLiteral("fullSample"), QStringLiteral("partial")};
}

// The flow setting as the pump takes it: at most its highest flow. A reply
// too short for either reads as 0, as the page shows it.
uint32_t LimitedFlow(const ParamFrame &reply)
{
    return std::min(ReadU16(reply, flowReplyOffset), ReadU16(reply, flowHighestOffset));
}

FieldDefinition Placed(FieldDefinition field, ParamId id, int offset, int width, Encoding encoding,
                       const QString &part = {})
{
    field.place = {id, offset, width, encoding};
    field.part = part;
    return field;
}

void Zero(ParamFrame &frame, int offset, int width)
{
    std::fill(frame.bytes + offset, frame.bytes + offset + width, uint8_t(0));
}

// A delay or a partial duration holds a value only where its four bytes are
// not all zero; the parts lie as the boxes show them, days, hours, minutes.
QList<FieldDefinition> SpanAt(const QString &key, ParamId id, const QString &part,
                              const QStringList &group)
{
    const char *const labels[] = {QT_TRANSLATE_NOOP("ZYB_Configurator", "Days"),
                                  QT_TRANSLATE_NOOP("ZYB_Configurator", "Hours"),
                                  QT_TRANSLATE_NOOP("ZYB_Configurator", "Minutes")};
    QList<FieldDefinition> fields = Span(key, 2);
    const int offsets[] = {delayOffset, delayOffset + 2, delayOffset + 3};
    const int shownMaximum[] = {300, 23, 59};
    for (int index = 0; index < 3; ++index) {
        FieldDefinition &field = fields[index];
        field = Placed(field, id, offsets[index], index == 0 ? 2 : 1, Encoding::Unsigned, part);
        field.span = key;
        field.shownMaximum = shownMaximum[index];
        field.pageName = group + QStringList{FormText(labels[index])};
        const int offset = offsets[index];
        const int width = field.place.width;
        field.decode = [offset, width](const ParamFrame &frame) -> QJsonValue {
            if (ReadU32(frame, delayOffset) == 0)
                return QJsonValue(QJsonValue::Undefined);
            return int(width == 2 ? ReadU16(frame, offset) : ReadU8(frame, offset));
        };
    }
    return fields;
}

FieldDefinition Flow(const PumpDescription &pump, const QString &key)
{
    const bool litres = pump.flowStepsPerUnit == 1000;
    const double steps = pump.flowStepsPerUnit;
    FieldDefinition flow =
        Placed(Number(key, litres ? QStringLiteral("L/min") : QStringLiteral("mL/min"), 0,
                      65535.0 / steps, litres ? 3 : 2),
               pump.ids.flow, flowReplyOffset, 2, Encoding::Unsigned, PartOf(pump));
    flow.scale = steps;
    flow.pageName = OnPage(
        pump,
        {FormText(litres
                      ? QT_TRANSLATE_NOOP("ZYB_Configurator", "Sampling Volumetric Flow [LPM]")
                      : QT_TRANSLATE_NOOP("ZYB_Configurator", "Sampling Volumetric Flow [mLPM]"))});
    // The pump runs at no more than its highest flow, and its page shows the
    // setting so limited.
    flow.decode = [steps](const ParamFrame &frame) -> QJsonValue {
        return double(LimitedFlow(frame)) / steps;
    };
    // The set carries the flow where the reply carries the pump flag, in
    // whole steps as the page sends them (plus 0.49: a value the box shows
    // never rounds up to the next step).
    flow.encode = [steps](ParamFrame &frame, const QJsonValue &value) {
        const double stepCount = std::clamp(value.toDouble() * steps + 0.49, 0.0, 65535.0);
        const uint32_t code = uint32_t(stepCount);
        frame.bytes[flowRequestOffset] = uint8_t(code >> 8);
        frame.bytes[flowRequestOffset + 1] = uint8_t(code);
    };
    return flow;
}

FieldDefinition CartridgeId(const PumpDescription &pump, const QString &key,
                            const InstallationClock &now)
{
    FieldDefinition cartridge = Placed(Text(key, cartridgeIdWidth), pump.ids.cartridgeId, 2,
                                       cartridgeIdWidth, Encoding::Text, PartOf(pump));
    cartridge.identifiesCartridge = true;
    cartridge.pageName = OnPage(pump, {FormText(pump.cartridgeLabel)});
    // The ID as its box holds it: a longer one read shows its first 15
    // characters, and those are the ID read.
    cartridge.decode = [](const ParamFrame &frame) -> QJsonValue {
        return ReadText(frame, 2).left(cartridgeIdWidth);
    };
    // A new ID records a new cartridge: the instrument takes its
    // installation time from the record, in the computer's local time, and
    // starts its run time and volume afresh.
    cartridge.encode = [now](ParamFrame &frame, const QJsonValue &value) {
        ParamFrame record;
        record.start({frame.bytes[0], frame.bytes[1]});
        AppendU32(record, 0);
        AppendFixedText(record, value.toString(), cartridgeIdWidth);
        StampInstallation(record, now ? now() : QDateTime::currentDateTime());
        std::copy(record.bytes + 2, record.bytes + cartridgeRecordLength, frame.bytes + 2);
    };
    return cartridge;
}

// The start is told by which of its fields hold a value; its delay and date
// are laid first, and the option then clears the field it does not use.
FieldDefinition Start(const PumpDescription &pump, const QString &key)
{
    FieldDefinition start = Placed(FromLevel(Choice(key, PumpStarts()), 2), pump.ids.start,
                                   delayOffset, 8, Encoding::None, PartOf(pump));
    start.choiceTexts = {QStringLiteral("At Sample Start"), QStringLiteral("Delayed Start"),
                         QStringLiteral("At Specific UTC Date/Time")};
    start.pageName = OnPage(pump, {FormText(startGroup)});
    start.decode = [](const ParamFrame &frame) -> QJsonValue {
        const bool delayed = ReadU32(frame, delayOffset) != 0;
        const bool timed = ReadU32(frame, startDateOffset) != 0;
        if (delayed && timed)
            return delayedAndTimedCode;
        const QStringList starts = PumpStarts();
        return starts[delayed ? 1 : timed ? 2 : 0];
    };
    start.encode = [](ParamFrame &frame, const QJsonValue &value) {
        const QString option = value.toString();
        if (option == QLatin1String("withSample")) {
            Zero(frame, delayOffset, 8);
        } else if (option == QLatin1String("delayed")) {
            Zero(frame, startDateOffset, 4);
        } else if (option == QLatin1String("specificTime")) {
            Zero(frame, delayOffset, 4);
        }
    };
    const QString prefix = key.left(key.lastIndexOf(QLatin1Char('.')) + 1);
    start.valueNeeds = {{QStringLiteral("delayed"), prefix + QStringLiteral("startDelay")},
                        {QStringLiteral("specificTime"), prefix + QStringLiteral("startTime")}};
    return start;
}

FieldDefinition StartTime(const PumpDescription &pump, const QString &key)
{
    FieldDefinition time = Placed(FromLevel(DateTime(key), 2), pump.ids.start, startDateOffset, 4,
                                  Encoding::PackedDate, PartOf(pump));
    // Its box is named by the start's group, as the start's options are.
    time.pageName = OnPage(pump, {FormText(startGroup)});
    // A delay comes before a date, as the page shows a start that holds
    // both: the date of such a start is no setting, and stays as read.
    time.decode = [](const ParamFrame &frame) -> QJsonValue {
        if (ReadU32(frame, delayOffset) != 0 || ReadU32(frame, startDateOffset) == 0)
            return QJsonValue(QJsonValue::Undefined);
        return DateValue(frame, startDateOffset);
    };
    return time;
}

FieldDefinition Duration(const PumpDescription &pump, const QString &key)
{
    FieldDefinition duration = Placed(FromLevel(Choice(key, PumpDurations()), 2), pump.ids.duration,
                                      2, 4, Encoding::None, PartOf(pump));
    duration.choiceTexts = {QStringLiteral("Full Sample"), QStringLiteral("Shorter Than Sample")};
    duration.pageName = OnPage(pump, {FormText(durationGroup)});
    duration.decode = [](const ParamFrame &frame) -> QJsonValue {
        return PumpDurations()[ReadU32(frame, 2) != 0 ? 1 : 0];
    };
    duration.encode = [](ParamFrame &frame, const QJsonValue &value) {
        if (value.toString() == QLatin1String("fullSample"))
            Zero(frame, 2, 4);
    };
    duration.valueNeeds = {
        {QStringLiteral("partial"),
         key.left(key.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("partialDuration")}};
    return duration;
}

// The boxes of the board's own channels are named on its first pump's page.
QList<FieldDefinition> MaskBits(const QString &prefix, const QList<ChannelName> &channels,
                                ParamId mask, const QString &part, const PumpDescription &page)
{
    QList<FieldDefinition> fields = Logging(prefix, channels);
    for (int index = 0; index < fields.size(); ++index) {
        fields[index] = Placed(fields[index], mask, 2, 4, Encoding::Bits, part);
        fields[index].place.firstBit = channels[index].bit;
        fields[index].pageName = OnPage(page, {FormText(loggingGroup), channels[index].label});
    }
    return fields;
}

BoardDefinition Settings(const PumpBoardDescription &board, const InstallationClock &now)
{
    BoardDefinition settings{BoardKey(board.board), {}};
    for (const PumpDescription &pump : board.pumps) {
        const QString prefix = PumpPrefix(pump);
        settings.fields << Flow(pump, prefix + QStringLiteral("flowRate"))
                        << CartridgeId(pump, prefix + QStringLiteral("cartridgeId"), now)
                        << Start(pump, prefix + QStringLiteral("start"))
                        << SpanAt(prefix + QStringLiteral("startDelay"), pump.ids.start,
                                  PartOf(pump), OnPage(pump, {FormText(startGroup)}))
                        << StartTime(pump, prefix + QStringLiteral("startTime"))
                        << Duration(pump, prefix + QStringLiteral("duration"))
                        << SpanAt(prefix + QStringLiteral("partialDuration"), pump.ids.duration,
                                  PartOf(pump), OnPage(pump, {FormText(durationGroup)}))
                        << MaskBits(prefix + QStringLiteral("logging."), pump.ownChannels,
                                    board.loggingMask, PartOf(pump), pump);
    }
    settings.fields << MaskBits(QStringLiteral("logging."), board.boardChannels, board.loggingMask,
                                {}, board.pumps.first());
    return settings;
}

// The flow set and the cartridge record are laid out otherwise than their
// replies; the other sets as their replies.
ParamFrame FlowRequest(const ParamFrame &reply)
{
    ParamFrame request = reply;
    const uint32_t flow = LimitedFlow(reply);
    request.bytes[flowRequestOffset] = uint8_t(flow >> 8);
    request.bytes[flowRequestOffset + 1] = uint8_t(flow);
    request.length = flowRequestLength;
    return request;
}

// A field the reply is too short to carry holds nothing to keep: the set
// carries it as the page reads it, 0.
void KeepWhole(const ParamFrame &reply, ParamFrame &request, int offset)
{
    const uint32_t value = ReadU32(reply, offset);
    for (int byte = 0; byte < 4; ++byte)
        request.bytes[offset + byte] = uint8_t(value >> (8 * (3 - byte)));
}

ParamFrame StartRequest(const ParamFrame &reply)
{
    ParamFrame request = reply;
    KeepWhole(reply, request, delayOffset);
    KeepWhole(reply, request, startDateOffset);
    request.length = std::max(int(reply.length), startLength);
    return request;
}

ParamFrame DurationRequest(const ParamFrame &reply)
{
    ParamFrame request = reply;
    KeepWhole(reply, request, 2);
    request.length = std::max(int(reply.length), durationLength);
    return request;
}

// A board without a pump logs none of the pump's own channels: their bits
// go as 0, whatever the word held. Bits no channel names stay as read.
std::optional<ParamFrame> MaskRequest(const PumpBoardDescription &board, const SetContext &context)
{
    std::optional<ParamFrame> frame = context.laidOver(board.loggingMask);
    if (!frame)
        return std::nullopt;
    // A word the reply was too short to carry reads as 0; an edited bit has
    // laid the whole word.
    uint32_t word = frame->length < maskLength ? 0 : ReadU32(*frame, 2);
    for (const PumpDescription &pump : board.pumps) {
        if (context.fitted(PartOf(pump)))
            continue;
        for (const ChannelName &channel : pump.ownChannels)
            word &= ~(uint32_t(1) << channel.bit);
    }
    ParamFrame request;
    request.start(board.loggingMask);
    AppendU32(request, word);
    return request;
}

ParamFrame CartridgeRecord(const ParamFrame &reply)
{
    ParamFrame request;
    request.start({reply.bytes[0], reply.bytes[1]});
    AppendU32(request, 0);
    AppendFixedText(request, ReadText(reply, 2), cartridgeIdWidth);
    return request;
}

// The reply a set of the write job stands for, so that a set decodes as
// the reply it would bring to a get.
ParamFrame AsReply(const ParamFrame &set, const PumpBoardDescription &board)
{
    for (const PumpDescription &pump : board.pumps) {
        if (Is(set, pump.ids.flow)) {
            ParamFrame reply;
            reply.start(pump.ids.flow);
            AppendU8(reply, 1);
            AppendU16(reply, ReadU16(set, flowRequestOffset));
            AppendU16(reply, 0xFFFF);
            return reply;
        }
        if (Is(set, pump.ids.cartridgeId)) {
            ParamFrame reply;
            reply.start(pump.ids.cartridgeId);
            AppendFixedText(reply, ReadText(set, cartridgeIdOffset), cartridgeIdWidth + 1);
            return reply;
        }
    }
    return set;
}

// A parameter of the read, from `fromLevel` on, where `part` is fitted; a
// fact when the write sends it nowhere (`writeLength` 0).
ParameterDescription Parameter(ParamId id, int fromLevel, const QString &part, int writeLength = 0)
{
    ParameterDescription parameter;
    parameter.id = id;
    parameter.fromLevel = fromLevel;
    parameter.part = part;
    parameter.writeLength = writeLength;
    return parameter;
}

QList<ParameterDescription> Parameters(const PumpBoardDescription &board)
{
    QList<ParameterDescription> parameters;
    for (const PumpDescription &pump : board.pumps) {
        const QString part = PartOf(pump);
        ParameterDescription flow = Parameter(pump.ids.flow, 0, part, flowRequestLength);
        flow.writeLayout = FlowRequest;
        // A cartridge is recorded only under a new ID.
        ParameterDescription cartridge =
            Parameter(pump.ids.cartridgeId, 0, part, cartridgeRecordLength);
        cartridge.sentOnlyWhenEdited = true;
        cartridge.writeLayout = CartridgeRecord;
        ParameterDescription start = Parameter(pump.ids.start, 2, part, startLength);
        start.writeLayout = StartRequest;
        ParameterDescription duration = Parameter(pump.ids.duration, 2, part, durationLength);
        duration.writeLayout = DurationRequest;
        parameters << flow << Parameter(pump.ids.installed, 0, part)
                   << Parameter(pump.ids.runTime, 0, part) << Parameter(pump.ids.volume, 0, part)
                   << cartridge << start << duration;
    }
    ParameterDescription mask = Parameter(board.loggingMask, 0, {}, maskLength);
    mask.set = [board](const SetContext &context) { return MaskRequest(board, context); };
    parameters << mask;
    return parameters;
}

QList<ParamId> WriteOrder(const PumpBoardDescription &board)
{
    QList<ParamId> order;
    for (const PumpDescription &pump : board.pumps)
        order << pump.ids.cartridgeId << pump.ids.flow << pump.ids.start << pump.ids.duration;
    order << board.loggingMask;
    return order;
}

bool OnBoard(const ParamFrame &frame, const PumpBoardDescription &board)
{
    if (Is(frame, board.loggingMask))
        return true;
    for (const PumpDescription &pump : board.pumps) {
        for (ParamId id : {pump.ids.flow, pump.ids.cartridgeId, pump.ids.start, pump.ids.duration})
            if (Is(frame, id))
                return true;
    }
    return false;
}

// What a pump's page shows of it: when its cartridge was installed, its run
// hours and volume since, and the highest flow its pump reaches, the most
// its flow box takes.
QList<FactDefinition> PumpFacts(const PumpDescription &pump)
{
    const QString prefix = QStringLiteral("pump") + pump.letter + QLatin1Char('.');
    const QString part = PartOf(pump);
    const bool litres = pump.flowStepsPerUnit == 1000;
    const QString volumeUnit = litres ? QStringLiteral("L") : QStringLiteral("mL");
    const double steps = pump.flowStepsPerUnit;
    return {
        FittedOf(prefix + QStringLiteral("fitted"), part),
        FactOf(prefix + QStringLiteral("installed"), part, pump.ids.installed,
               [](const ParamFrame &frame) { return StampFact(frame, 2); }),
        FactOf(prefix + QStringLiteral("runTime"), part, pump.ids.runTime,
               [](const ParamFrame &frame) {
                   return Fact(QString::number(ReadU32(frame, 2)), QStringLiteral("h"));
               }),
        FactOf(prefix + QStringLiteral("volume"), part, pump.ids.volume,
               [volumeUnit](const ParamFrame &frame) {
                   return Fact(QString::number(ReadU32(frame, 2)), volumeUnit);
               }),
        FactOf(prefix + QStringLiteral("flowMaximum"), part, pump.ids.flow,
               [steps, litres](const ParamFrame &frame) -> QJsonValue {
                   return QJsonObject{
                       {QStringLiteral("value"), ReadU16(frame, flowHighestOffset) / steps},
                       {QStringLiteral("unit"),
                        litres ? QStringLiteral("L/min") : QStringLiteral("mL/min")}};
               }),
    };
}

BoardFields Describe(const PumpBoardDescription &board, const InstallationClock &now)
{
    BoardFields fields;
    fields.board = board.board;
    fields.settings = Settings(board, now);
    fields.carries = [board](const ParamFrame &frame) { return OnBoard(frame, board); };
    fields.decode = [board, byPlaces = DecodeByPlaces(fields.settings)](
                        const ParamFrame &frame, int featureLevel, FieldValues &values) {
        byPlaces(AsReply(frame, board), featureLevel, values);
    };
    fields.parameters = Parameters(board);
    fields.writeOrder = WriteOrder(board);
    for (const PumpDescription &pump : board.pumps) {
        // A board without its pump reports the pump flag 0.
        fields.parts.append({PartOf(pump), pump.ids.flow, [](const ParamFrame &frame, int) {
                                 return ReadU8(frame, pumpFlagOffset) != 0;
                             }});
        fields.facts << PumpFacts(pump);
    }
    return fields;
}

} // namespace

PumpDescription PumpADescription()
{
    return {'A',
            FilterPumpIds(PumpParameter::pumpABoardCode),
            1000,
            FilterPumpChannels(),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump A"),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Cartridge ID")};
}

PumpDescription PumpBDescription()
{
    return {'B',
            FilterPumpIds(PumpParameter::pumpBBoardCode),
            1000,
            FilterPumpChannels(),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump B"),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Cartridge ID")};
}

PumpDescription PumpCDescription()
{
    return {'C',
            SorbentPumpIds(PumpParameter::pumpCGroup),
            100,
            SorbentPumpChannels(15),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump C"),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Sorbent ID")};
}

PumpDescription PumpDDescription()
{
    return {'D',
            SorbentPumpIds(PumpParameter::pumpDGroup),
            100,
            SorbentPumpChannels(4),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump D"),
            QT_TRANSLATE_NOOP("ZYB_Configurator", "Sorbent ID")};
}

PumpBoardDescription PumpABoardDescription()
{
    return {Board::PumpA,
            PumpParameter::FilterPump(0, PumpParameter::pumpABoardCode),
            FilterBoardChannels(),
            {PumpADescription()}};
}

PumpBoardDescription PumpBBoardDescription()
{
    return {Board::PumpB,
            PumpParameter::FilterPump(0, PumpParameter::pumpBBoardCode),
            FilterBoardChannels(),
            {PumpBDescription()}};
}

PumpBoardDescription SorbentBoardDescription()
{
    return {Board::Sorbent,
            PumpParameter::sorbentLoggingMask,
            {{0, QStringLiteral("VSUPPLY"),
              FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board Supply (Pumps C && D)"))},
             {1, QStringLiteral("3V3"),
              FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board 3V3 (Pumps C && D)"))},
             {2, QStringLiteral("BMP390P"),
              FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP390 Pressure (Pumps C && D)"))},
             {3, QStringLiteral("BMP390T"),
              FormText(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP390 Temperature (Pumps C && D)"))},
             {26, QStringLiteral("Atmo"),
              FormText(QT_TRANSLATE_NOOP("ZYB_Configurator",
                                         "Atmospheric Density Ratio (Pumps C && D)"))}},
            {PumpCDescription(), PumpDDescription()}};
}

QList<BoardFields> PumpBoardFields(InstallationClock now)
{
    return {Describe(PumpABoardDescription(), now), Describe(PumpBBoardDescription(), now),
            Describe(SorbentBoardDescription(), now)};
}

void StampInstallation(ParamFrame &record, const QDateTime &now)
{
    ParamFrame time;
    AppendPackedDateTime(time, now.toLocalTime());
    std::copy(time.bytes, time.bytes + 4, record.bytes + cartridgeIdOffset - 4);
}

QString CartridgeIdKey(QChar pump)
{
    return QStringLiteral("pump%1.cartridgeId").arg(pump);
}

QString PumpBoardOf(QChar pump)
{
    switch (pump.toLatin1()) {
    case 'A':
        return BoardKey(Board::PumpA);
    case 'B':
        return BoardKey(Board::PumpB);
    default:
        return BoardKey(Board::Sorbent);
    }
}
