// The gas board's settings: the three digital sensors, the SCD30's
// compensation, the four Alphasense sensors and their NO2 algorithms, the
// housing fan and the two logging words; where each lies in its frame, the
// board's parameters in the read and write jobs' order, and the sensors'
// fitting.
#include "core/gas_fields.h"

#include "core/codecs.h"
#include "core/gas_parameters.h"

using namespace Fields;
using Encoding = WirePlace::Encoding;

namespace {

// A digital sensor's mode as it travels: 0 not fitted, 1 off, 2 on.
constexpr uint32_t notFitted = 0;
constexpr uint32_t sensorOff = 1;
constexpr uint32_t sensorOn = 2;
// The sensor type (bits 4 to 7 of its status word) of an oxidising-gas sensor.
constexpr uint32_t oxidisingGas = 3;

// The Alphasense sensors' raw signals in the gas logging word, which only
// feature level 0 logs there.
constexpr int firstAlphasenseBit = 16;

struct DigitalSensor
{
    const char *name;
    ParamId id;
    // Its channels of the gas logging word.
    QList<int> bits;
    // Its group on the gas page.
    const char *group;
};

const QList<DigitalSensor> &DigitalSensors()
{
    static const QList<DigitalSensor> sensors = {
        {"sgp41", GasParameter::sgp41, {11, 12}, QT_TRANSLATE_NOOP("ZYB_Configurator", "SGP41")},
        {"sfa30",
         GasParameter::sfa30,
         {13, 14, 15},
         QT_TRANSLATE_NOOP("ZYB_Configurator", "SFA30")},
        {"scd30", GasParameter::scd30, {8, 9, 10}, QT_TRANSLATE_NOOP("ZYB_Configurator", "SCD30")},
    };
    return sensors;
}

// The pages' texts, as the form writes them.
const char *const gasTab = QT_TRANSLATE_NOOP("ZYB_Configurator", "Gas");
const char *const alphasenseTab = QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense");
const char *const enableText = QT_TRANSLATE_NOOP("ZYB_Configurator", "Enable");
const char *const loggingGroup = QT_TRANSLATE_NOOP("ZYB_Configurator", "Logging");

// Each Alphasense sensor's group, on the gas page at feature level 0 and on
// its own page from level 1 on.
QString AlphasenseGroup(int number)
{
    static const char *const groups[] = {QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense #1"),
                                         QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense #2"),
                                         QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense #3"),
                                         QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense #4")};
    return QString::fromUtf8(groups[number - 1]);
}

QStringList OnPage(const char *tab, const QStringList &texts)
{
    return QStringList{QString::fromUtf8(tab)} + texts;
}

QString AlphasenseKey(int number, const char *field)
{
    return QStringLiteral("alphasense%1.").arg(number) + QLatin1String(field);
}

QString AlphasensePart(int number)
{
    return QStringLiteral("alphasense%1").arg(number);
}

// The sensor's "Algorithm #2" logging: offered where bit 2 of its status
// word is set.
QString SecondAlgorithmPart(int number)
{
    return AlphasensePart(number) + QStringLiteral(".secondAlgorithm");
}

// Only an oxidising-gas sensor paired with a partner has a NO2 algorithm to
// choose.
QString No2AlgorithmPart(int number)
{
    return AlphasensePart(number) + QStringLiteral(".no2Algorithm");
}

FieldDefinition Placed(FieldDefinition field, ParamId id, int offset, int width,
                       Encoding encoding = Encoding::Unsigned)
{
    field.place = {id, offset, width, encoding};
    return field;
}

FieldDefinition Bit(FieldDefinition field, ParamId id, int bit)
{
    field = Placed(std::move(field), id, 2, 4, Encoding::Bits);
    field.place.firstBit = bit;
    return field;
}

FieldDefinition SensorMode(const QString &key, ParamId id, const QString &part)
{
    FieldDefinition field = Placed(Flag(key), id, 2, 2);
    field.offCode = sensorOff;
    field.onCode = sensorOn;
    field.part = part;
    return field;
}

// At feature level 0 an Alphasense status word is a plain mode; from level
// 1 on its mode is bits 0 and 1, 3 fitted and disabled as no set stores it.
FieldDefinition AlphasenseMode(int number)
{
    FieldDefinition field =
        SensorMode(AlphasenseKey(number, "enabled"), GasParameter::alphasenseSensor(number),
                   AlphasensePart(number));
    const QStringList inGroup{AlphasenseGroup(number), QString::fromUtf8(enableText)};
    field.pageName = OnPage(gasTab, inGroup);
    field.atLevel = [inGroup](const FieldDefinition &field, int featureLevel) {
        if (featureLevel == 0)
            return field;
        FieldDefinition bits = field;
        bits.place.encoding = Encoding::Bits;
        bits.place.bitCount = 2;
        bits.pageName = OnPage(alphasenseTab, inGroup);
        return bits;
    };
    return field;
}

FieldDefinition No2Algorithm(int number)
{
    FieldDefinition field =
        FromLevel(Placed(Choice(AlphasenseKey(number, "no2Algorithm"), No2Algorithms(), 127),
                         GasParameter::alphasenseSensor(number), 2, 2, Encoding::Bits),
                  1);
    field.place.firstBit = 12;
    field.place.bitCount = 4;
    field.choiceTexts = {QStringLiteral("None"), QStringLiteral("Algorithm #1"),
                         QStringLiteral("Algorithm #2"), QStringLiteral("Algorithm #3"),
                         QStringLiteral("Algorithm #4")};
    field.part = No2AlgorithmPart(number);
    field.pageName = OnPage(
        alphasenseTab, {AlphasenseGroup(number),
                        QString::fromUtf8(QT_TRANSLATE_NOOP("ZYB_Configurator", "NO2 Algorithm"))});
    return field;
}

// The part a gas logging channel needs fitted: its digital sensor, or its
// Alphasense sensor.
QString GasChannelPart(int bit)
{
    if (bit >= firstAlphasenseBit)
        return AlphasensePart(bit - firstAlphasenseBit + 1);
    for (const DigitalSensor &sensor : DigitalSensors()) {
        if (sensor.bits.contains(bit))
            return QLatin1String(sensor.name);
    }
    return {};
}

QList<FieldDefinition> GasLogging()
{
    QList<FieldDefinition> fields;
    for (const ChannelName &channel : GasLoggingChannels()) {
        FieldDefinition field = Bit(Flag(QStringLiteral("logging.") + channel.name),
                                    GasParameter::loggingMask, channel.bit);
        field.part = GasChannelPart(channel.bit);
        field.pageName = OnPage(gasTab, {QString::fromUtf8(loggingGroup), channel.label});
        if (channel.bit >= firstAlphasenseBit) {
            // From level 1 on the raw signal is logged through the
            // Alphasense logging word; these bits stay as the board holds them.
            field.toLevel = 0;
            field.otherLevelKey = QStringLiteral("alphasenseLogging.") + channel.name;
        }
        fields.append(field);
    }
    return fields;
}

QList<FieldDefinition> AlphasenseLogging()
{
    QList<FieldDefinition> fields;
    for (const ChannelName &channel : AlphasenseLoggingChannels()) {
        FieldDefinition field =
            FromLevel(Bit(Flag(QStringLiteral("alphasenseLogging.") + channel.name),
                          GasParameter::alphasenseLoggingMask, channel.bit),
                      1);
        // Each sensor owns five bits: the raw signal, then algorithms 1 to 4.
        const int number = channel.bit / 5 + 1;
        const int output = channel.bit % 5;
        field.part = output == 2 ? SecondAlgorithmPart(number) : AlphasensePart(number);
        field.pageName = OnPage(alphasenseTab, {AlphasenseGroup(number), channel.label});
        if (output == 0)
            field.otherLevelKey = QStringLiteral("logging.AS%1Raw").arg(number);
        fields.append(field);
    }
    return fields;
}

ParamFrame Started(ParamId id)
{
    ParamFrame frame;
    frame.start(id);
    return frame;
}

uint32_t StatusWord(const std::optional<ParamFrame> &frame)
{
    return frame ? ReadU16(*frame, 2) : 0;
}

// The SCD30's set carries its mode and, at bytes 4 and 5, the compensation
// its reply holds at bytes 8 and 9. A sensor switched off compensates
// nothing: switching it off sends compensation 0.
std::optional<ParamFrame> Scd30Set(const SetContext &context)
{
    const std::optional<ParamFrame> laid = context.laidOver(GasParameter::scd30);
    if (!laid)
        return std::nullopt;
    ParamFrame set = Started(GasParameter::scd30);
    const uint32_t mode = ReadU16(*laid, 2);
    AppendU16(set, mode);
    const bool switchedOff = mode == sensorOff && context.edited(QStringLiteral("scd30.enabled"));
    AppendU16(set, switchedOff ? 0 : ReadU16(*laid, 8));
    return set;
}

// One byte per sensor: bit 0 enabled, bits 1 to 3 its NO2 algorithm (from
// level 1 on). A sensor that is not fitted is sent as 0. While a sensor holds
// what no byte carries (a mode other than off or on, an algorithm past 7),
// the set is left out until one of the sensors' settings is edited; then
// what no byte carries goes as 0.
std::optional<ParamFrame> AlphasenseModesSet(const SetContext &context)
{
    ParamFrame set = Started(GasParameter::alphasenseModes);
    bool carried = true;
    bool edited = false;
    for (int number = 1; number <= 4; ++number) {
        edited = edited || context.edited(AlphasenseKey(number, "enabled")) ||
                 context.edited(AlphasenseKey(number, "no2Algorithm"));
        if (!context.fitted(AlphasensePart(number))) {
            AppendU8(set, 0);
            continue;
        }
        const uint32_t word = StatusWord(context.laidOver(GasParameter::alphasenseSensor(number)));
        const uint32_t mode = context.featureLevel == 0 ? word : word & 0x3;
        uint32_t byte = mode == sensorOn ? 1 : 0;
        carried = carried && (mode == sensorOn || mode == sensorOff);
        if (context.featureLevel != 0) {
            const uint32_t algorithm = word >> 12;
            if (algorithm <= 7)
                byte |= algorithm << 1;
            else
                carried = false;
        }
        AppendU8(set, byte);
    }
    if (!carried && !edited)
        return std::nullopt;
    return set;
}

// A logging word goes as read with the edits laid over it, but a channel of
// a part that is not fitted never logs.
std::function<std::optional<ParamFrame>(const SetContext &)>
LoggingSet(ParamId id, const QList<FieldDefinition> &channels)
{
    return [id, channels](const SetContext &context) -> std::optional<ParamFrame> {
        std::optional<ParamFrame> set = context.laidOver(id);
        if (!set)
            return std::nullopt;
        uint32_t word = ReadU32(*set, 2);
        for (const FieldDefinition &channel : channels) {
            if (context.featureLevel > channel.toLevel || context.featureLevel < channel.fromLevel)
                continue;
            if (!channel.part.isEmpty() && !context.fitted(channel.part))
                word &= ~(1u << channel.place.firstBit);
        }
        ParamFrame frame = Started(id);
        AppendU32(frame, word);
        return frame;
    };
}

bool DigitalSensorFitted(const ParamFrame &frame, int)
{
    return ReadU16(frame, 2) != notFitted;
}

bool AlphasenseFitted(const ParamFrame &frame, int featureLevel)
{
    const uint32_t word = ReadU16(frame, 2);
    return (featureLevel == 0 ? word : word & 0x3) != notFitted;
}

// The frames of the sets in the layout of the replies, for the settings the
// write's requests carry: the SCD30's compensation at its reply's place, the
// Alphasense modes as the sensors' status words.
QList<ParamFrame> AsReplies(const ParamFrame &set, int featureLevel)
{
    if (Is(set, GasParameter::scd30)) {
        ParamFrame reply = Started(GasParameter::scd30);
        AppendU16(reply, ReadU16(set, 2));
        AppendU32(reply, 0);
        AppendU16(reply, ReadU16(set, 4));
        return {reply};
    }
    if (!Is(set, GasParameter::alphasenseModes))
        return {set};
    QList<ParamFrame> statuses;
    for (int number = 1; number <= 4; ++number) {
        const uint32_t byte = ReadU8(set, 1 + number);
        ParamFrame status = Started(GasParameter::alphasenseSensor(number));
        const uint32_t mode = (byte & 1) ? sensorOn : sensorOff;
        AppendU16(status, featureLevel == 0 ? mode : mode | ((byte >> 1) & 0x7) << 12);
        statuses.append(status);
    }
    return statuses;
}

QJsonValue RunTime(const ParamFrame &frame)
{
    return Fact(QString::number(ReadU32(frame, 4)), QStringLiteral("h"));
}

// The Alphasense sensor's type, bits 4 to 7 of its status word, by the name
// its page shows.
QJsonValue AlphasenseType(const ParamFrame &frame)
{
    switch ((ReadU16(frame, 2) >> 4) & 0xF) {
    case 1:
        return Fact(QStringLiteral("CO-B4"));
    case 2:
        return Fact(QStringLiteral("NO2-B43F"));
    case 3:
        return Fact(QStringLiteral("OX-B431"));
    case 4:
        return Fact(QStringLiteral("NO-B4"));
    default:
        return Fact(QStringLiteral("None"));
    }
}

// What the gas page shows of its sensors: the SGP41's serial number is six
// bytes after its mode, the SFA30's and the Alphasense sensors' a text after
// their run hours, the SCD30's a text after its compensation and the stamp
// of its last calibration.
QList<FactDefinition> GasFacts()
{
    using namespace GasParameter;
    const QString sgp = QStringLiteral("sgp41");
    const QString scd = QStringLiteral("scd30");
    const QString sfa = QStringLiteral("sfa30");
    QList<FactDefinition> facts = {
        FittedOf(QStringLiteral("sgp41.fitted"), sgp),
        FactOf(QStringLiteral("sgp41.serialNumber"), sgp, sgp41,
               [](const ParamFrame &frame) { return Fact(ReadHexId(frame, 4)); }),
        FittedOf(QStringLiteral("scd30.fitted"), scd),
        FactOf(QStringLiteral("scd30.serialNumber"), scd, scd30,
               [](const ParamFrame &frame) { return Fact(ReadText(frame, 14)); }),
        FactOf(QStringLiteral("scd30.runTime"), scd, scd30, RunTime),
        FactOf(QStringLiteral("scd30.calibrated"), scd, scd30,
               [](const ParamFrame &frame) { return StampFact(frame, 10); }),
        FittedOf(QStringLiteral("sfa30.fitted"), sfa),
        FactOf(QStringLiteral("sfa30.serialNumber"), sfa, sfa30,
               [](const ParamFrame &frame) { return Fact(ReadText(frame, 8)); }),
        FactOf(QStringLiteral("sfa30.runTime"), sfa, sfa30, RunTime),
    };
    for (int number = 1; number <= 4; ++number) {
        const QString part = AlphasensePart(number);
        const ParamId id = alphasenseSensor(number);
        facts << FittedOf(AlphasenseKey(number, "fitted"), part)
              << FactOf(AlphasenseKey(number, "serialNumber"), part, id,
                        [](const ParamFrame &frame) { return Fact(ReadText(frame, 8)); })
              << FactOf(AlphasenseKey(number, "runTime"), part, id, RunTime);
        // Before feature level 1 the status word is a plain mode.
        FactDefinition type = FactOf(AlphasenseKey(number, "type"), part, id, AlphasenseType);
        type.fromLevel = 1;
        facts << type;
    }
    return facts;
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

QList<ChannelName> GasLoggingChannels()
{
    const auto label = [](const char *text) { return QString::fromUtf8(text); };
    return {
        {0, QStringLiteral("5V0"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board 5V0"))},
        {1, QStringLiteral("3V3"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "Board 3V3"))},
        {6, QStringLiteral("BMP581P"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Pressure"))},
        {7, QStringLiteral("BMP581T"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "BMP581 Temperature"))},
        {8, QStringLiteral("SCD30CO2"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SCD30 CO2"))},
        {9, QStringLiteral("SCD30T"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SCD30 Temperature"))},
        {10, QStringLiteral("SCD30RH"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SCD30 RH"))},
        {11, QStringLiteral("SGP41RawVOC"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SGP41 Raw VOC"))},
        {12, QStringLiteral("SGP41RawNOX"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SGP41 Raw NOx"))},
        {13, QStringLiteral("SFA30Formald"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SFA30 Formaldehyde"))},
        {14, QStringLiteral("SFA30RH"), label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SFA30 RH"))},
        {15, QStringLiteral("SFA30T"),
         label(QT_TRANSLATE_NOOP("ZYB_Configurator", "SFA30 Temperature"))},
        {16, QStringLiteral("AS1Raw"), AlphasenseGroup(1)},
        {17, QStringLiteral("AS2Raw"), AlphasenseGroup(2)},
        {18, QStringLiteral("AS3Raw"), AlphasenseGroup(3)},
        {19, QStringLiteral("AS4Raw"), AlphasenseGroup(4)}};
}

QList<ChannelName> AlphasenseLoggingChannels()
{
    static const char *const algorithms[] = {QT_TRANSLATE_NOOP("ZYB_Configurator", "Algorithm #1"),
                                             QT_TRANSLATE_NOOP("ZYB_Configurator", "Algorithm #2"),
                                             QT_TRANSLATE_NOOP("ZYB_Configurator", "Algorithm #3"),
                                             QT_TRANSLATE_NOOP("ZYB_Configurator", "Algorithm #4")};
    QList<ChannelName> channels;
    for (int number = 1; number <= 4; ++number) {
        const int first = 5 * (number - 1);
        channels.append({first, QStringLiteral("AS%1Raw").arg(number),
                         QString::fromUtf8(QT_TRANSLATE_NOOP("ZYB_Configurator", "Raw"))});
        for (int algorithm = 1; algorithm <= 4; ++algorithm)
            channels.append({first + algorithm,
                             QStringLiteral("AS%1Algorithm%2").arg(number).arg(algorithm),
                             QString::fromUtf8(algorithms[algorithm - 1])});
    }
    return channels;
}

BoardFields GasFields()
{
    using namespace GasParameter;
    BoardFields gas;
    gas.board = Board::Gas;
    BoardDefinition &settings = gas.settings;
    settings.board = BoardKey(Board::Gas);
    for (const DigitalSensor &sensor : DigitalSensors()) {
        const QString name = QLatin1String(sensor.name);
        settings.fields << Named(
            SensorMode(name + QStringLiteral(".enabled"), sensor.id, name),
            OnPage(gasTab, {QString::fromUtf8(sensor.group), QString::fromUtf8(enableText)}));
    }
    FieldDefinition compensation =
        Placed(Choice(QStringLiteral("scd30.compensation"), Scd30Compensations()), scd30, 8, 2);
    compensation.choiceTexts = {QStringLiteral("None"), QStringLiteral("1 Minute"),
                                QStringLiteral("1 Hour"), QStringLiteral("1 Day")};
    compensation.part = QStringLiteral("scd30");
    compensation.pageName =
        OnPage(gasTab, {QString::fromUtf8(QT_TRANSLATE_NOOP("ZYB_Configurator", "SCD30")),
                        QString::fromUtf8(QT_TRANSLATE_NOOP("ZYB_Configurator", "Compensation"))});
    settings.fields << compensation;
    for (int number = 1; number <= 4; ++number)
        settings.fields << AlphasenseMode(number) << No2Algorithm(number);
    FieldDefinition fan =
        FromLevel(Placed(Flag(QStringLiteral("housingFan")), housingFan, 2, 2), 3);
    fan.pageName =
        OnPage(gasTab, {QString::fromUtf8(QT_TRANSLATE_NOOP("ZYB_Configurator", "Gas Housing Fan")),
                        QString::fromUtf8(enableText)});
    const QList<FieldDefinition> gasLogging = GasLogging();
    const QList<FieldDefinition> alphasenseLogging = AlphasenseLogging();
    settings.fields << fan << gasLogging << alphasenseLogging;

    // The read asks in this order, not in the order of the ParamIds.
    gas.parameters = {{sgp41, 0, INT_MAX, QStringLiteral("sgp41"), 4},
                      {scd30, 0, INT_MAX, QStringLiteral("scd30"), 6, false, false, Scd30Set},
                      {sfa30, 0, INT_MAX, QStringLiteral("sfa30"), 4}};
    for (int number = 1; number <= 4; ++number)
        gas.parameters.append({alphasenseSensor(number), 0, INT_MAX, AlphasensePart(number), 0});
    gas.parameters << ParameterOf(fan, 4)
                   << ParameterDescription{loggingMask, 0,
                                           INT_MAX,     {},
                                           6,           false,
                                           false,       LoggingSet(loggingMask, gasLogging)}
                   << ParameterDescription{alphasenseLoggingMask,
                                           1,
                                           INT_MAX,
                                           {},
                                           6,
                                           false,
                                           false,
                                           LoggingSet(alphasenseLoggingMask, alphasenseLogging)}
                   << ParameterDescription{alphasenseModes, 0,    INT_MAX,           {}, 6,
                                           false,           true, AlphasenseModesSet};
    gas.writeOrder = {
        sgp41, sfa30, scd30, alphasenseModes, housingFan, loggingMask, alphasenseLoggingMask};
    for (const DigitalSensor &sensor : DigitalSensors())
        gas.parts.append({QLatin1String(sensor.name), sensor.id, DigitalSensorFitted});
    for (int number = 1; number <= 4; ++number) {
        gas.parts.append({AlphasensePart(number), alphasenseSensor(number), AlphasenseFitted});
        gas.parts.append({SecondAlgorithmPart(number), alphasenseSensor(number),
                          [](const ParamFrame &frame, int featureLevel) {
                              return AlphasenseFitted(frame, featureLevel) &&
                                     (ReadU16(frame, 2) & 0x4);
                          }});
        gas.parts.append({No2AlgorithmPart(number), alphasenseSensor(number),
                          [](const ParamFrame &frame, int featureLevel) {
                              const uint32_t word = ReadU16(frame, 2);
                              const uint32_t type = (word >> 4) & 0xF;
                              const uint32_t partner = (word >> 8) & 0xF;
                              return AlphasenseFitted(frame, featureLevel) &&
                                     type == oxidisingGas && partner != 0;
                          }});
    }

    gas.facts = GasFacts();

    gas.carries = [](const ParamFrame &frame) {
        return frame.length >= 2 && frame.bytes[0] == GasParameter::loggingMask.group;
    };
    gas.decode = [byPlaces = DecodeByPlaces(settings)](const ParamFrame &frame, int featureLevel,
                                                       FieldValues &values) {
        for (const ParamFrame &reply : AsReplies(frame, featureLevel))
            byPlaces(reply, featureLevel, values);
    };
    return gas;
}
