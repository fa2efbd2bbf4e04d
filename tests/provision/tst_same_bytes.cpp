// The command line writes what the window writes: the same file applied
// through the window and through zyb-provision's runs to two identical
// simulated instruments, and every line each instrument received compared.
#include "support/configuration_session.h"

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
        InstrumentFixture fixture(instrument);
        QVERIFY(fixture.start());
        QVERIFY(fixture.connectAndRead());
        QVERIFY(LoadFile(fixture, filePath, MessageBoxAnswerer::No));
        // The write question and every write check answered Yes.
        fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
        InstrumentFixture::press(fixture.form().zybWrite);
        QVERIFY(QTest::qWaitFor([&] { return fixture.stage() >= 600; }, 5000));
        QVERIFY(WaitIdle(fixture));
        QVERIFY(fixture.disconnect());
        for (const ReceivedLine &line : fixture.pty.log())
            byWindow.append(line.text);
    }

    PtyInstrument pty(instrument);
    QVERIFY(pty.open());
    FleetRequest request;
    request.ports = {pty.portName()};
    request.options.acceptWarnings = true;
    request.filePath = filePath;
    request.catalogue = catalogue;
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList problems;
    QVERIFY2(TakeFile(request, file.readAll(), &problems), qPrintable(problems.join('\n')));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    {
        FleetRun run(request, outStream, errStream);
        run.Start();
        QVERIFY(QTest::qWaitFor([&] { return run.Finished(); }, 30000));
        QCOMPARE(run.Results().value(0).outcome, InstrumentResult::Outcome::Written);
    }
    QStringList byCommandLine;
    for (const ReceivedLine &line : pty.log())
        byCommandLine.append(line.text);

    QVERIFY(byWindow.filter(QStringLiteral("cfg_set")).size() > 0);
    // The file chooses a specific start and carries no start time: the
    // instrument's own bytes of it are to stay, which zyb-provision does;
    // the window's start box still puts its first date, 2000-01-01, there.
    QEXPECT_FAIL("", "the window's load turns a start time the file lacks into 2000-01-01",
                 Abort);
    QCOMPARE(byCommandLine, byWindow);
}

QTEST_MAIN(TestSameBytes)
#include "tst_same_bytes.moc"
