// Cancel (Esc, Connection → Cancel) on a stepped window talking to the
// simulated instrument: a job stops between two transactions and the tool
// leaves the command line; a connection being made stops at once; and a
// connection to an instrument that talks without its prompt ends by itself.
#include "sequencer/stages.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using Fault = SimulatedInstrument::Fault;

namespace {

QAction *CancelAction(const SteppedWindow &stepped)
{
    return stepped.window->findChild<QAction *>("cancelAction");
}

QToolButton *CancelButton(const SteppedWindow &stepped)
{
    return stepped.window->findChild<QToolButton *>("cancelButton");
}

bool Veiled(const SteppedWindow &stepped, const QWidget *page)
{
    const auto *veil = stepped.window->findChild<QWidget *>(page->objectName() + "ReadVeil");
    return veil && !veil->isHidden();
}

bool Disconnected(const SteppedWindow &stepped)
{
    return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected;
}

int SetsSent(const SteppedWindow &stepped)
{
    return int(stepped.instrument->parameterRequests("cfg_set").size());
}

int GetsSent(const SteppedWindow &stepped)
{
    return int(stepped.instrument->parameterRequests("cfg_get").size());
}

} // namespace

class CancelTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelStopsAJobBetweenTransactions_data();
    void cancelStopsAJobBetweenTransactions();
    void cancelledReadKeepsTheConnection();
    void cancelledFirstReadIsToldInThePane();
    void cancelIsOfferedWhileSomethingRuns();
    void cancelStopsAConnectionThatNeverPrompts();
    void talkingWithoutPromptEndsByItself();
};

void CancelTest::cancelStopsAJobBetweenTransactions_data()
{
    QTest::addColumn<int>("entryStage");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("write") << int(StageWriteStart)
                           << "Writing cancelled after %1 of 27 parameters: the instrument now "
                              "holds a partly written configuration. Disconnected.";
}

void CancelTest::cancelStopsAJobBetweenTransactions()
{
    QFETCH(int, entryStage);
    QFETCH(QString, outcome);
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(3);
    stepped.instrument->setSen55Fitted(true);
    QVERIFY(stepped.connectAndRead());
    const bool write = entryStage == StageWriteStart;
    // The sample ID goes out with the first five sets, the SCD30's
    // compensation with the gas board's, after the cancel.
    stepped.form().sampleID->setText("EDITED");
    QComboBox *compensation = stepped.form().scd30Compensation;
    compensation->setCurrentIndex((compensation->currentIndex() + 1) % compensation->count());
    stepped.instrument->clearLog();

    ZybTestAccess::startJob(*stepped.window, entryStage);
    auto sent = [&] { return write ? SetsSent(stepped) : GetsSent(stepped); };
    QVERIFY(stepped.tickUntil([&] { return sent() == 5; }));
    QVERIFY(CancelAction(stepped)->isEnabled());
    // The button beside the progress stands for the action.
    CancelButton(stepped)->click();
    QVERIFY(!CancelAction(stepped)->isEnabled());
    QVERIFY(!stepped.form().zybWrite->isEnabled());
    QVERIFY(stepped.tickUntil([&] { return Disconnected(stepped); }));

    // The request in flight was answered; nothing followed it but "menu".
    QCOMPARE(sent(), 5);
    const QList<ReceivedLine> lines = stepped.instrument->log();
    QCOMPARE(lines.last().command, QString("menu"));
    const QString message = ZybTestAccess::statusMessage(*stepped.window);
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d  ").match(message).hasMatch(),
             qPrintable(message));
    QVERIFY2(message.mid(10).startsWith(outcome.arg(5)), qPrintable(message));
    // A cancelled write keeps the edit it did not send for the next
    // connection, not the one the instrument answered.
    QCOMPARE(message.contains("1 unwritten changes kept"), write);
    QVERIFY2(!message.contains("2 unwritten changes kept"), qPrintable(message));
}

void CancelTest::cancelledReadKeepsTheConnection()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    ConfiguratorForm &form = stepped.form();
    stepped.instrument->clearLog();
    ZybTestAccess::startJob(*stepped.window, StageReadStart);
    QVERIFY(stepped.tickUntil([&] { return GetsSent(stepped) == 5; }));
    CancelButton(stepped)->click();
    QVERIFY(stepped.tickUntil([&] { return ZybTestAccess::sequencerStage(*stepped.window) == 0; }));
    for (int tick = 0; tick < 100; ++tick)
        stepped.tick();

    // The answer in flight was taken, nothing followed it, and the link is
    // still there.
    QCOMPARE(GetsSent(stepped), 5);
    QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkIdle));
    QVERIFY(!form.zybDisconnect->isHidden() && form.zybDisconnect->isEnabled());
    const QString message = ZybTestAccess::statusMessage(*stepped.window).mid(10);
    QVERIFY2(message.startsWith("Reading cancelled after 5 of ") &&
                 message.contains(" parameters. The connection stays"),
             qPrintable(message));
    QVERIFY(ZybTestAccess::connectionText(*stepped.window).contains("connected, feature level"));
    // The pages it did not reach, and the one it was in, do not show the
    // instrument: they take no input, and nothing is written from them.
    for (const QWidget *page : {form.Tab_Main, form.Tab_Gas, form.Tab_PumpA, form.Tab_PumpD})
        QVERIFY2(Veiled(stepped, page), qPrintable(page->objectName()));
    QVERIFY(form.zybRead->isEnabled() && form.readRTC->isEnabled());
    QVERIFY(!form.zybWrite->isEnabled());
    QVERIFY(!stepped.window->findChild<QAction *>("zybWriteAction")->isEnabled());
    // A clock job in between gives Write no way back.
    ZybTestAccess::startJob(*stepped.window, StageReadClock);
    QVERIFY(stepped.tickUntil([&] { return form.zybRead->isEnabled(); }));
    QVERIFY(!form.zybWrite->isEnabled());

    // A complete read lifts both.
    ZybTestAccess::startJob(*stepped.window, StageReadStart);
    QVERIFY(stepped.tickUntil([&] { return form.zybWrite->isEnabled(); }));
    for (const QWidget *page : {form.Tab_Main, form.Tab_Gas, form.Tab_PumpA, form.Tab_PumpD})
        QVERIFY2(!Veiled(stepped, page), qPrintable(page->objectName()));
}

void CancelTest::cancelledFirstReadIsToldInThePane()
{
    SteppedWindow stepped;
    ConfiguratorForm &form = stepped.form();
    auto pane = [&] { return form.configurationOutputBox->toPlainText(); };
    stepped.tick();
    form.zybConnect->click();
    QVERIFY(stepped.tickUntil([&] { return GetsSent(stepped) == 8; }));
    CancelButton(stepped)->click();
    QVERIFY(stepped.tickUntil([&] { return ZybTestAccess::sequencerStage(*stepped.window) == 0; }));
    QVERIFY2(pane().contains("Reading the initial configuration was cancelled") &&
                 !pane().contains("is being read"),
             qPrintable(pane()));
    ZybTestAccess::startJob(*stepped.window, StageReadStart);
    QVERIFY(stepped.tickUntil([&] { return form.zybWrite->isEnabled(); }));
    QVERIFY2(pane().contains("Initial configuration has been read"), qPrintable(pane()));
}

void CancelTest::cancelIsOfferedWhileSomethingRuns()
{
    SteppedWindow stepped;
    QAction *cancel = CancelAction(stepped);
    QToolButton *button = CancelButton(stepped);
    QCOMPARE(cancel->shortcut(), QKeySequence(Qt::Key_Escape));
    // On screen exactly while Cancel can stop something.
    auto offered = [&](bool expected) {
        return cancel->isEnabled() == expected && button->isHidden() == !expected;
    };
    stepped.tick();
    QVERIFY(offered(false));
    stepped.form().zybConnect->click();
    stepped.tick();
    QVERIFY(offered(true));
    QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
    stepped.tick();
    QVERIFY(offered(false));
    for (const int entry : {int(StageReadClock), int(StageReadStart), int(StageWriteStart)}) {
        ZybTestAccess::startJob(*stepped.window, entry);
        stepped.tick();
        QVERIFY(offered(true));
        QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
        stepped.tick();
        QVERIFY(offered(false));
    }
}

void CancelTest::cancelStopsAConnectionThatNeverPrompts()
{
    SteppedWindow stepped;
    stepped.instrument->setFault(Fault::TextWithoutPrompt, SimulatedInstrument::Always, 100);
    stepped.tick();
    stepped.form().zybConnect->click();
    for (int tick = 0; tick < 100; ++tick)
        stepped.tick();
    QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkAwaitPrompt));
    QVERIFY(CancelAction(stepped)->isEnabled());
    CancelAction(stepped)->trigger();
    // While the tool leaves, the line never calls it a connection.
    QVERIFY(stepped.tickUntil(
        [&] {
            const QString shown = ZybTestAccess::connectionText(*stepped.window);
            if (shown.contains(": connected"))
                qWarning("%s", qPrintable(shown));
            return Disconnected(stepped) || shown.contains(": connected");
        },
        200));
    QVERIFY(Disconnected(stepped));
    QCOMPARE(stepped.instrument->log().last().command, QString("menu"));
    QVERIFY(ZybTestAccess::statusMessage(*stepped.window)
                .endsWith("Connecting to /dev/ttyACM0 cancelled; the port is closed."));
}

void CancelTest::talkingWithoutPromptEndsByItself()
{
    SteppedWindow stepped;
    stepped.instrument->setFault(Fault::TextWithoutPrompt, SimulatedInstrument::Always, 100);
    stepped.tick();
    const qint64 started = stepped.clock->nowMs;
    stepped.form().zybConnect->click();
    QVERIFY(stepped.tickUntil([&] { return Disconnected(stepped); }, 1000));
    // The bound, then the bounded leave after "menu".
    const qint64 took = stepped.clock->nowMs - started;
    QVERIFY2(took > 8000 && took < 8000 + 3500, qPrintable(QString::number(took)));
    QCOMPARE(stepped.instrument->log().last().command, QString("menu"));
    const QString message = ZybTestAccess::statusMessage(*stepped.window);
    // The English plural form may be the source's "second(s)".
    const QRegularExpression reason("^\\S+  Not connected: /dev/ttyACM0 sent text for 8 "
                                    "second(s|\\(s\\)) but never the ZYBv2's prompt\\.");
    QVERIFY2(reason.match(message).hasMatch(), qPrintable(message));
    QVERIFY(stepped.form().zybConnect->isEnabled());
}

QTEST_MAIN(CancelTest)
#include "tst_cancel.moc"
