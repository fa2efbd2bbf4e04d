// Write and Verify's box on the stepped window, in English and German: the
// settings the instrument holds otherwise than written, named as their pages
// name them and valued in the page's words.
#include "app/application_setup.h"
#include "config/configuration_files.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTranslator>
#include <ctime>

using Sim = SimulatedInstrument;

// Runs Write and Verify against a simulated instrument that stores one parameter wrongly, and
// compares the report of the difference with the expected line. Each row names a language, the
// parameter to falsify and the line. The test sets the locale and the translators first, then
// builds the window, reads the configuration, plants the fault and triggers the action. Locale and
// translators belong to the whole application, so cleanup has to take them back after each row.
class VerifyWordsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void verifyBoxSpeaksThePagesWords_data();
    void verifyBoxSpeaksThePagesWords();
};

void VerifyWordsTest::initTestCase()
{
    // The time zone is fixed before the first row, so local times do not depend on the machine;
    // tzset makes the C library take up the changed variable.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void VerifyWordsTest::cleanup()
{
    // The English rows follow German ones, so a translator left installed would put German words
    // into their boxes. Each one is taken out of the application before it is deleted.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::c());
}

void VerifyWordsTest::verifyBoxSpeaksThePagesWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("line");
    const int compensation = Sim::Scd30;
    const int flow = Sim::pumpParameterId('A', Sim::PumpParameter::Flow);
    // The instrument keeps the last byte one more: the next option, the next
    // step of the flow.
    QTest::newRow("option, English")
        << "en" << compensation
        << "Gas › SCD30 › Compensation: written \"1 Minute\", the ZYBv2 holds \"1 Hour\"";
    QTest::newRow("option, German")
        << "de" << compensation
        << "Gas › SCD30 › Kompensation: geschrieben \"1 Minute\", der ZYBv2 hält \"1 Stunde\"";
    // One more in the last byte is 0.001 LPM, so 2 becomes 2.001. The German row expects the same
    // number with a decimal comma.
    QTest::newRow("flow, English")
        << "en" << flow
        << "Pump A › Sampling Volumetric Flow [LPM]: written 2 LPM, the ZYBv2 holds 2.001 LPM";
    QTest::newRow("flow, German")
        << "de" << flow
        << "Pumpe A › Probenahme-Volumenstrom [l/min]: geschrieben 2 l/min, der ZYBv2 hält "
           "2,001 l/min";
}

void VerifyWordsTest::verifyBoxSpeaksThePagesWords()
{
    QFETCH(QString, language);
    QFETCH(int, parameter);
    QFETCH(QString, line);
    const QLocale locale = language == QLatin1String("de")
                               ? QLocale(QLocale::German, QLocale::Germany)
                               : QLocale(QLocale::English, QLocale::UnitedStates);
    // The locale and the translators come before the window, so that it is built with them in
    // place.
    QLocale::setDefault(locale);
    QVERIFY(InstallTranslators(*qApp, locale));
    SteppedWindow stepped;
    QVERIFY(stepped.connectAndRead());
    // The fault is set after the first read, so the window starts from undisturbed values.
    stepped.instrument->setFaultOnParameter(quint16(parameter), Sim::Fault::StoresOtherValue);
    MessageBoxAnswerer boxes;
    boxes.setStanding(MessageBoxAnswerer::Yes);
    // The box's title is translated as well, so the test looks it up with the same context and
    // source text instead of the English words.
    const QString verifyTitle = QCoreApplication::translate("ZYB_Configurator", "Write and Verify");
    // Other boxes are answered with Yes to let the job go on; only the verification's box gets No.
    boxes.answerTitled(verifyTitle, MessageBoxAnswerer::No);
    ConfigurationFiles &files = ZybTestAccess::configurationFiles(*stepped.window);
    files.WriteAndVerifyAction()->trigger();
    QVERIFY(stepped.tickUntil(
        [&] {
            QCoreApplication::processEvents();
            return boxes.titles().contains(verifyTitle);
        },
        5000));
    const AnsweredBox &box = boxes.boxes[boxes.titles().indexOf(verifyTitle)];
    // The whole detailed text is compared, so a second setting listed beside the falsified one
    // would fail too.
    QCOMPARE(box.detailedText, line);
}

QTEST_MAIN(VerifyWordsTest)
#include "tst_verify_words.moc"
