// One instrument's provisioning run on its engine, in-process against the
// simulated instrument on a stepped clock: read and save, apply and verify,
// the write checks, a parameter failing mid-write and an interrupt, with
// their outcomes, reasons and counts. No window, no display.
#include "core/board_descriptions.h"
#include "core/configuration_file.h"
#include "provision/instrument_run.h"
#include "provision/setting_values.h"
#include "support/simulated_transport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Fault = SimulatedInstrument::Fault;
using Outcome = InstrumentResult::Outcome;

struct RunFixture
{
    explicit RunFixture(InstrumentRun::Job job, const ApplyOptions &options = {},
                        const QString &path = QString(),
                        std::shared_ptr<SimulatedInstrument> on = nullptr)
        : instrument(on ? on : std::make_shared<SimulatedInstrument>(BoardSet::mainOnly())),
          clock(std::make_shared<SteppedClock>())
    {
        if (!on)
            instrument->setFeatureLevel(3);
        run = std::make_unique<InstrumentRun>(
            QStringLiteral("/dev/ttyACM0"), job, options,
            [path](const QString &, QString *) { return path; }, path,
            [this](const QString &line) { progress.append(line); }, nullptr,
            std::make_unique<SimulatedTransport>(instrument, clock));
        run->StopTicker();
        run->Engine().Link().linkClock.SetMonotonicClock(
            [shared = clock] { return shared->nowMs; });
    }

    template <typename Done> bool TickUntil(Done done, int limit = 3000)
    {
        for (int ticks = 0; ticks < limit; ++ticks) {
            run->Tick();
            clock->nowMs += 20;
            if (done())
                return true;
        }
        return false;
    }
    bool Finish()
    {
        return TickUntil([this] { return run->Finished(); });
    }
    int Sets() const { return instrument->count(QStringLiteral("cfg_set")); }
    QString LastCommand() const { return instrument->log().last().command; }

    std::shared_ptr<SimulatedInstrument> instrument;
    std::shared_ptr<SteppedClock> clock;
    QStringList progress;
    std::unique_ptr<InstrumentRun> run;
};

// The configuration a read-only run saves of an instrument of its own.
std::optional<Configuration> Saved(const QString &path)
{
    RunFixture fixture(InstrumentRun::Job::Read, {}, path);
    if (!fixture.Finish() || fixture.run->Result().outcome != Outcome::Saved)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ConfigurationFile::Read(file.readAll(), FullCatalogue()).configuration;
}

bool Write(const QString &path, const Configuration &configuration)
{
    QFile file(path);
    const QByteArray json =
        ConfigurationFile::ToJson(configuration, QDateTime::currentDateTimeUtc(), FullCatalogue());
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size();
}

} // namespace

class TestProvisionRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ownFileChangesNothing();
    void appliedAndVerified();
    void writeChecks_data();
    void writeChecks();
    void parameterFailsMidWrite();
    void interruptedMidWrite();
    void givenValueRefused_data();
    void givenValueRefused();
    void fileSettingPassedOverIsCounted_data();
    void fileSettingPassedOverIsCounted();
    void checkSendsNothing();

private:
    QString Campaign(const QString &name, const FieldValues &settings);

    QTemporaryDir folder;
    Configuration own;
};

void TestProvisionRuns::initTestCase()
{
    QVERIFY(folder.isValid());
    const std::optional<Configuration> saved = Saved(folder.filePath(QStringLiteral("own.json")));
    QVERIFY(saved);
    own = *saved;
    QCOMPARE(own.boards.keys(), QStringList({QStringLiteral("main")}));
    QVERIFY(!own.boards.value(QStringLiteral("main")).identifier.isEmpty());
}

QString TestProvisionRuns::Campaign(const QString &name, const FieldValues &settings)
{
    Configuration campaign = own;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
        campaign.boards[QStringLiteral("main")].settings[setting.key()] = setting.value();
    const QString path = folder.filePath(name);
    return Write(path, campaign) ? path : QString();
}

void TestProvisionRuns::ownFileChangesNothing()
{
    RunFixture fixture(InstrumentRun::Job::Apply, {}, folder.filePath(QStringLiteral("own.json")));
    QVERIFY(fixture.Finish());
    QCOMPARE(fixture.run->Result().outcome, Outcome::AlreadyAsFile);
    QVERIFY(fixture.run->Result().changes.isEmpty());
    QCOMPARE(fixture.Sets(), 0);
    QCOMPARE(fixture.LastCommand(), QStringLiteral("menu"));
}

void TestProvisionRuns::appliedAndVerified()
{
    ApplyOptions options;
    options.verify = true;
    const QString path =
        Campaign(QStringLiteral("offset.json"), {{QStringLiteral("utcOffset"), 5.5}});
    QVERIFY(!path.isEmpty());
    RunFixture fixture(InstrumentRun::Job::Apply, options, path);
    const QByteArray offsetBefore = fixture.instrument->parameter(SimulatedInstrument::UtcOffset);
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(result.outcome, Outcome::Verified);
    QVERIFY(result.verified);
    QVERIFY(result.verifyDifferences.isEmpty());
    QCOMPARE(result.changes.size(), 1);
    QCOMPARE(result.changes[0].key, QStringLiteral("utcOffset"));
    QVERIFY(fixture.instrument->parameter(SimulatedInstrument::UtcOffset) != offsetBefore);
    QVERIFY(result.sent > 0);
    QCOMPARE(result.written, result.sent);
    QCOMPARE(result.planned, result.sent);
    QVERIFY(!result.partlyWritten);
    QCOMPARE(fixture.LastCommand(), QStringLiteral("menu"));
    QVERIFY(fixture.progress.filter(QStringLiteral("reading back")).size() > 0);
}

void TestProvisionRuns::writeChecks_data()
{
    QTest::addColumn<bool>("acceptWarnings");
    QTest::addColumn<int>("outcome");

    QTest::newRow("stopped") << false << int(Outcome::Refused);
    QTest::newRow("accepted") << true << int(Outcome::Written);
}

void TestProvisionRuns::writeChecks()
{
    QFETCH(bool, acceptWarnings);
    QFETCH(int, outcome);

    // A sample that starts at a time long past.
    ApplyOptions options;
    options.acceptWarnings = acceptWarnings;
    const QString path =
        Campaign(QStringLiteral("past.json"),
                 {{QStringLiteral("sampleStart"), QStringLiteral("specificTime")},
                  {QStringLiteral("sampleStartTime"), QStringLiteral("2001-01-01T00:00Z")}});
    RunFixture fixture(InstrumentRun::Job::Apply, options, path);
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(int(result.outcome), outcome);
    QVERIFY(!result.writeChecks.isEmpty());
    // The first check refused stops the write, as the window's No does.
    if (!acceptWarnings)
        QCOMPARE(result.writeChecks.size(), 1);
    QCOMPARE(result.writeChecks[0].accepted, acceptWarnings);
    QCOMPARE(fixture.Sets() > 0, acceptWarnings);
    if (!acceptWarnings)
        QVERIFY2(result.reason.contains(result.writeChecks[0].title), qPrintable(result.reason));
}

void TestProvisionRuns::parameterFailsMidWrite()
{
    const QString path =
        Campaign(QStringLiteral("offset2.json"), {{QStringLiteral("utcOffset"), -3.0}});
    RunFixture fixture(InstrumentRun::Job::Apply, {}, path);
    // The write's second set, the sample ID, fails after its retries.
    QVERIFY(fixture.TickUntil([&] { return fixture.run->Result().sent == 1; }));
    fixture.instrument->setFaultOnParameter(SimulatedInstrument::SampleId, Fault::ErrorText,
                                            SimulatedInstrument::Always);
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(result.outcome, Outcome::Failed);
    QVERIFY(result.partlyWritten);
    QCOMPARE(result.sent, 2);
    QCOMPARE(result.written, 1);
    QVERIFY(result.planned > 2);
    QVERIFY2(result.reason.contains(QStringLiteral("0x00 0x30")), qPrintable(result.reason));
    // Named as the window names it.
    QVERIFY2(result.reason.contains(QStringLiteral("0x00 0x30 (Mainboard › Sample ID)")),
             qPrintable(result.reason));
    QVERIFY2(result.reason.contains(
                 QStringLiteral("Partly written: 2 sent, 1 confirmed of %1 parameters.")
                     .arg(result.planned)),
             qPrintable(result.reason));
    // A connection that ended by itself offers nothing again.
    QVERIFY(!result.reason.contains(QStringLiteral("offered again")));
}

void TestProvisionRuns::interruptedMidWrite()
{
    const QString path =
        Campaign(QStringLiteral("offset3.json"), {{QStringLiteral("utcOffset"), 2.0}});
    RunFixture fixture(InstrumentRun::Job::Apply, {}, path);
    QVERIFY(fixture.TickUntil([&] { return fixture.run->Result().sent == 2; }));
    fixture.run->Interrupt();
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(result.outcome, Outcome::Failed);
    QVERIFY(result.interrupted);
    QVERIFY(result.partlyWritten);
    // The set in flight was let finish and then confirmed.
    QCOMPARE(result.sent, 2);
    QCOMPARE(result.written, 2);
    QCOMPARE(fixture.Sets(), 2);
    QCOMPARE(fixture.LastCommand(), QStringLiteral("menu"));
    QVERIFY2(result.reason.contains(QStringLiteral("2 sent, 2 confirmed")),
             qPrintable(result.reason));
}

void TestProvisionRuns::givenValueRefused_data()
{
    QTest::addColumn<QString>("boards");
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<QStringList>("given");
    // Whether the instrument's file carries the values, as the run's does.
    QTest::addColumn<bool>("inFile");
    // Empty: the values are applied.
    QTest::addColumn<QString>("refusedValue");

    const QString mainOnly = QStringLiteral("main");
    const QString full = QStringLiteral("full");
    QTest::newRow("applied") << mainOnly << 3 << QStringList{QStringLiteral("utcOffset=4.5")}
                             << true << QString();
    QTest::newRow("given, lost on the way")
        << mainOnly << 3 << QStringList{QStringLiteral("utcOffset=4.5")} << false
        << QStringLiteral("main.utcOffset=4.5 was not taken");
    QTest::newRow("interval the page cannot show")
        << mainOnly << 3 << QStringList{QStringLiteral("logInterval=17")} << true
        << QStringLiteral("main.logInterval=17 cannot be applied: ");
    QTest::newRow("no such board")
        << mainOnly << 3 << QStringList{QStringLiteral("pumpB.startTime=2030-01-01T00:00Z")} << true
        << QStringLiteral("pumpB.pumpB.startTime=2030-01-01T00:00Z cannot be applied: ");
    QTest::newRow("date out of range")
        << mainOnly << 3 << QStringList{QStringLiteral("sampleStartTime=2110-01-01T00:00Z")} << true
        << QStringLiteral("main.sampleStartTime=2110-01-01T00:00Z cannot be applied: ");
    QTest::newRow("tab in a text")
        << mainOnly << 3 << QStringList{QStringLiteral("sampleId=SITE\tNORTH")} << true
        << QStringLiteral("main.sampleId=SITE\tNORTH cannot be applied: ");
    QTest::newRow("span in part") << mainOnly << 3
                                  << QStringList{QStringLiteral("sampleDuration.days=2")} << true
                                  << QStringLiteral(
                                         "main.sampleDuration.days=2 cannot be applied: ");
    QTest::newRow("feature level too low")
        << full << 1 << QStringList{QStringLiteral("pumpA.startTime=2030-01-01T00:00Z")} << true
        << QStringLiteral("pumpA.pumpA.startTime=2030-01-01T00:00Z cannot be applied: ");
    // One value refused refuses the instrument, the good one with it.
    QTest::newRow("one of two") << mainOnly << 3
                                << QStringList{QStringLiteral("utcOffset=4.5"),
                                               QStringLiteral("logInterval=17")}
                                << true
                                << QStringLiteral("main.logInterval=17 cannot be applied: ");
}

void TestProvisionRuns::givenValueRefused()
{
    QFETCH(QString, boards);
    QFETCH(int, featureLevel);
    QFETCH(QStringList, given);
    QFETCH(bool, inFile);
    QFETCH(QString, refusedValue);

    SettingValues values;
    for (const QString &assignment : given) {
        const int equals = int(assignment.indexOf(QLatin1Char('=')));
        QString problem;
        const std::optional<SettingValue> value = ParseSetting(
            assignment.left(equals), assignment.mid(equals + 1), FullCatalogue(), &problem);
        QVERIFY2(value, qPrintable(problem));
        values.append(*value);
    }
    auto instrument = std::make_shared<SimulatedInstrument>(
        boards == QLatin1String("full") ? BoardSet::fullyFitted() : BoardSet::mainOnly());
    instrument->setFeatureLevel(quint16(featureLevel));
    // The file is the instrument's own: all a write could bring is the value given.
    const QString path = folder.filePath(QStringLiteral("given.json"));
    QVERIFY(Write(path, inFile ? WithValues(own, values) : own));
    RunFixture fixture(InstrumentRun::Job::Apply, {}, path, instrument);
    fixture.run->SetGivenValues([values](const QString &) { return values; });
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(fixture.LastCommand(), QStringLiteral("menu"));
    if (refusedValue.isEmpty()) {
        QCOMPARE(result.outcome, Outcome::Written);
        QVERIFY(fixture.Sets() > 0);
        return;
    }
    QCOMPARE(result.outcome, Outcome::Refused);
    QCOMPARE(fixture.Sets(), 0);
    QVERIFY2(result.reason.contains(refusedValue), qPrintable(result.reason));
}

void TestProvisionRuns::fileSettingPassedOverIsCounted_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<FieldValues>("settings");
    QTest::addColumn<QString>("line");
    // A file saved from an instrument with pump B, loaded on one without.
    QTest::newRow("a board it lacks") << "pumpB" << FieldValues{{"pumpB.flowRate", 1.0}}
                                      << "Pump B: this ZYBv2 has no such board";
    // Named as the window's pages name them.
    QTest::newRow("a part it lacks") << "main" << FieldValues{{"sen55.mode", "rhTGas"}}
                                     << "Mainboard › SEN55 › Mode: not fitted on this ZYBv2";
    QTest::newRow("a span by its group")
        << "main" << FieldValues{{"sampleDuration.days", 2}}
        << "Mainboard › Sampling Duration: the file holds only part of it; this ZYBv2 keeps ";
}

void TestProvisionRuns::fileSettingPassedOverIsCounted()
{
    QFETCH(QString, board);
    QFETCH(FieldValues, settings);
    QFETCH(QString, line);
    // The file holds only these settings; the rest stays as the instrument
    // holds it.
    Configuration file;
    file.featureLevel = 3;
    file.boards[board].settings = settings;
    const QString path = folder.filePath(QStringLiteral("passed-over.json"));
    QVERIFY(Write(path, file));
    auto instrument = std::make_shared<SimulatedInstrument>(BoardSet::mainOnly());
    instrument->setFeatureLevel(3);
    instrument->setSen55Fitted(false);
    RunFixture fixture(InstrumentRun::Job::Apply, {}, path, instrument);
    QVERIFY(fixture.Finish());

    const InstrumentResult &result = fixture.run->Result();
    QCOMPARE(result.outcome, Outcome::AlreadyAsFile);
    QCOMPARE(result.passedOver.size(), 1);
    QVERIFY2(result.passedOver.first().startsWith(line), qPrintable(result.passedOver.first()));
    QVERIFY2(result.reason.contains(QStringLiteral("1 of the file's settings passed over")),
             qPrintable(result.reason));
}

void TestProvisionRuns::checkSendsNothing()
{
    const QString path = Campaign(
        QStringLiteral("check.json"),
        {{QStringLiteral("utcOffset"), 7.0}, {QStringLiteral("sampleId"), QStringLiteral("CHK")}});
    ApplyOptions check;
    check.check = true;
    RunFixture checked(InstrumentRun::Job::Apply, check, path);
    QVERIFY(checked.Finish());
    QCOMPARE(checked.run->Result().outcome, Outcome::WouldChange);
    QCOMPARE(checked.Sets(), 0);
    QCOMPARE(checked.LastCommand(), QStringLiteral("menu"));

    // The apply that follows on the same instrument makes those changes.
    RunFixture applied(InstrumentRun::Job::Apply, {}, path, checked.instrument);
    QVERIFY(applied.Finish());
    QCOMPARE(applied.run->Result().outcome, Outcome::Written);
    const QList<FieldChange> listed = checked.run->Result().changes;
    const QList<FieldChange> made = applied.run->Result().changes;
    QCOMPARE(listed.size(), 2);
    QCOMPARE(made.size(), listed.size());
    for (int index = 0; index < listed.size(); ++index) {
        QCOMPARE(made[index].key, listed[index].key);
        QCOMPARE(made[index].after, listed[index].after);
    }
}

QTEST_GUILESS_MAIN(TestProvisionRuns)
#include "tst_provision_runs.moc"
