// Round trips of whole configurations through the tool: for many seeded
// random configurations, over every board set, feature level and fitting of
// sensors and pumps, the simulated instrument is loaded, read, written
// back unchanged and read again; then another configuration's values are
// set on some pages and written. The instrument's store must come out
// exactly as expected, field by field.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <array>
#include <optional>

using wire::u16;
using wire::u32;
using wire::u8;

namespace {

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

// A stretch of a parameter's stored bytes that a write must leave exactly as
// the tool read it.
struct WrittenField
{
    quint16 id;
    int from;
    int length;
    QString name;
};

// An Alphasense socket. A fitted sensor's status word tells what the sensor
// is (second algorithm logged and offered, type, partner) beside what the
// user sets (enabled, NO2 algorithm).
struct AlphasenseSocket
{
    bool fitted = false;
    quint16 description = 0;

    bool secondAlgorithmLogged() const { return description & 0x0004; }
    bool secondAlgorithmOffered() const { return description & 0x0008; }
    int type() const { return (description >> 4) & 0xF; }
    int partner() const { return (description >> 8) & 0xF; }
    // Only an OX-B431 with a partner offers the NO2 algorithm list.
    bool offersNo2Algorithm() const { return type() == 3 && partner() != 0; }
};

struct PumpSocket
{
    bool fitted = true;
    quint16 highestFlow = 0;
};

// What is fixed about an instrument, whatever its configuration: which boards
// and sensors are fitted and its feature level. Two configurations of one
// structure show the same widgets.
struct Structure
{
    BoardSet boards;
    quint16 featureLevel = 0;
    bool sen55Fitted = true;
    QMap<quint16, bool> gasSensorFitted;
    std::array<AlphasenseSocket, 4> alphasense;
    QMap<QChar, PumpSocket> pumps;

    bool hasMainBoard() const { return boards.isFitted(BoardSet::MainSlot); }
    bool hasGasBoard() const { return boards.isFitted(BoardSet::GasSlot); }
    // A level-3 instrument that answers the feature level with an error text
    // is met at level 0: its status words are then bit fields read as modes.
    bool featureLevelRejected = false;
    quint16 levelMet() const { return featureLevelRejected ? 0 : featureLevel; }
    bool pumpsHaveSchedules() const { return levelMet() >= 2; }
};

struct Configuration
{
    Structure structure;
    QMap<quint16, QByteArray> values;
    quint32 seed = 0;
};

const quint16 digitalGasSensors[] = {Sim::Sgp41, Sim::Sfa30, Sim::Scd30};

// The gas logging bits of each digital sensor's channels.
quint32 gasLoggingBitsOf(quint16 sensor)
{
    switch (sensor) {
    case Sim::Sgp41:
        return 0x00001800;
    case Sim::Sfa30:
        return 0x0000E000;
    default:
        return 0x00000700;
    }
}

// The logging bits of the channels a pump's board cannot log without it.
quint32 ownLoggingBitsOf(QChar pump)
{
    switch (pump.toLatin1()) {
    case 'A':
    case 'B':
        return 0x0000F87C;
    case 'C':
        return 0x03FF8000;
    default:
        return 0x00007FF0;
    }
}

class ConfigurationGenerator
{
public:
    // With `unshowable` the stored values include what the widgets cannot
    // show: unknown modes and codes, indexes past their lists, bits without a
    // box, starts that no single option shows.
    explicit ConfigurationGenerator(quint32 seed, bool unshowable = false)
        : seed(seed), random(seed), unshowable(unshowable)
    {
    }

    Structure structure()
    {
        Structure made;
        made.boards = boardSet();
        made.featureLevel = quint16(random.bounded(4));
        if (unshowable && chance(25)) {
            made.featureLevel = 3;
            made.featureLevelRejected = true;
        }
        made.sen55Fitted = random.bounded(4) != 0;
        for (quint16 sensor : digitalGasSensors)
            made.gasSensorFitted[sensor] = chance(80);
        for (AlphasenseSocket &socket : made.alphasense)
            socket = alphasenseSocket();
        for (QChar pump : pumpsOn(made.boards))
            made.pumps[pump] = PumpSocket{chance(80), highestFlow()};
        return made;
    }

    Configuration configuration(const Structure &structure)
    {
        Configuration made{structure, {}, seed};
        // Without a main board there is no sample start at a specific time,
        // and so no pump start at one: the tool reads such a pump start as
        // "At Sample Start" and writes it back so.
        bool sampleStartsAtSpecificTime = false;
        if (structure.hasMainBoard())
            sampleStartsAtSpecificTime = addMainBoard(made);
        if (structure.hasGasBoard())
            addGasBoard(made);
        for (auto pump = structure.pumps.begin(); pump != structure.pumps.end(); ++pump)
            addPump(made, pump.key(), pump.value(), sampleStartsAtSpecificTime);
        if (structure.pumps.contains('A'))
            addFilterMask(made, 'A');
        if (structure.pumps.contains('B'))
            addFilterMask(made, 'B');
        if (structure.pumps.contains('C'))
            addSorbentMask(made);
        return made;
    }

private:
    int between(int lowest, int highest)
    {
        return lowest + int(random.bounded(highest - lowest + 1));
    }
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    // Now and then, with `unshowable`, a value the widgets cannot show.
    bool odd() { return unshowable && chance(30); }

    BoardSet boardSet()
    {
        switch (random.bounded(5)) {
        case 0:
            return BoardSet::mainOnly();
        case 1:
            return BoardSet::mainAndGas();
        case 2:
            return BoardSet::fullyFitted();
        case 3:
            return BoardSet::example();
        default:
            return BoardSet::fullyFitted().setSlot(BoardSet::MainSlot, "0", "", "");
        }
    }

    // A pump that accepts no flow at all pins its setting at 0.
    quint16 highestFlow() { return quint16(chance(5) ? 0 : between(1, 65535)); }

    static QList<QChar> pumpsOn(const BoardSet &boards)
    {
        QList<QChar> pumps;
        if (boards.isFitted(BoardSet::PumpASlot))
            pumps += 'A';
        if (boards.isFitted(BoardSet::PumpBSlot))
            pumps += 'B';
        if (boards.isFitted(BoardSet::SorbentSlot))
            pumps += QList<QChar>{'C', 'D'};
        return pumps;
    }

    AlphasenseSocket alphasenseSocket()
    {
        AlphasenseSocket socket;
        socket.fitted = chance(80);
        // OX-B431 sensors with a partner often, to offer the NO2 list; type
        // codes past 4 show as "None".
        const int type = chance(40) ? 3 : between(0, 6);
        // Partner codes past 4 name no sensor.
        const int partner = odd() ? between(5, 15) : chance(70) ? between(1, 4) : 0;
        socket.description =
            quint16((partner << 8) | (type << 4) | (between(0, 1) << 3) | (between(0, 1) << 2));
        return socket;
    }

    QByteArray packedDateTime()
    {
        // The first and last minutes the date-time edits offer.
        if (chance(5))
            return chance(50) ? u16(0x1080) + u8(0) + u8(0) : u16(0xCFE3) + u8(23) + u8(59);
        const int year = between(2000, 2099);
        const int month = between(1, 12);
        const int day = between(1, QDate(year, month, 1).daysInMonth());
        return u16(quint16((month << 12) | (day << 7) | (year - 2000))) +
               u8(quint8(between(0, 23))) + u8(quint8(between(0, 59)));
    }
    // A time of an event, or none yet.
    QByteArray eventTime() { return chance(80) ? packedDateTime() : QByteArray(4, '\0'); }

    // Printable Latin-1, as a user types it into a line edit.
    QByteArray text(int longest)
    {
        QByteArray made;
        const int length = between(0, longest);
        for (int i = 0; i < length; ++i)
            made.append(char(chance(90) ? between(0x20, 0x7E) : between(0xA0, 0xFF)));
        return made;
    }
    QByteArray terminatedText(int longest) { return text(longest) + '\0'; }
    QByteArray randomBytes(int count)
    {
        QByteArray made;
        for (int i = 0; i < count; ++i)
            made.append(char(between(0, 255)));
        return made;
    }

    // Days, hours and minutes as the spin boxes offer them.
    QByteArray period()
    {
        return u16(quint16(between(0, 300))) + u8(quint8(between(0, 23))) +
               u8(quint8(between(0, 59)));
    }
    // Now and then, with `unshowable`, past the boxes' 300, 23 and 59.
    QByteArray anyPeriod()
    {
        if (!odd())
            return period();
        return u16(quint16(between(0, 0xFFFF))) + u8(quint8(between(0, 255))) +
               u8(quint8(between(0, 255)));
    }

    // The instrument keeps the sample ID in 32 bytes: the box shows 31
    // characters up to the first zero. Now and then, with `unshowable`, all
    // 32 bytes without a terminator, or bytes after it.
    QByteArray sampleId()
    {
        if (!odd())
            return text(31).leftJustified(32, '\0');
        if (chance(50)) {
            QByteArray full;
            for (int i = 0; i < 32; ++i)
                full.append(char(between(1, 255)));
            return full;
        }
        const QByteArray id = text(30) + '\0';
        return id + randomBytes(32 - int(id.size()));
    }

    // Fitted and disabled, or enabled. The tool shows any other fitted mode
    // as disabled and writes it back as it came.
    quint16 sensorMode() { return quint16(odd() ? between(3, 0xFFFF) : between(1, 2)); }

    // Returns whether the sample starts at a specific date and time.
    bool addMainBoard(Configuration &made)
    {
        const bool sen55 = made.structure.sen55Fitted;
        quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x1FFFF);
        if (!sen55)
            mask &= ~0xFF00u;
        made.values[0x0000] = u32(mask);
        made.values[0x0020] = u16(quint16(32768 + between(-1200, 1400)));
        made.values[0x0030] = sampleId();

        // Power-on starts carry no date: the instrument keeps zeros there.
        const int startCode = between(0, 2);
        static const int intervals[] = {5, 15, 30, 60};
        made.values[0x0040] =
            u16(quint16(startCode)) + (startCode == 0 ? packedDateTime() : QByteArray(4, '\0')) +
            anyPeriod() + u8(quint8(intervals[between(0, 3)])) + u8(quint8(between(0, 1)));
        if (odd()) {
            // Any start code with any date, any interval and any action.
            made.values[0x0040] =
                u16(quint16(between(0, 0xFFFF))) + randomBytes(4) + anyPeriod() + randomBytes(2);
        }
        const quint16 sen55Mode = quint16(odd() ? between(4, 0xFFFF) : between(1, 3));
        made.values[0x0060] = sen55 ? u16(sen55Mode) + u32(random.generate()) +
                                          u32(random.generate()) +
                                          u32(odd() ? random.generate() : quint32(between(0, 1000)))
                                    : QByteArray(14, '\0');
        const QByteArray &schedule = made.values[0x0040];
        return quint8(schedule[0]) == 0 && quint8(schedule[1]) == 0;
    }

    void addGasBoard(Configuration &made)
    {
        const Structure &structure = made.structure;
        made.values[Sim::Sgp41] = u16(sensorMode()) + randomBytes(6);
        made.values[Sim::Sfa30] = u16(sensorMode()) + u32(random.generate()) + terminatedText(20);
        // A disabled SCD30 is written with compensation 0 once the user
        // disables it; unchanged, it keeps the compensation it had.
        const quint16 scd30Mode = sensorMode();
        const quint16 compensation = quint16(odd()            ? between(0, 0xFFFF)
                                             : scd30Mode == 2 ? between(0, 3)
                                                              : 0);
        made.values[Sim::Scd30] = u16(scd30Mode) + u32(random.generate()) + u16(compensation) +
                                  eventTime() + terminatedText(20);
        addAlphasenseSensors(made);
        if (structure.featureLevel >= 3) {
            // Only 1 means on; the tool writes 0 for off.
            made.values[Sim::HousingFan] = u16(quint16(odd() ? between(2, 0xFFFF) : between(0, 1)));
        }
        made.values[Sim::GasLoggingMask] = u32(gasLoggingMask(structure));
        if (structure.levelMet() != 0)
            made.values[Sim::AlphasenseLoggingMask] = u32(alphasenseLoggingMask(structure));
    }

    static std::optional<quint8> modeByte(quint16 status, int levelMet)
    {
        if (levelMet == 0)
            return status > 2 ? std::nullopt : std::optional<quint8>(status == 2 ? 1 : 0);
        const int mode = status & 0x3;
        const int algorithm = status >> 12;
        // Bits 1 to 3 of the byte carry an algorithm up to 7.
        if (mode == 3 || algorithm > 7)
            return std::nullopt;
        return quint8((mode == 2 ? 1 : 0) | (algorithm << 1));
    }

    void addAlphasenseSensors(Configuration &made)
    {
        QByteArray modes;
        bool modesCarried = true;
        for (int number = 1; number <= 4; ++number) {
            const AlphasenseSocket &socket = made.structure.alphasense[number - 1];
            const bool enabled = chance(60);
            // A disabled sensor may also report mode 3, and any sensor an
            // algorithm the list does not show or past 4.
            const int mode = odd() ? 3 : enabled ? 2 : 1;
            const int algorithm = odd()                         ? between(0, 15)
                                  : socket.offersNo2Algorithm() ? no2Algorithm(socket)
                                                                : 0;
            const quint16 status = quint16(socket.description | mode | (algorithm << 12));
            made.values[Sim::alphasenseSensor(number)] =
                u16(socket.fitted ? status : 0) + u32(random.generate()) + terminatedText(20);
            // The mode byte that carries the status as read, if any does. An
            // instrument at level 0 reports only the mode bits.
            const quint16 reported = made.structure.featureLevel == 0 ? status & 0x3 : status;
            const std::optional<quint8> byte =
                socket.fitted ? modeByte(reported, made.structure.levelMet()) : quint8(0);
            modesCarried = modesCarried && byte.has_value();
            modes += u8(byte.value_or(0));
        }
        // Where no byte carries a sensor's status the modes are not written,
        // and the store keeps whatever it held.
        made.values[Sim::AlphasenseModes] = modesCarried ? modes : randomBytes(4);
    }

    // An algorithm the list can show. Without "Algorithm #2" on offer, a
    // stored algorithm 2 shows as "Algorithm #1" and is written back as 1;
    // one past the list shows nothing and is written back as none.
    int no2Algorithm(const AlphasenseSocket &socket)
    {
        static const int withoutSecond[] = {0, 1, 3, 4};
        return socket.secondAlgorithmOffered() ? between(0, 4) : withoutSecond[between(0, 3)];
    }

    // Bits without a box, and bits of sensors that are not fitted, are
    // written as 0.
    quint32 gasLoggingMask(const Structure &structure)
    {
        if (odd()) {
            // Bits without a box stay as stored; only the boxes of what is
            // not fitted are written as 0.
            quint32 mask = random.generate();
            for (quint16 sensor : digitalGasSensors) {
                if (!structure.gasSensorFitted[sensor])
                    mask &= ~gasLoggingBitsOf(sensor);
            }
            for (int index = 0; index < 4; ++index) {
                if (structure.levelMet() == 0 && !structure.alphasense[index].fitted)
                    mask &= ~(1u << (16 + index));
            }
            return mask;
        }
        quint32 mask = random.generate() & 0x0000FFC3;
        for (quint16 sensor : digitalGasSensors) {
            if (!structure.gasSensorFitted[sensor])
                mask &= ~gasLoggingBitsOf(sensor);
        }
        // From feature level 1 on the Alphasense sensors log through their own mask.
        if (structure.levelMet() == 0) {
            for (int index = 0; index < 4; ++index) {
                if (structure.alphasense[index].fitted && chance(50))
                    mask |= 1u << (16 + index);
            }
        }
        return mask;
    }

    quint32 alphasenseLoggingMask(const Structure &structure)
    {
        quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x000FFFFF);
        for (int index = 0; index < 4; ++index) {
            const AlphasenseSocket &socket = structure.alphasense[index];
            if (!socket.fitted)
                mask &= ~(0x1Fu << (5 * index));
            else if (!socket.secondAlgorithmLogged())
                mask &= ~(0x04u << (5 * index));
        }
        return mask;
    }

    void addPump(Configuration &made, QChar pump, const PumpSocket &socket,
                 bool sampleStartsAtSpecificTime)
    {
        auto id = [pump](Pump parameter) { return Sim::pumpParameterId(pump, parameter); };
        const int flow = chance(10) ? socket.highestFlow : between(0, socket.highestFlow);
        made.values[id(Pump::Flow)] = u8(1) + u16(quint16(flow)) + u16(socket.highestFlow);
        // The instrument keeps the ID in 15 bytes and a terminating zero.
        made.values[id(Pump::CartridgeId)] = text(15).leftJustified(16, '\0');
        made.values[id(Pump::Installed)] = eventTime();
        made.values[id(Pump::RunTime)] = u32(random.generate());
        made.values[id(Pump::Volume)] = u32(random.generate());
        if (made.structure.pumpsHaveSchedules()) {
            made.values[id(Pump::Start)] = pumpStart(sampleStartsAtSpecificTime);
            made.values[id(Pump::Duration)] = chance(50) ? QByteArray(4, '\0') : anyPeriod();
            // A delay and a date at once, a date while the sample starts at
            // power-on, more hours than a day has.
            if (odd())
                made.values[id(Pump::Start)] = randomBytes(8);
            if (odd())
                made.values[id(Pump::Duration)] = randomBytes(4);
        }
    }

    // A pump starts at a specific date and time only while the sample does:
    // otherwise the tool shows and writes back the start with the sample.
    QByteArray pumpStart(bool sampleStartsAtSpecificTime)
    {
        switch (between(0, sampleStartsAtSpecificTime ? 2 : 1)) {
        case 0:
            return QByteArray(8, '\0');
        case 1:
            return anyPeriod() + u32(0);
        default:
            return u32(0) + packedDateTime();
        }
    }

    void addFilterMask(Configuration &made, QChar pump)
    {
        quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x0001FFFF);
        if (!made.structure.pumps[pump].fitted)
            mask &= ~ownLoggingBitsOf(pump);
        made.values[Sim::pumpParameterId(pump, Pump::LoggingMask)] = u32(mask);
    }

    void addSorbentMask(Configuration &made)
    {
        quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x07FFFFFF);
        for (QChar pump : {'C', 'D'}) {
            if (!made.structure.pumps[pump].fitted)
                mask &= ~ownLoggingBitsOf(pump);
        }
        made.values[Sim::pumpParameterId('C', Pump::LoggingMask)] = u32(mask);
    }

    quint32 seed;
    QRandomGenerator random;
    bool unshowable;
};

QList<WrittenField> mainBoardFields(const Structure &structure)
{
    QList<WrittenField> fields = {{0x0000, 0, 4, "main logging mask"},
                                  {0x0020, 0, 2, "UTC offset"},
                                  {0x0030, 0, 32, "sample ID"},
                                  {0x0040, 0, 12, "sampling schedule"}};
    if (structure.sen55Fitted) {
        // The run and fan hours are the sensor's own counters: never written.
        fields += {{0x0060, 0, 2, "SEN55 mode"}, {0x0060, 10, 4, "SEN55 cleaning interval"}};
    }
    return fields;
}

QList<WrittenField> gasBoardFields(const Structure &structure)
{
    // A sensor's serial number, run hours and last calibration are its own:
    // a set carries only the mode (and the SCD30's compensation), and a
    // sensor that is not fitted is not written at all.
    QList<WrittenField> fields;
    if (structure.gasSensorFitted[Sim::Sgp41])
        fields += {Sim::Sgp41, 0, 2, "SGP41 mode"};
    if (structure.gasSensorFitted[Sim::Sfa30])
        fields += {Sim::Sfa30, 0, 2, "SFA30 mode"};
    if (structure.gasSensorFitted[Sim::Scd30])
        fields += {{Sim::Scd30, 0, 2, "SCD30 mode"}, {Sim::Scd30, 6, 2, "SCD30 compensation"}};
    // The modes are written as one byte per sensor and land in the status
    // words, whose other bits describe the sensor and are never written.
    fields += {Sim::AlphasenseModes, 0, 4, "Alphasense modes"};
    for (int number = 1; number <= 4; ++number) {
        if (structure.alphasense[number - 1].fitted)
            fields +=
                {Sim::alphasenseSensor(number), 0, 2, QString("Alphasense %1 status").arg(number)};
    }
    if (structure.levelMet() >= 3)
        fields += {Sim::HousingFan, 0, 2, "housing fan"};
    fields += {Sim::GasLoggingMask, 0, 4, "gas logging mask"};
    if (structure.levelMet() != 0)
        fields += {Sim::AlphasenseLoggingMask, 0, 4, "Alphasense logging mask"};
    return fields;
}

QList<WrittenField> pumpFields(const Structure &structure, QChar pump)
{
    auto id = [pump](Pump parameter) { return Sim::pumpParameterId(pump, parameter); };
    auto named = [pump](const char *field) { return QString("pump %1 %2").arg(pump).arg(field); };
    if (!structure.pumps[pump].fitted)
        return {};
    // A flow set carries the setting only; the highest flow is the pump's.
    // The cartridge record goes out only when its ID was changed, and then
    // with the time of writing as its installation time and the run time
    // and volume started afresh: those counters are never written.
    QList<WrittenField> fields = {{id(Pump::Flow), 1, 2, named("flow")},
                                  {id(Pump::CartridgeId), 0, 15, named("cartridge ID")}};
    if (structure.pumpsHaveSchedules())
        fields += {{id(Pump::Start), 0, 8, named("start")},
                   {id(Pump::Duration), 0, 4, named("duration")}};
    return fields;
}

// The fields the write job carries, for the boards of `structure`.
QList<WrittenField> writtenFields(const Structure &structure)
{
    QList<WrittenField> fields;
    if (structure.hasMainBoard())
        fields += mainBoardFields(structure);
    if (structure.hasGasBoard())
        fields += gasBoardFields(structure);
    for (QChar pump : structure.pumps.keys())
        fields += pumpFields(structure, pump);
    for (QChar pump : {'A', 'B', 'C'}) {
        if (structure.pumps.contains(pump))
            fields +=
                {Sim::pumpParameterId(pump, Pump::LoggingMask), 0, 4,
                 QString("pump %1 logging mask").arg(pump == 'C' ? "C and D" : QString(pump))};
    }
    return fields;
}

SimulatedInstrument instrumentFor(const Configuration &configuration)
{
    const Structure &structure = configuration.structure;
    SimulatedInstrument instrument(structure.boards);
    instrument.setFeatureLevel(structure.featureLevel);
    if (structure.featureLevelRejected)
        instrument.setFaultOnParameter(Sim::FeatureLevel, Sim::Fault::ErrorText,
                                       SimulatedInstrument::Always);
    if (structure.hasMainBoard())
        instrument.setSen55Fitted(structure.sen55Fitted);
    for (auto value = configuration.values.begin(); value != configuration.values.end(); ++value)
        instrument.setParameter(value.key(), value.value());
    if (structure.hasGasBoard()) {
        for (quint16 sensor : digitalGasSensors) {
            if (!structure.gasSensorFitted[sensor])
                instrument.setGasSensorFitted(sensor, false);
        }
    }
    for (auto pump = structure.pumps.begin(); pump != structure.pumps.end(); ++pump) {
        if (!pump.value().fitted)
            instrument.setPumpFitted(pump.key(), false);
    }
    return instrument;
}

QMap<quint16, QByteArray> storeOf(InstrumentFixture &fixture, const QList<WrittenField> &fields)
{
    QMap<quint16, QByteArray> store;
    fixture.instrument([&](SimulatedInstrument &instrument) {
        for (const WrittenField &field : fields)
            store[field.id] = instrument.parameter(field.id);
    });
    return store;
}

// The fields whose bytes differ between two stores, named with both values.
QStringList differingFields(const QList<WrittenField> &fields,
                            const QMap<quint16, QByteArray> &expected,
                            const QMap<quint16, QByteArray> &actual)
{
    QStringList differences;
    for (const WrittenField &field : fields) {
        const QByteArray want = expected.value(field.id).mid(field.from, field.length);
        const QByteArray have = actual.value(field.id).mid(field.from, field.length);
        if (want != have)
            differences += QString("%1 (%2): %3, not %4")
                               .arg(field.name, QString::number(field.id, 16), have.toHex(' '),
                                    want.toHex(' '));
    }
    return differences;
}

// The form's own widgets of a page; the parts Qt builds inside a spin box or a
// date-time edit have no name of the form's.
QList<QWidget *> formWidgets(QWidget *page)
{
    QList<QWidget *> named;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            named.append(widget);
    }
    return named;
}

QList<QWidget *> boardPages(const ConfiguratorForm &form)
{
    return {form.Tab_Main,  form.Tab_Gas,   form.Tab_Alphasense, form.Tab_PumpA,
            form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD};
}

// The pages a user edits together because their parameters are shared: the
// gas board's with the Alphasense page, and the sorbent board's two pumps.
QList<QList<QWidget *>> pageGroups(const ConfiguratorForm &form)
{
    return {{form.Tab_Main},
            {form.Tab_Gas, form.Tab_Alphasense},
            {form.Tab_PumpA},
            {form.Tab_PumpB},
            {form.Tab_PumpC, form.Tab_PumpD}};
}

// The group of the page that shows parameter `id`.
int GroupOf(quint16 id)
{
    switch (id >> 8) {
    case 0x00:
        return 0;
    case 0x40:
        return 1;
    case 0x80:
        return (id & 0x0F) == 2 ? 2 : 3;
    default:
        return 4;
    }
}

// Every value widget of the board pages with what it shows and whether the
// user can reach it.
QMap<QString, QString> widgetsShown(const ConfiguratorForm &form)
{
    QMap<QString, QString> shown;
    for (QWidget *page : boardPages(form)) {
        for (QWidget *widget : formWidgets(page)) {
            QString value;
            if (auto *box = qobject_cast<QDoubleSpinBox *>(widget))
                value = QString::number(box->value(), 'f', box->decimals());
            else if (auto *box = qobject_cast<QSpinBox *>(widget))
                value = QString::number(box->value());
            else if (auto *edit = qobject_cast<QDateTimeEdit *>(widget))
                value = edit->dateTime().toUTC().toString(Qt::ISODate);
            else if (auto *box = qobject_cast<QComboBox *>(widget))
                value = QString("%1 %2").arg(box->currentIndex()).arg(box->currentText());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget);
                     button && button->isCheckable())
                value = button->isChecked() ? "checked" : "unchecked";
            else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                value = edit->text();
            else
                continue;
            // The running clock is no configuration.
            if (widget->objectName() == "utcText" || widget->objectName() == "localText")
                continue;
            shown[widget->objectName()] = value + (widget->isEnabled() ? "" : " (disabled)") +
                                          (widget->isVisibleTo(page) ? "" : " (hidden)");
        }
    }
    return shown;
}

QStringList differingWidgets(const QMap<QString, QString> &first,
                             const QMap<QString, QString> &second)
{
    QStringList differences;
    for (auto it = first.begin(); it != first.end(); ++it) {
        if (second.value(it.key()) != it.value())
            differences += it.key() + ": " + it.value() + " then " + second.value(it.key());
    }
    return differences;
}

// Sets what `from` shows on `page` onto the same page of `to`, as the user
// would: values of the editable widgets and the enabled state the user's
// choices leave behind.
void copyPage(QWidget *fromPage, QWidget *toPage)
{
    // Choices that preset other widgets (the SEN55 mode presets its logging
    // boxes) come first, as a user makes them before fine-tuning.
    for (QComboBox *source : fromPage->findChildren<QComboBox *>())
        toPage->findChild<QComboBox *>(source->objectName())
            ->setCurrentIndex(source->currentIndex());
    for (QWidget *source : formWidgets(fromPage)) {
        QWidget *target = toPage->findChild<QWidget *>(source->objectName());
        if (!target)
            continue;
        if (auto *box = qobject_cast<QDoubleSpinBox *>(source))
            static_cast<QDoubleSpinBox *>(target)->setValue(box->value());
        else if (auto *box = qobject_cast<QSpinBox *>(source))
            static_cast<QSpinBox *>(target)->setValue(box->value());
        else if (auto *edit = qobject_cast<QDateTimeEdit *>(source))
            static_cast<QDateTimeEdit *>(target)->setDateTime(edit->dateTime());
        else if (auto *button = qobject_cast<QAbstractButton *>(source);
                 button && button->isCheckable())
            static_cast<QAbstractButton *>(target)->setChecked(button->isChecked());
        else if (auto *edit = qobject_cast<QLineEdit *>(source); edit && edit->isEnabled())
            static_cast<QLineEdit *>(target)->setText(edit->text());
        target->setEnabled(source->isEnabled());
    }
}

// A connected window on a simulated instrument holding one configuration.
struct Session
{
    explicit Session(const Configuration &configuration)
        : configuration(configuration),
          fixture(instrumentFor(configuration), InstrumentFixture::SteppedClock)
    {
    }
    Configuration configuration;
    InstrumentFixture fixture;
};

QString failureText(const Session &session, const QStringList &differences)
{
    return QString("configuration %1: %2")
        .arg(session.configuration.seed)
        .arg(differences.join("; "));
}

using Sessions = std::vector<std::unique_ptr<Session>>;

// Waits until every session has ended its job, the connection's first read
// included.
bool waitUntilIdle(const Sessions &sessions)
{
    return QTest::qWaitFor(
        [&] {
            return std::all_of(sessions.begin(), sessions.end(),
                               [](auto &session) { return session->fixture.idleAndConnected(); });
        },
        60000);
}

// Starts one job in every session at once and waits for all of them.
bool runJobs(const Sessions &sessions, int entryStage)
{
    for (auto &session : sessions) {
        if (!session->fixture.idleAndConnected())
            return false;
        ZybTestAccess::startJob(*session->fixture.window, entryStage);
    }
    return waitUntilIdle(sessions);
}

// Opens and connects every session; the connection reads the configuration.
bool startConnecting(const Sessions &sessions)
{
    return std::all_of(sessions.begin(), sessions.end(), [](auto &session) {
        return session->fixture.start() && session->fixture.pressConnect();
    });
}

// Closes every session's link at once: leaving the command line one session
// after the other would cost a second each.
void closeAll(const Sessions &sessions)
{
    for (auto &session : sessions)
        ZybTestAccess::closeLink(*session->fixture.window);
    for (auto &session : sessions)
        QTRY_VERIFY(session->fixture.disconnected());
}

// Clicks, as a user may, some of the options already shown: the sample's
// start and each pump's start and duration. A click that changes no
// encoding changes nothing.
void clickShownOptions(const ConfiguratorForm &form, QRandomGenerator &choice)
{
    QList<QAbstractButton *> options = {form.nextPowerOn, form.alwaysPowerOn, form.specificTime};
    for (QWidget *page : {form.Tab_PumpA, form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD}) {
        const QString pump = page->objectName().right(1);
        for (const char *option :
             {"SampleStart", "DelayedStart", "SpecificDateTime", "FullSample", "PartialSample"})
            options += page->findChild<QRadioButton *>("pump" + pump + option);
    }
    for (QAbstractButton *option : options) {
        if (option->isChecked() && option->isEnabled() && choice.bounded(2) == 0)
            option->click();
    }
}

// A span box of the board pages, and where its part lies in the store.
struct SpanPart
{
    QSpinBox *box;
    quint16 id;
    int from;
    int width;
    // A delayed pump start carries no date.
    bool clearsDate;
};

// The span boxes the user can edit now: the sample duration, and each
// pump's delay or duration where its option shows them.
QList<SpanPart> editableSpanParts(const ConfiguratorForm &form)
{
    QList<SpanPart> parts;
    const QList<QSpinBox *> duration = {form.durationDays, form.durationHours,
                                        form.durationMinutes};
    const int offsets[] = {0, 2, 3};
    for (int part = 0; part < 3; ++part)
        parts += {duration[part], 0x0040, 6 + offsets[part], part == 0 ? 2 : 1, false};
    for (QWidget *page : {form.Tab_PumpA, form.Tab_PumpB, form.Tab_PumpC, form.Tab_PumpD}) {
        const QChar pump = page->objectName().back();
        const char *units[] = {"Days", "Hours", "Minutes"};
        for (int part = 0; part < 3; ++part) {
            const int width = part == 0 ? 2 : 1;
            parts += {page->findChild<QSpinBox *>(QString("pump%1Delay%2").arg(pump, units[part])),
                      Sim::pumpParameterId(pump, Pump::Start), offsets[part], width, true};
            parts +=
                {page->findChild<QSpinBox *>(QString("pump%1Duration%2").arg(pump, units[part])),
                 Sim::pumpParameterId(pump, Pump::Duration), offsets[part], width, false};
        }
    }
    QList<SpanPart> editable;
    for (const SpanPart &part : parts) {
        if (part.box->isEnabled())
            editable += part;
    }
    return editable;
}

constexpr int configurationCount = 24;
// Windows run side by side on the one GUI thread, each paced by its own ticker.
constexpr int sessionsAtOnce = 12;

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT

private slots:
    void unchangedWriteKeepsTheStore();
    void editedPagesReachTheStore();
    void editedSpanBoxKeepsItsSiblings();

private:
    int fieldsChecked = 0;
};

void RoundTripTest::unchangedWriteKeepsTheStore()
{
    int configurations = 0;
    int fields = 0;
    for (int first = 0; first < configurationCount; first += sessionsAtOnce) {
        Sessions sessions;
        for (int seed = first; seed < first + sessionsAtOnce && seed < configurationCount; ++seed) {
            ConfigurationGenerator generator{quint32(seed), true};
            sessions.push_back(
                std::make_unique<Session>(generator.configuration(generator.structure())));
        }
        QVERIFY(startConnecting(sessions));
        QVERIFY(waitUntilIdle(sessions));

        QList<QMap<quint16, QByteArray>> storesBefore;
        QList<QMap<QString, QString>> firstReads;
        QRandomGenerator choice(quint32(3000 + first));
        for (auto &session : sessions) {
            storesBefore +=
                storeOf(session->fixture, writtenFields(session->configuration.structure));
            firstReads += widgetsShown(session->fixture.form());
            clickShownOptions(session->fixture.form(), choice);
        }
        QVERIFY(runJobs(sessions, 600));
        QVERIFY(runJobs(sessions, 100));
        for (size_t i = 0; i < sessions.size(); ++i) {
            InstrumentFixture &fixture = sessions[i]->fixture;
            const QList<WrittenField> written = writtenFields(sessions[i]->configuration.structure);
            const QStringList changed =
                differingFields(written, storesBefore[int(i)], storeOf(fixture, written));
            QVERIFY2(changed.isEmpty(), qPrintable(failureText(*sessions[i], changed)));
            const QStringList shownOtherwise =
                differingWidgets(firstReads[int(i)], widgetsShown(fixture.form()));
            QVERIFY2(shownOtherwise.isEmpty(),
                     qPrintable(failureText(*sessions[i], shownOtherwise)));
            fields += written.size();
            ++configurations;
        }
        closeAll(sessions);
    }
    qInfo("%d configurations, %d written fields kept", configurations, fields);
}

void RoundTripTest::editedPagesReachTheStore()
{
    // Each instrument is paired with a second configuration of the same
    // structure, read into a window of its own; a random choice of its page
    // groups is set on the first window, which then writes.
    int configurations = 0;
    int fields = 0;
    for (int first = 0; first < configurationCount; first += sessionsAtOnce / 2) {
        Sessions edited, wanted;
        for (int seed = first; seed < first + sessionsAtOnce / 2 && seed < configurationCount;
             ++seed) {
            ConfigurationGenerator generator{quint32(1000 + seed)};
            const Structure structure = generator.structure();
            edited.push_back(std::make_unique<Session>(generator.configuration(structure)));
            wanted.push_back(std::make_unique<Session>(generator.configuration(structure)));
        }
        QVERIFY(startConnecting(edited) && startConnecting(wanted));
        QVERIFY(waitUntilIdle(edited) && waitUntilIdle(wanted));

        QList<QMap<quint16, QByteArray>> expectedStores;
        QRandomGenerator choice(quint32(2000 + first));
        for (size_t i = 0; i < edited.size(); ++i) {
            InstrumentFixture &target = edited[i]->fixture;
            InstrumentFixture &source = wanted[i]->fixture;
            const QList<WrittenField> written = writtenFields(edited[i]->configuration.structure);
            const QList<QList<QWidget *>> sourceGroups = pageGroups(source.form());
            const QList<QList<QWidget *>> targetGroups = pageGroups(target.form());
            QSet<int> copied;
            for (int group = 0; group < sourceGroups.size(); ++group) {
                if (!sourceGroups[group].first()->isEnabled() || choice.bounded(3) == 0)
                    continue;
                for (int page = 0; page < sourceGroups[group].size(); ++page)
                    copyPage(sourceGroups[group][page], targetGroups[group][page]);
                copied.insert(group);
            }
            QMap<quint16, QByteArray> expected = storeOf(target, written);
            const QMap<quint16, QByteArray> wantedStore = storeOf(source, written);
            for (const WrittenField &field : written) {
                if (copied.contains(GroupOf(field.id)))
                    expected[field.id] = wantedStore.value(field.id);
            }
            expectedStores += expected;
        }
        QVERIFY(runJobs(edited, 600));
        for (size_t i = 0; i < edited.size(); ++i) {
            const QList<WrittenField> written = writtenFields(edited[i]->configuration.structure);
            const QStringList wrong = differingFields(written, expectedStores[int(i)],
                                                      storeOf(edited[i]->fixture, written));
            QVERIFY2(wrong.isEmpty(), qPrintable(failureText(*edited[i], wrong)));
            fields += written.size();
            ++configurations;
        }
        closeAll(edited);
        closeAll(wanted);
    }
    qInfo("%d edited configurations, %d written fields checked", configurations, fields);
}

void RoundTripTest::editedSpanBoxKeepsItsSiblings()
{
    // One span box edited on a configuration that holds spans past the
    // boxes: that part takes the new value, every other byte stays as read.
    int edits = 0;
    Sessions sessions;
    for (int seed = 0; seed < sessionsAtOnce; ++seed) {
        ConfigurationGenerator generator{quint32(4000 + seed), true};
        sessions.push_back(
            std::make_unique<Session>(generator.configuration(generator.structure())));
    }
    QVERIFY(startConnecting(sessions));
    QVERIFY(waitUntilIdle(sessions));

    QRandomGenerator choice(5000);
    QList<QMap<quint16, QByteArray>> expectedStores;
    for (auto &session : sessions) {
        const QList<WrittenField> written = writtenFields(session->configuration.structure);
        QMap<quint16, QByteArray> expected = storeOf(session->fixture, written);
        const QList<SpanPart> parts = editableSpanParts(session->fixture.form());
        if (!parts.isEmpty()) {
            const SpanPart part = parts[int(choice.bounded(int(parts.size())))];
            int value = part.box->minimum() +
                        int(choice.bounded(part.box->maximum() - part.box->minimum() + 1));
            if (value == part.box->value())
                value = value == part.box->maximum() ? part.box->minimum() : value + 1;
            part.box->setValue(value);
            const QByteArray bytes = part.width == 2 ? u16(quint16(value)) : u8(quint8(value));
            expected[part.id].replace(part.from, part.width, bytes);
            if (part.clearsDate)
                expected[part.id].replace(4, 4, QByteArray(4, '\0'));
            ++edits;
        }
        expectedStores += expected;
    }
    QVERIFY(runJobs(sessions, 600));
    for (size_t i = 0; i < sessions.size(); ++i) {
        const QList<WrittenField> written = writtenFields(sessions[i]->configuration.structure);
        const QStringList wrong = differingFields(written, expectedStores[int(i)],
                                                  storeOf(sessions[i]->fixture, written));
        QVERIFY2(wrong.isEmpty(), qPrintable(failureText(*sessions[i], wrong)));
    }
    closeAll(sessions);
    QVERIFY(edits > sessionsAtOnce / 2);
    qInfo("%d span boxes edited", edits);
}

QTEST_MAIN(RoundTripTest)
#include "tst_round_trip.moc"
