// The gas board page against the simulated instrument through the real
// serial port: the read and write chains at each feature level, the values
// shown and written, the sensor slots, the forced calibration and the reset
// of the gas and Alphasense pages when the connection ends.
#include "core/codecs.h"
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <ctime>

using wire::u16;
using wire::u32;
using Sim = SimulatedInstrument;

namespace {

// Presets the instrument's parameters or the form's widgets, runs a read, write or calibration
// through its button, and compares the transactions, the bytes sent and the widgets afterwards.
// Expectations travel as maps: "widget.property" keys go to setProperties() and mismatches(),
// hexadecimal ParamIds to written() and expectedWrites(). Tests that change the feature level, the
// fitted sensors or the link build their own fixture. The others share the connection from
// board(), whose instrument init() puts back to its defaults before each test.
const QStringList mainReads = {"0010", "0020", "0030", "0040", "0060", "0050", "0000"};
// Both chains are in the order sent. 0010 and 0050 are read but not written back, and 0000 closes
// the main board's part either way.
const QStringList mainWrites = {"0020", "0030", "0040", "0060", "0000"};

// The gas logging boxes in bit order; bits 2 to 5 have none.
const QList<QPair<int, QString>> gasLogBits = {
    {0, "gasLog5V0"},           {1, "gasLog3V3"},          {6, "gasLogBMP581P"},
    {7, "gasLogBMP581T"},       {8, "gasLogSCD30CO2"},     {9, "gasLogSCD30T"},
    {10, "gasLogSCD30RH"},      {11, "gasLogSGP41RawVOC"}, {12, "gasLogSGP41RawNOX"},
    {13, "gasLogSFA30Formald"}, {14, "gasLogSFA30RH"},     {15, "gasLogSFA30T"},
    {16, "gasLogAS1Raw"},       {17, "gasLogAS2Raw"},      {18, "gasLogAS3Raw"},
    {19, "gasLogAS4Raw"}};

const QString calibrationTitle = QStringLiteral("SCD30 CO2 Forced Calibration.");
const QString disconnectTitle = QStringLiteral("Disconnect from an ZYBv2.");

// Built in the machine's local zone, so it relies on initTestCase() having set that zone; QTest
// runs the data functions after it. The seconds are zero.
QDateTime local(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Four digits, zero-padded and in capitals, so 0x10 gives "0010" and 0x40A6 gives "40A6". The keys
// of the expectation maps have to be spelt the same way to compare equal.
QString hexId(quint16 id)
{
    return QString("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
}

// The data bytes of the last set of each ParamId, as "4036=00020001".
QStringList written(const InstrumentFixture &fixture, const QList<quint16> &ids)
{
    QStringList list;
    // The list keeps the order of ids. An id that was not set gives an entry such as "4036=" with
    // nothing after it, so a missing write shows up by name. The data comes out in small
    // hexadecimal letters, which the expected values must use too.
    for (quint16 id : ids)
        list.append(hexId(id) + "=" + fixture.lastData("cfg_set", id).toHex());
    return list;
}

// A QVariantMap is walked in key order, and idsOf() walks the same map, so this list and the one
// from written() line up however a row orders its entries.
QStringList expectedWrites(const QVariantMap &values)
{
    QStringList list;
    for (auto it = values.begin(); it != values.end(); ++it)
        list.append(it.key() + "=" + it.value().toString());
    return list;
}

QList<quint16> idsOf(const QVariantMap &values)
{
    QList<quint16> ids;
    // Keys are read as base 16, so "4036" becomes 0x4036. A key that is not hexadecimal would
    // become 0 and not stop the test here.
    for (const QString &key : values.keys())
        ids.append(quint16(key.toUInt(nullptr, 16)));
    return ids;
}

// The name must be the object name of a check box in the window: findChild() gives null for
// anything else, and the callers use the result straight away.
QCheckBox *box(const InstrumentFixture &fixture, const QString &name)
{
    return fixture.window->findChild<QCheckBox *>(name);
}

// The gas logging boxes that are checked, as a mask.
quint32 checkedGasBits(const InstrumentFixture &fixture)
{
    // With only gasLog5V0 and gasLogSFA30T checked this gives 0x00008001. A box counts when hidden
    // or disabled too, and bits without a box come out as 0.
    quint32 mask = 0;
    for (const auto &[bit, name] : gasLogBits) {
        if (box(fixture, name)->isChecked())
            mask |= 1u << bit;
    }
    return mask;
}

// Sets every listed box, on or off, so nothing is left from an earlier test. It uses setChecked(),
// which does not emit clicked(), and drops mask bits that have no box.
void checkGasBits(const InstrumentFixture &fixture, quint32 mask)
{
    for (const auto &[bit, name] : gasLogBits)
        box(fixture, name)->setChecked(mask & (1u << bit));
}

// The buttons that start a job. Tests expect five enabled ones when the link is idle and the SCD30
// is fitted.
QList<QPushButton *> sequenceButtons(const ConfiguratorForm &form)
{
    return {form.zybWrite, form.zybRead, form.setRTC, form.readRTC, form.scd30CalButton};
}

QStringList enabledButtons(const ConfiguratorForm &form)
{
    QStringList names;
    // The order is fixed, so lists taken before and after a step can be compared directly.
    // isEnabled() also takes the parents into account: a button on a disabled page is left out.
    for (QPushButton *button : sequenceButtons(form)) {
        if (button->isEnabled())
            names.append(button->objectName());
    }
    return names;
}

} // namespace

// Only the instrument's values are restored between tests on the shared board; the form keeps what
// the previous test or row left in it. A test therefore sets the widgets it depends on, or counts
// on a value that both a fresh connection and the rows before it leave the same.
class GasBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void levelRejectedKeepsAlphasenseModes();

    void chainsAndValuesAtEachLevel_data();
    void chainsAndValuesAtEachLevel();

    void writtenAsShown_data();
    void writtenAsShown();
    void compensationOutsideTheList_data();
    void compensationOutsideTheList();
    void readShows_data();
    void readShows();
    void loggingMaskBothWays_data();
    void loggingMaskBothWays();
    void readAfterWriteShowsWhatWasWritten();
    void sensorSlots_data();
    void sensorSlots();

    void calibration_data();
    void calibration();
    void calibrationIsStampedWithLocalTime();
    void calibrationDeclined();
    void calibrationAnsweredAfterTheLinkClosed();

    void resetAtDisconnect();

private:
    // One connected main and gas board at feature level 3, shared by the
    // tests that only read and write values, as each connection costs a
    // second and more. No test on it reports a sensor as not fitted, which
    // would switch the sensor off until the next connection.
    InstrumentFixture *board();

    std::unique_ptr<InstrumentFixture> sharedBoard;
};

void GasBoardTest::initTestCase()
{
    // A local zone half an hour off the hour from UTC, so that a time taken
    // in UTC shows.
    qputenv("TZ", "XST-05:30");
    // qputenv() changes only the environment; the C library takes the zone up here. In this
    // notation the sign is reversed: minus 05:30 lies east, so local time is UTC plus five and a
    // half hours.
    tzset();
}

void GasBoardTest::init()
{
    // The shared board is made by the first test that asks for it, so before that there is nothing
    // to restore.
    if (sharedBoard)
        sharedBoard->instrument([](Sim &instrument) { instrument.restoreGasBoardDefaults(); });
}

void GasBoardTest::cleanupTestCase()
{
    sharedBoard.reset();
}

// The pointer stays owned by sharedBoard, and null means the board could not be connected or did
// not become idle, which callers check with QVERIFY. If the first connection fails, the local
// fixture is dropped and sharedBoard stays empty, so the next test tries afresh.
InstrumentFixture *GasBoardTest::board()
{
    if (!sharedBoard) {
        auto fixture = std::make_unique<InstrumentFixture>(Sim(BoardSet::mainAndGas()),
                                                           InstrumentFixture::SteppedClock);
        // The level has to be set before connecting, since the pages are laid out from what that
        // first read brings.
        fixture->instrument([](Sim &instrument) { instrument.setFeatureLevel(3); });
        if (!fixture->start() || !fixture->connectAndRead())
            return nullptr;
        // A tab widget hides the pages that are not current, so the gas page is brought forward
        // before the tests use its controls.
        fixture->form().configuratorTabs->setCurrentWidget(fixture->form().Tab_Gas);
        sharedBoard = std::move(fixture);
    }
    // Checked on a reused board too: a test that failed halfway may have left a job running, which
    // gets up to 10 seconds to finish.
    if (!sharedBoard->waitFor([this] { return sharedBoard->idleAndConnected(); }, 10000))
        return nullptr;
    return sharedBoard.get();
}

// gasReads and gasWrites hold the ParamIds that follow the main board's, in the exact order
// expected. shown is checked after the connecting read, and sent after a write without any edit,
// so sent is also what the read must have kept.
void GasBoardTest::chainsAndValuesAtEachLevel_data()
{
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<QList<quint16>>("notFitted");
    QTest::addColumn<QStringList>("gasReads");
    QTest::addColumn<QStringList>("gasWrites");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QVariantMap>("shown");
    QTest::addColumn<QVariantMap>("sent");

    const QStringList gasTabs = {"ZYB", "Mainboard", "Gas"};
    const QStringList alphasenseTabs = gasTabs + QStringList{"Alphasense"};
    const QStringList sensorReads = {"4016", "4036", "4026", "4046", "4056", "4066", "4076"};
    // Not the read order: 4026 comes before 4036 here and after it when reading. The four
    // Alphasense sensors are read one by one, 4046 to 4076, but their modes are written together
    // as 4086, one byte for each sensor.
    const QStringList sensorWrites = {"4016", "4026", "4036", "4086"};
    const QVariantMap fittedSensors = {
        {"sgp41Mode.checked", true},
        {"sgp41ID.text", "001A2B3C4D5E"},
        {"sfa30Mode.checked", true},
        {"sfa30Run.text", "345"},
        {"sfa30ID.text", "F3A0C81B22140B07"},
        {"scd30Mode.checked", true},
        {"scd30Run.text", "678"},
        {"scd30Compensation.currentText", "1 Minute"},
        {"scd30Calibrated.text", "On 3/7/2024 @ 9:05"},
        {"scd30ID.text", "0815AF3C2D"},
        {"scd30CalButton.enabled", true},
    };
    // The first map is taken by value, so the shared sets above stay unchanged. Where both maps
    // have a key, the value from the second wins.
    auto with = [](QVariantMap map, const QVariantMap &more) {
        map.insert(more);
        return map;
    };
    // At level 0 the Alphasense sensors are the gas page's small groups and
    // report plain modes: sensors 1 to 3 enabled, sensor 4 disabled.
    const QVariantMap smallGroups = {{"as1.shown", true},
                                     {"as1Mode.checked", true},
                                     {"as1ID.text", "162030001"},
                                     {"as1Run.text", "1204"},
                                     {"as4Mode.checked", false},
                                     {"as4ID.text", "160030004"},
                                     {"as4Run.text", "35"},
                                     {"gasLogAS1Raw.shown", true},
                                     {"gasLogAS1Raw.checked", true},
                                     {"gasLogAS4Raw.shown", true},
                                     {"gasLogAS4Raw.checked", false},
                                     {"gasFanGroup.shown", false},
                                     {"gasFanState.enabled", false}};
    const QVariantMap ownPage = {{"as1.shown", false},
                                 {"as4.shown", false},
                                 {"gasLogAS1Raw.shown", false},
                                 {"gasLogAS1Raw.enabled", false},
                                 {"as3Type.text", "OX-B431"},
                                 {"as3Mode_3.checked", true},
                                 {"as3_NO2_Algorithm.currentText", "Algorithm #3"}};

    // 4036 carries the mode, 2 for enabled, then the compensation index, 1 for "1 Minute". In 4086
    // sensors 1 to 3 have 01 and sensor 4 has 00. The mask 0007ffc3 agrees: ffc3 is bits 0, 1 and
    // 6 to 15, and the 7 is bits 16 to 18, with bit 19 of sensor 4 clear.
    QTest::newRow("level 0") << 0 << QList<quint16>() << sensorReads + QStringList{"4006"}
                             << sensorWrites + QStringList{"4006"} << gasTabs
                             << with(fittedSensors, smallGroups)
                             << QVariantMap{{"4016", "0002"},
                                            {"4026", "0002"},
                                            {"4036", "00020001"},
                                            {"4086", "01010100"},
                                            {"4006", "0007ffc3"}};
    // A sensor that is not fitted drops out of both values: its byte in 4086 becomes 00, and the
    // mask loses bit 17, so 0007ffc3 becomes 0005ffc3. It is still asked for in the read, as only
    // the answer tells that it is missing.
    QTest::newRow("level 0, Alphasense 2 not fitted")
        << 0 << QList<quint16>{Sim::alphasenseSensor(2)} << sensorReads + QStringList{"4006"}
        << sensorWrites + QStringList{"4006"} << gasTabs
        << QVariantMap{{"as2.shown", true},
                       {"as2.enabled", false},
                       {"as2Mode.checked", false},
                       {"as2ID.text", ""},
                       {"gasLogAS2Raw.enabled", false},
                       {"gasLogAS2Raw.checked", false},
                       {"as3Mode.checked", true}}
        << QVariantMap{{"4086", "01000100"}, {"4006", "0005ffc3"}};
    // The same instrument one level up: 40A6 joins both chains at the end and the Alphasense tab
    // appears. Sensor 3's byte in 4086 is now 07 where level 0 has 01, while the other three bytes
    // and the gas mask stay the same.
    QTest::newRow("level 1") << 1 << QList<quint16>() << sensorReads + QStringList{"4006", "40A6"}
                             << sensorWrites + QStringList{"4006", "40A6"} << alphasenseTabs
                             << with(with(fittedSensors, ownPage),
                                     {{"gasFanGroup.shown", false}, {"gasFanState.shown", false}})
                             << QVariantMap{{"4086", "01010700"},
                                            {"4006", "0007ffc3"},
                                            {"40A6", "00007ce3"}};
    // The chains are those of level 1. The row holds the fan group back: it has to stay hidden and
    // disabled until level 3.
    QTest::newRow("level 2") << 2 << QList<quint16>() << sensorReads + QStringList{"4006", "40A6"}
                             << sensorWrites + QStringList{"4006", "40A6"} << alphasenseTabs
                             << with(ownPage,
                                     {{"gasFanGroup.shown", false}, {"gasFanGroup.enabled", false}})
                             << QVariantMap{{"4006", "0007ffc3"}};
    // The fan's 40B6 goes in before the gas mask 4006 in both chains and is not added at the end.
    QTest::newRow("level 3") << 3 << QList<quint16>()
                             << sensorReads + QStringList{"40B6", "4006", "40A6"}
                             << sensorWrites + QStringList{"40B6", "4006", "40A6"} << alphasenseTabs
                             << with(with(fittedSensors, ownPage), {{"gasFanGroup.shown", true},
                                                                    {"gasFanState.shown", true},
                                                                    {"gasFanState.enabled", true},
                                                                    {"gasFanState.checked", true}})
                             << QVariantMap{{"4016", "0002"},     {"4026", "0002"},
                                            {"4036", "00020001"}, {"4086", "01010700"},
                                            {"40B6", "0001"},     {"4006", "0007ffc3"},
                                            {"40A6", "00007ce3"}};
    // Every sensor is still read, but 4016, 4026 and 4036 are left out of the write. The mask
    // loses bits 8 to 15, which belong to the three sensors, so ffc3 becomes 00c3; the Alphasense
    // bits 16 to 18 stay as stored.
    QTest::newRow("level 3, no digital sensor fitted")
        << 3 << QList<quint16>{Sim::Sgp41, Sim::Sfa30, Sim::Scd30}
        << sensorReads + QStringList{"40B6", "4006", "40A6"}
        << QStringList{"4086", "40B6", "4006", "40A6"} << alphasenseTabs
        << QVariantMap{{"sgp41.enabled", false},          {"sgp41Mode.checked", false},
                       {"sfa30.enabled", false},          {"scd30.enabled", false},
                       {"scd30Mode.checked", false},      {"gasLogSCD30CO2.enabled", false},
                       {"gasLogSCD30CO2.checked", false}, {"gasLogSGP41RawNOX.enabled", false},
                       {"gasLogSFA30T.enabled", false},   {"gasLogSFA30T.checked", false},
                       {"gasLog3V3.checked", true},       {"scd30CalButton.enabled", false}}
        << QVariantMap{{"4006", "000700c3"}};
}

void GasBoardTest::chainsAndValuesAtEachLevel()
{
    QFETCH(int, featureLevel);
    QFETCH(QList<quint16>, notFitted);
    QFETCH(QStringList, gasReads);
    QFETCH(QStringList, gasWrites);
    QFETCH(QStringList, tabs);
    QFETCH(QVariantMap, shown);
    QFETCH(QVariantMap, sent);
    InstrumentFixture fixture{Sim(BoardSet::mainAndGas()), InstrumentFixture::SteppedClock};
    // Level and missing sensors are set before start(), so the very first read already meets them.
    fixture.instrument([&](Sim &instrument) {
        instrument.setFeatureLevel(quint16(featureLevel));
        for (quint16 id : notFitted)
            instrument.setGasSensorFitted(id, false);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    QCOMPARE(transactions(fixture),
             QStringList{"get 0070"} + prefixed("get ", mainReads) + prefixed("get ", gasReads));
    QCOMPARE(tabTexts(form), tabs);
    // Kind 6 is not in the instrument's board list at any level; it has to come and go with the
    // Alphasense tab, which appears from level 1 on.
    QCOMPARE(ZybTestAccess::boardKinds(*fixture.window).contains(6), featureLevel != 0);
    QCOMPARE(mismatches(fixture, shown), QStringList());

    // Nothing was edited, so the write must send back what was read, in the write chains' own
    // order.
    QVERIFY(runJob(fixture, form.zybWrite));
    QCOMPARE(transactions(fixture), prefixed("set ", mainWrites) + prefixed("set ", gasWrites));
    QCOMPARE(written(fixture, idsOf(sent)), expectedWrites(sent));
    // The write's end leaves the Calibrate button as the read's end did.
    QCOMPARE(form.scd30CalButton->isEnabled(), !notFitted.contains(Sim::Scd30));
}

void GasBoardTest::levelRejectedKeepsAlphasenseModes()
{
    // A level-3 instrument whose answer to the feature level is an error text
    // is met at level 0: its status words, bit fields, read as plain modes
    // that none of the boxes shows. An unchanged write leaves them alone.
    Sim instrument(BoardSet::mainAndGas());
    instrument.setFeatureLevel(3);
    // With Always the fault is not used up by the first request, so asking again cannot reveal
    // level 3 after all.
    instrument.setFaultOnParameter(Sim::FeatureLevel, Sim::Fault::ErrorText, Sim::Always);
    const quint16 statusWords[] = {0x323E, 0x0026, 0x0016, 0x4236};
    for (int number = 1; number <= 4; ++number)
        instrument.setAlphasenseStatus(number, statusWords[number - 1]);
    // The instrument is moved into the fixture; from here on it is reached through
    // fixture.instrument() and no longer through the local name.
    InstrumentFixture fixture{std::move(instrument), InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    // Also the starting point for the click further down, which has to turn this box on and not
    // off.
    QVERIFY(!fixture.form().as2Mode->isChecked());
    fixture.instrument([](Sim &sim) { sim.clearLog(); });
    QVERIFY(runJob(fixture, fixture.form().zybWrite));
    // Empty data stands for no set of the modes at all, which is how a write can leave them alone.
    QCOMPARE(fixture.lastData("cfg_set", Sim::AlphasenseModes), QByteArray());
    fixture.instrument([&](Sim &sim) {
        for (int number = 1; number <= 4; ++number)
            QCOMPARE(sim.alphasenseStatus(number), statusWords[number - 1]);
    });

    // Once the user changes a sensor the modes are written, the others as
    // the boxes show them, no byte carrying what they hold.
    fixture.form().as2Mode->click();
    QVERIFY(runJob(fixture, fixture.form().zybWrite));
    // One byte for each sensor in order: 01 for the second, just switched on, and 00 for the three
    // whose boxes are unchecked.
    QCOMPARE(fixture.lastData("cfg_set", Sim::AlphasenseModes).left(4).toHex(),
             QByteArray("00010000"));
}

void GasBoardTest::writtenAsShown_data()
{
    QTest::addColumn<QVariantMap>("edits");
    QTest::addColumn<QVariantMap>("sent");
    // A disabled sensor is written as mode 1. The compensation box stands at index 2, yet 4036
    // ends in 0000: a disabled SCD30 is sent with index 0 whatever is selected.
    QTest::newRow("sensors disabled, fan off")
        << QVariantMap{{"sgp41Mode.checked", false},
                       {"sfa30Mode.checked", false},
                       {"scd30Mode.checked", false},
                       {"scd30Compensation.currentIndex", 2},
                       {"gasFanState.checked", false}}
        << QVariantMap{{"4016", "0001"}, {"4026", "0001"}, {"4036", "00010000"}, {"40B6", "0000"}};
    // The same compensation index as in the row before, now with the SCD30 enabled, so it is sent:
    // 0002 for the mode, 0002 for "1 Hour".
    QTest::newRow("sensors enabled, 1 Hour, fan on")
        << QVariantMap{{"sgp41Mode.checked", true},
                       {"sfa30Mode.checked", true},
                       {"scd30Mode.checked", true},
                       {"scd30Compensation.currentIndex", 2},
                       {"gasFanState.checked", true}}
        << QVariantMap{{"4016", "0002"}, {"4026", "0002"}, {"4036", "00020002"}, {"40B6", "0001"}};
    // One sensor differs from its neighbours, so a mode box wired to the wrong ParamId would show,
    // which the rows with equal modes cannot tell.
    QTest::newRow("SCD30 with 1 Day, SFA30 alone disabled")
        << QVariantMap{{"sgp41Mode.checked", true},
                       {"sfa30Mode.checked", false},
                       {"scd30Mode.checked", true},
                       {"scd30Compensation.currentIndex", 3}}
        << QVariantMap{{"4016", "0002"}, {"4026", "0001"}, {"4036", "00020003"}};
    // Hidden and disabled from feature level 1 on, the small groups' boxes
    // do not decide their bits, whatever their state: the bits stay as stored.
    QTest::newRow("Alphasense boxes of the gas mask")
        << QVariantMap{{"scd30Compensation.currentIndex", 0},
                       {"gasLogAS1Raw.checked", true},
                       {"gasLogAS4Raw.checked", true},
                       {"gasLog5V0.checked", false},
                       {"gasLogSFA30T.checked", false}}
        << QVariantMap{{"4036", "00020000"}, {"4006", "00077fc2"}};
}

void GasBoardTest::writtenAsShown()
{
    QFETCH(QVariantMap, edits);
    QFETCH(QVariantMap, sent);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    // Widgets a row does not name keep their state. The Alphasense row expects an enabled SCD30
    // without setting it, as the row before leaves it so and a fresh connection does too. Its mask
    // is 0007ffc3 less bits 0 and 15, giving 00077fc2; bit 19 stays clear although gasLogAS4Raw is
    // checked.
    setProperties(*fixture, edits);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(written(*fixture, idsOf(sent)), expectedWrites(sent));
}

void GasBoardTest::compensationOutsideTheList_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("picked"); // -1: the user picks nothing
    QTest::addColumn<QString>("sent");
    // The list has indices 0 to 3, so 4 is the first one it cannot show. Saving the box's own -1
    // or a clipped 3 would change the instrument's setting without the user asking.
    QTest::newRow("index 4, untouched, goes back as read") << 4 << -1 << "00020004";
    QTest::newRow("index 65535, untouched, goes back as read") << 65535 << -1 << "0002ffff";
    QTest::newRow("index 7, then 1 Hour picked") << 7 << 2 << "00020002";
}

void GasBoardTest::compensationOutsideTheList()
{
    QFETCH(int, stored);
    QFETCH(int, picked);
    QFETCH(QString, sent);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    QComboBox *compensation = fixture->form().scd30Compensation;
    fixture->instrument([&](Sim &instrument) {
        // A full SCD30 reply: mode, run count, compensation index, packed calibration time, then
        // the ID. The explicit length 3 keeps the NUL that ends the ID as part of the data.
        instrument.setParameter(Sim::Scd30, u16(2) + u32(678) + u16(quint16(stored)) +
                                                QByteArray::fromHex("33980905") +
                                                QByteArray("X1\0", 3));
    });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    // The rows all store more than 3, so the box must show no selection, which the write has to
    // tell apart from a choice by the user.
    QCOMPARE(compensation->currentIndex(), stored <= 3 ? stored : -1);
    if (picked >= 0)
        compensation->setCurrentIndex(picked);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(QString(fixture->lastData("cfg_set", Sim::Scd30).toHex()), sent);
}

void GasBoardTest::readShows_data()
{
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("stored"); // hexadecimal ParamId: value
    QTest::addColumn<QVariantMap>("shown");
    // Replies may end early. 4036 brings only the mode, so the mode is used and the fields after
    // it fall back to "0", "None" or empty text. A mask of two bytes in place of four counts as no
    // mask: gasLog5V0 ends up unchecked although bit 0 of 0xFFFF is set.
    QTest::newRow("short replies")
        << QVariantMap{{"scd30Run.text", "stale"},        {"scd30Compensation.currentIndex", 3},
                       {"scd30Calibrated.text", "stale"}, {"scd30ID.text", "stale"},
                       {"gasFanState.checked", true},     {"gasLog5V0.checked", true},
                       {"gasLogSFA30T.checked", true}}
        << QVariantMap{{"4036", u16(2)}, {"40B6", QByteArray()}, {"4006", u16(0xFFFF)}}
        << QVariantMap{{"scd30Mode.checked", true},
                       {"scd30Run.text", "0"},
                       {"scd30Compensation.currentText", "None"},
                       {"scd30Calibrated.text", ""},
                       {"scd30ID.text", ""},
                       {"gasFanState.checked", false},
                       {"gasLog5V0.checked", false},
                       {"gasLogSFA30T.checked", false}};
    // Only mode 2 checks a sensor's box: 1 and 3 leave it unchecked, and 3 does not count as not
    // fitted, since the SFA30 group stays enabled. A fan reply of 2 is not on either. The run
    // count is the largest 32-bit value and must not turn negative. A stored time of 0 reads
    // "None", unlike the empty text for a time that is absent.
    QTest::newRow("modes other than enabled, fan reply of 2, never calibrated")
        << QVariantMap{{"sgp41Mode.checked", true},
                       {"sfa30Mode.checked", true},
                       {"gasFanState.checked", true}}
        << QVariantMap{{"4016", u16(1) + QByteArray::fromHex("00ff10a0b0c0")},
                       {"4026", u16(3) + u32(12) + QByteArray("FA\0", 3)},
                       {"4036",
                        u16(2) + u32(4294967295u) + u16(2) + u32(0) + QByteArray("SN\0", 3)},
                       {"40B6", u16(2)}}
        << QVariantMap{
               {"sgp41Mode.checked", false},     {"sgp41ID.text", "00FF10A0B0C0"},
               {"sfa30.enabled", true},          {"sfa30Mode.checked", false},
               {"sfa30Run.text", "12"},          {"sfa30ID.text", "FA"},
               {"scd30Run.text", "4294967295"},  {"scd30Compensation.currentText", "1 Hour"},
               {"scd30Calibrated.text", "None"}, {"scd30ID.text", "SN"},
               {"gasFanState.checked", false}};
}

void GasBoardTest::readShows()
{
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, shown);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    // The widgets are first set to something other than the expected result, so that a field the
    // read skips is caught.
    setProperties(*fixture, before);
    fixture->instrument([&](Sim &instrument) {
        for (auto it = stored.begin(); it != stored.end(); ++it)
            instrument.setParameter(quint16(it.key().toUInt(nullptr, 16)),
                                    it.value().toByteArray());
    });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    QCOMPARE(mismatches(*fixture, shown), QStringList());
}

void GasBoardTest::loggingMaskBothWays_data()
{
    QTest::addColumn<quint32>("stored");
    // Together the rows give every channel its own pattern. At feature level
    // 3 the Alphasense bits 16 to 19 are not shown; like the bits without a
    // box they go back as stored.
    QTest::newRow("alternate channels") << quint32(0x000A5541);
    // Where the first row alternates single bits, this one alternates pairs, so two neighbouring
    // boxes that were swapped differ in one row or the other.
    QTest::newRow("channel pairs") << quint32(0x0005CC82);
    QTest::newRow("channel nibbles") << quint32(0x000FF0C0);
    // Bits 2 to 5 and 20 to 31 only. The read must leave every box unchecked, and the write, with
    // every box checked, must send fff0ffff: ffc3 from the boxes and the stored bits around it.
    QTest::newRow("bits without a box") << quint32(0xFFF0003C);
}

void GasBoardTest::loggingMaskBothWays()
{
    QFETCH(quint32, stored);
    // Bits 0, 1 and 6 to 15: the channels whose boxes count at feature level 3.
    const quint32 boardBits = 0x0000FFC3;
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->instrument(
        [&](Sim &instrument) { instrument.setParameter(Sim::GasLoggingMask, u32(stored)); });
    checkGasBits(*fixture, 0);
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    // The mask leaves bits 16 to 19 out, so this also expects the hidden Alphasense boxes to stay
    // unchecked after the read.
    QCOMPARE(checkedGasBits(*fixture), stored & boardBits);

    // Each box is set against the stored bit, the hidden ones included, so a bit taken from the
    // wrong side shows.
    checkGasBits(*fixture, ~stored);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    // For 000a5541 the boxes give ~5541 & ffc3 = aa82 and the bits outside keep 000a0000, so
    // 000aaa82 is sent.
    QCOMPARE(fixture->lastData("cfg_set", Sim::GasLoggingMask).toHex(),
             u32((~stored & boardBits) | (stored & ~boardBits)).toHex());
}

void GasBoardTest::readAfterWriteShowsWhatWasWritten()
{
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const QVariantMap edited = {
        {"sgp41Mode.checked", false},   {"sfa30Mode.checked", true},
        {"scd30Mode.checked", true},    {"scd30Compensation.currentIndex", 3},
        {"gasFanState.checked", false}, {"as1Mode_3.checked", false},
        {"as4Mode_3.checked", true},    {"as3_NO2_Algorithm.currentIndex", 4}};
    // Holds only bits that have a visible box, so the mask read back can be compared whole.
    const quint32 mask = 0x0000A941;
    setProperties(*fixture, edited);
    checkGasBits(*fixture, mask);
    QVERIFY(runJob(*fixture, form.zybWrite));

    // Every edited widget is moved to another value, and the mask below checks the boxes that were
    // off, so the read has to bring each of them back from the instrument.
    setProperties(*fixture, {{"sgp41Mode.checked", true},
                             {"sfa30Mode.checked", false},
                             {"scd30Mode.checked", false},
                             {"scd30Compensation.currentIndex", 0},
                             {"gasFanState.checked", true},
                             {"as1Mode_3.checked", true},
                             {"as4Mode_3.checked", false},
                             {"as3_NO2_Algorithm.currentIndex", 1}});
    checkGasBits(*fixture, 0x0000FFFF);
    QVERIFY(runJob(*fixture, form.zybRead));
    QCOMPARE(mismatches(*fixture, edited), QStringList());
    QCOMPARE(form.as3_NO2_Algorithm->currentText(), QString("Algorithm #4"));
    QCOMPARE(checkedGasBits(*fixture), mask);
}

void GasBoardTest::sensorSlots_data()
{
    QTest::addColumn<QString>("modeBox");
    QTest::addColumn<QStringList>("logBoxes");
    QTest::newRow("SGP41") << "sgp41Mode" << QStringList{"gasLogSGP41RawVOC", "gasLogSGP41RawNOX"};
    QTest::newRow("SFA30") << "sfa30Mode"
                           << QStringList{"gasLogSFA30Formald", "gasLogSFA30RH", "gasLogSFA30T"};
    QTest::newRow("SCD30") << "scd30Mode"
                           << QStringList{"gasLogSCD30CO2", "gasLogSCD30T", "gasLogSCD30RH"};
    // click() needs an enabled box but not a visible one, so these rows run on the shared level 3
    // board, where the small groups are hidden.
    for (int sensor = 1; sensor <= 4; ++sensor)
        QTest::addRow("Alphasense %d on the gas page", sensor)
            << QString("as%1Mode").arg(sensor) << QStringList{QString("gasLogAS%1Raw").arg(sensor)};
}

void GasBoardTest::sensorSlots()
{
    QFETCH(QString, modeBox);
    QFETCH(QStringList, logBoxes);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    QCheckBox *mode = box(*fixture, modeBox);
    // Names come out in the order of gasLogBits. Hidden boxes are listed too, which the Alphasense
    // rows need.
    auto checkedLogBoxes = [&] {
        QStringList checked;
        for (const auto &[bit, name] : gasLogBits) {
            if (box(*fixture, name)->isChecked())
                checked.append(name);
        }
        return checked;
    };
    // Sets bits 6, 8, 10, 12, 14, 17 and 19 as well as bit 0. The digital sensors each start with
    // some log boxes on and some off, and the Alphasense ones with either, so both adding and
    // removing have something to change.
    checkGasBits(*fixture, 0x000A5555);
    const QStringList others = checkedLogBoxes();

    // The system setting the box runs no slot.
    mode->setChecked(!mode->isChecked());
    QCOMPARE(checkedLogBoxes(), others);

    // Puts the box in a known state, so that the first click is the one that switches the sensor
    // on. A click emits clicked(), as a user's would.
    mode->setChecked(false);
    mode->click();
    QStringList on = others;
    for (const QString &name : logBoxes) {
        if (!on.contains(name))
            on.append(name);
    }
    // The added names stand at the end of the list and not in bit order, so both sides are sorted.
    // Removing names keeps the order, and the last comparison needs no sorting.
    on.sort();
    QStringList shown = checkedLogBoxes();
    shown.sort();
    QCOMPARE(shown, on);

    mode->click();
    // Switching off also clears the sensor's boxes that were checked before the first click; the
    // earlier choice is not brought back.
    QStringList off = others;
    for (const QString &name : logBoxes)
        off.removeAll(name);
    QCOMPARE(checkedLogBoxes(), off);
}

void GasBoardTest::calibration_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("concentration");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("shown");
    // The concentration comes first, 1000 as 03e8. The date is one word, month << 12 | day << 7 |
    // year less 2000: 3 << 12 | 7 << 7 | 24 is 3398. Hour and minute follow as a byte each, 09 and
    // 05. In the text the hour has no leading zero but the minute has.
    QTest::newRow("1000 ppm at 09:05 on 7 March 2024")
        << local(2024, 3, 7, 9, 5) << 1000 << "03e833980905"
        << "On 3/7/2024 @ 9:05";
    // Month 12 and day 31 fill the upper end of the date word, giving cf99, and 23:59 the upper
    // end of the time. Local time also keeps the year here, where a time taken in another zone
    // might not.
    QTest::newRow("400 ppm just before midnight on New Year's Eve")
        << local(2025, 12, 31, 23, 59) << 400 << "0190cf99173b"
        << "On 12/31/2025 @ 23:59";
}

void GasBoardTest::calibration()
{
    QFETCH(QDateTime, now);
    QFETCH(int, concentration);
    QFETCH(QString, sent);
    QFETCH(QString, shown);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    // A fixed clock makes the packed time and the text predictable to the minute.
    ZybTestAccess::gasPage(*fixture->window).SetLocalClock([now] { return now; });
    form.scd30CalValue->setValue(concentration);
    form.scd30Calibrated->setText("stale");

    QVERIFY(runJob(*fixture, form.scd30CalButton));
    // The page is shared with later tests, so the real clock goes back before the comparisons, any
    // of which can end this test.
    ZybTestAccess::gasPage(*fixture->window).SetLocalClock([] {
        return QDateTime::currentDateTime();
    });
    QCOMPARE(fixture->boxes.titles(), QStringList{calibrationTitle});
    const AnsweredBox &question = fixture->boxes.boxes.first();
    // The specified question, and the concentration in a line after it.
    QCOMPARE(question.text,
             QString("This operation will force the SCD30 into a calibration mode assuming it is "
                     "being exposed to a known concentration of CO2.  Are you sure you wish to "
                     "proceed?\n\nThe SCD30 is calibrated to %1 ppm CO2.")
                 .arg(concentration));
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.defaultButton, QMessageBox::No);
    // The calibration is one set on its own: neither the page's other values nor a read go with
    // it.
    QCOMPARE(transactions(*fixture), QStringList{"set 4096"});
    QCOMPARE(QString(fixture->lastData("cfg_set", Sim::Scd30Calibration).toHex()), sent);
    QCOMPARE(form.scd30Calibrated->text(), shown);
    QCOMPARE(enabledButtons(form).size(), 5);

    // The instrument keeps it as the SCD30's last calibration.
    form.scd30Calibrated->setText("stale");
    // The text was overwritten just before, so a match must have come from the instrument and
    // through the unpacking, not from what the calibration itself had put there.
    QVERIFY(runJob(*fixture, form.zybRead));
    QCOMPARE(form.scd30Calibrated->text(), shown);
}

void GasBoardTest::calibrationIsStampedWithLocalTime()
{
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(runJob(*fixture, fixture->form().scd30CalButton));
    const QDateTime after = QDateTime::currentDateTime();
    const QByteArray sent = fixture->lastData("cfg_set", Sim::Scd30Calibration);
    QCOMPARE(sent.size(), 6);
    // A frame is filled by hand just far enough for the unpacking: the four time bytes keep their
    // offset 2, behind the two bytes of the concentration.
    ParamFrame frame;
    frame.length = 6;
    for (int i = 0; i < 4; ++i)
        frame.bytes[2 + i] = quint8(sent[2 + i]);
    // The packed time has no seconds; the local zone is UTC + 05:30.
    const QDateTime packed = ReadPackedDateTime(frame, 2);
    // Rebuilt from date and time alone, so the value counts as local time and compares with the
    // two readings around it.
    const QDateTime stamped(packed.date(), packed.time());
    auto minute = [](QDateTime time) { return time.addSecs(-time.time().second()); };
    // The stamp is cut to the minute, so it may lie before the first reading: at 9:05:42.300 it
    // says 9:05:00. The lower bound drops seconds and milliseconds likewise. A stamp in UTC would
    // be five and a half hours early and fail.
    QVERIFY2(stamped >= minute(before).addMSecs(-before.time().msec()) && stamped <= after,
             qPrintable(stamped.toString(Qt::ISODate)));
}

void GasBoardTest::calibrationDeclined()
{
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    // The button is pressed here without runJob(), so the log and the boxes left by earlier tests
    // on the shared board are cleared by hand.
    clearLog(*fixture);
    fixture->boxes.boxes.clear();
    const QStringList buttonsBefore = enabledButtons(form);
    QCOMPARE(buttonsBefore.size(), 5);
    for (auto answer : {MessageBoxAnswerer::No, MessageBoxAnswerer::Escape}) {
        fixture->boxes.queue(answer);
        InstrumentFixture::press(form.scd30CalButton);
    }
    // Gives a job that was started in spite of the answer time to reach the log before it is found
    // empty.
    fixture->passTime(200);
    QCOMPARE(fixture->boxes.titles(), (QStringList{calibrationTitle, calibrationTitle}));
    QCOMPARE(fixture->stage(), 0);
    QCOMPARE(transactions(*fixture), QStringList());
    QCOMPARE(enabledButtons(form), buttonsBefore);
}

void GasBoardTest::calibrationAnsweredAfterTheLinkClosed()
{
    InstrumentFixture fixture{Sim(BoardSet::mainAndGas()), InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    const QStringList port = {fixture.portName()};

    // While the question is open the port vanishes: the user confirms the
    // disconnect, and only once the link has closed answers Yes.
    fixture.boxes.answerTitle(disconnectTitle, MessageBoxAnswerer::Yes);
    // Set up before the press, because the press does not return while the question is open; the
    // timers fire in the event loop that the question runs.
    QTimer::singleShot(100, [&] { fixture.ports.set({}); });
    QTimer answerOnceClosed;
    QObject::connect(&answerOnceClosed, &QTimer::timeout, [&] {
        // The Yes becomes available only after the link has closed. Given earlier, it would make
        // this an ordinary calibration.
        if (fixture.disconnected()) {
            fixture.boxes.answerTitle(calibrationTitle, MessageBoxAnswerer::Yes);
            answerOnceClosed.stop();
        }
    });
    answerOnceClosed.start(20);
    InstrumentFixture::press(fixture.form().scd30CalButton);
    // Boxes are listed as they are answered, so the disconnect comes first although the
    // calibration question opened before it.
    QCOMPARE(fixture.boxes.titles(), (QStringList{disconnectTitle, calibrationTitle}));
    QVERIFY(fixture.waitFor([&] { return fixture.stage() == 2; }, 5000));

    // The next connection sets itself up as ever, and calibrates nothing.
    clearLog(fixture);
    fixture.ports.set(port);
    QVERIFY(fixture.connectAndRead());
    // A calibration held over from the old link would show among the transactions of the new one.
    QCOMPARE(transactions(fixture).first(), QString("get 0070"));
    QVERIFY(!transactions(fixture).contains("set 4096"));
    QCOMPARE(tabTexts(fixture.form()), (QStringList{"ZYB", "Mainboard", "Gas"}));
}

void GasBoardTest::resetAtDisconnect()
{
    InstrumentFixture fixture{Sim(BoardSet::mainAndGas()), InstrumentFixture::SteppedClock};
    fixture.instrument([](Sim &instrument) {
        instrument.setFeatureLevel(1);
        instrument.setGasSensorFitted(Sim::Sgp41, false);
        instrument.setGasSensorFitted(Sim::alphasenseSensor(2), false);
        // Sensor 1 without a second algorithm to log.
        instrument.setAlphasenseStatus(1, 0x0012);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    // Confirms that these parts really are off before the disconnect; otherwise the reset would
    // have nothing to undo and its check would prove little.
    QCOMPARE(mismatches(fixture, {{"sgp41.enabled", false},
                                  {"gasLogSGP41RawVOC.enabled", false},
                                  {"as2_3.enabled", false},
                                  {"alphasenseLogAS2Raw.enabled", false},
                                  {"alphasenseLogAS1Algorithm2.enabled", false},
                                  {"gasLogAS3Raw.enabled", false}}),
             QStringList());
    // Sensor 3's partner is sensor 2, which is not fitted: it stays off.
    form.as3Mode_3->click();
    // The first click switches sensor 3 off and this one on again, so the code for its partner
    // runs in both directions.
    form.as3Mode_3->click();
    QCOMPARE(mismatches(fixture, {{"as3Mode_3.checked", true}, {"as2Mode_3.checked", false}}),
             QStringList());

    form.scd30CalValue->setValue(1234);
    // Fills widgets that the level 1 read leaves alone or hides, so that the reset has to clear
    // them as well.
    setProperties(fixture, {{"scd30Compensation.currentIndex", 2},
                            {"as1Mode.checked", true},
                            {"as1ID.text", "small group"},
                            {"as1Run.text", "7"},
                            {"gasFanState.checked", true}});

    QVERIFY(fixture.disconnect());
    QCOMPARE(tabTexts(form), QStringList{"ZYB"});
    QVERIFY(!form.Tab_Gas->isEnabled());
    // The Alphasense page loses its tab but not its enabled state, unlike the gas page.
    QVERIFY(form.Tab_Alphasense->isEnabled());
    // The gas page itself is now disabled, which makes everything on it report disabled.
    // selfEnabled asks for a widget's own state, the one that decides whether it works again at
    // the next connection.
    QVariantMap reset = {{"sgp41.selfEnabled", true},
                         {"sgp41Mode.checked", false},
                         {"sgp41ID.text", ""},
                         {"scd30.selfEnabled", true},
                         {"scd30Mode.checked", false},
                         {"scd30ID.text", ""},
                         {"scd30Run.text", ""},
                         {"scd30Compensation.currentIndex", 0},
                         {"scd30Calibrated.text", ""},
                         {"sfa30.selfEnabled", true},
                         {"sfa30Mode.checked", false},
                         {"sfa30ID.text", ""},
                         {"sfa30Run.text", ""},
                         {"gasFanGroup.selfEnabled", true},
                         {"gasFanState.selfEnabled", true},
                         {"gasFanState.checked", false},
                         // Kept across connections.
                         {"scd30CalValue.value", 1234},
                         {"as3Type.text", "OX-B431"},
                         {"as3_NO2_Algorithm.currentText", "Algorithm #3"},
                         {"as3_NO2_Algorithm.shown", true},
                         {"as1_NO2_Algorithm.shown", false},
                         // Shown or hidden by every read, not by the reset.
                         {"gasFanGroup.shown", false},
                         {"as1.shown", false},
                         {"gasLogAS1Raw.shown", false}};
    for (const auto &[bit, name] : gasLogBits) {
        reset.insert(name + ".selfEnabled", true);
        reset.insert(name + ".checked", false);
    }
    // Each sensor appears twice, in the gas page's small group and, with the ending _3, on the
    // Alphasense page. Both have to be reset whichever of them the level had in use.
    for (int sensor = 1; sensor <= 4; ++sensor) {
        auto name = [sensor](const char *pattern) { return QString(pattern).arg(sensor); };
        reset.insert(name("as%1.selfEnabled"), true);
        reset.insert(name("as%1Mode.checked"), false);
        reset.insert(name("as%1ID.text"), "");
        reset.insert(name("as%1Run.text"), "");
        reset.insert(name("as%1_3.selfEnabled"), true);
        reset.insert(name("as%1Mode_3.checked"), false);
        reset.insert(name("as%1ID_3.text"), "");
        reset.insert(name("as%1Run_3.text"), "");
        // Five log boxes for each of the four sensors, twenty in all, including Algorithm2 of
        // sensor 1, which was disabled during the connection.
        for (const char *output : {"Raw", "Algorithm1", "Algorithm2", "Algorithm3", "Algorithm4"}) {
            const QString logBox = name("alphasenseLogAS%1") + output;
            reset.insert(logBox + ".selfEnabled", true);
            reset.insert(logBox + ".checked", false);
        }
    }
    QCOMPARE(mismatches(fixture, reset), QStringList());

    // Fitted again, the sensors are back at the next connection.
    fixture.instrument([](Sim &instrument) { instrument.restoreGasBoardDefaults(); });
    QVERIFY(fixture.connectAndRead());
    // One check for each thing that was missing the first time: the SGP41, Alphasense sensor 2,
    // and the second algorithm of sensor 1.
    QCOMPARE(mismatches(fixture, {{"sgp41.enabled", true},
                                  {"sgp41ID.text", "001A2B3C4D5E"},
                                  {"gasLogSGP41RawVOC.checked", true},
                                  {"as2_3.enabled", true},
                                  {"as2ID_3.text", "202030002"},
                                  {"alphasenseLogAS1Algorithm2.enabled", true}}),
             QStringList());
}

QTEST_MAIN(GasBoardTest)
#include "tst_gas_board.moc"
