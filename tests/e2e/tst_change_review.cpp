// Change review end to end, through the real serial port and the simulated
// instrument: the write question's change list and the marks on changed
// fields, Write and Verify, and the unwritten changes kept across a lost
// connection.
#include "app/configuration_file.h"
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
    void init();
    void cleanup();
    void changeReviewListsExactlyTheEditedSettings_data();
    void changeReviewListsExactlyTheEditedSettings();
    void writeAndVerify_data();
    void writeAndVerify();
    void keepsUnwrittenChangesAcrossALostConnection_data();
    void keepsUnwrittenChangesAcrossALostConnection();

private:
    std::unique_ptr<QTemporaryDir> folder;
    // The rows of the change review share one session, which each row
    // leaves as it was read.
    std::unique_ptr<InstrumentFixture> session;
    QTemporaryDir sessionFolder;
};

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
        session = Connected(Instrument(BoardSet::fullyFitted(), 3));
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
        {"main utcOffset", [&] { form.tzOffset->setValue(form.tzOffset->value() + 0.25); }},
        {"main sampleId", [&] { form.sampleID->setText(form.sampleID->text() + "x"); }},
        {"main sampleDuration.hours", spin("durationHours")},
        {"main logInterval",
         [&] { form.logInterval->setCurrentIndex((form.logInterval->currentIndex() + 1) % 4); }},
        {"main stopState",
         [&] { form.stopState->setCurrentIndex(1 - form.stopState->currentIndex()); }},
        {"main sen55.cleaningInterval", spin("sen55Interval")},
        toggle("main logging.VBUS", "mainLogVBUS"),
        toggle("main logging.Accelerometer", "mainLogAccelerometer"),
        {"gas scd30.compensation",
         [&] {
             form.scd30Compensation->setCurrentIndex((form.scd30Compensation->currentIndex() + 1) %
                                                     4);
         }},
        toggle("gas logging.BMP581P", "gasLogBMP581P"),
        toggle("gas alphasenseLogging.AS3Raw", "alphasenseLogAS3Raw"),
        toggle("gas housingFan", "gasFanState"),
        {"pumpA pumpA.flowRate",
         [&] { form.pumpAFlowRate->setValue(form.pumpAFlowRate->value() == 0 ? 0.5 : 0); }},
        {"pumpA pumpA.cartridgeId", [&] { form.pumpACartID->setText("NEW-A"); }},
        toggle("pumpA logging.VSUPPLY", "pumpALogVSUPPLY"),
        toggle("pumpB pumpB.logging.VFLOW", "pumpBLogVFLOW"),
        {"sorbent pumpC.flowRate",
         [&] { form.pumpCFlowRate->setValue(form.pumpCFlowRate->value() == 0 ? 0.5 : 0); }},
        toggle("sorbent pumpD.logging.FlowM", "pumpDLogFlowM"),
        // One bit for the box on each of the sorbent board's pages.
        toggle("sorbent logging.Atmo", "pumpCLogAtmo"),
        {"sorbent pumpD.cartridgeId", [&] { form.pumpDCartID->setText("NEW-D"); }},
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
        QSet<QString> listed;
        if (edited.isEmpty()) {
            QCOMPARE(details, "No change: the window shows what was last read from the ZYBv2.");
        } else {
            for (const QString &line : details.split('\n'))
                listed.insert(line.section(':', 0, 0));
        }
        QCOMPARE(listed, edited);

        // The marks sit on the edited settings' widgets only and change no
        // value and no enabled state.
        QVERIFY(Shown(*fixture) == beforeMarks);
        for (QWidget *widget : widgets)
            QCOMPARE(widget->isEnabled(), enabled[widget]);
        QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID), edited.contains("main sampleId"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpCLogAtmo),
                 edited.contains("sorbent logging.Atmo"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpDLogAtmo),
                 edited.contains("sorbent logging.Atmo"));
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
    QTest::newRow("stored as written") << false;
    QTest::newRow("stored otherwise") << true;
}

void ChangeReviewTest::writeAndVerify()
{
    QFETCH(bool, storesOtherValue);
    auto fixture = Connected(Instrument(BoardSet::mainAndGas(), 3));
    QVERIFY(fixture);
    fixture->form().tzOffset->setValue(2.5);
    if (storesOtherValue)
        fixture->instrument([](SimulatedInstrument &instrument) {
            instrument.setFaultOnParameter(Sim::UtcOffset, Sim::Fault::StoresOtherValue);
        });
    clearLog(*fixture);
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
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
    QTRY_VERIFY_WITH_TIMEOUT(
        Files(*fixture).LastReport().startsWith(
            storesOtherValue ? "Verify failed" : "Configuration written and verified"),
        15000);
    QVERIFY(WaitIdle(*fixture));
    // The outcome stays in the status line after the read's own.
    QTest::qWait(100);
    const QString status = ZybTestAccess::statusMessage(*fixture->window);
    QVERIFY2(status.startsWith(Files(*fixture).LastReport() + ", "), qPrintable(status));
    // The specified write, then the specified read.
    const QStringList sent = transactions(*fixture);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.first(), "set 0020");
    QVERIFY(sent.contains("get 0010"));
    QVERIFY(sent.indexOf("get 0010") > sent.lastIndexOf(QRegularExpression("^set ")));
    const QStringList warnings = fixture->boxes.titles().filter(verifyTitle);
    if (!storesOtherValue) {
        QVERIFY(warnings.isEmpty());
        QCOMPARE(Files(*fixture).LastReport(),
                 "Configuration written and verified: the ZYBv2 holds every setting as written.");
        return;
    }
    QCOMPARE(warnings.size(), 1);
    const QString text = fixture->boxes.boxes.last().text;
    QVERIFY2(text.contains("main utcOffset: written 2.5 h, the ZYBv2 holds 2.51 h"),
             qPrintable(text));
    QCOMPARE(text.count("written"), 2); // the box's sentence and the one setting
    QCOMPARE(fixture->form().tzOffset->value(), 2.51);
}

void ChangeReviewTest::keepsUnwrittenChangesAcrossALostConnection_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("sameInstrument");
    QTest::addColumn<MessageBoxAnswerer::Answer>("answer");
    QTest::addColumn<bool>("restored");

    QTest::newRow("lost, put back") << "lost" << true << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, declined") << "lost" << true << MessageBoxAnswerer::No << false;
    QTest::newRow("lost during the write")
        << "lost in write" << true << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, another instrument")
        << "lost" << false << MessageBoxAnswerer::Yes << false;
    QTest::newRow("disconnected by the user")
        << "disconnect" << true << MessageBoxAnswerer::Yes << false;
}

void ChangeReviewTest::keepsUnwrittenChangesAcrossALostConnection()
{
    QFETCH(QString, ending);
    QFETCH(bool, sameInstrument);
    QFETCH(MessageBoxAnswerer::Answer, answer);
    QFETCH(bool, restored);

    auto fixture = Connected(Instrument(BoardSet::example(), 2));
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const double flowRead = form.pumpCFlowRate->value();
    const QString idRead = form.sampleID->text();
    form.pumpCFlowRate->setValue(flowRead == 0.25 ? 0.5 : 0.25);
    const double flowEdited = form.pumpCFlowRate->value();
    form.sampleID->setText("kept across");
    form.pumpCLogAtmo->click();
    const bool atmoEdited = form.pumpCLogAtmo->isChecked();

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
        QVERIFY2(Files(*fixture).LastReport().contains("3 unwritten change(s) kept"),
                 qPrintable(Files(*fixture).LastReport()));
        // After the reason the connection ended for.
        const QString status = ZybTestAccess::statusMessage(*fixture->window);
        QVERIFY2(status.contains(" 3 unwritten change(s) kept;") &&
                     !status.startsWith("3 unwritten"),
                 qPrintable(status));
    }
    if (!sameInstrument)
        fixture->instrument([](SimulatedInstrument &instrument) {
            BoardSlot main = instrument.boards().slot(BoardSet::MainSlot);
            instrument.boards().setSlot(BoardSet::MainSlot, main.type, main.name, "OTHER");
        });

    fixture->boxes.boxes.clear();
    fixture->boxes.answerTitle(restoreQuestion, answer);
    QVERIFY(fixture->connectAndRead());
    const bool offered = sameInstrument && ending != "disconnect";
    QTRY_COMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    QTest::qWait(100);
    QCOMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    if (offered) {
        const AnsweredBox &box = fixture->boxes.boxes.first();
        QVERIFY(box.text.contains("3 change(s)"));
        QVERIFY(box.detailedText.contains("main sampleId: \"" + idRead + "\" → \"kept across\""));
    }
    if (ending == "lost in write" && restored) {
        // The write had reached pump A: the main board holds the new ID, which
        // is then no change any more.
        QCOMPARE(fixture->lastData("cfg_set", Sim::SampleId).left(11), QByteArray("kept across"));
    }
    QCOMPARE(form.pumpCFlowRate->value(), restored ? flowEdited : flowRead);
    QCOMPARE(form.sampleID->text(), restored ? QString("kept across") : idRead);
    QCOMPARE(form.pumpCLogAtmo->isChecked(), restored ? atmoEdited : !atmoEdited);
    QCOMPARE(form.pumpDLogAtmo->isChecked(), form.pumpCLogAtmo->isChecked());
    QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID), restored && ending != "lost in write");
    QCOMPARE(Files(*fixture).View().IsMarked(form.pumpCFlowRate), restored);
    // Nothing of it was written.
    QVERIFY(!fixture->requests("cfg_set").contains("C201"));
    fixture->boxes.answerTitled(restoreQuestion, MessageBoxAnswerer::No);
}

QTEST_MAIN(ChangeReviewTest)
#include "tst_change_review.moc"
