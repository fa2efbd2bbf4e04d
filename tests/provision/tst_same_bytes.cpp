// The command line writes what the window writes: the same file applied
// through the window and through zyb-provision's run to two identical
// simulated instruments, and every line each instrument received compared;
// and it saves the facts the window saves of the same instrument. Both talk
// to the instrument in-process on a stepped clock: what goes over the
// pseudo-terminal is tst_provision's and tst_serial_line's.
#include "app/application_setup.h"
#include "support/configuration_session.h"
#include "support/simulated_transport.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include "core/board_descriptions.h"
#include "core/configuration_file.h"
#include "provision/fleet_run.h"
#include "sim/fleet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace ConfigurationSession;

class TestSameBytes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAndCommandLineSendTheSame_data();
    void windowAndCommandLineSendTheSame();
    void windowAndCommandLineSaveTheSameFacts_data();
    void windowAndCommandLineSaveTheSameFacts();

private:
    QTemporaryDir folder;
    QString filePath;
    Catalogue catalogue;
};

void TestSameBytes::initTestCase()
{
    QVERIFY(folder.isValid());
    // Every setting of a fully fitted instrument changed, cartridge IDs
    // among them.
    std::unique_ptr<InstrumentFixture> reference =
        Connected(Instrument(BoardSet::fullyFitted(), 3));
    QVERIFY(reference);
    catalogue = Files(*reference).View().FieldCatalogue();
    const Configuration edited = Edited(Shown(*reference), catalogue, 25);
    filePath = folder.filePath(QStringLiteral("campaign.json"));
    QVERIFY(WriteFile(
        filePath, ConfigurationFile::ToJson(edited, QDateTime::currentDateTimeUtc(), catalogue)));
}

void TestSameBytes::windowAndCommandLineSendTheSame_data()
{
    QTest::addColumn<int>("member");
    const QList<FleetMember> fleet = SimulatedFleet(4, 25);
    for (int member = 0; member < fleet.size(); ++member)
        QTest::newRow(qPrintable(QString(fleet[member].description)
                                     .replace(QStringLiteral(", "), QStringLiteral(" / "))))
            << member;
}

void TestSameBytes::windowAndCommandLineSendTheSame()
{
    QFETCH(int, member);
    const SimulatedInstrument instrument = SimulatedFleet(4, 25)[member].instrument;

    QStringList byWindow;
    {
        InstrumentFixture fixture(instrument, InstrumentFixture::SteppedClock);
        QVERIFY(fixture.start());
        QVERIFY(fixture.connectAndRead());
        QVERIFY(LoadFile(fixture, filePath, MessageBoxAnswerer::No));
        // The write question and every write check answered Yes.
        fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
        InstrumentFixture::press(fixture.form().zybWrite);
        QVERIFY(QTest::qWaitFor([&] { return fixture.stage() >= 600; }, 5000));
        QVERIFY(WaitIdle(fixture));
        QVERIFY(fixture.disconnect());
        for (const ReceivedLine &line : fixture.log())
            byWindow.append(line.text);
    }

    // The file as zyb-provision's run takes it (checked, without its
    // cartridge and sorbent IDs) and hands it to the instrument's run.
    FleetRequest request;
    request.filePath = filePath;
    request.catalogue = catalogue;
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList problems;
    QVERIFY2(TakeFile(request, file.readAll(), &problems), qPrintable(problems.join('\n')));
    const QString taken = folder.filePath(QStringLiteral("taken-%1.json").arg(member));
    QVERIFY(WriteFile(taken, ConfigurationFile::ToJson(
                                 request.file, QDateTime::currentDateTimeUtc(), catalogue)));
    const auto simulated = std::make_shared<SimulatedInstrument>(instrument);
    const auto clock = std::make_shared<SteppedClock>();
    ApplyOptions options;
    options.acceptWarnings = true;
    {
        InstrumentRun run(
            QStringLiteral("/dev/ttyACM0"), InstrumentRun::Job::Apply, options,
            [taken](const QString &, QString *) { return taken; }, taken, nullptr, nullptr,
            std::make_unique<SimulatedTransport>(simulated, clock));
        run.StopTicker();
        run.Engine().Link().linkClock.SetMonotonicClock([clock] { return clock->nowMs; });
        for (int ticks = 0; ticks < 3000 && !run.Finished(); ++ticks) {
            run.Tick();
            clock->nowMs += 20;
        }
        QVERIFY(run.Finished());
        QCOMPARE(run.Result().outcome, InstrumentResult::Outcome::Written);
    }
    QStringList byCommandLine;
    for (const ReceivedLine &line : simulated->log())
        byCommandLine.append(line.text);

    QVERIFY(byWindow.filter(QStringLiteral("cfg_set")).size() > 0);
    // The file chooses specific starts without their times, and NO2
    // algorithms for sensors that offer none: both pass them over alike.
    QCOMPARE(byCommandLine, byWindow);
}

void TestSameBytes::windowAndCommandLineSaveTheSameFacts_data()
{
    QTest::addColumn<SimulatedInstrument>("instrument");
    QTest::addColumn<QString>("language");
    for (int level = 0; level <= 3; ++level) {
        SimulatedInstrument full(BoardSet::fullyFitted());
        full.setFeatureLevel(level);
        QTest::addRow("fully fitted, level %d", level) << full << QString();
    }
    // A file's facts do not depend on the window's language: its stamps
    // stay ISO dates, "none" stays "none".
    SimulatedInstrument german(BoardSet::fullyFitted());
    german.setFeatureLevel(3);
    QTest::newRow("fully fitted, a German window") << german << "de";
    // Parts missing, and stores of other instruments: other serial numbers,
    // run hours, stamps and sensor types.
    SimulatedInstrument missing(BoardSet::fullyFitted());
    missing.setFeatureLevel(3);
    missing.setSen55Fitted(false);
    missing.setGasSensorFitted(SimulatedInstrument::Scd30, false);
    missing.setGasSensorFitted(SimulatedInstrument::alphasenseSensor(3), false);
    missing.setPumpFitted('D', false);
    QTest::newRow("parts missing") << missing << QString();
    for (const FleetMember &member : SimulatedFleet(6, 41))
        QTest::newRow(qPrintable(member.description)) << member.instrument << QString();
    // Random stores with what no box shows: stamps of no valid date, odd
    // modes and status words.
    for (quint32 seed : {9003u, 9010u, 9021u, 15002u, 30064u, 40004u}) {
        StoreGenerator generator(seed, true);
        QTest::addRow("random store %u", seed)
            << instrumentFor(generator.configuration(generator.structure())) << QString();
    }
}

void TestSameBytes::windowAndCommandLineSaveTheSameFacts()
{
    QFETCH(SimulatedInstrument, instrument);
    QFETCH(QString, language);
    const Catalogue everySetting = FullCatalogue();
    std::unique_ptr<QTranslator> translator;
    if (!language.isEmpty()) {
        translator = std::make_unique<QTranslator>();
        QVERIFY(translator->load(QLocale(language), QStringLiteral("zyb_configurator"),
                                 QStringLiteral("_"), builtInTranslations));
        QCoreApplication::installTranslator(translator.get());
    }
    // The window's file.
    SteppedWindow stepped;
    *stepped.instrument = instrument;
    QVERIFY(stepped.connectAndRead());
    const int level = ZybTestAccess::featureLevel(*stepped.window);
    const QByteArray windowJson = ConfigurationFile::ToJson(
        ZybTestAccess::configurationFiles(*stepped.window).View().Capture(level),
        QDateTime::currentDateTimeUtc(), everySetting);

    // zyb-provision's, of an instrument that is the same.
    const QString path = folder.filePath(QStringLiteral("facts.json"));
    QFile::remove(path);
    auto clock = std::make_shared<SteppedClock>();
    InstrumentRun run(
        QStringLiteral("/dev/ttyACM0"), InstrumentRun::Job::Read, {},
        [](const QString &, QString *) { return QString(); }, path, {}, nullptr,
        std::make_unique<SimulatedTransport>(std::make_shared<SimulatedInstrument>(instrument),
                                             clock));
    run.StopTicker();
    run.Engine().Link().linkClock.SetMonotonicClock([clock] { return clock->nowMs; });
    for (int tick = 0; tick < 3000 && !run.Finished(); ++tick) {
        run.Tick();
        clock->nowMs += 20;
    }
    QVERIFY(run.Finished());
    QCOMPARE(run.Result().outcome, InstrumentResult::Outcome::Saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));

    const std::optional<Configuration> byWindow =
        ConfigurationFile::Read(windowJson, everySetting).configuration;
    const std::optional<Configuration> byCommandLine =
        ConfigurationFile::Read(file.readAll(), everySetting).configuration;
    QVERIFY(byWindow && byCommandLine);
    QCOMPARE(byCommandLine->boards.keys(), byWindow->boards.keys());
    int facts = 0;
    for (const QString &board : byWindow->boards.keys()) {
        const FieldValues window = byWindow->boards.value(board).facts;
        const FieldValues commandLine = byCommandLine->boards.value(board).facts;
        QCOMPARE(commandLine.keys(), window.keys());
        for (const QString &key : window.keys())
            QVERIFY2(
                commandLine.value(key) == window.value(key),
                qPrintable(
                    QStringLiteral("%1 %2: the window saves %3, zyb-provision %4")
                        .arg(board, key,
                             QString::fromUtf8(QJsonDocument(QJsonArray{window.value(key)})
                                                   .toJson(QJsonDocument::Compact)),
                             QString::fromUtf8(QJsonDocument(QJsonArray{commandLine.value(key)})
                                                   .toJson(QJsonDocument::Compact)))));
        facts += window.size();
    }
    QVERIFY(facts > 0);
}

QTEST_MAIN(TestSameBytes)
#include "tst_same_bytes.moc"
