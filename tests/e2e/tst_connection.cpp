// Connecting to the instrument, discovering its boards, and every way out of
// a connection, through the real serial port.
#include "support/instrument_fixture.h"

#include <QElapsedTimer>
#include <QTest>

// Each test builds an InstrumentFixture, starts it, works the window through its connect and
// disconnect buttons, and compares the form with what the simulated instrument logged. The count
// of "menu" commands runs through the tests: one shows the instrument was told to leave its
// command line, none that a question was declined or the port was already gone. Tests that look at
// fixture.pty need the pseudo-terminal; discovery and declining run one row through it and the
// others on a stepped clock. The board kinds travel as a list column, hence the metatype.
Q_DECLARE_METATYPE(QList<uint32_t>)

class ConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void discovery_data();
    void discovery();
    void portOpenedAt115200Baud8N1();
    void wrongFieldCountLeavesTheCommandLine_data();
    void wrongFieldCountLeavesTheCommandLine();
    void disconnectDeclinedAndConfirmed_data();
    void disconnectDeclinedAndConfirmed();
    void connectedPortVanishes();
    void closingTheWindowLeavesTheCommandLine();
};

void ConnectionTest::discovery_data()
{
    QTest::addColumn<QString>("pumpASlotName");
    QTest::addColumn<QList<uint32_t>>("kinds");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("example list") << "Filter" << QList<uint32_t>{1, 2, 3, 5}
                                  << QStringList{"ZYB",    "Mainboard", "Gas",
                                                 "Pump A", "Pump C",    "Pump D"};
    // The slot's name is matched with its case: "FILTER" in place of "Filter" costs kind 3 and the
    // Pump A tab, while the other boards stay as they were.
    QTest::newRow("pump A's name in capitals")
        << "FILTER" << QList<uint32_t>{1, 2, 5}
        << QStringList{"ZYB", "Mainboard", "Gas", "Pump C", "Pump D"};
}

void ConnectionTest::discovery()
{
    QFETCH(QString, pumpASlotName);
    QFETCH(QList<uint32_t>, kinds);
    QFETCH(QStringList, tabs);
    BoardSet boards = BoardSet::example();
    boards.setSlot(BoardSet::PumpASlot, "2", pumpASlotName, "F2");
    // The board list through the real port once; the name's spelling is the
    // window's affair.
    InstrumentFixture fixture{SimulatedInstrument(boards), pumpASlotName == "Filter"
                                                               ? InstrumentFixture::PseudoTerminal
                                                               : InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    QCOMPARE(ZybTestAccess::boardKinds(*fixture.window), kinds);
    QCOMPARE(form.zybIDBox->text(), QString("M1"));
    QCOMPARE(form.gasIDBox->text(), QString("G4"));
    QCOMPARE(form.pumpsCDIDBox->text(), QString("S7"));
    QCOMPARE(form.pumpAIDBox->isVisible(), pumpASlotName == "Filter");
    // A board that is not recognised must leave its ID box empty as well as hidden, so the "F2" in
    // the list may not slip into it.
    QCOMPARE(form.pumpAIDBox->text(), QString(pumpASlotName == "Filter" ? "F2" : ""));
    QVERIFY(!form.pumpBIDBox->isVisible());
    QVERIFY(!form.pumpBIDLabel->isVisible());
    QVERIFY(form.zybDisconnect->isEnabled());
    QStringList shownTabs;
    for (int i = 0; i < form.configuratorTabs->count(); ++i)
        shownTabs.append(form.configuratorTabs->tabText(i));
    QCOMPARE(shownTabs, tabs);
    QVERIFY(form.configurationOutputBox->toPlainText().startsWith("Connected to ZYBv2."));
    // The console mirrors the instrument's lines, one per line.
    QVERIFY(form.zybOutputBox->toPlainText().contains("show_boards_cal\n0,Main,M1,"));
    // Connecting and reading together may wake the instrument once; neither step repeats it.
    QCOMPARE(fixture.wakeCount(), 1);
}

void ConnectionTest::portOpenedAt115200Baud8N1()
{
    InstrumentFixture fixture;
    QVERIFY(fixture.start());
    // The pseudo-terminal starts at another speed, so the tool's own
    // settings show.
    QCOMPARE(fixture.pty.lineSettings().outputBaud, 38400);
    QVERIFY(fixture.pressConnect());
    // The press only starts the connection, so the open port is waited for; settings taken earlier
    // could still be the 38400 of the start.
    QTRY_VERIFY(ZybTestAccess::portOpen(*fixture.window));
    const PtyInstrument::LineSettings settings = fixture.pty.lineSettings();
    QCOMPARE(settings.inputBaud, 115200);
    QCOMPARE(settings.outputBaud, 115200);
    QCOMPARE(settings.dataBits, 8);
    QVERIFY(!settings.parity);
    QVERIFY(!settings.twoStopBits);
    QVERIFY(!settings.hardwareFlowControl);
    QVERIFY(!settings.softwareFlowControl);
}

void ConnectionTest::wrongFieldCountLeavesTheCommandLine_data()
{
    QTest::addColumn<int>("fields");
    // The two counts lie either side of 21, so a check for only too few or only too many fields
    // fails one of the rows.
    QTest::newRow("20 fields") << 20;
    QTest::newRow("22 fields") << 22;
}

void ConnectionTest::wrongFieldCountLeavesTheCommandLine()
{
    QFETCH(int, fields);
    InstrumentFixture fixture;
    fixture.instrument([&](SimulatedInstrument &instrument) {
        instrument.setFault(SimulatedInstrument::Fault::BoardListFieldCount, 1, fields);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.pressConnect());
    QTRY_COMPARE(fixture.pty.count("menu"), 1);
    QElapsedTimer sinceMenu;
    sinceMenu.start();
    // The port has to outlive the sending of "menu": closed at once, it could cut the command off.
    QVERIFY(ZybTestAccess::portOpen(*fixture.window));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 3000);
    // The timer starts when the polling notices "menu", a little after it was sent, so it can
    // measure less than the real wait; 900 ms is the least accepted and 3000 ms the most.
    QVERIFY(sinceMenu.elapsed() >= 900);
    // The board list is turned down before any parameter is asked for.
    QCOMPARE(fixture.pty.parameterRequests("cfg_get").size(), 0);
    QVERIFY(fixture.form().zybComList->isEnabled());
    QVERIFY(!fixture.form().zybIDBox->isVisible());
}

void ConnectionTest::disconnectDeclinedAndConfirmed_data()
{
    QTest::addColumn<int>("declineWith");
    QTest::newRow("No") << int(MessageBoxAnswerer::No);
    QTest::newRow("Escape") << int(MessageBoxAnswerer::Escape);
    QTest::newRow("closing the box") << int(MessageBoxAnswerer::Close);
}

void ConnectionTest::disconnectDeclinedAndConfirmed()
{
    QFETCH(int, declineWith);
    // The orderly way out and back in through the real port once; the other
    // ways of declining are the box's affair.
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              declineWith == MessageBoxAnswerer::No
                                  ? InstrumentFixture::PseudoTerminal
                                  : InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    // The question blocks inside the press, so its answer must be queued first; the box is already
    // answered when press() returns.
    fixture.boxes.queue(MessageBoxAnswerer::Answer(declineWith));
    InstrumentFixture::press(form.zybDisconnect);
    QCOMPARE(fixture.boxes.boxes.size(), 1);
    // This refers into the fixture's list, so it is read before the disconnect further down can
    // add a second box.
    const AnsweredBox &box = fixture.boxes.boxes.first();
    QCOMPARE(box.title, QString("Disconnect from an ZYBv2."));
    // The specified question, and a line after it with what is lost.
    QCOMPARE(box.text, QString("This operation will not update the ZYBv2 with any configuration "
                               "changes you may have made.  Are you sure you wish to proceed?\n\n"
                               "The window holds no edits that are not written to the ZYBv2."));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    // Without some time passing, a declined question that still started the disconnect would not
    // have shown yet, and the checks below would pass for nothing.
    fixture.passTime(100);
    QCOMPARE(fixture.linkState(), 0);
    QVERIFY(form.zybDisconnect->isEnabled());
    QVERIFY(form.zybRead->isEnabled());
    QVERIFY(form.setRTC->isEnabled());
    QCOMPARE(fixture.count("menu"), 0);

    QVERIFY(fixture.disconnect());
    QCOMPARE(fixture.count("menu"), 1);
    QCOMPARE(form.configuratorTabs->count(), 1);
    QVERIFY(!form.Tab_Main->isEnabled());
    QVERIFY(form.zybComList->isEnabled());
    QVERIFY(form.zybConnect->isEnabled());
    QVERIFY(!form.zybDisconnect->isVisible());
    QVERIFY(!form.zybRead->isVisible());
    // The status text may come after the disconnect has finished, so it is waited for, unlike the
    // widgets above.
    QTRY_VERIFY(form.configurationOutputBox->toPlainText().startsWith("Ready to Connect"));

    // The instrument can be connected to again.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    QVERIFY(fixture.connectAndRead());
    // The ZYB tab and the Mainboard tab again, after the one tab left by the disconnect.
    QCOMPARE(form.configuratorTabs->count(), 2);
}

void ConnectionTest::connectedPortVanishes()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly())};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());

    // Other ports coming and going change nothing but the found-ports list.
    fixture.ports.set({"ttyS0", fixture.pty.portName()});
    QTRY_VERIFY(fixture.form().comPortOutputBox->toPlainText().startsWith("ttyS0\n"));
    QCOMPARE(fixture.form().zybComList->count(), 1);

    // The box opens inside the tick, so the answer is queued up front:
    // declined, the connection ends all the same, since nothing answers on
    // a port that is gone; it is asked once.
    fixture.boxes.queue(MessageBoxAnswerer::No);
    // Only the connected port leaves the list; ttyS0 stays, so the tool has to miss its own port
    // and not merely see an empty list.
    fixture.ports.set({"ttyS0"});
    QTRY_COMPARE(fixture.boxes.boxes.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 4000);
    // Room for a second question to appear, which the titles below would then show.
    fixture.passTime(300);
    QCOMPARE(fixture.boxes.titles(), QStringList{"Disconnect from an ZYBv2."});
    // The port was gone before the disconnect, so no "menu" could reach the instrument.
    QCOMPARE(fixture.pty.count("menu"), 0);
    // Browsing again: the list follows the ports.
    QTRY_COMPARE(fixture.form().zybComList->currentText(), QString("ttyS0"));
}

void ConnectionTest::closingTheWindowLeavesTheCommandLine()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly())};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    QElapsedTimer closing;
    closing.start();
    // Destroying the window has to do the whole way out by itself: send "menu" and hold on for at
    // least a second. From here fixture.form() has no window behind it, but the pty still has its
    // log.
    fixture.window.reset();
    QVERIFY(closing.elapsed() >= 1000);
    QTRY_COMPARE(fixture.pty.count("menu"), 1);
}

QTEST_MAIN(ConnectionTest)
#include "tst_connection.moc"
