// What the process entry sets up: the translation for the user's language,
// which reaches the form's texts and the boxes' texts but none of the texts
// the window builds while it runs, and the tool's icon.
#include "app/application_setup.h"
#include "core/write_checks.h"
#include "support/instrument_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTranslator>

namespace {

const QString testTranslations = QStringLiteral(":/test-i18n");
const QLocale testLanguage(QLocale::Esperanto);

QString translated(const char *text)
{
    return QCoreApplication::translate("ZYB_Configurator", text);
}

} // namespace

class ApplicationSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void formTextsFollowTheTranslation();
    void boxTextsFollowTheTranslation_data();
    void boxTextsFollowTheTranslation();
    void scheduleWarningsAreTranslatedBeforeThePumpLetterGoesIn();
    void instructionsFollowTheTranslation();
    void tabTextsAddedAtConnectionFollowTheTranslation();
    void noTranslationForTheLocaleInstallsNothing();
    void windowShowsTheIcon();
};

void ApplicationSetupTest::cleanup()
{
    // A deleted translator leaves the application's list of translators.
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

void ApplicationSetupTest::formTextsFollowTheTranslation()
{
    QVERIFY(InstallTranslators(*qApp, testLanguage, testTranslations));
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ConfiguratorForm &form = ZybTestAccess::form(window);

    QCOMPARE(window.windowTitle(), QString("ZYB-Agordilo"));
    QCOMPARE(form.zybConnect->text(), QString("Konekti"));
    // Texts the translation leaves out stay as the form has them.
    QCOMPARE(form.zybDisconnect->text(), QString("Disconnect"));
}

void ApplicationSetupTest::boxTextsFollowTheTranslation_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("read, asked by the window")
        << QByteArray("ZYBReadButtonPressed") << "Legi la agordon de la ZYBv2."
        << "Tio forigos la ŝanĝojn ankoraŭ ne skribitajn al la ZYBv2.  Ĉu daŭrigi?";
    QTest::newRow("write, asked through the write checks")
        << QByteArray("ZYBWriteButtonPressed") << "Skribi la agordon al la ZYBv2."
        << "Tio anstataŭigos la tutan agordon de la ZYBv2.  Ĉu daŭrigi?";
}

void ApplicationSetupTest::boxTextsFollowTheTranslation()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QVERIFY(InstallTranslators(*qApp, testLanguage, testTranslations));
    FakePorts ports;
    ZYB_Configurator window(ports.source());
    MessageBoxAnswerer boxes;
    boxes.queue(MessageBoxAnswerer::No);

    QVERIFY(QMetaObject::invokeMethod(&window, slot.constData()));

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, title);
    // The translated question, then the line with its numbers, which this
    // small translation leaves in English.
    QCOMPARE(boxes.boxes[0].text.section("\n\n", 0, 0), text);
}

void ApplicationSetupTest::scheduleWarningsAreTranslatedBeforeThePumpLetterGoesIn()
{
    QVERIFY(InstallTranslators(*qApp, testLanguage, testTranslations));
    PumpSchedule pump;
    pump.letter = 'C';
    pump.takesPart = true;
    pump.delayedStart = true;
    pump.delayMinutes = 60;

    const QList<WriteWarning> warnings =
        ScheduleWarnings(SampleSchedule(), {pump}, QDateTime::currentDateTimeUtc());

    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].title, QString("Pumpilo C atendas pli longe ol la specimenado"));
}

void ApplicationSetupTest::instructionsFollowTheTranslation()
{
    QVERIFY(InstallTranslators(*qApp, testLanguage, testTranslations));
    QCOMPARE(translated("None"), QString("Neniu"));

    FakePorts ports;
    ZYB_Configurator window(ports.source());
    ConfiguratorForm &form = ZybTestAccess::form(window);

    // A port's name stays as the system gives it; the instruction pane
    // speaks the window's language.
    QCOMPARE(form.zybComList->currentText(), QString("None"));
    QTRY_VERIFY(
        form.configurationOutputBox->toPlainText().startsWith("Preta por konekti al ZYBv2"));
}

void ApplicationSetupTest::tabTextsAddedAtConnectionFollowTheTranslation()
{
    QVERIFY(InstallTranslators(*qApp, testLanguage, testTranslations));
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    QVERIFY(fixture.start());

    QVERIFY(fixture.connectAndRead());

    QTabWidget *tabs = fixture.form().configuratorTabs;
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QString("Ĉefplato"));
}

void ApplicationSetupTest::noTranslationForTheLocaleInstallsNothing()
{
    // The built-in translations hold the template, which serves every locale
    // and translates nothing.
    QVERIFY(QFile::exists(builtInTranslations + "/zyb_configurator.qm"));
    QVERIFY(!InstallTranslators(*qApp, testLanguage));
    QVERIFY(!InstallTranslators(*qApp, QLocale(QLocale::French), testTranslations));

    QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
    QCOMPARE(translated("Connect"), QString("Connect"));
}

void ApplicationSetupTest::windowShowsTheIcon()
{
    SetUpApplication(*qApp);
    FakePorts ports;
    ZYB_Configurator window(ports.source());

    const QList<QSize> sizes = window.windowIcon().availableSizes();
    for (int size : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

QTEST_MAIN(ApplicationSetupTest)
#include "tst_application_setup.moc"
