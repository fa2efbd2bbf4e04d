// Leaving the instrument on a stepped window: Quit and closing the window
// ask as Disconnect does, with the edits that would be lost; a vanished
// port ends the connection whatever its question is answered, names itself
// in the outcome, and its unwritten edits come back, Yes the default, when
// that instrument is read next.
#include "sequencer/stages.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

class LeavingTest : public QObject
{
    Q_OBJECT

private slots:
    void closingWhileConnectedAsks_data();
    void closingWhileConnectedAsks();
    void closingWhileDisconnectedAsksNothing();
    void vanishedPortIsALostLink_data();
    void vanishedPortIsALostLink();
    void vanishedPortDuringAJobIsNamed_data();
    void vanishedPortDuringAJobIsNamed();
};

void LeavingTest::closingWhileConnectedAsks_data()
{
    QTest::addColumn<bool>("quitAction");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("close, No") << false << int(MessageBoxAnswerer::No) << false;
    QTest::newRow("close, Escape") << false << int(MessageBoxAnswerer::Escape) << false;
    QTest::newRow("close, Yes") << false << int(MessageBoxAnswerer::Yes) << true;
    QTest::newRow("Quit, No") << true << int(MessageBoxAnswerer::No) << false;
    QTest::newRow("Quit, Yes") << true << int(MessageBoxAnswerer::Yes) << true;
}

void LeavingTest::closingWhileConnectedAsks()
{
    QFETCH(bool, quitAction);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.form().sampleID->setText("EDITED");
    stepped.form().durationDays->setValue(stepped.form().durationDays->value() + 1);
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));

    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::Answer(answer));
    if (quitAction)
        stepped.window->findChild<QAction *>("quitAction")->trigger();
    else
        stepped.window->close();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QString("Disconnect from an ZYBv2."));
    QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::No);
    QVERIFY2(boxes.boxes[0].text.endsWith("\n\n2 edit(s) not written to the ZYBv2 will be lost.") ||
                 boxes.boxes[0].text.endsWith("\n\n2 edits not written to the ZYBv2 will be lost."),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(stepped.window->isVisible(), !closed);
    // No keeps the connection as it was.
    QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkIdle));
}

void LeavingTest::closingWhileDisconnectedAsksNothing()
{
    SteppedWindow stepped;
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));
    MessageBoxAnswerer boxes;
    QVERIFY(stepped.window->close());
    QVERIFY(boxes.boxes.isEmpty());
}

void LeavingTest::vanishedPortIsALostLink_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MessageBoxAnswerer::Yes);
    QTest::newRow("No") << int(MessageBoxAnswerer::No);
    QTest::newRow("Escape") << int(MessageBoxAnswerer::Escape);
}

void LeavingTest::vanishedPortIsALostLink()
{
    QFETCH(int, answer);
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.form().sampleID->setText("EDITED");

    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::Answer(answer));
    stepped.ports.set({});
    // Whatever the answer, a port that is gone is no connection: the link
    // closes within the bounded leave, and is never shown as connected.
    QVERIFY(stepped.tickUntil(
        [&] { return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected; }, 200));
    for (int tick = 0; tick < 100; ++tick)
        stepped.tick();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QString("Disconnect from an ZYBv2."));
    QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::Yes);
    QVERIFY2(boxes.boxes[0].text.contains("has vanished") &&
                 boxes.boxes[0].text.contains("are kept and offered again"),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(ZybTestAccess::connectionText(*stepped.window), QString("Not connected"));
    QVERIFY(stepped.form().zybRead->isHidden() && stepped.form().zybWrite->isHidden());
    const QString message = ZybTestAccess::statusMessage(*stepped.window);
    QVERIFY2(message.contains("The port /dev/ttyACM0 vanished") &&
                 message.contains("1 unwritten changes kept"),
             qPrintable(message));

    // The same instrument again: the offer comes with Yes as its default.
    stepped.ports.set({QStringLiteral("/dev/ttyACM0")});
    boxes.queue(MessageBoxAnswerer::Yes);
    QVERIFY(stepped.connectAndRead());
    QTRY_COMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].title, QString("Put back unwritten changes?"));
    QCOMPARE(boxes.boxes[1].defaultButton, QMessageBox::Yes);
    QCOMPARE(stepped.form().sampleID->text(), QString("EDITED"));
}

void LeavingTest::vanishedPortDuringAJobIsNamed_data()
{
    QTest::addColumn<int>("entryStage");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("read") << int(StageReadStart) << 6 << "Reading stopped after 5 of ";
    QTest::newRow("write") << int(StageWriteStart) << 6 << "Writing stopped after 5 of ";
    QTest::newRow("write, nothing sent")
        << int(StageWriteStart) << 0
        << "Nothing written: the write stopped before its first parameter was sent.";
}

void LeavingTest::vanishedPortDuringAJobIsNamed()
{
    QFETCH(int, entryStage);
    QFETCH(int, sent);
    QFETCH(QString, outcome);
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.instrument->clearLog();
    ZybTestAccess::startJob(*stepped.window, entryStage);
    const QString command = entryStage == StageReadStart ? "cfg_get" : "cfg_set";
    // All but the last answered, the last on its way when the adapter is
    // pulled out; or pulled out before the job's first tick.
    if (sent > 0)
        QVERIFY(stepped.tickUntil(
            [&] { return stepped.instrument->parameterRequests(command).size() == sent; }));

    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::No);
    stepped.ports.set({});
    QVERIFY(stepped.tickUntil(
        [&] { return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected; }, 200));
    QCOMPARE(stepped.instrument->parameterRequests(command).size(), sent);
    const QString message = ZybTestAccess::statusMessage(*stepped.window).mid(10);
    QVERIFY2(message.startsWith(outcome) &&
                 message.contains("The port /dev/ttyACM0 vanished: the ZYBv2 was unplugged or "
                                  "switched off."),
             qPrintable(message));
}

QTEST_MAIN(LeavingTest)
#include "tst_leaving.moc"
