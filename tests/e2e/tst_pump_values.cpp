// The pump pages' values against the simulated instrument through the real
// serial port: what the user sets is what the instrument receives and what a
// read shows again; the cartridge and sorbent records; the radio buttons and
// the shared sorbent boxes as a user clicks them.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

using Parameter = SimulatedInstrument::PumpParameter;

namespace {

// fromHex() skips the blanks, so the digits can be grouped by field: "0001 02 03 00000000" gives
// eight bytes.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// One pump's settings as the user makes them, the bytes the instrument
// receives for them, and the options a read shows for them again.
struct PumpSetting
{
    // The letter is the one in the widget names and in the parameter ids, 'A' to 'D'.
    char pump;
    double flow;
    QString start; // the start option's radio button, "DelayedStart" ...
    // Days, hours and minutes, in that order; the same holds for lasting.
    QList<int> delay;
    // An invalid date means that Apply() leaves the date field as it is.
    QDateTime startAt;
    QString duration; // "FullSample" or "PartialSample"
    QList<int> lasting;
    // The flow is a 16-bit number whose scale depends on the pump: thousandths for A and B, so
    // 1.234 is 1234 or 04d2, and hundredths for C and D, so 2.50 is 250 or 00fa.
    QByteArray flowBytes;
    // Eight bytes: the delay as 16-bit days, hours and minutes, then the date in 16 bits, the hour
    // and the minute. The half that the chosen option does not use is zero, and both halves are
    // zero for a start with the sample.
    QByteArray startBytes;
    QByteArray durationBytes;
    // Can differ from the option set, because the bytes do not record the option itself; see the
    // row without delay and duration.
    QString startShown;
    QString durationShown;
};

// The sample the pumps' starts refer to: from 6 May 2091 07:08 UTC, ten days.
const QDateTime sampleStart = Utc(2091, 5, 6, 7, 8);

template <typename Widget>
Widget *PumpWidget(const InstrumentFixture &fixture, char pump, const QString &suffix)
{
    // 'A' and "FlowRate" find pumpAFlowRate. findChild() returns null if the name or the widget
    // type does not match, and the callers use the result directly, so both must fit the form. The
    // window keeps ownership.
    return fixture.window->findChild<Widget *>(QStringLiteral("pump") + pump + suffix);
}

quint16 Id(char pump, Parameter parameter)
{
    return SimulatedInstrument::pumpParameterId(QChar(pump), parameter);
}

void SetSpinBoxes(const InstrumentFixture &fixture, char pump, const QString &kind,
                  const QList<int> &values)
{
    const QStringList units = {"Days", "Hours", "Minutes"};
    // value(i) gives 0 for an entry the list does not have, so a short or empty list clears the
    // remaining boxes.
    for (int i = 0; i < units.size(); ++i)
        PumpWidget<QSpinBox>(fixture, pump, kind + units[i])->setValue(values.value(i));
}

QList<int> SpinBoxes(const InstrumentFixture &fixture, char pump, const QString &kind)
{
    QList<int> values;
    for (const char *unit : {"Days", "Hours", "Minutes"})
        values.append(PumpWidget<QSpinBox>(fixture, pump, kind + unit)->value());
    return values;
}

// Sets the pump's page as a user does: the options by clicking them, which
// makes their fields editable.
void Apply(const InstrumentFixture &fixture, const PumpSetting &setting)
{
    PumpWidget<QDoubleSpinBox>(fixture, setting.pump, "FlowRate")->setValue(setting.flow);
    // The option is clicked rather than set, because the fields follow the click. The delay is
    // filled in whatever the option is, so the zeros of none also remove what an earlier row left
    // there.
    PumpWidget<QRadioButton>(fixture, setting.pump, setting.start)->click();
    SetSpinBoxes(fixture, setting.pump, "Delay", setting.delay);
    if (setting.startAt.isValid())
        PumpWidget<QDateTimeEdit>(fixture, setting.pump, "StartDateTime")
            ->setDateTime(setting.startAt);
    PumpWidget<QRadioButton>(fixture, setting.pump, setting.duration)->click();
    SetSpinBoxes(fixture, setting.pump, "Duration", setting.lasting);
}

// Puts other values into the pump's page, so that a read must bring them back.
void Scramble(const InstrumentFixture &fixture, char pump)
{
    // No row uses these values, so a field that the read fails to fill shows up. The options are
    // left at DelayedStart and PartialSample, which makes the read switch them back wherever a row
    // expects others.
    PumpWidget<QDoubleSpinBox>(fixture, pump, "FlowRate")->setValue(0.5);
    PumpWidget<QRadioButton>(fixture, pump, "DelayedStart")->click();
    SetSpinBoxes(fixture, pump, "Delay", {7, 7, 7});
    PumpWidget<QDateTimeEdit>(fixture, pump, "StartDateTime")->setDateTime(Utc(2099, 1, 1, 1, 1));
    PumpWidget<QRadioButton>(fixture, pump, "PartialSample")->click();
    SetSpinBoxes(fixture, pump, "Duration", {7, 7, 7});
}

bool RunJob(InstrumentFixture &fixture, QPushButton *button)
{
    // Because the log starts empty with each job, requests() and lastData() afterwards speak of
    // the latest job only.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(button);
    const bool ended =
        fixture.waitFor([&] { return fixture.idleAndConnected() && button->isEnabled(); }, 15000);
    fixture.boxes.clearStanding();
    return ended;
}

// The local time of `instant`, to the minute, as a cartridge record carries it.
QDateTime LocalMinute(const QDateTime &instant)
{
    // Cartridge records are in local time, unlike the pumps' start dates, which are in UTC.
    // Seconds are dropped because the record has no room for them.
    const QDateTime local = instant.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()));
}

} // namespace

// Declaring the element type is enough: Qt then accepts QList<PumpSetting>, the type of the test's
// column, as well.
Q_DECLARE_METATYPE(PumpSetting)

class PumpValuesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests; if it fails, Qt Test skips them.
    void initTestCase();
    void cleanupTestCase();

    void writtenAsShownAndReadBack_data();
    void writtenAsShownAndReadBack();
    void cartridgeRecords();
    void startOptionsAsClicked_data();
    void startOptionsAsClicked();
    void sharedBoxesAsClicked_data();
    void sharedBoxesAsClicked();

private:
    // One window and one instrument serve the whole class, so page contents and parameters carry
    // over from one test to the next. A test therefore has to set whatever it depends on.
    std::unique_ptr<InstrumentFixture> fixture;
};

void PumpValuesTest::initTestCase()
{
    // Every pump board and the main board, whose sample starts at a time.
    BoardSet boards = BoardSet::fullyFitted();
    boards.setSlot(BoardSet::GasSlot, "6", "", "");
    fixture = std::make_unique<InstrumentFixture>(SimulatedInstrument(boards),
                                                  InstrumentFixture::SteppedClock);
    fixture->instrument([](SimulatedInstrument &instrument) { instrument.setFeatureLevel(3); });
    QVERIFY(fixture->start());
    QVERIFY(fixture->connectAndRead());
    ConfiguratorForm &form = fixture->form();
    // Gives the instrument a sample from 6 to 16 May 2091. The pump start dates in the rows, 6 May
    // 07:08, 7 May 00:00 and 8 May 12:34, all lie in it, the first exactly on its beginning.
    form.specificTime->click();
    form.startDateTime->setDateTime(sampleStart);
    form.durationDays->setValue(10);
    QVERIFY(RunJob(*fixture, form.zybWrite));
}

void PumpValuesTest::cleanupTestCase()
{
    fixture.reset();
}

void PumpValuesTest::writtenAsShownAndReadBack_data()
{
    QTest::addColumn<QList<PumpSetting>>("settings");
    const QList<int> none = {0, 0, 0};
    const QDateTime noDate;
    // The packed date holds the month from bit 12, the day from bit 7 and the last two digits of
    // the year below. For 7 May 2091 that is 0x5000 + 0x380 + 0x5b = 0x53db. Pump D's delay shows
    // the 16-bit day count: 300 days, 23 hours and 59 minutes are 012c 17 3b.
    QTest::newRow("specific and delayed starts, shorter durations")
        << QList<PumpSetting>{{'A',
                               1.234,
                               "SpecificDateTime",
                               none,
                               Utc(2091, 5, 7, 0, 0),
                               "PartialSample",
                               {0, 1, 2},
                               hex("04d2"),
                               hex("00000000 53db 00 00"),
                               hex("0000 01 02"),
                               "SpecificDateTime",
                               "PartialSample"},
                              {'B',
                               0.05,
                               "DelayedStart",
                               {1, 2, 3},
                               noDate,
                               "FullSample",
                               none,
                               hex("0032"),
                               hex("0001 02 03 00000000"),
                               hex("00000000"),
                               "DelayedStart",
                               "FullSample"},
                              {'C',
                               2.50,
                               "SampleStart",
                               none,
                               noDate,
                               "PartialSample",
                               {2, 0, 0},
                               hex("00fa"),
                               hex("00000000 00000000"),
                               hex("0002 00 00"),
                               "SampleStart",
                               "PartialSample"},
                              {'D',
                               100.00,
                               "DelayedStart",
                               {300, 23, 59},
                               noDate,
                               "PartialSample",
                               {300, 23, 59},
                               hex("2710"),
                               hex("012c 17 3b 00000000"),
                               hex("012c 17 3b"),
                               "DelayedStart",
                               "PartialSample"}};
    // The dates follow the same packing: 8 May is 545b and 12:34 is 0c 22. Pump D starts at the
    // very moment the sample does, yet its date is sent in full and is read back as a specific
    // date, not as a start with the sample.
    QTest::newRow("the other options, flows at their limits") << QList<PumpSetting>{
        {'A',
         5.0,
         "DelayedStart",
         {0, 0, 1},
         noDate,
         "FullSample",
         none,
         hex("1388"),
         hex("0000 00 01 00000000"),
         hex("00000000"),
         "DelayedStart",
         "FullSample"},
        {'B',
         0.0,
         "SampleStart",
         none,
         noDate,
         "PartialSample",
         {0, 0, 1},
         hex("0000"),
         hex("00000000 00000000"),
         hex("0000 00 01"),
         "SampleStart",
         "PartialSample"},
        {'C', 0.01, "SpecificDateTime", none, Utc(2091, 5, 8, 12, 34), "FullSample", none,
         hex("0001"), hex("00000000 545b 0c 22"), hex("00000000"), "SpecificDateTime",
         "FullSample"},
        {'D', 25.55, "SpecificDateTime", none, sampleStart, "FullSample", none, hex("09fb"),
         hex("00000000 535b 07 08"), hex("00000000"), "SpecificDateTime", "FullSample"}};
    // A delay of zero gives the same bytes as a start with the sample, and a duration of zero the
    // same as the full sample. A read cannot tell them apart and shows the defaults.
    QTest::newRow("no delay and no duration read back as the defaults") << QList<PumpSetting>{
        {'A', 2.0, "DelayedStart", none, noDate, "PartialSample", none, hex("07d0"),
         hex("00000000 00000000"), hex("00000000"), "SampleStart", "FullSample"}};
}

void PumpValuesTest::writtenAsShownAndReadBack()
{
    QFETCH(QList<PumpSetting>, settings);
    ConfiguratorForm &form = fixture->form();
    // The pages are filled before the one write, so a value that ends up at another pump is
    // noticed.
    for (const PumpSetting &setting : settings)
        Apply(*fixture, setting);
    QVERIFY(RunJob(*fixture, form.zybWrite));
    for (const PumpSetting &setting : settings) {
        const char pump = setting.pump;
        QCOMPARE(fixture->lastData("cfg_set", Id(pump, Parameter::Flow)).toHex(' '),
                 setting.flowBytes.toHex(' '));
        QCOMPARE(fixture->lastData("cfg_set", Id(pump, Parameter::Start)).toHex(' '),
                 setting.startBytes.toHex(' '));
        QCOMPARE(fixture->lastData("cfg_set", Id(pump, Parameter::Duration)).toHex(' '),
                 setting.durationBytes.toHex(' '));
        // Done only after the write, whose bytes are already in the log; the read below then has
        // to restore the page from the instrument alone.
        Scramble(*fixture, pump);
    }

    QVERIFY(RunJob(*fixture, form.zybRead));
    for (const PumpSetting &setting : settings) {
        const char pump = setting.pump;
        // QCOMPARE compares doubles with a tolerance, so the rounding in turning 1234 back into
        // 1.234 does no harm.
        QCOMPARE(PumpWidget<QDoubleSpinBox>(*fixture, pump, "FlowRate")->value(), setting.flow);
        QVERIFY(PumpWidget<QRadioButton>(*fixture, pump, setting.startShown)->isChecked());
        QVERIFY(PumpWidget<QRadioButton>(*fixture, pump, setting.durationShown)->isChecked());
        // The fields of the options not shown are left out, since the instrument received zeros
        // for them and cannot return what the page held.
        if (setting.startShown == "DelayedStart")
            QCOMPARE(SpinBoxes(*fixture, pump, "Delay"), setting.delay);
        if (setting.startShown == "SpecificDateTime")
            QCOMPARE(PumpWidget<QDateTimeEdit>(*fixture, pump, "StartDateTime")->dateTime(),
                     setting.startAt);
        if (setting.durationShown == "PartialSample")
            QCOMPARE(SpinBoxes(*fixture, pump, "Duration"), setting.lasting);
        // The read leaves the fields of the options it shows editable, the others not.
        QCOMPARE(PumpWidget<QSpinBox>(*fixture, pump, "DelayDays")->isEnabled(),
                 setting.startShown == "DelayedStart");
        QCOMPARE(PumpWidget<QDateTimeEdit>(*fixture, pump, "StartDateTime")->isEnabled(),
                 setting.startShown == "SpecificDateTime");
        QCOMPARE(PumpWidget<QSpinBox>(*fixture, pump, "DurationMinutes")->isEnabled(),
                 setting.durationShown == "PartialSample");
    }
}

void PumpValuesTest::cartridgeRecords()
{
    ConfiguratorForm &form = fixture->form();
    // Pump B gets an ID that fills all 16 bytes with no terminator, pump C one that ends early
    // with a zero byte. The page shows the first 15 characters of the former and stops at the zero
    // in the latter.
    fixture->instrument([](SimulatedInstrument &instrument) {
        instrument.setParameter(Id('B', Parameter::CartridgeId), "0123456789ABCDEF");
        instrument.setParameter(Id('C', Parameter::CartridgeId), QByteArray("sorb-c001") + '\0');
    });
    QVERIFY(RunJob(*fixture, form.zybRead));
    QCOMPARE(form.pumpACartID->text(), QString("CART-A001"));
    QCOMPARE(form.pumpBCartID->text(), QString("0123456789ABCDE"));
    QCOMPARE(form.pumpCCartID->text(), QString("sorb-c001"));
    QCOMPARE(form.pumpARun->text(), QString("42"));
    QCOMPARE(form.pumpCVolume->text(), QString("51000"));

    // Only a changed ID is a new cartridge; a change of letter case is one.
    // The pages stamp new cartridges by the window's clock, held still here
    // on a minute of its own, so both records carry it whenever the test
    // runs, and one stamped by any other clock shows.
    const QDateTime now = Utc(2033, 6, 15, 12, 34);
    ZybTestAccess::setWallClock(*fixture->window, [now] { return now; });
    // A failing check returns from the test at once, so the clock is put back by the guard and not
    // by a last line. The window is shared, and later tests would otherwise run with the time held
    // still.
    const auto systemClockAgain = qScopeGuard([this] {
        ZybTestAccess::setWallClock(*fixture->window,
                                    [] { return QDateTime::currentDateTimeUtc(); });
    });
    // Two kinds of change: pump C's ID differs from the one read in letter case alone, and pump
    // D's becomes empty. Both must count as new cartridges.
    form.pumpCCartID->setText("SORB-C001");
    form.pumpDCartID->clear();
    QVERIFY(RunJob(*fixture, form.zybWrite));
    const QStringList sent = fixture->requests("cfg_set");
    // Pump B's record is not sent although its page shows one character less than the instrument
    // holds; the shortened ID does not count as a change.
    QVERIFY(!sent.contains("8022") && !sent.contains("8024"));
    // A new cartridge's record goes out before the pump's other settings: C211 directly follows
    // 8004, the end of pump B's chain, and C111 follows C261, the end of pump C's.
    QCOMPARE(sent.indexOf("C211"), sent.indexOf("8004") + 1);
    QCOMPARE(sent.indexOf("C111"), sent.indexOf("C261") + 1);

    const QByteArray recordC = fixture->lastData("cfg_set", Id('C', Parameter::CartridgeId));
    const QByteArray recordD = fixture->lastData("cfg_set", Id('D', Parameter::CartridgeId));
    // A record is the installation time in four bytes, then the ID in 16 bytes filled up with
    // zeros. An emptied ID is sent as 16 zero bytes.
    QCOMPARE(recordC.mid(4), QByteArray("SORB-C001").leftJustified(16, '\0'));
    QCOMPARE(recordD.mid(4), QByteArray(16, '\0'));
    // Packs the date as in the pumps' start settings. On a computer set to UTC, 15 June 2033 12:34
    // gives 0x6000 + 0x780 + 0x21 = 0x67a1, followed by 0c and 22.
    auto packed = [](const QDateTime &local) {
        const QDate date = local.date();
        return wire::u16(quint16(date.month() << 12 | date.day() << 7 | date.year() % 100)) +
               wire::u8(quint8(local.time().hour())) + wire::u8(quint8(local.time().minute()));
    };
    const QDateTime installed = LocalMinute(now);
    QCOMPARE(recordC.left(4).toHex(' '), packed(installed).toHex(' '));
    QCOMPARE(recordD.left(4).toHex(' '), packed(installed).toHex(' '));
    // The write itself updates the page, with no read in between: the installation time appears
    // and the run time and volume go to 0. Pump A, whose cartridge is unchanged, keeps its 42.
    for (QLineEdit *box : {form.pumpCInstall, form.pumpDInstall})
        QCOMPARE(box->text(), installed.toString("'On 'MM/dd/yyyy' @ 'hh:mm"));
    for (QLineEdit *box : {form.pumpCRun, form.pumpCVolume, form.pumpDRun, form.pumpDVolume})
        QCOMPARE(box->text(), QString("0"));
    QCOMPARE(form.pumpARun->text(), QString("42"));

    // Until the next read the IDs read are the ones compared with.
    QVERIFY(RunJob(*fixture, form.zybWrite));
    QVERIFY(fixture->requests("cfg_set").contains("C211"));
    QVERIFY(fixture->requests("cfg_set").contains("C111"));

    // The instrument started the new cartridges afresh.
    fixture->instrument([](SimulatedInstrument &instrument) {
        // A run time of 5 differs from the 0 that the page already shows, so the check below
        // proves that the value was read and not just left standing.
        instrument.setParameter(Id('C', Parameter::RunTime), wire::u32(5));
    });
    QVERIFY(RunJob(*fixture, form.zybRead));
    QCOMPARE(form.pumpCCartID->text(), QString("SORB-C001"));
    QCOMPARE(form.pumpDCartID->text(), QString());
    QCOMPARE(form.pumpCRun->text(), QString("5"));
    QCOMPARE(form.pumpCVolume->text(), QString("0"));
    // After a read the month, day and hour are shown without leading zeros and only the minute has
    // two digits: 6/15/2033, where the write showed 06/15/2033.
    QCOMPARE(form.pumpDInstall->text(), QString("On %1/%2/%3 @ %4:%5")
                                            .arg(installed.date().month())
                                            .arg(installed.date().day())
                                            .arg(installed.date().year())
                                            .arg(installed.time().hour())
                                            .arg(installed.time().minute(), 2, 10, QChar('0')));
    // The read has made the new IDs the ones compared with, so this write leaves the records out.
    QVERIFY(RunJob(*fixture, form.zybWrite));
    const QStringList unchanged = fixture->requests("cfg_set");
    QVERIFY(!unchanged.contains("C211") && !unchanged.contains("C111"));
}

void PumpValuesTest::startOptionsAsClicked_data()
{
    QTest::addColumn<char>("pump");
    QTest::newRow("A") << 'A';
    QTest::newRow("B") << 'B';
    QTest::newRow("C") << 'C';
    QTest::newRow("D") << 'D';
}

void PumpValuesTest::startOptionsAsClicked()
{
    QFETCH(char, pump);
    struct Click
    {
        // The option to click, then whether the delay, the date and the duration fields must be
        // editable after it.
        const char *button;
        bool delay;
        bool date;
        bool duration;
    };
    // Each click is checked on this pump's page only, so that a button wired
    // to another pump's slot shows.
    const Click clicks[] = {
        {"FullSample", false, true, false},      {"SampleStart", false, false, false},
        {"DelayedStart", true, false, false},    {"PartialSample", true, false, true},
        {"SpecificDateTime", false, true, true}, {"FullSample", false, true, false},
        {"SampleStart", false, false, false}};
    // Fixes the starting point, whatever the tests before left on the page. The first click in the
    // table, FullSample, must then leave the date editable, because the start and duration options
    // are separate groups and a click in one does not touch the other.
    PumpWidget<QRadioButton>(*fixture, pump, "SpecificDateTime")->click();
    for (const Click &click : clicks) {
        PumpWidget<QRadioButton>(*fixture, pump, click.button)->click();
        QVERIFY(PumpWidget<QRadioButton>(*fixture, pump, click.button)->isChecked());
        // One field stands for each group, and not always the one that writtenAsShownAndReadBack()
        // looks at: minutes for the delay here, days there.
        QCOMPARE(PumpWidget<QSpinBox>(*fixture, pump, "DelayMinutes")->isEnabled(), click.delay);
        QCOMPARE(PumpWidget<QDateTimeEdit>(*fixture, pump, "StartDateTime")->isEnabled(),
                 click.date);
        QCOMPARE(PumpWidget<QSpinBox>(*fixture, pump, "DurationDays")->isEnabled(), click.duration);
    }
}

void PumpValuesTest::sharedBoxesAsClicked_data()
{
    QTest::addColumn<QString>("channel");
    for (const char *channel : {"VSUPPLY", "3V3", "BMP390P", "BMP390T", "Atmo"})
        QTest::newRow(channel) << QString(channel);
}

void PumpValuesTest::sharedBoxesAsClicked()
{
    QFETCH(QString, channel);
    // The channel completes the widget's name, so "3V3" finds pumpCLog3V3 and pumpDLog3V3.
    QCheckBox *boxC = PumpWidget<QCheckBox>(*fixture, 'C', "Log" + channel);
    QCheckBox *boxD = PumpWidget<QCheckBox>(*fixture, 'D', "Log" + channel);
    QCheckBox *ownD = fixture->form().pumpDLogRDAC;
    // setChecked() does not emit clicked(), so each box is set by itself and the partners are not
    // brought into line.
    for (QCheckBox *box : {boxC, boxD, ownD})
        box->setChecked(false);

    boxC->click();
    QVERIFY(boxC->isChecked() && boxD->isChecked());
    boxC->click();
    QVERIFY(!boxC->isChecked() && !boxD->isChecked());
    boxD->click();
    QVERIFY(boxC->isChecked() && boxD->isChecked());
    // A partner out of step follows the click, whatever its own state was.
    boxC->setChecked(false);
    // Pump D's box is still checked here and its partner is not. The click unchecks D, and C has
    // to take over D's new state; if it merely flipped, it would end up checked.
    boxD->click();
    QVERIFY(!boxC->isChecked() && !boxD->isChecked());
    // Pump D's own channel was unchecked at the start and must not have followed any of the clicks
    // on the shared ones.
    QVERIFY(!ownD->isChecked());
}

QTEST_MAIN(PumpValuesTest)
#include "tst_pump_values.moc"
