// Change review end to end, through the real serial port and the simulated
// instrument: the write question's change list and the marks on changed
// fields, Write and Verify, and the unwritten changes kept across a lost
// connection.
#include "app/application_setup.h"
#include "core/configuration_file.h"
#include "support/configuration_session.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ConfigurationSession;

namespace {

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

} // namespace

class ChangeReviewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void changeReviewListsExactlyTheEditedSettings_data();
    void changeReviewListsExactlyTheEditedSettings();
    void writeAndVerify_data();
    void writeAndVerify();
    void keepsUnwrittenChangesAcrossALostConnection_data();
    void keepsUnwrittenChangesAcrossALostConnection();
    void newCartridgeIsListedExactlyWhenWrittenAgain();

private:
    std::unique_ptr<QTemporaryDir> folder;
    // The rows of the change review share one session, which each row
    // leaves as it was read.
    std::unique_ptr<InstrumentFixture> session;
    QTemporaryDir sessionFolder;
};

void ChangeReviewTest::initTestCase()
{
    // The English window, with its plural forms.
    QVERIFY(InstallTranslators(*qApp, QLocale(QLocale::English)));
}

void ChangeReviewTest::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void ChangeReviewTest::cleanup()
{
    folder.reset();
    if (QTest::currentTestFailed())
        session.reset();
}

void ChangeReviewTest::changeReviewListsExactlyTheEditedSettings_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("no edit") << 0u;
    for (quint32 seed = 1; seed <= 10; ++seed)
        QTest::addRow("random edits %u", seed) << seed;
}

void ChangeReviewTest::changeReviewListsExactlyTheEditedSettings()
{
    QFETCH(quint32, seed);
    if (!session)
        session =
            Connected(Instrument(BoardSet::fullyFitted(), 3), InstrumentFixture::SteppedClock);
    QVERIFY(session);
    InstrumentFixture *fixture = session.get();
    ConfiguratorForm &form = fixture->form();
    QWidget *window = fixture->window.get();

    // Edits through the widgets that move no other setting, each with the
    // setting it changes.
    struct Edit
    {
        QString setting;
        std::function<void()> apply;
        bool toggles = false; // a second apply takes the edit back
    };
    auto spin = [window](const char *name) {
        return [window, name] {
            auto *box = window->findChild<QSpinBox *>(name);
            box->setValue(box->value() == box->minimum() ? box->minimum() + 1 : box->minimum());
        };
    };
    auto box = [window](const char *name) {
        return [window, name] { window->findChild<QCheckBox *>(name)->click(); };
    };
    auto toggle = [&](const QString &setting, const char *name) {
        return Edit{setting, box(name), true};
    };
    const QList<Edit> edits = {
        {"Mainboard › UTC Offset", [&] { form.tzOffset->setValue(form.tzOffset->value() + 0.25); }},
        {"Mainboard › Sample ID", [&] { form.sampleID->setText(form.sampleID->text() + "x"); }},
        {"Mainboard › Sampling Duration › Hours", spin("durationHours")},
        {"Mainboard › Logging Interval [seconds]",
         [&] { form.logInterval->setCurrentIndex((form.logInterval->currentIndex() + 1) % 4); }},
        {"Mainboard › Action After Sampling Ends",
         [&] { form.stopState->setCurrentIndex(1 - form.stopState->currentIndex()); }},
        {"Mainboard › SEN55 › Cleaning Interval [Hrs]", spin("sen55Interval")},
        toggle("Mainboard › Logging › USB Voltage", "mainLogVBUS"),
        toggle("Mainboard › Logging › Accelerometer", "mainLogAccelerometer"),
        {"Gas › SCD30 › Compensation",
         [&] {
             form.scd30Compensation->setCurrentIndex((form.scd30Compensation->currentIndex() + 1) %
                                                     4);
         }},
        toggle("Gas › Logging › BMP581 Pressure", "gasLogBMP581P"),
        toggle("Alphasense › Alphasense #3 › Raw", "alphasenseLogAS3Raw"),
        toggle("Gas › Gas Housing Fan › Enable", "gasFanState"),
        {"Pump A › Sampling Volumetric Flow [LPM]",
         [&] { form.pumpAFlowRate->setValue(form.pumpAFlowRate->value() == 0 ? 0.5 : 0); }},
        {"Pump A › Cartridge ID", [&] { form.pumpACartID->setText("NEW-A"); }},
        toggle("Pump A › Logging › Board Supply", "pumpALogVSUPPLY"),
        toggle("Pump B › Logging › Omron Flow Voltage", "pumpBLogVFLOW"),
        {"Pump C › Sampling Volumetric Flow [mLPM]",
         [&] { form.pumpCFlowRate->setValue(form.pumpCFlowRate->value() == 0 ? 0.5 : 0); }},
        toggle("Pump D › Logging › Mass Flow", "pumpDLogFlowM"),
        // One bit for the box on each of the sorbent board's pages.
        toggle("Pump C › Logging › Atmospheric Density Ratio (Pumps C & D)", "pumpCLogAtmo"),
        {"Pump D › Sorbent ID", [&] { form.pumpDCartID->setText("NEW-D"); }},
    };

    const Configuration read = Shown(*fixture);
    // Loading what was read takes every edit back without a read job.
    const QString readFile = sessionFolder.filePath("read.json");
    if (!QFile::exists(readFile))
        QVERIFY(Files(*fixture).Save(readFile));
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    {
        QRandomGenerator random(seed);
        QSet<QString> edited;
        for (const Edit &edit : edits) {
            if (seed == 0 || random.bounded(3) != 0)
                continue;
            edit.apply();
            edited.insert(edit.setting);
            // An edit taken back is no change.
            if (edit.toggles && random.bounded(4) == 0) {
                edit.apply();
                edited.remove(edit.setting);
            }
        }
        QMap<QWidget *, bool> enabled;
        for (QWidget *widget : widgets)
            enabled[widget] = widget->isEnabled();
        const Configuration beforeMarks = Shown(*fixture);
        QTest::qWait(1);
        QCoreApplication::processEvents();

        fixture->boxes.boxes.clear();
        fixture->boxes.queue(MessageBoxAnswerer::No);
        InstrumentFixture::press(form.zybWrite);
        QTRY_COMPARE(fixture->boxes.titles(), QStringList{writeQuestion});
        const QString details = fixture->boxes.boxes.first().detailedText;
        QVERIFY(fixture->boxes.boxes.first().detailsShown);
        QSet<QString> listed;
        if (edited.isEmpty()) {
            QCOMPARE(details, "No change: the window shows what was last read from the ZYBv2.");
            QCOMPARE(fixture->boxes.boxes.first().informativeText, QString());
        } else {
            // The question says how many, in a line after its own text.
            const QString count =
                edited.size() == 1
                    ? QString("1 setting differs from what was read and changes in the ZYBv2.")
                    : QString("%1 settings differ from what was read and change in the ZYBv2.")
                          .arg(edited.size());
            QVERIFY2(fixture->boxes.boxes.first().text.endsWith("\n\n" + count),
                     qPrintable(fixture->boxes.boxes.first().text));
            for (const QString &line : details.split('\n'))
                listed.insert(line.section(':', 0, 0));
        }
        QCOMPARE(listed, edited);

        // The marks sit on the edited settings' widgets only and change no
        // value and no enabled state.
        QVERIFY(Shown(*fixture) == beforeMarks);
        for (QWidget *widget : widgets)
            QCOMPARE(widget->isEnabled(), enabled[widget]);
        QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID),
                 edited.contains("Mainboard › Sample ID"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpCLogAtmo),
                 edited.contains("Pump C › Logging › Atmospheric Density Ratio (Pumps C & D)"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpDLogAtmo),
                 edited.contains("Pump C › Logging › Atmospheric Density Ratio (Pumps C & D)"));
        QCOMPARE(Files(*fixture).View().HasMarks(), !edited.isEmpty());

        // Loading what was read takes every edit back, and the marks with them.
        QVERIFY(LoadFile(*fixture, readFile, MessageBoxAnswerer::Yes));
        QTRY_VERIFY(!Files(*fixture).View().HasMarks());
        QVERIFY(Shown(*fixture) == read);
    }
}

void ChangeReviewTest::writeAndVerify_data()
{
    QTest::addColumn<bool>("storesOtherValue");
    QTest::addColumn<MessageBoxAnswerer::Answer>("answer");
    QTest::newRow("stored as written") << false << MessageBoxAnswerer::Escape;
    QTest::newRow("stored otherwise, the ZYBv2's kept") << true << MessageBoxAnswerer::Escape;
    QTest::newRow("stored otherwise, written again") << true << MessageBoxAnswerer::Yes;
}

void ChangeReviewTest::writeAndVerify()
{
    QFETCH(bool, storesOtherValue);
    QFETCH(MessageBoxAnswerer::Answer, answer);
    auto fixture =
        Connected(Instrument(BoardSet::mainAndGas(), 3), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    fixture->form().tzOffset->setValue(2.5);
    if (storesOtherValue)
        fixture->instrument([](SimulatedInstrument &instrument) {
            instrument.setFaultOnParameter(Sim::UtcOffset, Sim::Fault::StoresOtherValue);
        });
    clearLog(*fixture);
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
    fixture->boxes.answerTitle(verifyTitle, answer);
    fixture->boxes.answerTitled(verifyTitle, MessageBoxAnswerer::Escape);
    // In the menus, with their shortcuts.
    QMenu *fileMenu = nullptr;
    for (QMenu *menu : fixture->window->menuBar()->findChildren<QMenu *>()) {
        if (menu->title().remove('&') == "File")
            fileMenu = menu;
    }
    QVERIFY(fileMenu);
    QVERIFY(fileMenu->actions().contains(Files(*fixture).SaveAction()));
    QVERIFY(fileMenu->actions().contains(Files(*fixture).LoadAction()));
    QCOMPARE(Files(*fixture).SaveAction()->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(Files(*fixture).LoadAction()->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(Files(*fixture).WriteAndVerifyAction()->shortcut(), QKeySequence("Ctrl+Shift+W"));
    // Write Configuration has a shortcut of its own.
    for (QAction *action : fixture->window->findChildren<QAction *>())
        QVERIFY(action == Files(*fixture).WriteAndVerifyAction() ||
                action->shortcut() != QKeySequence("Ctrl+Shift+W"));
    QVERIFY(!Files(*fixture).WriteAndVerifyAction()->associatedObjects().isEmpty());
    QVERIFY(Files(*fixture).WriteAndVerifyAction()->isEnabled());
    Files(*fixture).WriteAndVerifyAction()->trigger();
    const bool writtenAgain = answer == MessageBoxAnswerer::Yes;
    QTRY_VERIFY_WITH_TIMEOUT(
        Files(*fixture).LastReport().startsWith(storesOtherValue && !writtenAgain
                                                    ? "Verify failed"
                                                    : "Configuration written and verified"),
        15000);
    QVERIFY(WaitIdle(*fixture));
    // The outcome stays in the status line after the read's own.
    fixture->passTime(100);
    const QString status = ZybTestAccess::statusMessage(*fixture->window);
    // One sentence, its full stop given way to the time of day.
    QString report = Files(*fixture).LastReport();
    QVERIFY(report.endsWith('.'));
    report.chop(1);
    QVERIFY2(status.startsWith(report + ", ") && !status.contains(".,"), qPrintable(status));
    // The specified write, then the specified read.
    const QStringList sent = transactions(*fixture);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.first(), "set 0020");
    QVERIFY(sent.contains("get 0010"));
    QVERIFY(sent.indexOf("get 0010") > sent.indexOf("set 0020"));
    const QStringList warnings = fixture->boxes.titles().filter(verifyTitle);
    if (!storesOtherValue) {
        QVERIFY(warnings.isEmpty());
        QCOMPARE(Files(*fixture).LastReport(),
                 "Configuration written and verified: the ZYBv2 holds every setting as written.");
        return;
    }
    const AnsweredBox &box = fixture->boxes.boxes[fixture->boxes.titles().indexOf(verifyTitle)];
    // The one setting, named as its page names it, in the box's detail area.
    QCOMPARE(box.detailedText, "Mainboard › UTC Offset: written 2.5 Hrs, the ZYBv2 holds 2.51 Hrs");
    QCOMPARE(box.informativeText, "1 setting differs:");
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QVERIFY(box.detailsShown);
    QVERIFY(box.size.height() <= 768);
    if (answer == MessageBoxAnswerer::Yes) {
        // Written again, as the user meant it, and verified this time.
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(sent.count("set 0020"), 2);
        QCOMPARE(fixture->boxes.titles().count(writeQuestion), 2);
        // While the write's own question is open, nothing tells to press
        // Write: the question is that.
        const AnsweredBox &again =
            fixture->boxes.boxes[fixture->boxes.titles().lastIndexOf(writeQuestion)];
        QVERIFY2(!again.statusWhileOpen.contains("press Write"), qPrintable(again.statusWhileOpen));
        QCOMPARE(fixture->form().tzOffset->value(), 2.5);
        QVERIFY(Files(*fixture).LastReport().startsWith("Configuration written and verified"));
        QVERIFY(!Files(*fixture).View().HasMarks());
        return;
    }
    // The window shows what the ZYBv2 holds, and marks where it differs from
    // what was written until the user edits it.
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(sent.count("set 0020"), 1);
    QCOMPARE(fixture->form().tzOffset->value(), 2.51);
    QVERIFY(Files(*fixture).LastReport().startsWith("Verify failed"));
    QVERIFY(Files(*fixture).View().IsMarked(fixture->form().tzOffset));
    // The field holds the instrument's value now: writing it would not send
    // what was meant.
    QCOMPARE(fixture->form().tzOffset->toolTip(),
             "Written 2.5 Hrs; the ZYBv2 holds 2.51 Hrs, and this field now shows what it holds.");
    fixture->form().sampleID->setText(fixture->form().sampleID->text() + "x");
    QTRY_VERIFY(Files(*fixture).View().IsMarked(fixture->form().sampleID));
    QVERIFY(Files(*fixture).View().IsMarked(fixture->form().tzOffset));
}

void ChangeReviewTest::keepsUnwrittenChangesAcrossALostConnection_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("swapped"); // the board another instrument differs in, or empty
    QTest::addColumn<MessageBoxAnswerer::Answer>("answer");
    QTest::addColumn<bool>("restored");

    QTest::newRow("lost, put back") << "lost"
                                    << "" << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, declined") << "lost"
                                    << "" << MessageBoxAnswerer::No << false;
    QTest::newRow("lost during the write") << "lost in write"
                                           << "" << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, another instrument") << "lost"
                                              << "main" << MessageBoxAnswerer::Yes << false;
    QTest::newRow("lost, another pump B board") << "lost"
                                                << "pumpB" << MessageBoxAnswerer::Yes << false;
    QTest::newRow("disconnected by the user") << "disconnect"
                                              << "" << MessageBoxAnswerer::Yes << false;
}

void ChangeReviewTest::keepsUnwrittenChangesAcrossALostConnection()
{
    QFETCH(QString, ending);
    QFETCH(QString, swapped);
    const bool sameInstrument = swapped.isEmpty();
    QFETCH(MessageBoxAnswerer::Answer, answer);
    QFETCH(bool, restored);

    auto fixture =
        Connected(Instrument(BoardSet::fullyFitted(), 2), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const QString sorbentRead = form.pumpDCartID->text();
    // A typed sorbent ID is kept like any other change.
    form.pumpDCartID->setText("TYPED-D");
    const double flowRead = form.pumpCFlowRate->value();
    const QString idRead = form.sampleID->text();
    form.pumpCFlowRate->setValue(flowRead == 0.25 ? 0.5 : 0.25);
    const double flowEdited = form.pumpCFlowRate->value();
    form.sampleID->setText("kept across");
    form.pumpCLogAtmo->click();
    const bool atmoEdited = form.pumpCLogAtmo->isChecked();

    // A write that reached pump A had sent the Sample ID: the instrument
    // may hold it, so it is no unwritten change.
    const QString keptCount = ending == "lost in write" ? "3" : "4";
    if (ending == "disconnect") {
        QVERIFY(fixture->disconnect());
    } else {
        if (ending == "lost in write") {
            // The instrument stops answering in the middle of the write.
            fixture->instrument([](SimulatedInstrument &instrument) {
                instrument.setFaultOnParameter(Sim::pumpParameterId('A', Pump::Flow),
                                               Sim::Fault::Silent, Sim::Always);
            });
            fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
            InstrumentFixture::press(form.zybWrite);
            QTRY_VERIFY_WITH_TIMEOUT(fixture->disconnected(), 15000);
            fixture->boxes.clearStanding();
            fixture->instrument([](SimulatedInstrument &instrument) { instrument.clearFaults(); });
        } else {
            ZybTestAccess::closeLink(*fixture->window);
            QTRY_VERIFY(fixture->disconnected());
        }
        QVERIFY2(Files(*fixture).LastReport().contains(keptCount + " unwritten changes kept"),
                 qPrintable(Files(*fixture).LastReport()));
        // After the reason the connection ended for.
        const QString status = ZybTestAccess::statusMessage(*fixture->window);
        QVERIFY2(status.contains(" " + keptCount + " unwritten changes kept;") &&
                     !status.startsWith(keptCount + " unwritten"),
                 qPrintable(status));
    }
    if (!sameInstrument)
        fixture->instrument([&](SimulatedInstrument &instrument) {
            const int slot = swapped == "main" ? BoardSet::MainSlot : BoardSet::PumpBSlot;
            BoardSlot board = instrument.boards().slot(slot);
            instrument.boards().setSlot(slot, board.type, board.name, "OTHER");
        });

    fixture->boxes.boxes.clear();
    fixture->boxes.answerTitle(restoreQuestion, answer);
    QVERIFY(fixture->connectAndRead());
    const bool offered = sameInstrument && ending != "disconnect";
    QTRY_COMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    fixture->passTime(100);
    QCOMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    if (offered) {
        const AnsweredBox &box = fixture->boxes.boxes.first();
        QVERIFY(box.text.contains(keptCount + " changes"));
        QCOMPARE(box.detailedText.contains("Mainboard › Sample ID: \"" + idRead +
                                           "\" → \"kept across\""),
                 ending != "lost in write");
    }
    if (ending == "lost in write" && restored) {
        // The write had reached pump A: the main board holds the new ID, which
        // is then no change any more.
        QCOMPARE(fixture->lastData("cfg_set", Sim::SampleId).left(11), QByteArray("kept across"));
    }
    QCOMPARE(form.pumpCFlowRate->value(), restored ? flowEdited : flowRead);
    QCOMPARE(form.sampleID->text(), restored ? QString("kept across") : idRead);
    QCOMPARE(form.pumpDCartID->text(), restored ? QString("TYPED-D") : sorbentRead);
    QCOMPARE(form.pumpCLogAtmo->isChecked(), restored ? atmoEdited : !atmoEdited);
    QCOMPARE(form.pumpDLogAtmo->isChecked(), form.pumpCLogAtmo->isChecked());
    QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID), restored && ending != "lost in write");
    QCOMPARE(Files(*fixture).View().IsMarked(form.pumpCFlowRate), restored);
    // Nothing of it was written.
    QVERIFY(!fixture->requests("cfg_set").contains("C201"));
    fixture->boxes.answerTitled(restoreQuestion, MessageBoxAnswerer::No);
}

void ChangeReviewTest::newCartridgeIsListedExactlyWhenWrittenAgain()
{
    // After a write of a new cartridge ID, the write question's change list
    // names the ID again exactly when the next write sends it again, which
    // records a new cartridge once more.
    auto fixture =
        Connected(Instrument(BoardSet::fullyFitted(), 2), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    const QString cartridge =
        QString("%1")
            .arg(Sim::pumpParameterId('A', Pump::CartridgeId), 4, 16, QLatin1Char('0'))
            .toUpper();
    fixture->form().pumpACartID->setText("NEW-A");
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
    clearLog(*fixture);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QVERIFY(fixture->requests("cfg_set").contains(cartridge));
    const bool listed = Files(*fixture).ChangeReview().contains("\"NEW-A\"");
    clearLog(*fixture);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(listed, fixture->requests("cfg_set").contains(cartridge));
    // After a read the ID is the one read, and neither lists nor sends it.
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    QVERIFY(!Files(*fixture).ChangeReview().contains("\"NEW-A\""));
    clearLog(*fixture);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QVERIFY(!fixture->requests("cfg_set").contains(cartridge));
    fixture->boxes.clearStanding();
}

QTEST_MAIN(ChangeReviewTest)
#include "tst_change_review.moc"
