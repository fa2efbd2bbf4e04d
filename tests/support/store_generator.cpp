// Seeded random instrument stores and the fields a write carries.
#include "support/store_generator.h"

#include "sim/wire_bytes.h"

#include <QDate>

using wire::u16;
using wire::u32;
using wire::u8;

namespace {

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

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

QList<WrittenField> mainBoardFields(const StoreStructure &structure)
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

QList<WrittenField> gasBoardFields(const StoreStructure &structure)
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

QList<WrittenField> pumpFields(const StoreStructure &structure, QChar pump)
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

} // namespace

// Every draw is a statement of its own: the operands of a `+` chain are
// evaluated in an order each compiler chooses, and the recorded write bytes
// (tests/data/write_bytes) were made with the draws in the order below.
StoreGenerator::StoreGenerator(quint32 seed, bool unshowable)
    : seed(seed), random(seed), unshowable(unshowable)
{
}

StoreStructure StoreGenerator::structure(const std::optional<BoardSet> &boards)
{
    StoreStructure made;
    made.boards = boardSet();
    if (boards)
        made.boards = *boards;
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

GeneratedStore StoreGenerator::configuration(const StoreStructure &structure)
{
    GeneratedStore made{structure, {}, seed};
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

int StoreGenerator::between(int lowest, int highest)
{
    return lowest + int(random.bounded(highest - lowest + 1));
}

BoardSet StoreGenerator::boardSet()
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

QList<QChar> StoreGenerator::pumpsOn(const BoardSet &boards)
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

AlphasenseSocket StoreGenerator::alphasenseSocket()
{
    AlphasenseSocket socket;
    socket.fitted = chance(80);
    // OX-B431 sensors with a partner often, to offer the NO2 list; type
    // codes past 4 show as "None".
    const int type = chance(40) ? 3 : between(0, 6);
    // Partner codes past 4 name no sensor.
    const int partner = odd() ? between(5, 15) : chance(70) ? between(1, 4) : 0;
    const int bit3 = between(0, 1);
    const int bit2 = between(0, 1);
    socket.description = quint16((partner << 8) | (type << 4) | (bit3 << 3) | (bit2 << 2));
    return socket;
}

QByteArray StoreGenerator::packedDateTime()
{
    // The first and last minutes the date-time edits offer.
    if (chance(5))
        return chance(50) ? u16(0x1080) + u8(0) + u8(0) : u16(0xCFE3) + u8(23) + u8(59);
    const int year = between(2000, 2099);
    const int month = between(1, 12);
    const int day = between(1, QDate(year, month, 1).daysInMonth());
    const int minute = between(0, 59);
    const int hour = between(0, 23);
    return u16(quint16((month << 12) | (day << 7) | (year - 2000))) + u8(quint8(hour)) +
           u8(quint8(minute));
}

QByteArray StoreGenerator::text(int longest)
{
    QByteArray made;
    const int length = between(0, longest);
    for (int i = 0; i < length; ++i)
        made.append(char(chance(90) ? between(0x20, 0x7E) : between(0xA0, 0xFF)));
    return made;
}

QByteArray StoreGenerator::randomBytes(int count)
{
    QByteArray made;
    for (int i = 0; i < count; ++i)
        made.append(char(between(0, 255)));
    return made;
}

QByteArray StoreGenerator::period()
{
    const int minutes = between(0, 59);
    const int hours = between(0, 23);
    const int days = between(0, 300);
    return u16(quint16(days)) + u8(quint8(hours)) + u8(quint8(minutes));
}

QByteArray StoreGenerator::anyPeriod()
{
    if (!odd())
        return period();
    const int minutes = between(0, 255);
    const int hours = between(0, 255);
    const int days = between(0, 0xFFFF);
    return u16(quint16(days)) + u8(quint8(hours)) + u8(quint8(minutes));
}

QByteArray StoreGenerator::sampleId()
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

bool StoreGenerator::addMainBoard(GeneratedStore &made)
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
    const int action = between(0, 1);
    const int interval = intervals[between(0, 3)];
    const QByteArray duration = anyPeriod();
    const QByteArray start = startCode == 0 ? packedDateTime() : QByteArray(4, '\0');
    made.values[0x0040] = u16(quint16(startCode)) + start + duration + u8(quint8(interval)) +
                          u8(quint8(action));
    if (odd()) {
        // Any start code with any date, any interval and any action.
        const QByteArray intervalAndAction = randomBytes(2);
        const QByteArray anyDuration = anyPeriod();
        const QByteArray anyStart = randomBytes(4);
        const int anyCode = between(0, 0xFFFF);
        made.values[0x0040] = u16(quint16(anyCode)) + anyStart + anyDuration + intervalAndAction;
    }
    const quint16 sen55Mode = quint16(odd() ? between(4, 0xFFFF) : between(1, 3));
    made.values[0x0060] = QByteArray(14, '\0');
    if (sen55) {
        const quint32 cleaningInterval = odd() ? random.generate() : quint32(between(0, 1000));
        const quint32 fanHours = random.generate();
        const quint32 runHours = random.generate();
        made.values[0x0060] = u16(sen55Mode) + u32(runHours) + u32(fanHours) + u32(cleaningInterval);
    }
    const QByteArray &schedule = made.values[0x0040];
    return quint8(schedule[0]) == 0 && quint8(schedule[1]) == 0;
}

void StoreGenerator::addGasBoard(GeneratedStore &made)
{
    const StoreStructure &structure = made.structure;
    const QByteArray sgp41Rest = randomBytes(6);
    made.values[Sim::Sgp41] = u16(sensorMode()) + sgp41Rest;
    const QByteArray sfa30Serial = terminatedText(20);
    const quint32 sfa30Hours = random.generate();
    made.values[Sim::Sfa30] = u16(sensorMode()) + u32(sfa30Hours) + sfa30Serial;
    // A disabled SCD30 is written with compensation 0 once the user
    // disables it; unchanged, it keeps the compensation it had.
    const quint16 scd30Mode = sensorMode();
    const quint16 compensation = quint16(odd()            ? between(0, 0xFFFF)
                                         : scd30Mode == 2 ? between(0, 3)
                                                          : 0);
    const QByteArray scd30Serial = terminatedText(20);
    const QByteArray calibrated = eventTime();
    const quint32 scd30Hours = random.generate();
    made.values[Sim::Scd30] =
        u16(scd30Mode) + u32(scd30Hours) + u16(compensation) + calibrated + scd30Serial;
    addAlphasenseSensors(made);
    if (structure.featureLevel >= 3) {
        // Only 1 means on; the tool writes 0 for off.
        made.values[Sim::HousingFan] = u16(quint16(odd() ? between(2, 0xFFFF) : between(0, 1)));
    }
    made.values[Sim::GasLoggingMask] = u32(gasLoggingMask(structure));
    if (structure.levelMet() != 0)
        made.values[Sim::AlphasenseLoggingMask] = u32(alphasenseLoggingMask(structure));
}

std::optional<quint8> StoreGenerator::modeByte(quint16 status, int levelMet)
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

void StoreGenerator::addAlphasenseSensors(GeneratedStore &made)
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
        const QByteArray serial = terminatedText(20);
        const quint32 hours = random.generate();
        made.values[Sim::alphasenseSensor(number)] =
            u16(socket.fitted ? status : 0) + u32(hours) + serial;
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

int StoreGenerator::no2Algorithm(const AlphasenseSocket &socket)
{
    static const int withoutSecond[] = {0, 1, 3, 4};
    return socket.secondAlgorithmOffered() ? between(0, 4) : withoutSecond[between(0, 3)];
}

quint32 StoreGenerator::gasLoggingMask(const StoreStructure &structure)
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

quint32 StoreGenerator::alphasenseLoggingMask(const StoreStructure &structure)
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

void StoreGenerator::addPump(GeneratedStore &made, QChar pump, const PumpSocket &socket,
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

QByteArray StoreGenerator::pumpStart(bool sampleStartsAtSpecificTime)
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

void StoreGenerator::addFilterMask(GeneratedStore &made, QChar pump)
{
    quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x0001FFFF);
    if (!made.structure.pumps[pump].fitted)
        mask &= ~ownLoggingBitsOf(pump);
    made.values[Sim::pumpParameterId(pump, Pump::LoggingMask)] = u32(mask);
}

void StoreGenerator::addSorbentMask(GeneratedStore &made)
{
    quint32 mask = random.generate() & (odd() ? 0xFFFFFFFF : 0x07FFFFFF);
    for (QChar pump : {'C', 'D'}) {
        if (!made.structure.pumps[pump].fitted)
            mask &= ~ownLoggingBitsOf(pump);
    }
    made.values[Sim::pumpParameterId('C', Pump::LoggingMask)] = u32(mask);
}

// The fields the write job carries, for the boards of `structure`.
QList<WrittenField> writtenFields(const StoreStructure &structure)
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

SimulatedInstrument instrumentFor(const GeneratedStore &store)
{
    const StoreStructure &structure = store.structure;
    SimulatedInstrument instrument(structure.boards);
    instrument.setFeatureLevel(structure.featureLevel);
    if (structure.featureLevelRejected)
        instrument.setFaultOnParameter(Sim::FeatureLevel, Sim::Fault::ErrorText,
                                       SimulatedInstrument::Always);
    if (structure.hasMainBoard())
        instrument.setSen55Fitted(structure.sen55Fitted);
    for (auto value = store.values.begin(); value != store.values.end(); ++value)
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
