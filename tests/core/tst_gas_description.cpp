// The gas board's description on its own, no widget: where each setting lies
// in the replies, which sensors the frames say are fitted, the sets an
// instrument configuration builds from the replies and the edits, and the
// settings the write job's requests carry.
#include "core/codecs.h"
#include "core/gas_fields.h"
#include "core/gas_parameters.h"
#include "core/instrument_configuration.h"
#include "sim/simulated_instrument.h"
#include "support/gas_decoder_before.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

namespace {

using Sim = SimulatedInstrument;
using Replies = QMap<quint16, QByteArray>;

ParamFrame Frame(quint16 id, const QByteArray &data)
{
    ParamFrame frame;
    frame.length = uint16_t(std::min<qsizetype>(2 + data.size(), ParamFrame::capacity));
    frame.bytes[0] = uint8_t(id >> 8);
    frame.bytes[1] = uint8_t(id);
    std::copy(data.begin(), data.begin() + (frame.length - 2), frame.bytes + 2);
    return frame;
}

quint16 IdOf(const ParamFrame &frame)
{
    return quint16((frame.bytes[0] << 8) | frame.bytes[1]);
}

QByteArray Hex(const ParamFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.bytes), frame.length).toHex();
}

QString Json(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The gas board as the simulated instrument comes, at `level`, with the
// replies of `changed` in place of its own; read in the read job's order.
InstrumentConfiguration ReadGas(int level, const QMap<quint16, QByteArray> &changed = {})
{
    Sim instrument(BoardSet::mainAndGas());
    instrument.setFeatureLevel(quint16(level));
    InstrumentConfiguration configuration({GasFields()}, level);
    std::optional<ParamId> next = configuration.NextRead({});
    for (; next; next = configuration.NextRead(next)) {
        const quint16 id = quint16((next->group << 8) | next->index);
        configuration.TakeReply(Frame(id, changed.value(id, instrument.parameter(id))));
    }
    return configuration;
}

QByteArray U16(quint16 value)
{
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(4, '0'));
}

QByteArray U32(quint32 value)
{
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
}

QByteArray Status(quint16 word)
{
    return U16(word) + U32(100) + QByteArray("12345\0", 6);
}

QByteArray Scd30(quint16 mode, quint16 compensation)
{
    return U16(mode) + U32(678) + U16(compensation) + U32(0) + QByteArray("AB\0", 3);
}

QStringList Sets(const InstrumentConfiguration &configuration)
{
    QStringList sets;
    for (const ParamFrame &frame : configuration.WriteFrames())
        sets.append(QString::fromLatin1(Hex(frame)));
    return sets;
}

} // namespace

class TestGasDescription : public QObject
{
    Q_OBJECT

private slots:
    void decodesTheWriteRequestsAsBefore();
    void readsTheReplies_data();
    void readsTheReplies();
    void fittedFromTheFrames_data();
    void fittedFromTheFrames();
    void savedBesideAnOddSensor();
    void savedAsTheWriteLeavesIt();
    void readsInTheReadJobsOrder();
    void writes_data();
    void writes();
    void writeSendsOnlyWhatWasRead();
};

// Random requests as the write job sends them: the places give the hand
// decoder's values, save a fan code other than 0 and 1, which the hand
// decoder took for off and which is now held as its code, and the raw
// Alphasense bits of the gas logging word from level 1 on, which are none of
// the pages' settings there (the Alphasense logging word has them).
void TestGasDescription::decodesTheWriteRequestsAsBefore()
{
    const BoardFields gas = GasFields();
    QRandomGenerator random(28);
    for (int round = 0; round < 400; ++round) {
        const int level = round % 4;
        auto mode = [&random] {
            return quint16(random.bounded(4) == 0 ? random.bounded(65536) : 1 + random.bounded(2));
        };
        QByteArray modes;
        for (int number = 1; number <= 4; ++number)
            modes.append(char((random.bounded(8) << 1) | random.bounded(2)));
        const quint16 fan =
            quint16(random.bounded(3) == 0 ? random.bounded(65536) : random.bounded(2));
        QList<ParamFrame> sets = {Frame(Sim::Sgp41, U16(mode())), Frame(Sim::Sfa30, U16(mode()))};
        const auto compensation = quint16(random.bounded(random.bounded(2) ? 4 : 65536));
        sets << Frame(Sim::Scd30, U16(mode()) + U16(compensation))
             << Frame(Sim::AlphasenseModes, modes)
             << Frame(Sim::GasLoggingMask, U32(random.generate()));
        // As the write job sends them: the fan from level 3, the Alphasense
        // logging word from level 1.
        if (level >= 3)
            sets.append(Frame(Sim::HousingFan, U16(fan)));
        if (level >= 1)
            sets.append(Frame(Sim::AlphasenseLoggingMask, U32(random.generate())));
        FieldValues hand;
        FieldValues placed;
        for (const ParamFrame &set : sets) {
            QVERIFY(gas.carries(set));
            GasDecoderBefore::Decode(set, level, hand);
            gas.decode(set, level, placed);
        }
        if (level >= 3 && fan > 1) {
            QCOMPARE(hand.take(QStringLiteral("housingFan")), QJsonValue(false));
            QCOMPARE(placed.take(QStringLiteral("housingFan")), QJsonValue(double(fan)));
        }
        if (level > 0) {
            for (int number = 1; number <= 4; ++number) {
                const QString key = QStringLiteral("logging.AS%1Raw").arg(number);
                QVERIFY(hand.remove(key) == 1);
                QVERIFY2(!placed.contains(key), qPrintable(key));
            }
        }
        QCOMPARE(QStringList(placed.keys()).join(' '), QStringList(hand.keys()).join(' '));
        for (auto value = hand.begin(); value != hand.end(); ++value)
            QVERIFY2(placed.value(value.key()) == value.value(),
                     qPrintable(QStringLiteral("level %1, %2: %3 placed, %4 by hand")
                                    .arg(level)
                                    .arg(value.key(), Json(placed.value(value.key())),
                                         Json(value.value()))));
    }
}

void TestGasDescription::readsTheReplies_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint16>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("held");
    const quint16 as1 = Sim::alphasenseSensor(1);
    QTest::newRow("sgp41 on") << 0 << quint16(Sim::Sgp41) << U16(2) << "sgp41.enabled"
                              << QJsonValue(true) << false;
    QTest::newRow("sfa30 mode 7 held")
        << 2 << quint16(Sim::Sfa30) << U16(7) + U32(1) << "sfa30.enabled" << QJsonValue(7) << true;
    QTest::newRow("compensation at byte 8")
        << 0 << quint16(Sim::Scd30) << Scd30(2, 2) << "scd30.compensation"
        << QJsonValue(QStringLiteral("oneHour")) << false;
    QTest::newRow("compensation past the list held")
        << 0 << quint16(Sim::Scd30) << Scd30(2, 4) << "scd30.compensation" << QJsonValue(4) << true;
    QTest::newRow("OX-B431 enabled, algorithm 3")
        << 1 << as1 << Status(0x323E) << "alphasense1.enabled" << QJsonValue(true) << false;
    QTest::newRow("OX-B431 algorithm 3") << 1 << as1 << Status(0x323E) << "alphasense1.no2Algorithm"
                                         << QJsonValue(QStringLiteral("algorithm3")) << false;
    QTest::newRow("mode bits 3 held")
        << 1 << as1 << Status(0x0023) << "alphasense1.enabled" << QJsonValue(3) << true;
    QTest::newRow("algorithm 9 held")
        << 3 << as1 << Status(0x9132) << "alphasense1.no2Algorithm" << QJsonValue(9) << true;
    QTest::newRow("level 0: a plain mode")
        << 0 << as1 << Status(0x0001) << "alphasense1.enabled" << QJsonValue(false) << false;
    QTest::newRow("level 0: mode 0x0102 held")
        << 0 << as1 << Status(0x0102) << "alphasense1.enabled" << QJsonValue(0x0102) << true;
    QTest::newRow("fan: 1 on") << 3 << quint16(Sim::HousingFan) << U16(1) << "housingFan"
                               << QJsonValue(true) << false;
    QTest::newRow("fan: code 2 held")
        << 3 << quint16(Sim::HousingFan) << U16(2) << "housingFan" << QJsonValue(2) << true;
    QTest::newRow("gas logging bit 15") << 0 << quint16(Sim::GasLoggingMask) << U32(0x8000)
                                        << "logging.SFA30T" << QJsonValue(true) << false;
    QTest::newRow("AS2 raw at level 0: bit 17") << 0 << quint16(Sim::GasLoggingMask) << U32(0x20000)
                                                << "logging.AS2Raw" << QJsonValue(true) << false;
    QTest::newRow("AS4 algorithm 4: bit 19")
        << 2 << quint16(Sim::AlphasenseLoggingMask) << U32(0x80000)
        << "alphasenseLogging.AS4Algorithm4" << QJsonValue(true) << false;
    QTest::newRow("AS2 raw from level 1: bit 5")
        << 1 << quint16(Sim::AlphasenseLoggingMask) << U32(0x20) << "alphasenseLogging.AS2Raw"
        << QJsonValue(true) << false;
}

void TestGasDescription::readsTheReplies()
{
    QFETCH(int, level);
    QFETCH(quint16, id);
    QFETCH(QByteArray, data);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, held);
    const InstrumentConfiguration configuration = ReadGas(level, {{id, data}});
    const SettingState state = configuration.Value(QStringLiteral("gas"), key);
    QCOMPARE(state.value, value);
    QCOMPARE(state.held, held);
}

void TestGasDescription::fittedFromTheFrames_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint16>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("SGP41 not fitted")
        << 0 << quint16(Sim::Sgp41) << U16(0) + QByteArray(6, 0) << QStringList{"sfa30.enabled"}
        << QStringList{"sgp41.enabled", "logging.SGP41RawVOC", "logging.SGP41RawNOX"};
    // Only an oxidising-gas sensor paired with a partner has a NO2
    // algorithm to choose.
    QTest::newRow("a CO sensor: no NO2 algorithm")
        << 1 << quint16(Sim::alphasenseSensor(1)) << Status(0x0212)
        << QStringList{"alphasense1.enabled"} << QStringList{"alphasense1.no2Algorithm"};
    QTest::newRow("an OX sensor without a partner: no NO2 algorithm")
        << 1 << quint16(Sim::alphasenseSensor(1)) << Status(0x0032)
        << QStringList{"alphasense1.enabled"} << QStringList{"alphasense1.no2Algorithm"};
    QTest::newRow("an OX sensor with a partner")
        << 1 << quint16(Sim::alphasenseSensor(1)) << Status(0x0232)
        << QStringList{"alphasense1.enabled", "alphasense1.no2Algorithm"} << QStringList{};
    QTest::newRow("SCD30 not fitted")
        << 2 << quint16(Sim::Scd30) << Scd30(0, 1) << QStringList{"logging.5V0"}
        << QStringList{"scd30.enabled", "scd30.compensation", "logging.SCD30CO2"};
    QTest::newRow("level 0: Alphasense 2 not fitted")
        << 0 << quint16(Sim::alphasenseSensor(2)) << Status(0)
        << QStringList{"alphasense1.enabled", "logging.AS1Raw"}
        << QStringList{"alphasense2.enabled", "logging.AS2Raw", "alphasenseLogging.AS2Raw"};
    QTest::newRow("level 1: mode bits 0 are not fitted")
        << 1 << quint16(Sim::alphasenseSensor(2)) << Status(0x3FFC)
        << QStringList{"alphasense3.no2Algorithm"}
        << QStringList{"alphasense2.enabled", "alphasense2.no2Algorithm",
                       "alphasenseLogging.AS2Raw", "alphasenseLogging.AS2Algorithm4"};
    QTest::newRow("bit 2 clear: no second algorithm logged")
        << 1 << quint16(Sim::alphasenseSensor(1)) << Status(0x0012)
        << QStringList{"alphasense1.enabled", "alphasenseLogging.AS1Algorithm1",
                       "alphasenseLogging.AS1Algorithm3"}
        << QStringList{"alphasenseLogging.AS1Algorithm2"};
    QTest::newRow("no fan before level 3")
        << 2 << quint16(Sim::Sgp41) << U16(2) << QStringList{"sgp41.enabled"}
        << QStringList{"housingFan"};
    QTest::newRow("level 0: no Alphasense logging word, no NO2 algorithm")
        << 0 << quint16(Sim::Sgp41) << U16(2) << QStringList{"logging.AS3Raw"}
        << QStringList{"alphasenseLogging.AS3Raw", "alphasense3.no2Algorithm"};
}

void TestGasDescription::fittedFromTheFrames()
{
    QFETCH(int, level);
    QFETCH(quint16, id);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const InstrumentConfiguration configuration = ReadGas(level, {{id, data}});
    const QString gas = QStringLiteral("gas");
    for (const QString &key : present)
        QVERIFY2(configuration.Has(gas, key), qPrintable(key));
    for (const QString &key : absent)
        QVERIFY2(!configuration.Has(gas, key), qPrintable(key));
    const FieldValues saved = configuration.ToConfiguration().boards.value(gas).settings;
    for (const QString &key : absent)
        QVERIFY2(!saved.contains(key), qPrintable(key));
}

// A sensor holding what no mode byte carries hides none of the others'
// settings, and its own are saved as held. Only an oxidising-gas sensor with
// a partner (sensor 2 here, and sensor 3) has a NO2 algorithm.
void TestGasDescription::savedBesideAnOddSensor()
{
    for (const quint16 odd : {quint16(0x0133), quint16(0xA132)}) {
        const InstrumentConfiguration configuration =
            ReadGas(2, {{Sim::alphasenseSensor(2), Status(odd)}});
        const FieldValues saved = configuration.ToConfiguration().boards.value("gas").settings;
        for (int number = 1; number <= 4; ++number) {
            const QString prefix = QStringLiteral("alphasense%1.").arg(number);
            QVERIFY2(saved.contains(prefix + "enabled"), qPrintable(prefix));
            QCOMPARE(saved.contains(prefix + "no2Algorithm"), number == 2 || number == 3);
        }
        const bool modeOdd = (odd & 0x3) == 3;
        QCOMPARE(configuration.Value("gas", "alphasense2.enabled").held, modeOdd);
        QCOMPARE(configuration.Value("gas", "alphasense2.no2Algorithm").held, !modeOdd);
        QCOMPARE(saved.value("alphasense3.no2Algorithm"), QJsonValue("algorithm3"));
    }
}

// SGP41, SCD30, SFA30, the four Alphasense sensors, the fan from level 3 and
// the logging words, the Alphasense one from level 1: not the ParamIds' order.
// Switching the SCD30 off sends compensation 0: what is saved and reviewed
// is what the write leaves on the instrument, not the compensation as read.
void TestGasDescription::savedAsTheWriteLeavesIt()
{
    InstrumentConfiguration configuration = ReadGas(2, {{Sim::Scd30, Scd30(2, 1)}});
    auto saved = [&configuration](const char *key) {
        return configuration.ToConfiguration().boards.value("gas").settings.value(key);
    };
    QCOMPARE(saved("scd30.compensation"), QJsonValue("oneMinute"));
    QVERIFY(configuration.Edit("gas", "scd30.enabled", false).isEmpty());
    QCOMPARE(saved("scd30.enabled"), QJsonValue(false));
    QCOMPARE(saved("scd30.compensation"), QJsonValue("none"));
    QCOMPARE(configuration.Value("gas", "scd30.compensation").value, QJsonValue("oneMinute"));
    // Switched on again, the compensation as read goes back.
    configuration.Revert("gas", "scd30.enabled");
    QCOMPARE(saved("scd30.compensation"), QJsonValue("oneMinute"));
}

void TestGasDescription::readsInTheReadJobsOrder()
{
    for (int level = 0; level <= 3; ++level) {
        const InstrumentConfiguration configuration = ReadGas(level);
        QVERIFY(configuration.Complete());
        QList<quint16> asked;
        for (std::optional<ParamId> next = configuration.NextRead({}); next;
             next = configuration.NextRead(next))
            asked.append(quint16((next->group << 8) | next->index));
        QList<quint16> expected = {0x4016, 0x4036, 0x4026, 0x4046, 0x4056, 0x4066, 0x4076};
        if (level >= 3)
            expected << 0x40B6;
        expected << 0x4006;
        if (level >= 1)
            expected << 0x40A6;
        QCOMPARE(asked, expected);
    }
}

void TestGasDescription::writes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<QVariantMap>("edits");
    // The sets by ParamId as hex; a ParamId missing is not written.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    const quint16 as1 = Sim::alphasenseSensor(1);
    const quint16 as2 = Sim::alphasenseSensor(2);
    QTest::newRow("unchanged OX-B431: mode byte 0x07")
        << 1 << Replies{{as1, Status(0x323E)}} << QVariantMap{} << QStringList{"408607"}
        << QStringList{};
    QTest::newRow("unchanged: no set of the SCD30's calibration")
        << 3 << Replies{} << QVariantMap{} << QStringList{"403600020001", "40b60001"}
        << QStringList{"4096"};
    QTest::newRow("mode bits 3 unchanged: modes left out")
        << 1 << Replies{{as1, Status(0x0033)}} << QVariantMap{} << QStringList{}
        << QStringList{"4086"};
    QTest::newRow("algorithm 8 unchanged: modes left out")
        << 2 << Replies{{as2, Status(0x8032)}} << QVariantMap{} << QStringList{}
        << QStringList{"4086"};
    QTest::newRow("mode bits 3, another sensor edited: sent as 0")
        << 1 << Replies{{as1, Status(0x0033)}} << QVariantMap{{"alphasense2.enabled", false}}
        << QStringList{"40860000"} << QStringList{};
    QTest::newRow("level 0, mode 5 held, its sensor edited on")
        << 0 << Replies{{as1, Status(0x0005)}} << QVariantMap{{"alphasense1.enabled", true}}
        << QStringList{"408601"} << QStringList{};
    QTest::newRow("level 0: plain modes, no algorithm bits")
        << 0 << Replies{} << QVariantMap{} << QStringList{"408601010100"} << QStringList{};
    QTest::newRow("not fitted: sent as 0") << 1 << Replies{{as1, Status(0x3000)}} << QVariantMap{}
                                           << QStringList{"408600"} << QStringList{};
    QTest::newRow("algorithm edited") << 1 << Replies{{as1, Status(0x323E)}}
                                      << QVariantMap{{"alphasense1.no2Algorithm", "algorithm4"}}
                                      << QStringList{"408609"} << QStringList{};
    QTest::newRow("SCD30 off as read keeps compensation 5")
        << 0 << Replies{{Sim::Scd30, Scd30(1, 5)}} << QVariantMap{} << QStringList{"403600010005"}
        << QStringList{};
    QTest::newRow("SCD30 switched off: compensation 0")
        << 0 << Replies{{Sim::Scd30, Scd30(2, 3)}} << QVariantMap{{"scd30.enabled", false}}
        << QStringList{"403600010000"} << QStringList{};
    QTest::newRow("SCD30 switched on with a compensation")
        << 0 << Replies{{Sim::Scd30, Scd30(1, 5)}}
        << QVariantMap{{"scd30.enabled", true}, {"scd30.compensation", "oneDay"}}
        << QStringList{"403600020003"} << QStringList{};
    QTest::newRow("SCD30 not fitted: not written")
        << 0 << Replies{{Sim::Scd30, Scd30(0, 1)}} << QVariantMap{} << QStringList{}
        << QStringList{"4036"};
    QTest::newRow("sensor mode 9 goes back as read")
        << 0 << Replies{{Sim::Sgp41, U16(9) + QByteArray(6, 0)}} << QVariantMap{}
        << QStringList{"40160009"} << QStringList{};
    QTest::newRow("fan code 2 goes back as read")
        << 3 << Replies{{Sim::HousingFan, U16(2)}} << QVariantMap{} << QStringList{"40b60002"}
        << QStringList{};
    QTest::newRow("fan switched off") << 3 << Replies{} << QVariantMap{{"housingFan", false}}
                                      << QStringList{"40b60000"} << QStringList{};
    QTest::newRow("a not fitted sensor's channels never log")
        << 0 << Replies{{Sim::Sfa30, U16(0)}, {Sim::GasLoggingMask, U32(0xFFFFFFFF)}}
        << QVariantMap{} << QStringList{"4006ffff1fff"} << QStringList{"4026"};
    QTest::newRow("level 0: a not fitted Alphasense's raw bit never logs")
        << 0 << Replies{{as2, Status(0)}, {Sim::GasLoggingMask, U32(0x000F0000)}} << QVariantMap{}
        << QStringList{"4006000d0000"} << QStringList{};
    QTest::newRow("level 1: the gas word's Alphasense bits stay as read")
        << 1 << Replies{{as2, Status(0)}, {Sim::GasLoggingMask, U32(0xFFF00000)}}
        << QVariantMap{{"logging.5V0", true}} << QStringList{"4006fff00001"} << QStringList{};
    QTest::newRow("bit 2 clear: algorithm 2 never logs")
        << 1 << Replies{{as1, Status(0x0012)}, {Sim::AlphasenseLoggingMask, U32(0xFFF00007)}}
        << QVariantMap{} << QStringList{"40a6fff00003"} << QStringList{};
    QTest::newRow("a logging channel edited")
        << 2 << Replies{{Sim::AlphasenseLoggingMask, U32(0)}}
        << QVariantMap{{"alphasenseLogging.AS4Algorithm4", true}} << QStringList{"40a600080000"}
        << QStringList{};
}

void TestGasDescription::writes()
{
    QFETCH(int, level);
    QFETCH(Replies, replies);
    QFETCH(QVariantMap, edits);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    InstrumentConfiguration configuration = ReadGas(level, replies);
    for (auto edit = edits.begin(); edit != edits.end(); ++edit)
        QCOMPARE(configuration.Edit(QStringLiteral("gas"), edit.key(),
                                    QJsonValue::fromVariant(edit.value())),
                 QString());
    const QStringList sets = Sets(configuration);
    for (const QString &set : expected) {
        const QStringList same = sets.filter(QRegularExpression(QLatin1Char('^') + set.left(4)));
        QCOMPARE(same.size(), 1);
        QVERIFY2(same.first().startsWith(set),
                 qPrintable(same.first() + QStringLiteral(" ") + set));
    }
    for (const QString &id : absent)
        QVERIFY2(sets.filter(QRegularExpression(QLatin1Char('^') + id)).isEmpty(), qPrintable(id));
}

// At every level each set the write sends is of a parameter the read asked
// for, or is built from them (the Alphasense modes, from the status words);
// each parameter read carries some setting.
void TestGasDescription::writeSendsOnlyWhatWasRead()
{
    const BoardFields gas = GasFields();
    for (int level = 0; level <= 3; ++level) {
        InstrumentConfiguration configuration = ReadGas(level);
        // Modes no byte carries would leave the mode set out.
        QCOMPARE(
            configuration.Edit(QStringLiteral("gas"), QStringLiteral("alphasense1.enabled"), false),
            QString());
        const QList<ParamFrame> sets = configuration.WriteFrames();
        QCOMPARE(sets.size(), 5 + (level >= 3) + (level >= 1));
        for (const ParamFrame &set : sets) {
            const ParamId id{set.bytes[0], set.bytes[1]};
            const ParameterDescription *parameter = gas.Parameter(id);
            QVERIFY(parameter);
            QCOMPARE(set.length, parameter->writeLength);
            if (parameter->writtenOnly) {
                QVERIFY(parameter->set);
                continue;
            }
            QVERIFY2(configuration.AsRead(id), qPrintable(QString::number(IdOf(set), 16)));
        }
        for (const ParameterDescription &parameter : gas.parameters) {
            if (parameter.writtenOnly || !configuration.AsRead(parameter.id))
                continue;
            FieldValues values;
            Fields::DecodeByPlaces(gas.settings)(*configuration.AsRead(parameter.id), level,
                                                 values);
            QVERIFY2(!values.isEmpty(),
                     qPrintable(QString::number(parameter.id.index, 16) + " decodes nothing"));
        }
    }
}

QTEST_MAIN(TestGasDescription)
#include "tst_gas_description.moc"
