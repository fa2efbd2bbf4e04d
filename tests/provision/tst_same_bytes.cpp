// The command line writes what the window writes: the same file applied
// through the window and through zyb-provision's run to two identical
// simulated instruments, and every line each instrument received compared.
// Both talk to the instrument in-process on a stepped clock: what goes over
// the pseudo-terminal is tst_provision's and tst_serial_line's.
#include "support/configuration_session.h"
#include "support/simulated_transport.h"

#include "core/configuration_file.h"
#include "provision/fleet_run.h"
#include "sim/fleet.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ConfigurationSession;

class TestSameBytes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAndCommandLineSendTheSame_data();
    void windowAndCommandLineSendTheSame();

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
    // The file chooses a specific start and carries no start time: the
    // instrument's own bytes of it are to stay, which zyb-provision does;
    // the window's start box still puts its first date, 2000-01-01, there.
    QEXPECT_FAIL("", "the window's load turns a start time the file lacks into 2000-01-01", Abort);
    QCOMPARE(byCommandLine, byWindow);
}

QTEST_MAIN(TestSameBytes)
#include "tst_same_bytes.moc"
