// The status line through the real serial port: a job's progress while it
// runs and its outcome after, and what it says when a connection ends.
#include "support/instrument_fixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimeZone>
#include <ctime>

using Fault = SimulatedInstrument::Fault;

namespace {

SimulatedInstrument FullyFittedAtLevel3()
{
    SimulatedInstrument instrument(BoardSet::fullyFitted());
    instrument.setSen55Fitted(true);
    instrument.setFeatureLevel(3);
    return instrument;
}

// Reads the message part of the status line, which holds progress and outcomes; Connection reads
// the separate label that names the port and its state.
QString Message(const ZYB_Configurator &window)
{
    return ZybTestAccess::statusMessage(window);
}

QString Connection(const ZYB_Configurator &window)
{
    return window.findChild<QLabel *>("statusConnection")->text();
}

// 10:00:05 UTC is 15:30:05 in India, which keeps no daylight saving time.
QDateTime WallClockNow()
{
    // A fixed time makes each outcome text exact, so the tests can compare whole strings with the
    // clock time in them.
    return QDateTime(QDate(2026, 3, 14), QTime(10, 0, 5), QTimeZone::utc());
}

} // namespace

// Every test opens a window of its own. The time zone is set once for the whole run, while the
// wall clock has to be set on each window after it has started.
class StatusLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readShowsProgressThenItsOutcome();
    void jobOutcomes_data();
    void jobOutcomes();
    void partialWriteSaysSo();
    void connectionEnds_data();
    void connectionEnds();

private:
    std::unique_ptr<InstrumentFixture> connected(const SimulatedInstrument &instrument);
};

void StatusLineTest::initTestCase()
{
    // The time of day is shown in the computer's zone, which is not UTC here.
    qputenv("TZ", "Asia/Kolkata");
    // The C library keeps the zone it has read, so it must be told to read the changed variable
    // again. This happens before the first window is opened.
    tzset();
}

// Returns a connected fixture whose first read is over, or null on failure. QVERIFY cannot be used
// here, since it leaves with a plain return, so callers check the pointer themselves.
std::unique_ptr<InstrumentFixture> StatusLineTest::connected(const SimulatedInstrument &instrument)
{
    auto fixture = std::make_unique<InstrumentFixture>(instrument, InstrumentFixture::SteppedClock);
    if (!fixture->start())
        return nullptr;
    // The window exists only after start(), and the first read already puts the time in its
    // outcome, so the clock goes in between the two.
    ZybTestAccess::setWallClock(*fixture->window, &WallClockNow);
    if (!fixture->connectAndRead())
        return nullptr;
    return fixture;
}

void StatusLineTest::readShowsProgressThenItsOutcome()
{
    // Built here rather than through connected(), because the test needs the texts from before and
    // during the first read.
    InstrumentFixture fixture{FullyFittedAtLevel3(), InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    ZybTestAccess::setWallClock(*fixture.window, &WallClockNow);
    QCOMPARE(Connection(*fixture.window), QString("Not connected"));
    QVERIFY(fixture.pressConnect());

    // Every text the message part shows until the first read has ended.
    QStringList shown;
    QString connectedAs;
    // Looked at after every tick.
    QVERIFY(fixture.waitFor(
        [&] {
            const QString text = Message(*fixture.window);
            // Looked at every tick, a text would be seen many times over; only a change is
            // recorded, and an empty message is passed over.
            if (!text.isEmpty() && (shown.isEmpty() || shown.last() != text))
                shown.append(text);
            // Overwritten at each tick past this stage, so the last text seen is the one that is
            // checked.
            if (fixture.stage() > 100)
                connectedAs = Connection(*fixture.window);
            return fixture.idleAndConnected() && fixture.form().zybRead->isEnabled();
        },
        10000));
    // An upper limit on the number of changes, which catches a message that flickers between
    // texts.
    QVERIFY(shown.size() < 500);
    // Added once more after the wait, so that the last entry is surely the final message. A repeat
    // does no harm, as the outcome does not match the progress pattern.
    shown.append(Message(*fixture.window));
    const QString port = fixture.portName();
    QCOMPARE(shown.first(), QString("Connecting to %1…").arg(port));
    QCOMPARE(connectedAs, QString("%1: connected, feature level 3").arg(port));

    const QRegularExpression progress("^Reading configuration: (\\d+) of (\\d+)$");
    // Starting below zero lets a first count of 0 pass the check that progress never goes back.
    int last = -1, readings = 0;
    for (const QString &text : shown) {
        const QRegularExpressionMatch match = progress.match(text);
        if (!match.hasMatch())
            continue;
        ++readings;
        const int done = match.captured(1).toInt();
        // Equal counts are allowed and only a step back fails. The total must be 48 in every text,
        // so it may not grow while the read runs.
        QVERIFY2(done >= last, qPrintable(text));
        QCOMPARE(match.captured(2).toInt(), 48);
        last = done;
    }
    // The counts follow the answers; a tick now and then may be missed.
    QVERIFY2(readings > 24 && last >= 47, qPrintable(shown.join('|')));
    QCOMPARE(shown.last(), QString("Configuration read: 48 parameters, 15:30:05"));
}

// Each row names a button by its object name and gives the whole message expected once its job has
// ended.
void StatusLineTest::jobOutcomes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("read") << "zybRead"
                          << "Configuration read: 48 parameters, 15:30:05";
    // The four cartridge IDs are unchanged and not written.
    QTest::newRow("write") << "zybWrite"
                           << "Configuration written: 27 parameters, 15:30:05";
    QTest::newRow("set clock") << "setRTC"
                               << "Clock set and read back, 15:30:05";
    QTest::newRow("read clock") << "readRTC"
                                << "Clock read, 15:30:05";
    QTest::newRow("calibration") << "scd30CalButton"
                                 << "SCD30 calibration started, 15:30:05";
}

void StatusLineTest::jobOutcomes()
{
    QFETCH(QString, button);
    QFETCH(QString, outcome);
    auto fixture = connected(FullyFittedAtLevel3());
    QVERIFY(fixture);
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
    auto *pressed = fixture->window->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    // The page that holds the button is brought to the front before the press: the gas page for
    // the calibration, the main page for the two clock buttons.
    if (button == "scd30CalButton")
        fixture->form().configuratorTabs->setCurrentWidget(fixture->form().Tab_Gas);
    if (button == "setRTC" || button == "readRTC")
        fixture->form().configuratorTabs->setCurrentWidget(fixture->form().Tab_Main);
    // The outcome of the first read stays until this job begins.
    QCOMPARE(Message(*fixture->window), QString("Configuration read: 48 parameters, 15:30:05"));
    InstrumentFixture::press(pressed);
    // Waiting for the old text to go shows that the job has begun; otherwise the idle check below
    // could pass before it starts. The read row ends with the very text that already stands there,
    // so it cannot wait for a change.
    QTRY_VERIFY(Message(*fixture->window) != "Configuration read: 48 parameters, 15:30:05" ||
                button == "zybRead");
    QTRY_VERIFY_WITH_TIMEOUT(fixture->idleAndConnected() && fixture->form().zybRead->isEnabled(),
                             8000);
    QCOMPARE(Message(*fixture->window), outcome);
}

void StatusLineTest::partialWriteSaysSo()
{
    SimulatedInstrument instrument = FullyFittedAtLevel3();
    auto fixture = connected(instrument);
    QVERIFY(fixture);
    // The main and gas boards' twelve sets go through; pump A's flow rate
    // meets silence four times and the link gives up.
    fixture->instrument([](SimulatedInstrument &sim) {
        // Armed after the connection's first read, so that only the write meets the silence.
        sim.setFaultOnParameter(0x8012, Fault::Silent, SimulatedInstrument::Always);
    });
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(fixture->form().zybWrite);
    QTRY_VERIFY_WITH_TIMEOUT(fixture->disconnected(), 8000);
    const QString message = Message(*fixture->window);
    // Only this part of the message is checked here; connectionEnds compares a stopped write's
    // message as a whole.
    QVERIFY2(message.contains("Writing stopped after 12 of 27 parameters: the instrument now "
                              "holds a partly written configuration."),
             qPrintable(message));
    // The time comes first, followed by two spaces, as in the texts that connectionEnds builds.
    QVERIFY2(message.startsWith("15:30:05  "), qPrintable(message));
    QCOMPARE(Connection(*fixture->window), QString("Not connected"));
}

// The way picks the branch of connectionEnds that ends the connection. The fault travels as an
// int, with -1 for the rows that need none, and is cast back there.
void StatusLineTest::connectionEnds_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");
    const int none = -1;
    // The %1 here is what the last attempt got, and each row fills it in at once. A %1 left
    // standing in a reason is the port name, which connectionEnds fills in.
    const QString clockRead = "Reading the clock stopped. Parameter 0x00 0x10 failed four times; "
                              "the last attempt got %1.";
    QTest::newRow("port does not open")
        << "missing port" << none << "%1 could not be opened: No such file or directory.";
    QTest::newRow("no answer to the wake")
        << "connect" << int(Fault::SilentAfterWake)
        << "No answer on %1: the ZYBv2's command line did not show within 2 seconds. Is it the "
           "ZYBv2's port, and is the ZYBv2 switched on?";
    QTest::newRow("no answer to the board query")
        << "connect" << int(Fault::SilentToBoardQuery)
        << "The ZYBv2 did not answer the question for its boards, asked four times.";
    QTest::newRow("board list not understood")
        << "connect" << int(Fault::BoardListFieldCount)
        << "The ZYBv2's list of boards was not understood; the tool left its command line.";
    QTest::newRow("parameter, silence")
        << "read clock" << int(Fault::Silent) << clockRead.arg("no answer");
    QTest::newRow("parameter, wrong checksum") << "read clock" << int(Fault::WrongChecksum)
                                               << clockRead.arg("a reply with a wrong checksum");
    QTest::newRow("parameter, odd length") << "read clock" << int(Fault::OddLength)
                                           << clockRead.arg("a reply whose length did not fit");
    QTest::newRow("parameter, error text") << "read clock" << int(Fault::ErrorText)
                                           << clockRead.arg("an error text (see the console)");
    QTest::newRow("parameter, set echoed otherwise")
        << "set clock" << int(Fault::SetEchoDiffers)
        << "Setting the clock stopped before the clock was read back. Parameter 0x00 0x10 failed "
           "four times; the last attempt got other values than those written.";
    // A parameter that carries settings is named as the page names them.
    QTest::newRow("parameter of a setting, silence")
        << "write" << int(Fault::Silent)
        << "Writing stopped after 0 of 5 parameters: the instrument now holds a partly written "
           "configuration. Parameter 0x00 0x20 (Mainboard › UTC Offset) failed four times; the "
           "last attempt got no answer.";
    QTest::newRow("port vanished")
        << "vanish" << none << "The port %1 vanished: the ZYBv2 was unplugged or switched off.";
    QTest::newRow("orderly disconnect") << "disconnect" << none << "Disconnected.";
}

void StatusLineTest::connectionEnds()
{
    QFETCH(QString, way);
    QFETCH(int, fault);
    QFETCH(QString, reason);
    // Only the real serial port finds a port missing.
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              way == "missing port" ? InstrumentFixture::PseudoTerminal
                                                    : InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    ZybTestAccess::setWallClock(*fixture.window, &WallClockNow);
    ConfiguratorForm &form = fixture.form();
    // Not const, because the missing port row puts its own name here for the expected text.
    QString port = fixture.portName();

    if (way == "missing port") {
        port = "/dev/zyb-no-such-port";
        fixture.ports.set({port});
        // The list of ports is taken over with some delay. Pressing Connect before the new name is
        // shown would open the port that exists.
        QTRY_COMPARE(form.zybComList->currentText(), port);
        InstrumentFixture::press(form.zybConnect);
    } else if (way == "connect") {
        fixture.instrument([&](SimulatedInstrument &instrument) {
            // Armed before Connect on every answer, because these faults strike while the
            // connection is still being made.
            instrument.setFault(Fault(fault), SimulatedInstrument::Always, 20);
        });
        QVERIFY(fixture.pressConnect());
    } else {
        QVERIFY(fixture.connectAndRead());
        // The connection is made without a fault, and then a single parameter fails for good:
        // 0x0020, the first one written, or 0x0010, the clock. The vanish and disconnect rows arm
        // nothing.
        if (fault >= 0) {
            fixture.instrument([&](SimulatedInstrument &instrument) {
                instrument.setFaultOnParameter(way == "write" ? 0x0020 : 0x0010, Fault(fault),
                                               SimulatedInstrument::Always);
            });
        }
        form.configuratorTabs->setCurrentWidget(form.Tab_Main);
        // A standing Yes answers whatever question the action brings up, the one about the
        // vanished port included.
        fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
        if (way == "read clock")
            InstrumentFixture::press(form.readRTC);
        else if (way == "set clock")
            InstrumentFixture::press(form.setRTC);
        else if (way == "write")
            InstrumentFixture::press(form.zybWrite);
        else if (way == "vanish")
            fixture.ports.set({});
        else
            InstrumentFixture::press(form.zybDisconnect);
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected() && form.zybConnect->isVisible(), 8000);
    // Only a reason with a marker goes through arg(), which warns when there is nothing to
    // replace. The missing port row thus becomes "15:30:05  /dev/zyb-no-such-port could not be
    // opened: No such file or directory."
    const QString expected = "15:30:05  " + (reason.contains("%1") ? reason.arg(port) : reason);
    QCOMPARE(Message(*fixture.window), expected);
    QCOMPARE(Connection(*fixture.window), QString("Not connected"));
    if (way == "vanish") {
        // The question names the cause below the usual text.
        QCOMPARE(fixture.boxes.boxes.size(), 1);
        // The count checked above also guards this index, as a failed QCOMPARE leaves the test.
        // The question says "has vanished" where the status line says "vanished", so the two texts
        // have to be kept up separately.
        QCOMPARE(fixture.boxes.boxes[0].text,
                 QString("This operation will not update the ZYBv2 with any configuration "
                         "changes you may have made.  Are you sure you wish to proceed?\n\n"
                         "The port %1 has vanished: the ZYBv2 was unplugged or switched off."
                         "\n\nThe window holds no edits that are not written to the ZYBv2.")
                     .arg(port));
    }
    // The reason stays until the next action.
    fixture.passTime(200);
    // Compared a second time after time has passed, so a later tick that cleared or replaced the
    // reason would fail here.
    QCOMPARE(Message(*fixture.window), expected);
}

QTEST_MAIN(StatusLineTest)
#include "tst_status_line.moc"
