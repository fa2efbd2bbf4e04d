// What the window says and offers around its jobs, on a stepped window
// talking to the simulated instrument: the instruction pane during the
// first read, the job actions against their buttons, and the status line
// after a partial write.
#include "app/application_setup.h"
#include "app/console_tab.h"
#include "app/manual.h"
#include "config/configuration_files.h"
#include "sequencer/stages.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

using Fault = SimulatedInstrument::Fault;

namespace {

// The text is taken from the form at each call, so a condition that is checked tick after tick
// sees the current state.
QString Pane(const SteppedWindow &stepped)
{
    return stepped.form().configurationOutputBox->toPlainText();
}

int Stage(const SteppedWindow &stepped)
{
    return ZybTestAccess::sequencerStage(*stepped.window);
}

} // namespace

// Drives a stepped window through connecting, reading, writing and failing, and checks what it
// tells the user and which controls it offers. The tests about jobs advance time with tick or
// tickUntil, put faults or a feature level into the simulated instrument where needed, and let a
// MessageBoxAnswerer reply to questions. The other tests look at the manual, the window's size and
// the file names, with little or no ticking. Translators are installed on the application, so
// cleanup removes them between tests.
class WindowBehavioursTest : public QObject
{
    Q_OBJECT

private slots:
    void paneTellsTheReadHasEndedOnlyWhenItHas();
    void jobActionsOnlyWhileTheirButtonsAre();
    void laterFailureSaysOnlyItsOwnReason();
    void questionsCarryTheirNumbers_data();
    void questionsCarryTheirNumbers();
    void cleanup();
    void manualInTheWindowsLanguage_data();
    void manualInTheWindowsLanguage();
    void windowFitsTheScreen();
    void fileDialogsShareOneFolder();
    void savedLogIsATextFile_data();
    void savedLogIsATextFile();
};

void WindowBehavioursTest::paneTellsTheReadHasEndedOnlyWhenItHas()
{
    SteppedWindow stepped;
    stepped.tick();
    stepped.form().zybConnect->click();
    // Past this stage the first read is under way, which is the time the pane must not yet report
    // it as done.
    QVERIFY(stepped.tickUntil([&] { return Stage(stepped) > StageReadStart; }));
    const QString hasBeenRead = "Initial configuration has been read from the ZYBv2.";
    // The text is checked before each tick, so the state right after the wait is covered as well
    // as the nineteen that follow.
    for (int tick = 0; tick < 20; ++tick) {
        QVERIFY2(!Pane(stepped).contains(hasBeenRead), qPrintable(Pane(stepped)));
        stepped.tick();
    }
    QVERIFY(Pane(stepped).contains("Connected to ZYBv2."));
    // The Read button becoming available is taken as the end of the first read; the pane's message
    // has to be there by then.
    QVERIFY(stepped.tickUntil([&] { return stepped.form().zybRead->isEnabled(); }));
    QVERIFY(Pane(stepped).contains(hasBeenRead));
    QVERIFY(!Pane(stepped).contains("is being read"));
}

void WindowBehavioursTest::jobActionsOnlyWhileTheirButtonsAre()
{
    SteppedWindow stepped;
    ConfiguratorForm &form = stepped.form();
    const QList<QPushButton *> jobButtons = {form.zybRead, form.zybWrite, form.setRTC,
                                             form.readRTC};
    // An action is found through its button's object name: a button called zybRead belongs to the
    // action zybReadAction. Renaming one without the other breaks the lookup, and the null pointer
    // would be dereferenced.
    auto action = [&](QPushButton *button) {
        return stepped.window->findChild<QAction *>(button->objectName() + "Action");
    };
    auto actionsFollow = [&] {
        for (QPushButton *button : jobButtons) {
            // isHidden asks whether the button itself was hidden, whereas isVisible would also be
            // false when only a parent is not shown. An enabled button that is hidden counts as
            // not available.
            const bool available = button->isEnabled() && !button->isHidden();
            if (action(button)->isEnabled() != available)
                return false;
        }
        return true;
    };
    MessageBoxAnswerer boxes;
    boxes.setStanding(MessageBoxAnswerer::Yes);

    // Disconnected: the buttons are hidden, and their shortcuts start nothing.
    stepped.tick();
    QVERIFY(actionsFollow());
    for (QPushButton *button : jobButtons) {
        QVERIFY2(!action(button)->isEnabled(), qPrintable(button->objectName()));
        // Triggering a disabled action does nothing. The tick afterwards gives a wrongly started
        // job the chance to show in the stage or the link state.
        action(button)->trigger();
        stepped.tick();
        QCOMPARE(Stage(stepped), int(StageReadFeatureLevel));
        QCOMPARE(ZybTestAccess::linkState(*stepped.window), int(LinkDisconnected));
    }
    QVERIFY(boxes.boxes.isEmpty());

    // Through the connection, the first read and a read clock job: every
    // tick the actions match their buttons.
    form.zybConnect->click();
    // An enabled Read button counts as the end of the job only after a stage beyond the start of
    // the read was seen. Without this flag, a button that is enabled before the read begins would
    // end the loop too early.
    bool sawJobRunning = false;
    for (int tick = 0; tick < 600 && !(sawJobRunning && form.zybRead->isEnabled()); ++tick) {
        QVERIFY(actionsFollow());
        stepped.tick();
        sawJobRunning = sawJobRunning || Stage(stepped) > StageReadStart;
    }
    // The loop also ends when its 600 ticks run out, so the result has to be checked again here.
    QVERIFY(form.zybRead->isEnabled());
    QVERIFY(actionsFollow());
    action(form.readRTC)->trigger();
    // No tick lies between the trigger and this check: the buttons have to be locked at once, or a
    // second job could be asked for in between.
    QVERIFY(!form.zybRead->isEnabled());
    for (int tick = 0; tick < 30; ++tick) {
        QVERIFY(actionsFollow());
        // A job's shortcut during another job starts nothing.
        action(form.zybRead)->trigger();
        stepped.tick();
    }

    // A link lost while idle hides the buttons it leaves enabled: their
    // actions go with the hiding, so no shortcut asks about a closed link.
    QVERIFY(stepped.tickUntil([&] { return form.zybRead->isEnabled(); }));
    ZybTestAccess::closeLink(*stepped.window);
    QVERIFY(stepped.tickUntil(
        [&] { return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected; }));
    // This is the case where the enabled state alone misleads: the button is still enabled and
    // only its hiding makes it unavailable.
    QVERIFY(form.zybRead->isHidden() && form.zybRead->isEnabled());
    QVERIFY(actionsFollow());
    // Earlier jobs may have asked questions, so the count is remembered and compared instead of
    // expecting no boxes. Disconnect is tried here too, although it is not among the job buttons.
    const int asked = int(boxes.boxes.size());
    for (QPushButton *button : {form.zybRead, form.zybWrite, form.zybDisconnect}) {
        QVERIFY2(!action(button)->isEnabled(), qPrintable(button->objectName()));
        action(button)->trigger();
    }
    QCOMPARE(int(boxes.boxes.size()), asked);
}

void WindowBehavioursTest::laterFailureSaysOnlyItsOwnReason()
{
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(3);
    QVERIFY(stepped.connectAndRead());
    // Pump A's flow rate meets silence: the write stops part-way.
    stepped.instrument->setFaultOnParameter(
        SimulatedInstrument::pumpParameterId('A', SimulatedInstrument::PumpParameter::Flow),
        Fault::Silent, SimulatedInstrument::Always);
    // The job is started directly at its stage, so no question has to be answered first.
    ZybTestAccess::startJob(*stepped.window, StageWriteStart);
    QVERIFY(stepped.tickUntil(
        [&] { return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected; }));
    QVERIFY(ZybTestAccess::statusMessage(*stepped.window).contains("partly written"));

    // The next connection fails before any job: its reason alone.
    stepped.instrument->clearFaults();
    stepped.instrument->setFault(Fault::SilentAfterWake, SimulatedInstrument::Always);
    stepped.form().zybConnect->click();
    // The link is already disconnected from the first failure, so its state alone could end the
    // wait too early; the new text has to appear as well.
    QVERIFY(stepped.tickUntil([&] {
        return ZybTestAccess::linkState(*stepped.window) == LinkDisconnected &&
               ZybTestAccess::statusMessage(*stepped.window).contains("No answer");
    }));
    const QString message = ZybTestAccess::statusMessage(*stepped.window);
    // The first ten characters are left out, the length of a time such as 15:30:05 and two spaces.
    // The rest is compared in full, so words left over from the partial write would fail.
    QCOMPARE(message.mid(10), QString("No answer on /dev/ttyACM0: the ZYBv2's command line did "
                                      "not show within 2 seconds. Is it the ZYBv2's port, and "
                                      "is the ZYBv2 switched on?"));
}

void WindowBehavioursTest::questionsCarryTheirNumbers_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("numbers");
    // The two settings are the sample's name and the time zone offset, which the test edits after
    // the read.
    QTest::newRow("write") << "Write configuration data to the ZYBv2."
                           << "2 settings differ from what was read and change in the ZYBv2.";
    // The delay of 1 day, 2 hours and 5 minutes is 1565 minutes against a sample of 180, so the
    // pump would start after the sample has ended.
    QTest::newRow("delay") << "Pump A Delay Longer Than Sample Duration"
                           << "Pump A starts 1 d 2 h 5 min after the sample starts; the sample "
                              "runs for 0 d 3 h 0 min.";
    QTest::newRow("calibration") << "SCD30 CO2 Forced Calibration."
                                 << "The SCD30 is calibrated to 415 ppm CO2.";
}

void WindowBehavioursTest::questionsCarryTheirNumbers()
{
    QFETCH(QString, question);
    QFETCH(QString, numbers);
    SteppedWindow stepped;
    stepped.instrument->setFeatureLevel(2);
    QVERIFY(stepped.connectAndRead());
    ConfiguratorForm &form = stepped.form();
    if (question.startsWith("Write")) {
        form.sampleID->setText("EDITED");
        // The offset moves one step from the value that was read, so it counts as a change.
        form.tzOffset->setValue(form.tzOffset->value() + 1);
    } else {
        form.alwaysPowerOn->click();
        form.durationDays->setValue(0);
        form.durationHours->setValue(3);
        form.durationMinutes->setValue(0);
        form.pumpADelayedStart->click();
        form.pumpADelayDays->setValue(1);
        form.pumpADelayHours->setValue(2);
        form.pumpADelayMinutes->setValue(5);
    }
    // The calibration value is set for every row, and the write row still expects two changed
    // settings: this value is not one that writing counts.
    form.scd30CalValue->setValue(415);

    // Questions that come before the one under test get Yes, and that one gets No. A write can ask
    // about a pump's delay, so the title decides which answer is given.
    MessageBoxAnswerer boxes;
    boxes.setStanding(MessageBoxAnswerer::Yes);
    boxes.answerTitled(question, MessageBoxAnswerer::No);
    if (question.startsWith("SCD30"))
        form.scd30CalButton->click();
    else
        form.zybWrite->click();
    QVERIFY(!boxes.boxes.isEmpty());
    // The question under test has to be the last box: after No, nothing further may be asked.
    const AnsweredBox &asked = boxes.boxes.last();
    QCOMPARE(asked.title, question);
    // The numbers close the text, set off by an empty line. Checking only the end leaves the
    // wording before them free.
    QVERIFY2(asked.text.endsWith("\n\n" + numbers), qPrintable(asked.text));
    QVERIFY(ZybTestAccess::statusMessage(*stepped.window).startsWith("Nothing written"));
    stepped.tick();
    QCOMPARE(Stage(stepped), int(StageIdle));
    // The refusal is checked at the instrument too: no request to set a parameter may have reached
    // it.
    QVERIFY(stepped.instrument->parameterRequests("cfg_set").isEmpty());
}

void WindowBehavioursTest::manualInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("troubleshooting");
    QTest::newRow("English") << "en"
                             << "manual.md"
                             << "troubleshooting";
    QTest::newRow("German") << "de"
                            << "manual_de.md"
                            << "fehlersuche";
}

void WindowBehavioursTest::manualInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, troubleshooting);
    // English is the language of the source texts, so its row needs no translator.
    if (language != "en")
        QVERIFY(InstallTranslators(*qApp, QLocale(language)));
    SteppedWindow stepped;
    stepped.window->findChild<QAction *>("manualAction")->trigger();
    auto *manual = stepped.window->findChild<QDialog *>("manualWindow");
    QVERIFY(manual && manual->isVisible());
    auto *browser = manual->findChild<QTextBrowser *>("manualBrowser");
    QCOMPARE(browser->source().fileName(), file);
    QTextDocument *document = browser->document();

    // Every picture is compiled in, every link to an anchor finds its
    // heading, and no link leads to a file.
    QStringList anchors, links, pictures;
    // A block is a paragraph or heading, and its fragments are runs of one format. Anchor names
    // mark the places links can lead to, while a format with a target address is a link itself.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            anchors += format.anchorNames();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append(format.anchorHref());
            if (format.isImageFormat())
                pictures.append(format.toImageFormat().name());
        }
    }
    // The loops below pass without a single check when their lists are empty, so a lower bound
    // shows that the walk really found something.
    QVERIFY(pictures.size() >= 5);
    for (const QString &picture : pictures) {
        const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(picture));
        QVERIFY2(loaded.isValid() && !loaded.value<QImage>().isNull(), qPrintable(picture));
    }
    // A screenshot of the whole window is drawn to fit the manual's width.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat picture = format.toImageFormat();
            // A width of zero means the manual gives none for the picture, so the image's own
            // width is the one it is drawn at.
            const double drawn =
                picture.width() > 0
                    ? picture.width()
                    : document->resource(QTextDocument::ImageResource, QUrl(picture.name()))
                          .value<QImage>()
                          .width();
            QVERIFY2(drawn > 0 && drawn < manual->width(), qPrintable(picture.name()));
        }
    }
    QVERIFY(links.size() >= 5);
    for (const QString &link : links) {
        QVERIFY2(link.startsWith('#') || link.startsWith("https:"), qPrintable(link));
        // The anchor's name is the link without its leading #. The comparison is exact, so a
        // heading that is reworded in only one language breaks the links to it there.
        if (link.startsWith('#'))
            QVERIFY2(anchors.contains(link.mid(1)), qPrintable(link));
    }
    // The user's part only: no building or testing.
    const QString text = document->toPlainText();
    for (const char *developers : {"For developers", "ctest", "cmake", "./scripts", "QT_QPA"})
        QVERIFY2(!text.contains(developers), developers);

    // The menus are named as this window names them.
    QFile source(":/manual/manual/" + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString markdown = QString::fromUtf8(source.readAll());
    // The ampersand marks a shortcut key in a menu's text and is not shown, so it is removed:
    // \"&File\" is stored as \"File\".
    QMap<QString, QStringList> menus;
    for (const QMenu *menu : stepped.window->menuBar()->findChildren<QMenu *>()) {
        for (const QAction *action : menu->actions())
            menus[menu->title().remove('&')].append(action->text().remove('&'));
    }
    // Matches bold text with an arrow in it: **File → Save** gives \"File\" and \"Save\". Stars
    // and line breaks are excluded, so a match cannot run from one bold phrase into the next.
    const QRegularExpression menuPath("\\*\\*([^*\\n]+) → ([^*\\n]+)\\*\\*");
    int paths = 0;
    // The loop's own step counts the paths, so the check after it can tell a manual without any
    // from one whose paths are all right.
    for (auto match = menuPath.globalMatch(markdown); match.hasNext(); ++paths) {
        const QRegularExpressionMatch path = match.next();
        // A menu that does not exist yields an empty list, so a wrong menu name fails just as a
        // wrong entry does.
        QVERIFY2(menus.value(path.captured(1)).contains(path.captured(2)),
                 qPrintable(path.captured(0)));
    }
    QVERIFY(paths >= 5);

    // Troubleshooting opens the same manual at its section; a link there
    // scrolls, and a file's name leaves the manual in place.
    QCOMPARE(Manual::TroubleshootingAnchor(), troubleshooting);
    stepped.window->findChild<QAction *>("troubleshootingAction")->trigger();
    QCOMPARE(browser->source().fileName(), file);
    // The position has to be above zero, otherwise the returns to it below could not be told apart
    // from the top of the manual.
    const int atTroubleshooting = browser->verticalScrollBar()->value();
    QVERIFY(atTroubleshooting > 0);
    // Opening the manual from its own action goes back to the top, even though the window was left
    // at another section.
    stepped.window->findChild<QAction *>("manualAction")->trigger();
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
    Manual::Follow(browser, QUrl("#" + troubleshooting));
    QCOMPARE(browser->verticalScrollBar()->value(), atTroubleshooting);
    Manual::Follow(browser, QUrl("LICENSE"));
    QCOMPARE(browser->source().fileName(), file);
    QCOMPARE(browser->verticalScrollBar()->value(), atTroubleshooting);
}

void WindowBehavioursTest::cleanup()
{
    // The destructor of QTranslator also takes it out of the application, so deleting is enough.
    // Without this, the German of one row would carry over to the tests that follow.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

void WindowBehavioursTest::windowFitsTheScreen()
{
    SteppedWindow stepped;
    const QRect available = stepped.window->screen()->availableGeometry();
    // The form alone is drawn larger than a 1366 x 768 screen at 125 %.
    QVERIFY(available.width() < 1500 || available.height() < 908);
    QVERIFY2(stepped.window->width() <= available.width() &&
                 stepped.window->height() <= available.height(),
             qPrintable(QString("%1x%2 on %3x%4")
                            .arg(stepped.window->width())
                            .arg(stepped.window->height())
                            .arg(available.width())
                            .arg(available.height())));
    // Size and position are separate conditions: a window small enough for the screen could still
    // start outside it.
    QVERIFY(available.contains(stepped.window->geometry().topLeft()));
}

void WindowBehavioursTest::fileDialogsShareOneFolder()
{
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Saving is the step that sets the shared folder. The console tab is then asked where its own
    // dialog would start, so neither dialog has to be opened.
    QVERIFY(ZybTestAccess::configurationFiles(*stepped.window).Save(folder.filePath("a.json")));
    QCOMPARE(ZybTestAccess::consoleTab(*stepped.window).StartFolder(), folder.path());
}

void WindowBehavioursTest::savedLogIsATextFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare name") << "/tmp/console"
                               << "/tmp/console.txt";
    QTest::newRow("with .txt") << "/tmp/console.txt"
                               << "/tmp/console.txt";
    QTest::newRow("another suffix") << "/tmp/console.log"
                                    << "/tmp/console.log";
    // Only a dot in the file's own name counts as a suffix. The one in run.1 belongs to the
    // folder, so .txt is still added.
    QTest::newRow("dotted folder") << "/tmp/run.1/console"
                                   << "/tmp/run.1/console.txt";
}

void WindowBehavioursTest::savedLogIsATextFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // The function only turns one name into another, so the test needs neither a window nor the
    // folders named in the rows.
    QCOMPARE(ConsoleTab::WithTextSuffix(chosen), written);
}

QTEST_MAIN(WindowBehavioursTest)
#include "tst_window_behaviours.moc"
