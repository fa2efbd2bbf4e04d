// The main board page against the simulated instrument through the real
// serial port: what connecting reads, what each job sends, the values written
// and shown, the SEN55 rules, the sampling-start options and the page's reset
// when the connection ends in the middle of a read.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <ctime>

using Fault = SimulatedInstrument::Fault;
using wire::u16;
using wire::u32;

namespace {

// The SEN55's eight channels, bits 8 to 15.
QStringList sen55LogBoxes()
{
    // The list from mainLogBoxes() runs in bit order, so skipping eight names leaves bit 8 first.
    // The accelerometer's box at bit 16 falls outside the eight taken, and a mask used with this
    // list therefore counts from 0: bit 0 here is bit 8 of the logging mask.
    return mainLogBoxes().mid(8, 8);
}

// One format serves both directions: it builds the expected local time in initTestCase() and
// parses the text of the clock label in connectingAndEachJob().
const QString clockFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss");
const QString writeTitle = QStringLiteral("Write configuration data to the ZYBv2.");
// Expected after the write question when the start time sent lies in the past; a start in 2091
// does not raise it.
const QString pastTitle = QStringLiteral("Start Date and Time In Past");

// fromHex() skips characters that are not hex digits, so the rows can set the fields of a value
// apart with spaces: "0001 00000000" gives the same six bytes as "000100000000".
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// The zone is given explicitly because initTestCase() moves the local zone to UTC + 05:30; a
// QDateTime built without one would be local time and lie five and a half hours off.
QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// A sample ID as the instrument receives it: 31 bytes, zero-filled, and the
// pad byte of the request.
QByteArray sampleIdField(const QByteArray &bytes)
{
    // leftJustified() pads but does not cut, so a value longer than 32 bytes would come back at
    // its full length. A text of 31 characters gains one zero byte, "ZYB-7" gains 27.
    return bytes.leftJustified(32, '\0');
}

// The buttons that have to be disabled while a job runs. The SCD30 button belongs to the list
// although it stays disabled between jobs when just the main board is fitted.
QList<QPushButton *> sequenceButtons(const ConfiguratorForm &form)
{
    return {form.zybWrite, form.zybRead, form.setRTC, form.readRTC, form.scd30CalButton};
}

// Looks the box up by its object name and gives null when the window has none. The helpers below
// use the result unchecked, so the names passed in have to match the form.
QCheckBox *box(const InstrumentFixture &fixture, const QString &name)
{
    return fixture.window->findChild<QCheckBox *>(name);
}

// Keeps the order of `names`, as namesOf() does, so the two lists can be compared directly and a
// failure names the boxes that differ.
QStringList checkedBoxes(const InstrumentFixture &fixture, const QStringList &names)
{
    QStringList checked;
    for (const QString &name : names) {
        if (box(fixture, name)->isChecked())
            checked.append(name);
    }
    return checked;
}

// The boxes of `names` whose bit is set in `mask`, bit 0 being the first name.
QStringList namesOf(quint32 mask, const QStringList &names)
{
    // Mask bits past the end of the list are ignored: 0xFFFE0001 over the 17 main boxes selects
    // just the first. The shift limits `names` to 32 entries.
    QStringList selected;
    for (int bit = 0; bit < names.size(); ++bit) {
        if (mask & (1u << bit))
            selected.append(names[bit]);
    }
    return selected;
}

// Sets the whole list, clearing the boxes whose bit is 0. setChecked() also works on a disabled
// box, which the test without a SEN55 relies on.
void checkBoxes(const InstrumentFixture &fixture, quint32 mask, const QStringList &names)
{
    for (int bit = 0; bit < names.size(); ++bit)
        box(fixture, names[bit])->setChecked(mask & (1u << bit));
}

} // namespace

// Tests that only write and read values share the instrument behind board() and inherit whatever
// the row before left on the page and in the instrument, so each has to set what it checks. Tests
// that disconnect, remove the SEN55 or choose the boards and the feature level build a fixture of
// their own.
class MainBoardTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test and runs none of them if it fails, so the time
    // zone is settled before a clock text is compared.
    void initTestCase();
    void cleanupTestCase();

    void connectingAndEachJob_data();
    void connectingAndEachJob();

    void utcOffsetIsWrittenAsShown_data();
    void utcOffsetIsWrittenAsShown();
    void scheduleIsWrittenAsShown_data();
    void scheduleIsWrittenAsShown();
    void sampleIdIsWrittenAsShown_data();
    void sampleIdIsWrittenAsShown();
    void sen55SettingsAreWrittenAsShown_data();
    void sen55SettingsAreWrittenAsShown();
    void loggingMaskBothWays_data();
    void loggingMaskBothWays();
    void readAfterWriteShowsWhatWasWritten();

    void readShowsAndWritesBack_data();
    void readShowsAndWritesBack();
    void heldScheduleBesideClicksAndEdits_data();
    void heldScheduleBesideClicksAndEdits();
    void clockTexts_data();
    void clockTexts();

    void sen55ModePresets_data();
    void sen55ModePresets();
    void storedMaskWinsOverModePreset_data();
    void storedMaskWinsOverModePreset();
    void sen55AbsentKeepsItsBoxesDisabledUntilDisconnect();

    void samplingStartOptions_data();
    void samplingStartOptions();

    void disconnectDuringReadResetsThePage_data();
    void disconnectDuringReadResetsThePage();

private:
    // One connected main board with a SEN55, shared by the tests that only
    // write and read values, as each connection costs about a second.
    InstrumentFixture *board();

    // Created by the first call of board() and filled only once the connection has succeeded.
    // After a failed attempt it is still empty, and the next test tries again.
    std::unique_ptr<InstrumentFixture> sharedBoard;
};

// In a POSIX TZ string the sign is reversed: "XST-05:30" names a zone ahead of UTC by 05:30.
void MainBoardTest::initTestCase()
{
    // A local zone half an hour off the hour from UTC, so that the local clock
    // text shows a conversion rather than a copy of the UTC text.
    qputenv("TZ", "XST-05:30");
    // Makes the C library take up the TZ value just set.
    tzset();
    // Proves that the zone took effect, 09:05 UTC plus 05:30 being 14:35. Without this check a
    // platform that ignores TZ would fail much later, in the clock texts.
    QCOMPARE(utc(2024, 3, 7, 9, 5).toLocalTime().toString(clockFormat),
             QString("03/07/2024 14:35:00"));
}

void MainBoardTest::cleanupTestCase()
{
    // Ends the shared connection after the last test. If no test asked for the board, the pointer
    // is empty and nothing happens.
    sharedBoard.reset();
}

// Returns null on failure instead of using QVERIFY, whose bare return does not compile in a
// function with a result. Each caller checks the pointer with QVERIFY before using it. The fixture
// stays owned by sharedBoard.
InstrumentFixture *MainBoardTest::board()
{
    if (!sharedBoard) {
        // Held in a local pointer until it is connected, so an early return destroys a
        // half-started fixture rather than leaving it for the next test.
        auto fixture = std::make_unique<InstrumentFixture>(
            SimulatedInstrument(BoardSet::mainOnly()), InstrumentFixture::SteppedClock);
        if (!fixture->start() || !fixture->connectAndRead())
            return nullptr;
        fixture->form().configuratorTabs->setCurrentWidget(fixture->form().Tab_Main);
        sharedBoard = std::move(fixture);
    }
    // A job left running by a failed row would swallow the next row's presses.
    if (!sharedBoard->waitFor([this] { return sharedBoard->idleAndConnected(); }, 10000))
        return nullptr;
    // Reached only with the link idle. A board still busy when the wait runs out gives null for
    // this call but stays in sharedBoard, so a later row can still use it.
    return sharedBoard.get();
}

// The lists are compared whole, so both the order and the number of requests count. Write leaves
// out 0010, the clock, which has a job of its own. Without a SEN55 the read skips 0050 and the
// write skips 0060, while 0060 is still read.
void MainBoardTest::connectingAndEachJob_data()
{
    QTest::addColumn<bool>("sen55Fitted");
    QTest::addColumn<QStringList>("readGets");
    QTest::addColumn<QStringList>("writeSets");
    QTest::newRow("SEN55 fitted") << true << QStringList{"0010", "0020", "0030", "0040",
                                                         "0060", "0050", "0000"}
                                  << QStringList{"0020", "0030", "0040", "0060", "0000"};
    QTest::newRow("no SEN55") << false
                              << QStringList{"0010", "0020", "0030", "0040", "0060", "0000"}
                              << QStringList{"0020", "0030", "0040", "0000"};
}

void MainBoardTest::connectingAndEachJob()
{
    QFETCH(bool, sen55Fitted);
    QFETCH(QStringList, readGets);
    QFETCH(QStringList, writeSets);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    // Fitted or removed before start(), so that the read made while connecting already meets the
    // instrument in this state.
    fixture.instrument(
        [&](SimulatedInstrument &instrument) { instrument.setSen55Fitted(sen55Fitted); });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    // Connecting asks for 0070 first and then makes the same requests as the Read job, which is
    // why readGets serves here and again in the job list below.
    QCOMPARE(transactions(fixture), QStringList{"get 0070"} + prefixed("get ", readGets));
    QCOMPARE(tabTexts(form), (QStringList{"ZYB", "Mainboard"}));
    QVERIFY(form.Tab_Main->isEnabled());
    QCOMPARE(form.sen55->isEnabled(), sen55Fitted);
    // The state between jobs: the four job buttons are enabled and the SCD30 button is not. Asking
    // for both sides also catches code that enables all five when a job ends.
    auto buttonsBack = [&] {
        return form.zybWrite->isEnabled() && form.zybRead->isEnabled() &&
               form.setRTC->isEnabled() && form.readRTC->isEnabled() &&
               !form.scd30CalButton->isEnabled();
    };
    QVERIFY(buttonsBack());

    // Declined, neither Read nor Write starts anything.
    clearLog(fixture);
    // The answer has to be queued before the press, because the question opens and is answered
    // within it.
    fixture.boxes.queue(MessageBoxAnswerer::No);
    InstrumentFixture::press(form.zybRead);
    fixture.boxes.queue(MessageBoxAnswerer::No);
    InstrumentFixture::press(form.zybWrite);
    QCOMPARE(fixture.boxes.titles(),
             (QStringList{"Read configuration data from the ZYBv2.", writeTitle}));
    // A reference into the recorded boxes. The job loop below clears that list, so it must not be
    // used past this block.
    const AnsweredBox &readBox = fixture.boxes.boxes.first();
    // The question as it always was, then what it would replace.
    QCOMPARE(readBox.text, QString("This operation will overwrite any changes you've made in the "
                                   "program but haven't written to the ZYBv2 yet.  Are you sure "
                                   "you wish to proceed?\n\nThe window holds no edits that are "
                                   "not written to the ZYBv2."));
    QCOMPARE(readBox.icon, QMessageBox::Warning);
    // With No as the default button, a stray Enter does not start the overwrite.
    QCOMPARE(readBox.defaultButton, QMessageBox::No);
    // Stage 0 is the idle stage of a connected link. Together with the empty request log below it
    // shows that declining neither started a job nor sent anything.
    QCOMPARE(fixture.stage(), 0);
    QVERIFY(buttonsBack());
    QCOMPARE(transactions(fixture), QStringList());

    // Pairs a button with the full list of requests its job may make, in order.
    struct Job
    {
        QPushButton *button;
        QStringList transactions;
    };
    // Set RTC makes two requests: it writes the clock and reads it back, so the page shows what
    // the instrument holds rather than what was sent. Read RTC makes the second of these alone.
    const QList<Job> jobs = {{form.zybRead, prefixed("get ", readGets)},
                             {form.zybWrite, prefixed("set ", writeSets)},
                             {form.setRTC, {"set 0010", "get 0010"}},
                             {form.readRTC, {"get 0010"}}};
    for (const Job &job : jobs) {
        clearLog(fixture);
        fixture.boxes.boxes.clear();
        // A standing answer covers however many questions a job asks, so one loop can serve all
        // four jobs. It is withdrawn after the job so that it cannot answer a later box.
        fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
        // Taken before the press, as the lower bound for the time the job sends.
        const QDateTime pressedAt = QDateTime::currentDateTimeUtc();
        InstrumentFixture::press(job.button);
        // Checked as soon as the press returns, while the job is running: a button still enabled
        // here would let a second job be started.
        for (QPushButton *button : sequenceButtons(form))
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // The log is complete only when the job has ended, so both signs of the end are awaited
        // before the requests are compared.
        QTRY_VERIFY(fixture.idleAndConnected() && buttonsBack());
        fixture.boxes.clearStanding();
        QCOMPARE(transactions(fixture), job.transactions);
        if (job.button == form.zybWrite)
            QCOMPARE(fixture.boxes.titles(), QStringList{writeTitle});
        if (job.button == form.setRTC) {
            // The clock is set to the computer's UTC time, then read back.
            const QByteArray sent = fixture.lastData("cfg_set", SimulatedInstrument::RealTimeClock);
            QCOMPARE(sent.size(), 6);
            // Passes each byte through quint8 because char may be signed, and a value of 0x80 or
            // more would come out negative.
            auto field = [&sent](int i) { return int(quint8(sent[i])); };
            // The bytes are month, day, year less 2000, hour, minute and second, so the year is
            // taken from index 2: 03 07 18 09 05 1e is 2024-03-07 09:05:30.
            const QDateTime clock =
                utc(2000 + field(2), field(0), field(1), field(3), field(4), field(5));
            const QDateTime now = QDateTime::currentDateTimeUtc();
            // The clock travels in whole seconds, so the milliseconds are taken off the lower
            // bound. A press at 12:00:00.700 sends 12:00:00, which would otherwise seem to lie
            // before the press.
            QVERIFY2(clock >= pressedAt.addMSecs(-pressedAt.time().msec()) && clock <= now,
                     qPrintable(clock.toString(Qt::ISODate)));
            const QDateTime read = QDateTime::fromString(form.utcText->text(), clockFormat);
            // fromString() yields local time, as the text carries no zone. The same date and time
            // are taken over as UTC; a conversion would shift them by 05:30.
            const QDateTime shown(read.date(), read.time(), QTimeZone::utc());
            // The time read back may have moved on from the one sent, but it cannot lie before it
            // or after the present.
            QVERIFY2(shown >= clock && shown <= now, qPrintable(form.utcText->text()));
        }
    }
}

void MainBoardTest::utcOffsetIsWrittenAsShown_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("written");
    QTest::newRow("5.75") << 5.75 << 32768 + 575;
    QTest::newRow("5.30") << 5.30 << 32768 + 530;
    // Hundredths whose binary fraction lies just below the shown value.
    QTest::newRow("1.15") << 1.15 << 32768 + 115;
    // Rounding has to work below zero too: -5.10 is sent as 32258, or 0x7e02.
    QTest::newRow("-5.10") << -5.10 << 32768 - 510;
    QTest::newRow("-12.00") << -12.0 << 32768 - 1200;
    QTest::newRow("14.00") << 14.0 << 32768 + 1400;
    QTest::newRow("0.00") << 0.0 << 32768;
}

void MainBoardTest::utcOffsetIsWrittenAsShown()
{
    QFETCH(double, offset);
    QFETCH(int, written);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->form().tzOffset->setValue(offset);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(fixture->lastData("cfg_set", SimulatedInstrument::UtcOffset).toHex(),
             u16(quint16(written)).toHex());
}

// The 12 bytes are the start code (2), the start date (2), hour and minute (1 each), the days (2),
// then hours, minutes, interval in seconds and stop action (1 each). `questions` lists the titles
// of the boxes in the order they open.
void MainBoardTest::scheduleIsWrittenAsShown_data()
{
    QTest::addColumn<QString>("startOption");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("intervalIndex");
    QTest::addColumn<int>("actionIndex");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QStringList>("questions");
    const QDateTime future = utc(2091, 5, 6, 7, 8);
    // The edit holds a start in 2091, yet the four bytes of date and time are zero: with a
    // power-on start the date on the page is not sent.
    QTest::newRow("always at power-on, 5 s, idle")
        << "alwaysPowerOn" << future << 0 << 0 << 1 << 0 << 0
        << hex("0002 00000000 0000 00 01 05 00") << QStringList{writeTitle};
    // The largest duration the boxes take: 300 days is 012c, 23 hours 17 and 59 minutes 3b.
    QTest::newRow("once at power-on, 15 s, shut down")
        << "nextPowerOn" << future << 300 << 23 << 59 << 1 << 1
        << hex("0001 00000000 012c 17 3b 0f 01") << QStringList{writeTitle};
    // The date packs the month into the top 4 bits, the day into the next 5 and the year less 2000
    // into the low 7. For 2091-05-06 that is 0101 00110 1011011, or 535b; the row below turns
    // 2024-03-07 into 0011 00111 0011000, or 3398.
    QTest::newRow("specific time ahead, 30 s")
        << "specificTime" << future << 2 << 3 << 4 << 2 << 0
        << hex("0000 535b 07 08 0002 03 04 1e 00") << QStringList{writeTitle};
    // A past start brings a second question after the write question. With both answered, the past
    // date is still sent as entered.
    QTest::newRow("specific time in the past, 60 s")
        << "specificTime" << utc(2024, 3, 7, 9, 5) << 1 << 0 << 0 << 3 << 1
        << hex("0000 3398 09 05 0001 00 00 3c 01") << QStringList{writeTitle, pastTitle};
}

void MainBoardTest::scheduleIsWrittenAsShown()
{
    QFETCH(QString, startOption);
    QFETCH(QDateTime, start);
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, intervalIndex);
    QFETCH(int, actionIndex);
    QFETCH(QByteArray, written);
    QFETCH(QStringList, questions);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    // The option is clicked like a user's choice. The edit is filled in for each option, so that
    // the zeros expected for a power-on start cannot come from an empty edit.
    fixture->window->findChild<QRadioButton *>(startOption)->click();
    form.startDateTime->setDateTime(start);
    form.durationDays->setValue(days);
    form.durationHours->setValue(hours);
    form.durationMinutes->setValue(minutes);
    form.logInterval->setCurrentIndex(intervalIndex);
    form.stopState->setCurrentIndex(actionIndex);

    QVERIFY(runJob(*fixture, form.zybWrite));
    // Compared in full, so a question about a past start that appears for a power-on option or for
    // a start ahead fails the row.
    QCOMPARE(fixture->boxes.titles(), questions);
    QCOMPARE(fixture->lastData("cfg_set", SimulatedInstrument::Schedule).toHex(' '),
             written.toHex(' '));
}

void MainBoardTest::sampleIdIsWrittenAsShown_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("31 characters, no terminating zero")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZ-2345" << sampleIdField("ABCDEFGHIJKLMNOPQRSTUVWXYZ-2345");
    QTest::newRow("short, zero-filled") << "ZYB-7" << sampleIdField("ZYB-7");
    QTest::newRow("empty") << "" << sampleIdField("");
    // The ü is sent as the single byte fc; in UTF-8 it would take two.
    QTest::newRow("Latin-1 letter as its byte")
        << QString::fromUtf8("Müller") << sampleIdField(hex("4dfc6c6c6572"));
    // The euro sign has no Latin-1 byte and is sent as zero. "CD" still follows it on the wire,
    // but a reader that stops at the first zero sees just "AB".
    QTest::newRow("a letter beyond Latin-1 ends it")
        << QString::fromUtf8("AB€CD") << sampleIdField(hex("4142004344"));
}

void MainBoardTest::sampleIdIsWrittenAsShown()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, written);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->form().sampleID->setText(id);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(fixture->lastData("cfg_set", SimulatedInstrument::SampleId).toHex(' '),
             written.toHex(' '));
}

// The mode code is the list index plus one, in two bytes, followed by the cleaning interval in
// four: index 1 with 168 hours gives 0002 000000a8. The 1000 of the last row is the most the
// interval box takes.
void MainBoardTest::sen55SettingsAreWrittenAsShown_data()
{
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<int>("cleaningInterval");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("Idle") << 0 << 0 << hex("0001 00000000");
    QTest::newRow("RH/T/Gas") << 1 << 168 << hex("0002 000000a8");
    QTest::newRow("RH/T/Gas/PMS") << 2 << 1000 << hex("0003 000003e8");
}

void MainBoardTest::sen55SettingsAreWrittenAsShown()
{
    QFETCH(int, modeIndex);
    QFETCH(int, cleaningInterval);
    QFETCH(QByteArray, written);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->form().sen55Mode->setCurrentIndex(modeIndex);
    fixture->form().sen55Interval->setValue(cleaningInterval);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    // The run and fan hours are the sensor's own counters and never travel.
    QCOMPARE(fixture->lastData("cfg_set", SimulatedInstrument::Sen55).toHex(' '),
             written.toHex(' '));
}

void MainBoardTest::loggingMaskBothWays_data()
{
    QTest::addColumn<quint32>("stored");
    // Together the rows give every channel its own pattern, so a box that
    // answers to another channel's bit shows in one of them.
    QTest::newRow("even channels and the accelerometer") << quint32(0x00015555);
    // Channels 0 to 15 are told apart by the first four rows. Channel 5, for one, is off in
    // 0x5555, off in 0xCCCC, on in 0xF0F0 and off in 0xFF00; channel 7 differs from it in the
    // second row.
    QTest::newRow("channel pairs") << quint32(0x0000CCCC);
    QTest::newRow("channel nibbles") << quint32(0x0000F0F0);
    QTest::newRow("SEN55 channels") << quint32(0x0000FF00);
    // Tells channel 0 from the accelerometer at bit 16, which show the same pattern in the rows
    // above: here bit 0 is set and bit 16 clear. It also fills bits 17 to 31, which have no box.
    QTest::newRow("bits above the channels") << quint32(0xFFFE0001);
}

void MainBoardTest::loggingMaskBothWays()
{
    QFETCH(quint32, stored);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->instrument([&](SimulatedInstrument &instrument) {
        instrument.setParameter(SimulatedInstrument::LoggingMask, u32(stored));
    });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    QCOMPARE(checkedBoxes(*fixture, mainLogBoxes()), namesOf(stored, mainLogBoxes()));

    // Inverting changes each of the 17 boxes, so the write cannot pass by sending the mask it has
    // just read. For 0xFFFE0001 the boxes become 0x0001FFFE and, with the upper bits kept,
    // 0xFFFFFFFE is written.
    const quint32 inverted = ~stored & 0x0001FFFF;
    checkBoxes(*fixture, inverted, mainLogBoxes());
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    // Bits 17 to 31 have no box: they stay as stored.
    QCOMPARE(fixture->lastData("cfg_set", SimulatedInstrument::LoggingMask).toHex(),
             u32(inverted | (stored & 0xFFFE0000)).toHex());
}

// Runs in three steps: write one set of values, put a different one on the page without writing
// it, then read. Whatever the read fails to restore still shows the second set.
void MainBoardTest::readAfterWriteShowsWhatWasWritten()
{
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const QDateTime start = utc(2091, 5, 6, 7, 8);
    // Bits 0, 3, 7, 11, 13 and 16. Among the SEN55 channels these are bits 11 and 13, which match
    // none of the mode presets, so a preset left standing after the read would show.
    const quint32 mask = 0x00012889;
    form.tzOffset->setValue(5.75);
    form.sampleID->setText("Round trip 7");
    form.specificTime->click();
    form.startDateTime->setDateTime(start);
    form.durationDays->setValue(12);
    form.durationHours->setValue(5);
    form.durationMinutes->setValue(30);
    form.logInterval->setCurrentIndex(1);
    form.stopState->setCurrentIndex(1);
    form.sen55Mode->setCurrentIndex(1);
    form.sen55Interval->setValue(500);
    // Comes after the mode is chosen, because a change of mode sets the SEN55 boxes to its preset
    // and would overwrite these.
    checkBoxes(*fixture, mask, mainLogBoxes());
    QVERIFY(runJob(*fixture, form.zybWrite));
    // The two counters are not part of a write, so their texts are noted here and expected
    // unchanged after the read.
    const QString runHours = form.sen55Run->text();
    const QString fanHours = form.sen55Fan->text();

    // From here on each value differs from the one written above, including the start option,
    // which also disables the date edit.
    form.tzOffset->setValue(-3.0);
    form.sampleID->setText("changed");
    form.alwaysPowerOn->click();
    form.startDateTime->setDateTime(utc(2090, 1, 1, 0, 0));
    form.durationDays->setValue(0);
    form.durationHours->setValue(0);
    form.durationMinutes->setValue(0);
    form.logInterval->setCurrentIndex(3);
    form.stopState->setCurrentIndex(0);
    form.sen55Mode->setCurrentIndex(2);
    form.sen55Interval->setValue(7);
    checkBoxes(*fixture, 0x0001FFFF, mainLogBoxes());
    QVERIFY(runJob(*fixture, form.zybRead));

    // Each key is an object name and one of its properties. The list of mismatches is compared
    // with an empty one, so one failure reports them together.
    QCOMPARE(mismatches(*fixture, {{"tzOffset.value", 5.75},
                                   {"sampleID.text", "Round trip 7"},
                                   {"specificTime.checked", true},
                                   {"startDateTime.enabled", true},
                                   {"startDateTime.dateTime", start},
                                   {"durationDays.value", 12},
                                   {"durationHours.value", 5},
                                   {"durationMinutes.value", 30},
                                   {"logInterval.currentText", "15"},
                                   {"stopState.currentText", "Shutdown"},
                                   {"sen55Mode.currentText", "RH/T/Gas"},
                                   {"sen55Interval.value", 500},
                                   {"sen55Run.text", runHours},
                                   {"sen55Fan.text", fanHours}}),
             QStringList());
    QCOMPARE(checkedBoxes(*fixture, mainLogBoxes()), namesOf(mask, mainLogBoxes()));
}

// Each row stores one parameter, reads it, checks the properties in `shown` and writes without an
// edit. `written` shows the rule for values the page cannot display: untouched, they go back as
// read, while parts the reply left out go back as the page shows them.
void MainBoardTest::readShowsAndWritesBack_data()
{
    QTest::addColumn<quint16>("paramId");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QVariantMap>("shown");
    QTest::addColumn<QByteArray>("written");
    // Before each read the page holds a specific start without a usable edit,
    // at 2091-05-06 07:08, and values no row reads.
    const QDateTime previousStart = utc(2091, 5, 6, 7, 8);

    // The edit cannot show "no date": an unchanged write keeps none.
    QTest::newRow("start code 0 without a date keeps the edit's date-time")
        << quint16(SimulatedInstrument::Schedule) << hex("0000 00000000 0002 03 04 1e 00")
        << QVariantMap{{"specificTime.checked", true},
                       {"startDateTime.enabled", true},
                       {"startDateTime.dateTime", previousStart},
                       {"durationDays.value", 2},
                       {"durationHours.value", 3},
                       {"durationMinutes.value", 4},
                       {"logInterval.currentText", "30"},
                       {"stopState.currentText", "Idle"}}
        << hex("0000 00000000 0002 03 04 1e 00");
    // Code 7 has no option of its own. The page shows it as a specific time, but an unchanged
    // write sends 7 back and not the 0 of that option.
    QTest::newRow("unknown start code is a specific time")
        << quint16(SimulatedInstrument::Schedule) << hex("0007 3398 09 05 0000 00 0a 05 00")
        << QVariantMap{{"specificTime.checked", true},
                       {"startDateTime.enabled", true},
                       {"startDateTime.dateTime", utc(2024, 3, 7, 9, 5)},
                       {"logInterval.currentText", "5"}}
        << hex("0007 3398 09 05 0000 00 0a 05 00");
    // The value ends after the days, and what is missing counts as zero. An interval of 0 is not
    // offered and shows as 60; since no interval was held, the write sends the 60 on the page as
    // 3c.
    QTest::newRow("schedule reply of 10 bytes")
        << quint16(SimulatedInstrument::Schedule) << hex("0002 00000000 0009")
        << QVariantMap{{"alwaysPowerOn.checked", true},  {"startDateTime.enabled", false},
                       {"durationDays.value", 9},        {"durationHours.value", 0},
                       {"durationMinutes.value", 0},     {"logInterval.currentText", "60"},
                       {"stopState.currentText", "Idle"}}
        << hex("0002 00000000 0009 00 00 3c 00");
    // The boxes show at most 300 days, 23 hours and 59 minutes.
    QTest::newRow("duration past the boxes")
        << quint16(SimulatedInstrument::Schedule) << hex("0001 00000000 016d 18 3c 0f 01")
        << QVariantMap{{"durationDays.value", 300},
                       {"durationHours.value", 23},
                       {"durationMinutes.value", 59}}
        << hex("0001 00000000 016d 18 3c 0f 01");
    // The box keeps 31 characters up to the first zero byte; the instrument
    // keeps 32 bytes.
    const QByteArray fullId = QByteArray("ZYB-2026-0001-ABCDEFGHIJKLMNOPQR");
    // The box takes 31 characters, so the final R is not shown. It is still written, because the
    // text was not edited.
    QTest::newRow("sample ID of 32 bytes without a terminator")
        << quint16(SimulatedInstrument::SampleId) << fullId
        << QVariantMap{{"sampleID.text", QString(fullId.left(31))}} << fullId;
    // Five bytes filled with zeros to 31, then a "7" as the 32nd byte. The page shows "AB", and
    // the bytes hidden behind the first zero have to survive the write.
    QTest::newRow("sample ID with bytes after its terminator")
        << quint16(SimulatedInstrument::SampleId)
        << hex("4142 00 5859").leftJustified(31, '\0') + "7" << QVariantMap{{"sampleID.text", "AB"}}
        << hex("4142 00 5859").leftJustified(31, '\0') + "7";
    // An interval of 10 is not offered and shows as 60, and an action other than 0 shows as
    // Shutdown. Neither was edited, so 0a and 02 go back instead of the 3c and 01 the page would
    // stand for.
    QTest::newRow("interval byte 10 and action byte 2")
        << quint16(SimulatedInstrument::Schedule) << hex("0001 00000000 0000 01 02 0a 02")
        << QVariantMap{{"nextPowerOn.checked", true},
                       {"startDateTime.enabled", false},
                       {"logInterval.currentText", "60"},
                       {"stopState.currentText", "Shutdown"}}
        << hex("0001 00000000 0000 01 02 0a 02");
    // No list entry matches code 4, so none is selected, and the code is kept for the write. The
    // counters 5 and 6 are shown but not sent back.
    QTest::newRow("SEN55 mode code 4")
        << quint16(SimulatedInstrument::Sen55) << hex("0004 00000005 00000006 00000007")
        << QVariantMap{{"sen55.enabled", true},
                       {"sen55Mode.currentIndex", -1},
                       {"sen55Run.text", "5"},
                       {"sen55Fan.text", "6"},
                       {"sen55Interval.value", 7}}
        << hex("0004 00000007");
    // The box offers 0 to 1000 hours; what it cannot show goes back as held.
    QTest::newRow("SEN55 cleaning interval above 1000")
        << quint16(SimulatedInstrument::Sen55) << hex("0002 00000001 00000002 00001388")
        << QVariantMap{{"sen55Mode.currentText", "RH/T/Gas"}, {"sen55Interval.value", 1000}}
        << hex("0002 00001388");
    // ffffffff is 4294967295 as a counter but -1 as an interval, which the box raises to its
    // minimum of 0. The unedited interval goes back as ffffffff.
    QTest::newRow("SEN55 counters unsigned, interval signed")
        << quint16(SimulatedInstrument::Sen55) << hex("0003 ffffffff 80000000 ffffffff")
        << QVariantMap{{"sen55Run.text", "4294967295"},
                       {"sen55Fan.text", "2147483648"},
                       {"sen55Interval.value", 0}}
        << hex("0003 ffffffff");
    QTest::newRow("UTC offset 5.75") << quint16(SimulatedInstrument::UtcOffset) << hex("823f")
                                     << QVariantMap{{"tzOffset.value", 5.75}} << hex("823f");
    // With no value in the reply the box ends at -12.00. Nothing was held that could go back, so
    // the write sends what is shown: 32768 - 1200 = 31568.
    QTest::newRow("UTC offset reply without a value")
        << quint16(SimulatedInstrument::UtcOffset) << QByteArray()
        << QVariantMap{{"tzOffset.value", -12.0}} << u16(32768 - 1200);
    // The box shows the text up to the first zero; what follows it goes back
    // as read.
    QTest::newRow("sample ID in Latin-1 up to the first zero")
        << quint16(SimulatedInstrument::SampleId) << hex("4dfc6c6c6572 00 5859")
        << QVariantMap{{"sampleID.text", QString::fromUtf8("Müller")}}
        << sampleIdField(hex("4dfc6c6c6572 00 5859"));
}

void MainBoardTest::readShowsAndWritesBack()
{
    QFETCH(quint16, paramId);
    QFETCH(QByteArray, stored);
    QFETCH(QVariantMap, shown);
    QFETCH(QByteArray, written);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    // The values from here on appear in no row's reply, so a property that matches `shown` must
    // have come from the read. The exception is the start date, which the first row expects to be
    // kept.
    form.specificTime->setChecked(true);
    // Disabled after the option is set, since choosing a specific time can enable the edit. A row
    // that expects it enabled then proves that the read did so.
    form.startDateTime->setEnabled(false);
    form.startDateTime->setDateTime(utc(2091, 5, 6, 7, 8));
    form.durationDays->setValue(77);
    form.durationHours->setValue(5);
    form.durationMinutes->setValue(6);
    form.logInterval->setCurrentIndex(1);
    form.stopState->setCurrentIndex(1);
    form.tzOffset->setValue(3.25);
    form.sampleID->setText("stale");
    form.sen55Run->setText("stale");
    form.sen55Fan->setText("stale");
    form.sen55Interval->setValue(999);
    fixture->instrument(
        [&](SimulatedInstrument &instrument) { instrument.setParameter(paramId, stored); });

    QVERIFY(runJob(*fixture, form.zybRead));
    QCOMPARE(mismatches(*fixture, shown), QStringList());
    // Nothing on the page is touched between the read and this write, so a difference between the
    // stored and the written bytes comes from the window itself.
    QVERIFY(runJob(*fixture, form.zybWrite));
    QCOMPARE(fixture->lastData("cfg_set", paramId).toHex(' '), written.toHex(' '));
}

// An action is either the name of an option to click or "box=value" for a number box. The rows
// show that what was read is given up field by field: an edit replaces its own field and leaves
// the others as held.
void MainBoardTest::heldScheduleBesideClicksAndEdits_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QByteArray>("written");
    // Stored: start code 255 at 2024-03-07 09:05, shown as a specific time;
    // 365 days, 24 hours and 60 minutes, shown as 300, 23 and 59.
    QTest::newRow("the option shown clicked")
        << QStringList{"specificTime"} << hex("00ff 3398 09 05 016d 18 3c 0f 01");
    // Leaving the option and coming back counts as no change: code 255 and the stored date return,
    // although the click in between stood for a power-on start.
    QTest::newRow("another option, then the shown one again")
        << QStringList{"nextPowerOn", "specificTime"} << hex("00ff 3398 09 05 016d 18 3c 0f 01");
    // Choosing another option replaces the code and clears the date, but the duration past the
    // boxes, 016d 18 3c, is still sent as held.
    QTest::newRow("another option clicked")
        << QStringList{"nextPowerOn"} << hex("0001 00000000 016d 18 3c 0f 01");
    // The edited box goes as edited, its clamped siblings as held.
    QTest::newRow("days edited") << QStringList{"durationDays=10"}
                                 << hex("00ff 3398 09 05 000a 18 3c 0f 01");
    // Minutes go out as 05 while the days stay 365 and the hours 24, not the 300 and 23 on the
    // page.
    QTest::newRow("minutes edited")
        << QStringList{"durationMinutes=5"} << hex("00ff 3398 09 05 016d 18 05 0f 01");
}

void MainBoardTest::heldScheduleBesideClicksAndEdits()
{
    QFETCH(QStringList, actions);
    QFETCH(QByteArray, written);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    const quint16 schedule = SimulatedInstrument::Schedule;
    fixture->instrument([&](SimulatedInstrument &instrument) {
        instrument.setParameter(schedule, hex("00ff 3398 09 05 016d 18 3c 0f 01"));
    });
    // This read makes the window hold the stored bytes; without it there would be nothing to fall
    // back on for the fields left alone.
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    for (const QString &action : actions) {
        if (action.contains('=')) {
            const QStringList box = action.split('=');
            fixture->window->findChild<QSpinBox *>(box[0])->setValue(box[1].toInt());
        } else {
            fixture->window->findChild<QRadioButton *>(action)->click();
        }
    }
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(fixture->lastData("cfg_set", schedule).toHex(' '), written.toHex(' '));
}

// An empty `held` leaves the answer to the instrument's clock, set to `wallClock`; other bytes
// replace that answer. The texts are compared in both zones.
void MainBoardTest::clockTexts_data()
{
    QTest::addColumn<QDateTime>("wallClock");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("job");
    QTest::addColumn<QString>("utcText");
    QTest::addColumn<QString>("localText");
    // The local zone is UTC + 05:30.
    QTest::newRow("Read RTC") << utc(2024, 3, 7, 9, 5, 30) << QByteArray() << "readRTC"
                              << "03/07/2024 09:05:30"
                              << "03/07/2024 14:35:30";
    // Adding 05:30 to 20:15:09 passes midnight on the last day of the year, so day, month and year
    // all have to change in the local text.
    QTest::newRow("Read Configuration, local time in the next year")
        << utc(2024, 12, 31, 20, 15, 9) << QByteArray() << "zybRead"
        << "12/31/2024 20:15:09"
        << "01/01/2025 01:45:09";
    QTest::newRow("clock reply of 4 bytes") << utc(2024, 3, 7, 9, 5, 30) << hex("0307") << "readRTC"
                                            << "01/01/2000 00:00:00"
                                            << "01/01/2000 05:30:00";
    // Month, day, year and hour are present, yet none of them is shown: an incomplete clock gives
    // the start of 2000 as a whole rather than a partly filled date.
    QTest::newRow("clock reply one field short")
        << utc(2024, 3, 7, 9, 5, 30) << hex("0307 1809") << "zybRead"
        << "01/01/2000 00:00:00"
        << "01/01/2000 05:30:00";
    // The window's wall clock, not the instrument's, is what the set sends.
    QTest::newRow("Set RTC") << utc(2024, 3, 7, 9, 5, 30) << QByteArray() << "setRTC"
                             << "11/30/2031 22:40:10"
                             << "12/01/2031 04:10:10";
}

void MainBoardTest::clockTexts()
{
    QFETCH(QDateTime, wallClock);
    QFETCH(QByteArray, held);
    QFETCH(QString, job);
    QFETCH(QString, utcText);
    QFETCH(QString, localText);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->instrument([&](SimulatedInstrument &instrument) {
        // Captures the time by value, because the shared instrument keeps this function after the
        // row's variables are gone.
        instrument.setClock([wallClock] { return wallClock; });
        if (!held.isEmpty())
            instrument.setParameter(SimulatedInstrument::RealTimeClock, held);
    });
    // Differs from the instrument time of each row, so the text reveals which clock it came from.
    const QDateTime windowClock = utc(2031, 11, 30, 22, 40, 10);
    ZybTestAccess::setWallClock(*fixture->window, [windowClock] { return windowClock; });
    // The result is kept instead of checked at once. QVERIFY would return on failure and leave the
    // shared window with the fixed clock for the tests that follow.
    const bool passed = runJob(*fixture, fixture->window->findChild<QPushButton *>(job));
    ZybTestAccess::setWallClock(*fixture->window, [] { return QDateTime::currentDateTimeUtc(); });
    QVERIFY(passed);
    QCOMPARE(fixture->form().utcText->text(), utcText);
    QCOMPARE(fixture->form().localText->text(), localText);
}

void MainBoardTest::sen55ModePresets_data()
{
    QTest::addColumn<int>("modeIndex");
    // Bit 0 is the first SEN55 box, not the first channel of the logging mask, so 0xF0 checks the
    // last four of the eight.
    QTest::addColumn<quint32>("preset"); // over the eight SEN55 boxes, PM 1.0 first
    QTest::newRow("Idle") << 0 << quint32(0x00);
    QTest::newRow("RH/T/Gas") << 1 << quint32(0xF0);
    QTest::newRow("RH/T/Gas/PMS") << 2 << quint32(0xFF);
}

void MainBoardTest::sen55ModePresets()
{
    QFETCH(int, modeIndex);
    QFETCH(quint32, preset);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    QComboBox *mode = fixture->form().sen55Mode;
    // Choosing the index already selected emits no change, so the mode is first moved to another
    // one: index 2 goes by way of (2 + 1) % 3 = 0.
    mode->setCurrentIndex((modeIndex + 1) % 3);
    // Puts each SEN55 box opposite to the preset, so all eight have to move. This follows the
    // first mode change, which would overwrite them.
    checkBoxes(*fixture, ~preset & 0xFF, sen55LogBoxes());
    mode->setCurrentIndex(modeIndex);
    QCOMPARE(checkedBoxes(*fixture, sen55LogBoxes()), namesOf(preset, sen55LogBoxes()));
    // The other channels are not the mode's business.
    QVERIFY(fixture->form().mainLogVBUS->isEnabled());
}

// The code on the wire is the index plus one. Code 4 selects no entry, and its expected preset is
// empty, like that of Idle.
void MainBoardTest::storedMaskWinsOverModePreset_data()
{
    QTest::addColumn<int>("modeCode");
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<quint32>("preset"); // over the eight SEN55 boxes, PM 1.0 first
    QTest::newRow("Idle") << 1 << 0 << quint32(0x00);
    QTest::newRow("RH/T/Gas") << 2 << 1 << quint32(0xF0);
    QTest::newRow("RH/T/Gas/PMS") << 3 << 2 << quint32(0xFF);
    QTest::newRow("unknown mode code 4") << 4 << -1 << quint32(0x00);
}

void MainBoardTest::storedMaskWinsOverModePreset()
{
    QFETCH(int, modeCode);
    QFETCH(int, modeIndex);
    QFETCH(quint32, preset);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    // Binary 0101 1010, which equals none of the presets 0x00, 0xF0 and 0xFF, so the final check
    // can tell the stored mask from each of them.
    const quint32 storedSen55Channels = 0x5A;
    fixture->instrument([&](SimulatedInstrument &instrument) {
        instrument.setParameter(SimulatedInstrument::Sen55,
                                u16(quint16(modeCode)) + u32(10) + u32(20) + u32(30));
        // The shift binds tighter than the OR, so this stores 0x00015A03: two of the first eight
        // channels, the SEN55 pattern in bits 8 to 15, and bit 16.
        instrument.setParameter(SimulatedInstrument::LoggingMask,
                                u32(0x00010003 | storedSen55Channels << 8));
        // The mask arrives late, so the preset can be seen before it.
        instrument.setFaultOnParameter(SimulatedInstrument::LoggingMask, Fault::ReplyDelayMs, 1,
                                       300);
    });
    // Starts from a mode other than the expected one, so that the read really changes it and
    // applies the preset. The boxes are then set to the opposite of that preset.
    form.sen55Mode->setCurrentIndex(modeIndex == 0 ? 2 : 0);
    checkBoxes(*fixture, ~preset & 0xFF, sen55LogBoxes());

    // Pressed directly and not through runJob(), because the page has to be looked at while the
    // read is still under way.
    fixture->boxes.queue(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(form.zybRead);
    // At stage 196 the mode has been read and shown, but the delayed mask has not arrived. This is
    // where the preset is visible; once the read ends, the stored mask has replaced it.
    QVERIFY(fixture->waitFor([&] { return fixture->stage() == 196; }, 5000));
    QCOMPARE(form.sen55Mode->currentIndex(), modeIndex);
    QCOMPARE(checkedBoxes(*fixture, sen55LogBoxes()), namesOf(preset, sen55LogBoxes()));
    QTRY_VERIFY(fixture->idleAndConnected() && form.zybRead->isEnabled());
    QCOMPARE(checkedBoxes(*fixture, sen55LogBoxes()),
             namesOf(storedSen55Channels, sen55LogBoxes()));
}

void MainBoardTest::sen55AbsentKeepsItsBoxesDisabledUntilDisconnect()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    auto storeMask = [&fixture](quint32 mask) {
        fixture.instrument([mask](SimulatedInstrument &instrument) {
            instrument.setParameter(SimulatedInstrument::LoggingMask, u32(mask));
        });
    };
    // All 17 channels are stored before the first connection, so a box found unchecked later was
    // cleared by the window.
    storeMask(0x0001FFFF);
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    auto enabledBoxes = [&] {
        QStringList enabled;
        for (const QString &name : mainLogBoxes()) {
            // Asks about the box relative to the page, so a disabled page, as after a disconnect,
            // does not make its boxes count as disabled.
            if (box(fixture, name)->isEnabledTo(form.Tab_Main))
                enabled.append(name);
        }
        return enabled;
    };
    QCOMPARE(checkedBoxes(fixture, mainLogBoxes()), mainLogBoxes());

    // The SEN55 is gone: its channels are switched off although the
    // instrument's mask still names them.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.setSen55Fitted(false); });
    storeMask(0x0001FFFF);
    QVERIFY(runJob(fixture, form.zybRead));
    // Bits 0 to 7 and bit 16: the 17 boxes less the eight of the SEN55.
    const QStringList withoutSen55 = namesOf(0x000100FF, mainLogBoxes());
    QVERIFY(!transactions(fixture).contains("get 0050"));
    QVERIFY(!form.sen55->isEnabled());
    QCOMPARE(enabledBoxes(), withoutSen55);
    QCOMPARE(checkedBoxes(fixture, mainLogBoxes()), withoutSen55);

    // A SEN55 found by a later read does not bring its channels back.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.setSen55Fitted(true); });
    QVERIFY(runJob(fixture, form.zybRead));
    QVERIFY(transactions(fixture).contains("get 0050"));
    // The settings group and the logging boxes recover at different times. The group follows this
    // read, while the boxes wait for the disconnect further down.
    QVERIFY(form.sen55->isEnabled());
    QCOMPARE(form.sen55Mode->currentText(), QString("RH/T/Gas/PMS"));
    QCOMPARE(form.sen55ID->text(), QString("A1B2C3D4E5F60718"));
    QCOMPARE(enabledBoxes(), withoutSen55);
    QCOMPARE(checkedBoxes(fixture, mainLogBoxes()), withoutSen55);

    // The SEN55 is written again; its channels, whose boxes the page does not
    // offer, go back as the instrument holds them, checked boxes or not.
    checkBoxes(fixture, 0x0001FFFF, mainLogBoxes());
    QVERIFY(runJob(fixture, form.zybWrite));
    // The sensor's settings are sent although its channels are still switched off: mode code 3 and
    // 168 hours, as just read.
    QCOMPARE(fixture.lastData("cfg_set", SimulatedInstrument::Sen55).toHex(),
             hex("0003 000000a8").toHex());
    QCOMPARE(fixture.lastData("cfg_set", SimulatedInstrument::LoggingMask).toHex(),
             u32(0x0001FFFF).toHex());

    // The disconnect alone enables the boxes again, before a new connection is made. The reconnect
    // then shows the stored mask in full.
    QVERIFY(fixture.disconnect());
    QCOMPARE(enabledBoxes(), mainLogBoxes());
    storeMask(0x0001FFFF);
    QVERIFY(fixture.connectAndRead());
    QCOMPARE(enabledBoxes(), mainLogBoxes());
    QCOMPARE(checkedBoxes(fixture, mainLogBoxes()), mainLogBoxes());
}

void MainBoardTest::samplingStartOptions_data()
{
    QTest::addColumn<int>("featureLevel");
    QTest::newRow("pump start times offered") << 2;
    QTest::newRow("pump start times not offered") << 1;
}

void MainBoardTest::samplingStartOptions()
{
    // From level 2 on, the pumps follow the main board's start option. At level 1 their start
    // settings are not offered, and the pumps' own choices have to stay untouched.
    QFETCH(int, featureLevel);
    const bool pumpsFollow = featureLevel >= 2;
    // The pump controls need the pump boards, so this test uses the full set, unlike the others in
    // this class.
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::fullyFitted()),
                              InstrumentFixture::SteppedClock};
    fixture.instrument([&](SimulatedInstrument &instrument) {
        // Set before the connection, whose first request asks for this level.
        instrument.setFeatureLevel(quint16(featureLevel));
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    form.configuratorTabs->setCurrentWidget(form.Tab_Main);
    struct Pump
    {
        QRadioButton *sampleStart;
        QRadioButton *delayedStart;
        QRadioButton *specific;
        QDateTimeEdit *startDateTime;
    };
    const QList<Pump> pumps = {{form.pumpASampleStart, form.pumpADelayedStart,
                                form.pumpASpecificDateTime, form.pumpAStartDateTime},
                               {form.pumpBSampleStart, form.pumpBDelayedStart,
                                form.pumpBSpecificDateTime, form.pumpBStartDateTime},
                               {form.pumpCSampleStart, form.pumpCDelayedStart,
                                form.pumpCSpecificDateTime, form.pumpCStartDateTime},
                               {form.pumpDSampleStart, form.pumpDDelayedStart,
                                form.pumpDSpecificDateTime, form.pumpDStartDateTime}};
    // Asks whether both controls of all four pumps agree with `enabled`. A single pump that
    // differs gives false for either argument, so a mixed state passes neither check.
    auto pumpTimesEnabled = [&](bool enabled) {
        for (const Pump &pump : pumps) {
            if (pump.specific->isEnabled() != enabled || pump.startDateTime->isEnabled() != enabled)
                return false;
        }
        return true;
    };

    form.specificTime->click();
    QVERIFY(form.startDateTime->isEnabled());
    if (pumpsFollow)
        QVERIFY(pumpTimesEnabled(true));
    // Pumps 0 and 2 depend on a specific time, and pump 1 uses a delay as the control case that
    // must not be changed.
    pumps[0].specific->setChecked(true);
    pumps[1].delayedStart->setChecked(true);
    pumps[2].specific->setChecked(true);

    form.nextPowerOn->click();
    QVERIFY(!form.startDateTime->isEnabled());
    QVERIFY(pumpTimesEnabled(false));
    // A pump set to a specific time starts with the sample instead; one
    // whose start settings are not offered keeps its setting.
    QCOMPARE(pumps[0].sampleStart->isChecked(), pumpsFollow);
    // At level 1 the choice stays on the specific time even though that control is disabled.
    QCOMPARE(pumps[0].specific->isChecked(), !pumpsFollow);
    QVERIFY(pumps[1].delayedStart->isChecked());

    form.specificTime->click();
    QVERIFY(form.startDateTime->isEnabled());
    if (pumpsFollow) {
        QVERIFY(pumpTimesEnabled(true));
        // Going back to a specific time offers the pump times again but does not restore the
        // earlier choices: pumps 0 and 2 stay with the start of the sample.
        QVERIFY(pumps[0].sampleStart->isChecked());
        QVERIFY(pumps[2].sampleStart->isChecked());
    }
    // Repeats the case with a pump not used so far and the other power-on option, as both options
    // have to move pumps off a specific time.
    pumps[3].specific->setChecked(true);

    form.alwaysPowerOn->click();
    QVERIFY(!form.startDateTime->isEnabled());
    QVERIFY(pumpTimesEnabled(false));
    QCOMPARE(pumps[3].sampleStart->isChecked(), pumpsFollow);
    QVERIFY(pumps[1].delayedStart->isChecked());
}

void MainBoardTest::disconnectDuringReadResetsThePage_data()
{
    QTest::addColumn<bool>("sen55Fitted");
    QTest::newRow("SEN55 fitted") << true;
    QTest::newRow("no SEN55") << false;
}

void MainBoardTest::disconnectDuringReadResetsThePage()
{
    QFETCH(bool, sen55Fitted);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    fixture.instrument(
        [&](SimulatedInstrument &instrument) { instrument.setSen55Fitted(sen55Fitted); });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    // Guards the final checks: boxes that were never checked would pass as cleared.
    QVERIFY(!checkedBoxes(fixture, mainLogBoxes()).isEmpty());

    // The welcome text is written by the stage that the close returns to.
    QList<int> stagesAtWelcome;
    // Context object of the connection below. Declared after the list and the fixture, it is
    // destroyed before them, so text changes during teardown no longer reach the lambda.
    QObject listening;
    QObject::connect(form.configurationOutputBox, &QTextEdit::textChanged, &listening,
                     [&] { stagesAtWelcome.append(fixture.stage()); });
    // Slows each reply down, which keeps the read going long enough to be interrupted in the
    // middle.
    fixture.instrument([](SimulatedInstrument &instrument) {
        instrument.setFault(Fault::ReplyDelayMs, SimulatedInstrument::Always, 150);
    });
    fixture.boxes.queue(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(form.zybRead);
    // Strictly between 101 and 196: the read has begun but has not reached the stage of the
    // logging mask, so part of the page is new and part is old when the link closes.
    QVERIFY(fixture.waitFor([&] { return fixture.stage() > 101 && fixture.stage() < 196; }, 5000));
    QVERIFY(fixture.disconnect());

    QVERIFY(!stagesAtWelcome.isEmpty());
    // The text may change several times, and the set reduces these to the stages at which it
    // happened. A change made while still at a read stage would add a second number.
    QCOMPARE(QSet<int>(stagesAtWelcome.begin(), stagesAtWelcome.end()), QSet<int>{1});
    // Stage 1 passes on to stage 2, which waits for the next connection.
    QCOMPARE(fixture.stage(), 2);
    QVERIFY(form.configurationOutputBox->toPlainText().startsWith("Ready to Connect to ZYBv2"));
    QCOMPARE(tabTexts(form), QStringList{"ZYB"});
    QVERIFY(!form.Tab_Main->isEnabled());
    for (const QString &name : mainLogBoxes()) {
        // The page itself is disabled by now, so the boxes are asked relative to it; isEnabled()
        // would be false for each of them.
        QVERIFY2(box(fixture, name)->isEnabledTo(form.Tab_Main), qPrintable(name));
        QVERIFY2(!box(fixture, name)->isChecked(), qPrintable(name));
    }
    // The sensor's texts, mode and interval return to their empty state, while the sample ID shows
    // ZYB-0001 and not an empty text.
    QCOMPARE(mismatches(fixture, {{"sen55ID.text", ""},
                                  {"sen55Run.text", ""},
                                  {"sen55Fan.text", ""},
                                  {"sen55Mode.currentIndex", 0},
                                  {"sen55Interval.value", 0},
                                  {"sampleID.text", "ZYB-0001"}}),
             QStringList());
    // Whether a SEN55 was found stays recorded until the next read.
    QCOMPARE(form.sen55->isEnabledTo(form.Tab_Main), sen55Fitted);
}

// The tests use widgets, so the main function generated here has to create a QApplication. The
// include after it brings in the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(MainBoardTest)
#include "tst_main_board.moc"
