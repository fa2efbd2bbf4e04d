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

using Fault = SimulatedInstrument::Fault;

namespace {

QAction *CancelAction(const SteppedWindow &stepped)
{
    return stepped.window->findChild<QAction *>("cancelAction");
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
    QTest::newRow("read") << int(StageReadStart)
                          << "Reading cancelled after %1 of 48 parameters. Disconnected.";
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
    CancelAction(stepped)->trigger();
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
    // connection, not the one the instrument answered; the read was
    // cancelled before any edit could be lost.
    QCOMPARE(message.contains("1 unwritten changes kept"), write);
    QVERIFY2(!message.contains("2 unwritten changes kept"), qPrintable(message));
}

void CancelTest::cancelIsOfferedWhileSomethingRuns()
{
    SteppedWindow stepped;
    QAction *cancel = CancelAction(stepped);
    QCOMPARE(cancel->shortcut(), QKeySequence(Qt::Key_Escape));
    stepped.tick();
    QVERIFY(!cancel->isEnabled());
    stepped.form().zybConnect->click();
    stepped.tick();
    QVERIFY(cancel->isEnabled());
    QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
    stepped.tick();
    QVERIFY(!cancel->isEnabled());
    ZybTestAccess::startJob(*stepped.window, StageReadClock);
    stepped.tick();
    QVERIFY(cancel->isEnabled());
    QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
    stepped.tick();
    QVERIFY(!cancel->isEnabled());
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
    QVERIFY(stepped.tickUntil([&] { return Disconnected(stepped); }, 200));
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
