// Leaving the instrument on a stepped window: Quit and closing the window
// with unwritten edits offer to save them to a file, to discard them or to
// stay; Read's question says how many edits it replaces; a vanished
// port ends the connection whatever its question is answered, names itself
// in the outcome, and its unwritten edits come back, Yes the default, when
// that instrument is read next.
#include "sequencer/stages.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// Builds a fresh SteppedWindow in each test, brings it to the state to be left, and then leaves by
// closing, by Quit or by taking the port out of the list. The answer to an expected question is
// queued in a MessageBoxAnswerer before the step that raises it, and the boxes it recorded are
// examined afterwards. Where a test has a `_data` slot, Qt Test runs it once per row. What the
// user is left with is read from the window, the link state, the status message and the
// instrument's request log.
class LeavingTest : public QObject
{
    Q_OBJECT

private slots:
    void closingWhileConnectedAsks_data();
    void closingWhileConnectedAsks();
    void closingWhileDisconnectedAsksNothing();
    void closingWithoutEditsAsksNothing();
    void closingDuringAJobOffersNoFile();
    void readSaysWhatItReplaces_data();
    void readSaysWhatItReplaces();
    void vanishedPortIsALostLink_data();
    void vanishedPortIsALostLink();
    void vanishedPortDuringAJobIsNamed_data();
    void vanishedPortDuringAJobIsNamed();
};

// Escape has to end exactly as Stay does: window open, no file. Save is the one answer that both
// closes the window and leaves a file; Discard closes it without one.
void LeavingTest::closingWhileConnectedAsks_data()
{
    QTest::addColumn<bool>("quitAction");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("close, Stay") << false << int(MessageBoxAnswerer::Stay) << false << false;
    QTest::newRow("close, Escape") << false << int(MessageBoxAnswerer::Escape) << false << false;
    QTest::newRow("close, Discard") << false << int(MessageBoxAnswerer::Discard) << true << false;
    QTest::newRow("close, Save") << false << int(MessageBoxAnswerer::Save) << true << true;
    QTest::newRow("Quit, Stay") << true << int(MessageBoxAnswerer::Stay) << false << false;
    QTest::newRow("Quit, Save") << true << int(MessageBoxAnswerer::Save) << true << true;
    QTest::newRow("Quit, Discard") << true << int(MessageBoxAnswerer::Discard) << true << false;
}

// Makes two edits, leaves by the row's route, and checks the question first and its consequences
// after. Both routes share all the checks, so Quit and the window's close button must raise the
// same box.
void LeavingTest::closingWhileConnectedAsks()
{
    QFETCH(bool, quitAction);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.form().sampleID->setText("EDITED");
    // One more than the value read, so that it counts as an edit whatever the instrument held. A
    // value already at the spin box's maximum would be clamped and leave only one edit, where the
    // box's text is expected to say 2.
    stepped.form().durationDays->setValue(stepped.form().durationDays->value() + 1);
    // A new, empty folder for each row: a file found in it later can only come from this row's
    // answer. It is removed with everything in it when the test returns.
    QTemporaryDir folder;
    const QString file = folder.filePath("kept.json");
    // Answers the file question with a fixed path, whatever it is asked. The lambda refers to
    // `file`, which is destroyed before `stepped`, so the picker must not be called while the
    // window is being torn down.
    ZybTestAccess::configurationFiles(*stepped.window).SetFilePicker([&](bool, const QString &) {
        return file;
    });
    // The window has to be on screen first: one that was never shown is invisible anyway, and the
    // rows that expect it closed would pass without any close.
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));

    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::Answer(answer));
    if (quitAction)
        stepped.window->findChild<QAction *>("quitAction")->trigger();
    else
        stepped.window->close();
    // The count is checked before the first box is looked at. A failing QCOMPARE returns from the
    // test, so the index below cannot run into an empty list.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QString("Quit ZYBv2 Configurator"));
    // Staying is the default: Enter loses nothing.
    QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::Cancel);
    // The text is compared only up to "edit", which holds for both "2 edits" and the untranslated
    // "2 edit(s)".
    QVERIFY2(boxes.boxes[0].text.startsWith("The window holds 2 edit"),
             qPrintable(boxes.boxes[0].text));
    QVERIFY2(boxes.boxes[0].buttonTexts.contains("&Save to File…") &&
                 boxes.boxes[0].buttonTexts.contains("&Discard and Quit") &&
                 boxes.boxes[0].buttonTexts.contains("S&tay"),
             qPrintable(boxes.boxes[0].buttonTexts.join('|')));
    QCOMPARE(stepped.window->isVisible(), !closed);
    QCOMPARE(QFile::exists(file), saved);
    // Existence alone would not show what was saved. Finding EDITED in the file shows that the
    // page's edited text went out, not the value last read.
    if (saved) {
        QFile json(file);
        QVERIFY(json.open(QIODevice::ReadOnly));
        QVERIFY(json.readAll().contains("EDITED"));
    }
    // Staying keeps the connection as it was.
    QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkIdle));
}

// The counterpart with a connection but no edits. No answer is queued; close() returning true
// means that the window accepted the close event, and the empty list that nothing was asked.
void LeavingTest::closingWithoutEditsAsksNothing()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));
    MessageBoxAnswerer boxes;
    QVERIFY(stepped.window->close());
    QVERIFY(boxes.boxes.isEmpty());
}

// An edit is waiting, so the window still has to ask, but while the job runs the box must drop the
// file button and explain when saving is possible again.
void LeavingTest::closingDuringAJobOffersNoFile()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    stepped.form().sampleID->setText("EDITED");
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));
    // A clock job runs: the pages are not to be saved half way.
    ZybTestAccess::startJob(*stepped.window, StageReadClock);
    // Lets the job take its first step, so that the close meets a job under way and not just one
    // that was requested.
    stepped.tick();
    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::Stay);
    QVERIFY(!stepped.window->close());
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY2(
        !boxes.boxes[0].buttonTexts.contains("&Save to File…") &&
            boxes.boxes[0].informativeText.contains(
                "can be saved to a file once the job has ended"),
        qPrintable(boxes.boxes[0].buttonTexts.join('|') + " / " + boxes.boxes[0].informativeText));
}

// `line` is the last paragraph of the question; the text before it is the same for both rows and
// stands in the test itself.
void LeavingTest::readSaysWhatItReplaces_data()
{
    QTest::addColumn<int>("edits");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << 0 << "The window holds no edits that are not written to the ZYBv2.";
    QTest::newRow("two") << 2
                         << "2 edits not written to the ZYBv2 will be replaced by what the ZYBv2 "
                            "holds.";
}

// Answers No, so that no read starts and only the question is under test. The whole text is
// compared, so a change to any part of its wording shows up here.
void LeavingTest::readSaysWhatItReplaces()
{
    QFETCH(int, edits);
    QFETCH(QString, line);
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    if (edits > 0) {
        stepped.form().sampleID->setText("EDITED");
        stepped.form().durationDays->setValue(stepped.form().durationDays->value() + 1);
    }
    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::No);
    stepped.form().zybRead->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QString("Read configuration data from the ZYBv2."));
    // The English plural may be the source's "edit(s)".
    QString text = boxes.boxes[0].text;
    // Turns "2 edit(s) not written" into "2 edits not written"; a text that already has the plural
    // passes unchanged.
    text.replace("edit(s)", "edits");
    QCOMPARE(text, "This operation will overwrite any changes you've made in the program but "
                   "haven't written to the ZYBv2 yet.  Are you sure you wish to proceed?\n\n" +
                       line);
}

// The window has not been connected at all here, so closing it has nothing to lose and must go
// through at once.
void LeavingTest::closingWhileDisconnectedAsksNothing()
{
    SteppedWindow stepped;
    stepped.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(stepped.window.get()));
    MessageBoxAnswerer boxes;
    QVERIFY(stepped.window->close());
    QVERIFY(boxes.boxes.isEmpty());
}

// There is no column for the result, because all three answers must lead to the same one.
void LeavingTest::vanishedPortIsALostLink_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MessageBoxAnswerer::Yes);
    QTest::newRow("No") << int(MessageBoxAnswerer::No);
    QTest::newRow("Escape") << int(MessageBoxAnswerer::Escape);
}

// Takes the port away under one unwritten edit, follows the link down to disconnected, and then
// plugs the same port in again to see the edit offered and restored.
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
    // Keeps ticking after the link has closed, so that a question asked twice or a late return to
    // a connected display would be caught by the checks below.
    for (int tick = 0; tick < 100; ++tick)
        stepped.tick();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QString("Disconnect from an ZYBv2."));
    QCOMPARE(boxes.boxes[0].defaultButton, QMessageBox::Yes);
    QVERIFY2(boxes.boxes[0].text.contains("has vanished") &&
                 boxes.boxes[0].text.contains("are kept and offered again"),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(ZybTestAccess::connectionText(*stepped.window), QString("Not connected"));
    // isHidden() asks whether the button itself was hidden. This window is never shown, so
    // isVisible() would be false for its buttons even if nothing had hidden them.
    QVERIFY(stepped.form().zybRead->isHidden() && stepped.form().zybWrite->isHidden());
    const QString message = ZybTestAccess::statusMessage(*stepped.window);
    QVERIFY2(message.contains("The port /dev/ttyACM0 vanished") &&
                 message.contains("1 unwritten changes kept"),
             qPrintable(message));

    // The same instrument again: the offer comes with Yes as its default.
    stepped.ports.set({QStringLiteral("/dev/ttyACM0")});
    boxes.queue(MessageBoxAnswerer::Yes);
    QVERIFY(stepped.connectAndRead());
    // The offer may come only after connectAndRead() has returned, so this keeps the event loop
    // running until the second box is there or the time is up. The first box is still in the list,
    // hence 2 and index 1.
    QTRY_COMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes[1].title, QString("Put back unwritten changes?"));
    QCOMPARE(boxes.boxes[1].defaultButton, QMessageBox::Yes);
    QCOMPARE(stepped.form().sampleID->text(), QString("EDITED"));
}

// With 6 requests sent and the last unanswered, the outcome must say 5. The expected text ends
// before the total, which depends on the boards. With none sent, a write has its own sentence
// instead of a count of 0.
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
    // The read made while connecting has logged its own cfg_get requests. Left in the log, they
    // would be counted as this job's and the wait for exactly `sent` requests would go wrong.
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
    // The count has not moved since the port went: no further parameter was requested or set while
    // the link was closing.
    QCOMPARE(stepped.instrument->parameterRequests(command).size(), sent);
    // Drops the ten characters in front of the outcome, so that startsWith() can hold the message
    // to its very beginning.
    const QString message = ZybTestAccess::statusMessage(*stepped.window).mid(10);
    QVERIFY2(message.startsWith(outcome) &&
                 message.contains("The port /dev/ttyACM0 vanished: the ZYBv2 was unplugged or "
                                  "switched off."),
             qPrintable(message));
}

QTEST_MAIN(LeavingTest)
#include "tst_leaving.moc"
