// zyb-provision end to end: the program against simulated instruments on
// pseudo-terminals, each differing in boards and feature level; what each
// instrument logged, the result lines, the reports and the exit status.
#include "provision/instrument_run.h"
#include "sim/fleet.h"
#include "sim/pty_transport.h"
#include "support/simulated_transport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include <csignal>
#include <cstring>

namespace {

// As the tests see a finished run, with the two streams kept apart: `lines` has the result lines
// without empty ones, and `errors` has the messages as one text. exitCode stays -1 for a program
// that did not start, hung or crashed.
struct ProgramRun
{
    int exitCode = -1;
    QStringList lines; // stdout
    QString errors;    // stderr
};

// The result line of `port`, split at its tabs: port, identifier, outcome, reason.
QStringList ResultOf(const ProgramRun &run, const QString &port)
{
    // The first line whose first field is the port, spelled as it was on the command line, so a
    // port named by a link is looked up by the link. With no such line the result is empty, and
    // value(n) on it gives empty strings that fail the comparison instead of reading out of
    // bounds.
    for (const QString &line : run.lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == port)
            return fields;
    }
    return {};
}

// The outcome of the result line of `port`, past its change lines.
QString ResultOfCheck(const ProgramRun &run, const QString &port)
{
    // With --check a port has several lines, one for each change and one for the outcome. Those
    // with "change" in the outcome field are passed over.
    for (const QString &line : run.lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(0) == port && fields.value(2) != QLatin1String("change"))
            return fields.value(2);
    }
    return {};
}

// The report folder of the one run that wrote into `reports`.
QString RunFolder(const QString &reports)
{
    // No run folder, or more than one, gives an empty string. A test that uses this needs a report
    // folder of its own, as all tests share the temporary folder.
    const QStringList runs = QDir(reports).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return runs.size() == 1 ? QDir(reports).filePath(runs.first()) : QString();
}

// A file that cannot be opened or parsed gives an empty object, so the failure shows up later, at
// the first field a test compares.
QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// Qt Test calls initTestCase() once, which makes the campaign file, then init() and cleanup()
// around each test function and each of its data rows. So every row starts with four new
// instruments, while the temporary folder and what earlier rows wrote there stay.
class TestProvision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void appliesVerifiesAndConverges();
    void perInstrumentTable();
    void unmatchedRowNamesPortsWithoutIdentifier();
    void silentInTheMiddleOfTheWrite();
    void verifyNamesWhatTheInstrumentHolds();
    void writeChecks_data();
    void writeChecks();
    void refusedBeforeAnyPortOpens_data();
    void refusedBeforeAnyPortOpens();
    void instrumentFailsAlone_data();
    void instrumentFailsAlone();
    void badCommandLines_data();
    void badCommandLines();
    void lockedPortIsLeftAlone_data();
    void lockedPortIsLeftAlone();
    void fileFromStandardInput();
    void fileReplacedMidRun();
    void reportNotWritten();
    void runsKeepTheirReports();
    void twinIdentifiersKeepTwoReports();
    void endingSignalLeavesCleanly_data();
    void endingSignalLeavesCleanly();
    void closedOutputsDoNotEndTheRun();
    void timeoutLeavesCleanly();
    void checkListsWhatTheApplyChanges();
    void identifyWritesNothing();

private:
    // The suites' quick-ticking copy of the program unless another is named.
    static void Start(QProcess &process, const QStringList &arguments,
                      const QString &program = QStringLiteral(ZYB_PROVISION));
    // Runs the program to its end, or, given `started`, only waits for that process and collects
    // its output; the arguments and the program are then ignored, which is why such callers pass
    // {}.
    ProgramRun Run(const QStringList &arguments, QProcess *started = nullptr,
                   const QString &program = QStringLiteral(ZYB_PROVISION));
    QStringList Ports() const;
    // How many set requests the instrument has received since init(). Comparing it before and
    // after a run shows whether that run wrote, whatever the program itself reports.
    int Sets(int member) const { return fleet[member]->count(QStringLiteral("cfg_set")); }
    QString WriteFile(const QString &name, const QByteArray &bytes);

    QTemporaryDir folder;
    // The campaign file made in initTestCase(). All tests read it, so one that needs a damaged
    // file writes another under a different name.
    QString filePath;
    std::vector<std::unique_ptr<PtyInstrument>> fleet;
    // In step with `fleet`: index n in both is the same instrument, here with its identifier and
    // description, there with its open port.
    QList<FleetMember> members;
};

void TestProvision::Start(QProcess &process, const QStringList &arguments, const QString &program)
{
    // As over SSH: no display, and no platform chosen by the user.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    // Returns without waiting, so a caller can watch the instruments, change their faults or send
    // a signal while the program works.
    process.start(program, arguments);
}

ProgramRun TestProvision::Run(const QStringList &arguments, QProcess *started,
                              const QString &program)
{
    QProcess local;
    QProcess &process = started ? *started : local;
    if (!started)
        Start(process, arguments, program);
    ProgramRun run;
    // One minute for the whole run. A program that hangs is killed and reported as -1 with no
    // lines, so the test fails instead of blocking the suite.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A process ended by a signal has no exit status of its own and gives -1.
    // endingSignalLeavesCleanly() depends on this to tell a program that caught the signal from
    // one that died of it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList TestProvision::Ports() const
{
    QStringList ports;
    for (const std::unique_ptr<PtyInstrument> &instrument : fleet)
        ports.append(instrument->portName());
    return ports;
}

QString TestProvision::WriteFile(const QString &name, const QByteArray &bytes)
{
    // Replaces any file of that name. A failed open or a short write gives an empty path. The file
    // is closed when `file` goes out of scope, before a caller can hand the path to the program.
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestProvision::initTestCase()
{
    QVERIFY(folder.isValid());
    // The campaign's file: saved from a fully fitted instrument, then a few
    // settings changed as a technician would before the campaign. The sample
    // runs long enough for every pump's start, so no write check warns.
    // It is read in-process on a stepped clock, in every shard of the suite:
    // the program's own read is tst_file_rules'.
    const QString saved = folder.filePath(QStringLiteral("saved.json"));
    {
        const auto reference = std::make_shared<SimulatedInstrument>();
        const auto clock = std::make_shared<SteppedClock>();
        InstrumentRun read(QStringLiteral("/dev/ttyACM0"), InstrumentRun::Job::Read, {}, nullptr,
                           saved, nullptr, nullptr,
                           std::make_unique<SimulatedTransport>(reference, clock));
        // From here only the loop below drives the run. A ticker left going would add ticks of its
        // own in real time, out of step with the stepped clock.
        read.StopTicker();
        // The link measures its time on the same clock as the simulated transport, so the two
        // agree on how much of it has passed.
        read.Engine().Link().linkClock.SetMonotonicClock([clock] { return clock->nowMs; });
        // At most 3000 ticks of 20 ms, which is 60 seconds of simulated time passed without any
        // waiting. The limit ends the loop if the run never finishes.
        for (int ticks = 0; ticks < 3000 && !read.Finished(); ++ticks) {
            read.Tick();
            clock->nowMs += 20;
        }
        QCOMPARE(read.Result().outcome, InstrumentResult::Outcome::Saved);
    }
    QJsonObject root = ReadJson(saved);
    QJsonObject boards = root[QStringLiteral("boards")].toObject();
    QJsonObject main = boards[QStringLiteral("main")].toObject();
    QJsonObject settings = main[QStringLiteral("settings")].toObject();
    // Changes a setting's value and keeps its other fields. It works on `settings`, a copy, which
    // takes effect once it is put back into main, boards and root below.
    const auto set = [&](const QString &key, const QJsonValue &value) {
        QJsonObject entry = settings[key].toObject();
        entry[QStringLiteral("value")] = value;
        settings[key] = entry;
    };
    set(QStringLiteral("sampleId"), QStringLiteral("CAMPAIGN-7"));
    set(QStringLiteral("logInterval"), 60);
    set(QStringLiteral("sampleDuration.days"), 30);
    main[QStringLiteral("settings")] = settings;
    boards[QStringLiteral("main")] = main;
    // The reference's cartridges are not those of the fleet: IDs in the
    // file are never any instrument's.
    for (const auto &[board, key] :
         {std::pair{"pumpB", "pumpB.cartridgeId"}, std::pair{"sorbent", "pumpC.cartridgeId"}}) {
        QJsonObject pump = boards[QLatin1String(board)].toObject();
        QJsonObject pumpSettings = pump[QStringLiteral("settings")].toObject();
        QJsonObject entry = pumpSettings[QLatin1String(key)].toObject();
        // The file must really carry a cartridge ID here. If it did not, perInstrumentTable()
        // would find no "FILE-" on the wire without that proving anything.
        QVERIFY(entry.contains(QStringLiteral("value")));
        // Gives FILE-pumpB and FILE-sorbent. The common prefix is what perInstrumentTable()
        // searches for in all that the instruments received.
        entry[QStringLiteral("value")] = QStringLiteral("FILE-") + QLatin1String(board);
        pumpSettings[QLatin1String(key)] = entry;
        pump[QStringLiteral("settings")] = pumpSettings;
        boards[QLatin1String(board)] = pump;
    }
    root[QStringLiteral("boards")] = boards;
    filePath = WriteFile(QStringLiteral("campaign.json"), QJsonDocument(root).toJson());
    QVERIFY(!filePath.isEmpty());
}

void TestProvision::init()
{
    // The tests count on what these arguments yield: no pump on member 0, pump A on members 1 and
    // 3, pump D on member 1. With another fleet, the tables and the member numbers in the tests
    // have to be gone through again.
    members = SimulatedFleet(4, 25);
    for (const FleetMember &member : members) {
        fleet.push_back(std::make_unique<PtyInstrument>(member.instrument));
        QVERIFY(fleet.back()->open());
    }
}

void TestProvision::cleanup()
{
    // init() appends to the fleet, so without this the indices 0 to 3 would still mean the
    // instruments of the previous test, with their old logs and faults.
    fleet.clear();
}

void TestProvision::appliesVerifiesAndConverges()
{
    // The program as installed, at its own pace, on four ports at once.
    const QString reports = folder.filePath(QStringLiteral("reports"));
    const ProgramRun first = Run(QStringList{QStringLiteral("apply"), QStringLiteral("--verify"),
                                             QStringLiteral("--report"), reports, filePath} +
                                     Ports(),
                                 nullptr, QStringLiteral(ZYB_PROVISION_PACED));
    QVERIFY2(first.exitCode == 0, qPrintable(first.lines.join('\n') + first.errors));
    // One result line for each port and nothing else on standard output.
    QCOMPARE(first.lines.size(), 4);
    for (int member = 0; member < 4; ++member) {
        const QStringList result = ResultOf(first, fleet[member]->portName());
        // The identifier in the result line must be that of the instrument on this port, so
        // results mixed up between ports running at once are caught.
        QCOMPARE(result.value(1), members[member].identifier);
        QCOMPARE(result.value(2), QStringLiteral("verified"));
        QVERIFY(Sets(member) > 0);
        // The instrument is left in order.
        QCOMPARE(fleet[member]->log().last().command, QStringLiteral("menu"));

        const QJsonObject report =
            ReadJson(QDir(RunFolder(reports)).filePath(members[member].identifier + ".json"));
        QCOMPARE(report["outcome"].toString(), QStringLiteral("verified"));
        QCOMPARE(report["identifier"].toString(), members[member].identifier);
        QVERIFY(report["verification"].toObject()["done"].toBool());
        QVERIFY(report["verification"].toObject()["differences"].toArray().isEmpty());
        // Looks for the campaign's sample ID among the changes, to show that the report names the
        // setting and its new value and does not just state an outcome.
        bool sampleIdChanged = false;
        for (const QJsonValue change : report["changes"].toArray())
            sampleIdChanged = sampleIdChanged ||
                              (change["setting"] == "sampleId" && change["new"] == "CAMPAIGN-7");
        QVERIFY(sampleIdChanged);
    }
    // The fleet differs in fitting: what an instrument lacks of the fully
    // fitted reference is passed over.
    int passingOver = 0;
    for (const FleetMember &member : members)
        passingOver +=
            !ReadJson(QDir(RunFolder(reports)).filePath(member.identifier + ".json"))["passedOver"]
                 .toArray()
                 .isEmpty();
    QVERIFY(passingOver > 0);

    // The counts before the second run. The same file applied again must leave them as they are,
    // which shows that the program compares first and sends just what differs.
    QList<int> setsBefore;
    for (int member = 0; member < 4; ++member)
        setsBefore.append(Sets(member));
    const ProgramRun second =
        Run(QStringList{QStringLiteral("apply"), QStringLiteral("--verify"), filePath} + Ports());
    QCOMPARE(second.exitCode, 0);
    for (int member = 0; member < 4; ++member) {
        // The outcome is "unchanged" and not "verified", although --verify is given: nothing was
        // written that could be verified.
        QCOMPARE(ResultOf(second, fleet[member]->portName()).value(2), QStringLiteral("unchanged"));
        QCOMPARE(Sets(member), setsBefore[member]);
    }
}

void TestProvision::perInstrumentTable()
{
    // Members 1 and 3 have filter pump A, member 0 has no pump at all;
    // member 2 is left out of the table.
    QByteArray table = "identifier,sampleId,pumpA.cartridgeId\n";
    // The cartridge cell is left empty for member 0. An empty cell gives no value, so an
    // instrument without pump A is not refused for it.
    table += members[0].identifier.toLatin1() + ",S-ALPHA,\n";
    table += members[1].identifier.toLatin1() + ",S-BRAVO,CART-A1\n";
    // The quotes try the CSV quoting; the sample ID must arrive all the same.
    table += members[3].identifier.toLatin1() + ",\"S-DELTA\",CART-A3\n";
    // A row for an instrument on no port of the run.
    table += "M1-UNPLUGGED,S-ECHO,\n";
    const QString tablePath = WriteFile(QStringLiteral("table.csv"), table);
    const ProgramRun run =
        Run(QStringList{QStringLiteral("apply"), QStringLiteral("--cartridges"),
                        QStringLiteral("--set"), QStringLiteral("sampleId=S-EVERY"),
                        QStringLiteral("--per-instrument"), tablePath, filePath} +
            Ports());
    // The status is 3 although members 0, 1 and 3 end as written: one refused instrument does not
    // hold up the others, but it does show in the exit status.
    QVERIFY2(run.exitCode == 3, qPrintable(run.lines.join('\n') + run.errors));
    QVERIFY2(run.errors.contains("line 5, column 1: M1-UNPLUGGED matches no instrument"),
             qPrintable(run.errors));

    const QStringList refused = ResultOf(run, fleet[2]->portName());
    QCOMPARE(refused.value(2), QStringLiteral("refused"));
    QVERIFY2(refused.value(3).contains("not in the per-instrument table"),
             qPrintable(refused.value(3)));
    QCOMPARE(Sets(2), 0);

    // The data of the last set request for this parameter that the member received, or an empty
    // array if there was none, on which contains() is false. It reads the instrument's log, so it
    // shows what went over the wire.
    const auto sent = [&](int member, quint16 paramId) {
        QByteArray data;
        for (const ReceivedLine &line : fleet[member]->log()) {
            if (line.isParameter && line.command == "cfg_set" && line.paramId == paramId)
                data = line.data;
        }
        return data;
    };
    const quint16 sampleId = SimulatedInstrument::SampleId;
    const quint16 cartridge =
        SimulatedInstrument::pumpParameterId('A', SimulatedInstrument::PumpParameter::CartridgeId);
    // The table's row wins over --set.
    QVERIFY(sent(0, sampleId).contains("S-ALPHA"));
    QVERIFY(sent(1, sampleId).contains("S-BRAVO"));
    QVERIFY(sent(3, sampleId).contains("S-DELTA"));
    QVERIFY(sent(1, cartridge).contains("CART-A1"));
    QVERIFY(sent(3, cartridge).contains("CART-A3"));
    for (int member : {0, 1, 3})
        QCOMPARE(ResultOf(run, fleet[member]->portName()).value(2), QStringLiteral("written"));
    // Only the table's IDs: the file's name the reference's cartridges.
    for (int member = 0; member < 4; ++member) {
        // Every received line is searched, whatever its command or parameter, so a file ID sent to
        // any place on any member is found.
        for (const ReceivedLine &line : fleet[member]->log())
            QVERIFY2(!line.data.contains("FILE-"), line.text.toLatin1().constData());
    }
}

void TestProvision::unmatchedRowNamesPortsWithoutIdentifier()
{
    // The row's instrument may be the one on the port that never answered.
    const QByteArray table = "identifier,sampleId\n" + members[0].identifier.toLatin1() +
                             ",S-ALPHA\nM1-ELSEWHERE,S-BRAVO\n";
    // Two rows for two ports, since a table with more rows than the run has ports is refused
    // before any port opens. The second port is a path that does not exist and so gives no
    // identifier.
    const ProgramRun run = Run({QStringLiteral("apply"), QStringLiteral("--per-instrument"),
                                WriteFile(QStringLiteral("two.csv"), table), filePath,
                                fleet[0]->portName(), folder.filePath(QStringLiteral("gone"))});
    // The port that fails decides the status, 1, and not the 3 that perInstrumentTable() gets for
    // its table.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("line 3, column 1: M1-ELSEWHERE matches no instrument of this "
                                 "run (1 of its ports gave no identifier)"),
             qPrintable(run.errors));
    QCOMPARE(ResultOf(run, fleet[0]->portName()).value(2), QStringLiteral("written"));
}

void TestProvision::silentInTheMiddleOfTheWrite()
{
    // A change at the end of the write too, on pump D, so that what the
    // instrument missed is still different afterwards. A span moves whole:
    // the file, saved at level 0, holds no delay, so all its parts are set.
    // Only member 1 is given the delay: a value given to an instrument
    // without pump D would refuse that instrument.
    QByteArray table = "identifier,sorbent.pumpD.startDelay.days,sorbent.pumpD.startDelay.hours,"
                       "sorbent.pumpD.startDelay.minutes\n";
    // Every member needs a row, because one that is not in the table is refused. The others get
    // three empty cells, and member 1 gets 0 days, 3 hours, 0 minutes.
    for (int member = 0; member < 4; ++member)
        table += members[member].identifier.toLatin1() + (member == 1 ? ",0,3,0\n" : ",,,\n");
    // Kept apart from the report option, the file and the ports, so that the rerun below asks for
    // exactly the same settings.
    const QStringList apply{QStringLiteral("apply"), QStringLiteral("--verify"),
                            QStringLiteral("--per-instrument"),
                            WriteFile(QStringLiteral("delay.csv"), table)};
    // Its answers come at about the pace of the program as installed, so
    // that the write is still under way when the silence starts.
    fleet[1]->withInstrument([](SimulatedInstrument &instrument) {
        instrument.setFault(SimulatedInstrument::Fault::ReplyDelayMs, SimulatedInstrument::Always,
                            40);
    });
    QProcess process;
    Start(process,
          apply + QStringList{QStringLiteral("--report"), folder.filePath("silent"), filePath} +
              Ports());
    // Member 1 goes silent once three of its parameters are written.
    QVERIFY(QTest::qWaitFor([&] { return Sets(1) >= 3; }, 30000));
    fleet[1]->withInstrument([](SimulatedInstrument &instrument) {
        instrument.setFault(SimulatedInstrument::Fault::Silent, SimulatedInstrument::Always);
    });
    // Picks up the process started above; waiting in Run() gives it time to use up its repeats and
    // end by itself.
    const ProgramRun run = Run({}, &process);
    QCOMPARE(run.exitCode, 1);
    const QStringList failed = ResultOf(run, fleet[1]->portName());
    QCOMPARE(failed.value(2), QStringLiteral("failed"));
    QVERIFY2(failed.value(3).contains("failed four times") && failed.value(3).contains("Partly "
                                                                                       "written"),
             qPrintable(failed.value(3)));
    const QJsonObject report = ReadJson(
        QDir(RunFolder(folder.filePath("silent"))).filePath(members[1].identifier + ".json"));
    QVERIFY(report["partlyWritten"].toBool());
    // Three requests had arrived when the silence began, but the answer to the third may not have
    // got back. So two are certain.
    QVERIFY(report["parametersWritten"].toInt() >= 2);
    // Fewer written than planned proves that the silence fell inside the write and not after it.
    QVERIFY(report["parametersWritten"].toInt() < report["parametersPlanned"].toInt());
    for (int member : {0, 2, 3})
        QCOMPARE(ResultOf(run, fleet[member]->portName()).value(2), QStringLiteral("verified"));

    // The rerun once it answers again writes to it alone.
    fleet[1]->withInstrument([](SimulatedInstrument &instrument) { instrument.clearFaults(); });
    QList<int> setsBefore;
    for (int member = 0; member < 4; ++member)
        setsBefore.append(Sets(member));
    // The delay went with the silence, as clearFaults() takes away both. The status is now 0, so a
    // half-written instrument can be finished by repeating the command.
    const ProgramRun rerun = Run(apply + QStringList{filePath} + Ports());
    QVERIFY2(rerun.exitCode == 0, qPrintable(rerun.lines.join('\n')));
    QCOMPARE(ResultOf(rerun, fleet[1]->portName()).value(2), QStringLiteral("verified"));
    // Both sides are needed: member 1 gets the rest of its settings, and the members that were
    // verified before get no set request at all.
    QVERIFY(Sets(1) > setsBefore[1]);
    for (int member : {0, 2, 3}) {
        QCOMPARE(ResultOf(rerun, fleet[member]->portName()).value(2), QStringLiteral("unchanged"));
        QCOMPARE(Sets(member), setsBefore[member]);
    }
}

void TestProvision::verifyNamesWhatTheInstrumentHolds()
{
    // Member 2 echoes the UTC offset as written but keeps another.
    fleet[2]->withInstrument([](SimulatedInstrument &instrument) {
        // The fault sits on this one parameter, so the other settings of member 2 verify as usual
        // and the failure can be traced to the offset.
        instrument.setFaultOnParameter(SimulatedInstrument::UtcOffset,
                                       SimulatedInstrument::Fault::StoresOtherValue);
    });
    const ProgramRun run =
        Run(QStringList{QStringLiteral("apply"), QStringLiteral("--verify"),
                        QStringLiteral("--set"), QStringLiteral("main.utcOffset=2.5"), filePath} +
            Ports());
    // The echo matched, so the write itself went through; the difference comes out when --verify
    // reads the value back.
    QCOMPARE(run.exitCode, 1);
    const QStringList failed = ResultOf(run, fleet[2]->portName());
    QCOMPARE(failed.value(2), QStringLiteral("failed"));
    // The window's verify words: the board's title, what was written and
    // what the instrument holds.
    QVERIFY2(failed.value(3).contains("Mainboard › "), qPrintable(failed.value(3)));
    // The words must give both values, the 2.5 that was asked for and the 2.51 that the faulty
    // store kept, since the second is what a technician would find on the instrument.
    QVERIFY2(failed.value(3).contains(": written 2.5 Hrs, the ZYBv2 holds 2.51 Hrs"),
             qPrintable(failed.value(3)));
    // Named as the page names it, by the board's description.
    QVERIFY2(failed.value(3).contains("Mainboard › UTC Offset: "), qPrintable(failed.value(3)));
}

void TestProvision::writeChecks_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("stopped") << false << "refused";
    QTest::newRow("accepted") << true << "written";
}

void TestProvision::writeChecks()
{
    QFETCH(bool, accept);
    QFETCH(QString, outcome);
    // A one-day sample, no longer than pump D's delay of a day; member 1 has
    // pump D and pump schedules.
    // A span is given whole.
    QStringList arguments{QStringLiteral("apply"),
                          QStringLiteral("--set"),
                          QStringLiteral("main.sampleDuration.days=1"),
                          QStringLiteral("--set"),
                          QStringLiteral("main.sampleDuration.hours=0"),
                          QStringLiteral("--set"),
                          QStringLiteral("main.sampleDuration.minutes=0"),
                          QStringLiteral("--report"),
                          folder.filePath(QStringLiteral("checks-%1").arg(accept))};
    // The same command in both rows apart from this option, so the difference in outcome comes
    // from it alone.
    if (accept)
        arguments.append(QStringLiteral("--accept-warnings"));
    const ProgramRun run = Run(arguments + QStringList{filePath, fleet[1]->portName()});
    // 4 is the status when a write check stops the run; with the warnings accepted the same run
    // ends with 0.
    QVERIFY2(run.exitCode == (accept ? 0 : 4),
             qPrintable(run.lines.join(QLatin1Char('\n')) + run.errors));
    const QStringList result = ResultOf(run, fleet[1]->portName());
    QCOMPARE(result.value(2), outcome);
    // A stopped instrument has received no set request: the checks come before the first write,
    // not in the middle of it.
    QCOMPARE(Sets(1) > 0, accept);
    // The checks are in the report in both rows, so a run with accepted warnings still records
    // what was accepted.
    const QJsonArray checks =
        ReadJson(QDir(RunFolder(folder.filePath(QStringLiteral("checks-%1").arg(accept))))
                     .filePath(members[1].identifier + ".json"))["writeChecks"]
            .toArray();
    QVERIFY(!checks.isEmpty());
    QCOMPARE(checks[0]["accepted"].toBool(), accept);
    // When stopped, the result line quotes the title of the first check, so the reason can be seen
    // without opening the report.
    if (!accept)
        QVERIFY(result.value(3).contains(checks[0]["title"].toString()));
}

void TestProvision::refusedBeforeAnyPortOpens_data()
{
    // An empty file means the campaign file and an empty table means no --per-instrument. The
    // status is 3 where a name, a value or the number of rows is refused, and 2 where the command
    // line itself is wrong.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told");
    QTest::newRow("not JSON") << QByteArray("{ no") << QByteArray() << QStringList() << 3
                              << "refused";
    QTest::newRow("unknown setting in the table")
        << QByteArray() << QByteArray("identifier,sampleId,main.noSuchThing\nM1-1,a,\n")
        << QStringList() << 3 << "main.noSuchThing: no such setting";
    QTest::newRow("value out of range in the table")
        << QByteArray() << QByteArray("identifier,utcOffset\nM1-1,999\n") << QStringList() << 3
        << "utcOffset";
    // Five rows against the four ports of the fleet: at least one row could not match, and that is
    // known without asking any instrument.
    QTest::newRow("more rows than ports")
        << QByteArray()
        << QByteArray("identifier,sampleId\nM1-1,a\nM1-2,b\nM1-3,c\nM1-4,d\nM1-5,e\n")
        << QStringList() << 3 << "rows for 5 instruments and the run 4 ports";
    QTest::newRow("unknown --set") << QByteArray() << QByteArray()
                                   << QStringList{"--set", "sampleIdd=X"} << 3 << "no such setting";
    // The setting exists, unlike the one in the row before, but an ID is taken only together with
    // --cartridges; that makes it a fault of the command line.
    QTest::newRow("cartridge without --cartridges")
        << QByteArray() << QByteArray() << QStringList{"--set", "pumpA.cartridgeId=C1"} << 2
        << "--cartridges";
    QTest::newRow("an option read does not take")
        << QByteArray() << QByteArray() << QStringList{"--no-such-option"} << 2 << "Unknown";
}

void TestProvision::refusedBeforeAnyPortOpens()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, table);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    QStringList arguments{QStringLiteral("apply")};
    arguments += options;
    if (!table.isEmpty())
        arguments += {QStringLiteral("--per-instrument"), WriteFile("bad.csv", table)};
    arguments.append(file.isEmpty() ? filePath : WriteFile("bad.json", file));
    const ProgramRun run = Run(arguments + Ports());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
    // No port was tried, so there are no result lines; the reason goes to standard error.
    QVERIFY(run.lines.isEmpty());
    // The wakes are counted and not the set requests, because a program that merely read the
    // instruments before refusing would have sent no set request either.
    for (const std::unique_ptr<PtyInstrument> &instrument : fleet)
        QCOMPARE(instrument->wakeCount(), 0);
}

void TestProvision::instrumentFailsAlone_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");
    // -1 is no fault of the simulator: instrumentFailsAlone() then leaves the fleet as it is and
    // names a port that does not exist.
    QTest::newRow("port does not open") << -1 << "could not be opened";
    QTest::newRow("no answer to the wake")
        << int(SimulatedInstrument::Fault::SilentAfterWake) << "did not show within 2 seconds";
    QTest::newRow("board list not understood")
        << int(SimulatedInstrument::Fault::BoardListFieldCount) << "was not understood";
}

void TestProvision::instrumentFailsAlone()
{
    QFETCH(int, fault);
    QFETCH(QString, reason);
    // Nothing creates this path, so it stays the port of the row in which opening fails.
    QString port = folder.filePath(QStringLiteral("ttyNONE"));
    if (fault >= 0) {
        fleet[1]->withInstrument([&](SimulatedInstrument &instrument) {
            instrument.setFault(SimulatedInstrument::Fault(fault), SimulatedInstrument::Always, 19);
        });
        port = fleet[1]->portName();
    }
    // The failing port comes first, so the good one behind it shows that the run goes on.
    const ProgramRun run = Run({QStringLiteral("apply"), filePath, port, fleet[0]->portName()});
    QCOMPARE(run.exitCode, 1);
    const QStringList failed = ResultOf(run, port);
    // A failure keeps the four fields of a result line, so a script can split every line in the
    // same way.
    QCOMPARE(failed.size(), 4);
    QCOMPARE(failed.value(2), QStringLiteral("failed"));
    QVERIFY2(failed.value(3).contains(reason), qPrintable(failed.value(3)));
    // With a fault the port opens but the member gets no set request. With no port there is no
    // instrument to name, and the identifier field holds "-" so that the fields keep their places.
    if (fault >= 0)
        QCOMPARE(Sets(1), 0);
    else
        QCOMPARE(failed.value(1), QStringLiteral("-"));
    QCOMPARE(ResultOf(run, fleet[0]->portName()).value(2), QStringLiteral("written"));
}

void TestProvision::badCommandLines_data()
{
    // FILE, PORT, LINK (another name of PORT) and TABLE stand for this
    // test's own.
    QTest::addColumn<QStringList>("arguments");
    // Qt Test runs this function before init(), when there is no fleet and no port name yet, so
    // badCommandLines() fills in the paths and writes the table.
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("told");
    QTest::newRow("no command") << QStringList() << QByteArray() << "no command given";
    QTest::newRow("unknown command") << QStringList{"flash"} << QByteArray() << "unknown command";
    QTest::newRow("unknown option")
        << QStringList{"apply", "--no-such", "FILE", "PORT"} << QByteArray() << "Unknown option";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << QByteArray() << "Unknown option";
    QTest::newRow("list with an argument")
        << QStringList{"list", "PORT"} << QByteArray() << "list takes no arguments";
    QTest::newRow("read with --verify")
        << QStringList{"read", "--verify", "PORT", "FILE"} << QByteArray() << "read takes";
    QTest::newRow("read without a file")
        << QStringList{"read", "PORT"} << QByteArray() << "read takes";
    QTest::newRow("apply without a port")
        << QStringList{"apply", "FILE"} << QByteArray() << "at least one PORT";
    QTest::newRow("a port named twice")
        << QStringList{"apply", "FILE", "PORT", "PORT"} << QByteArray() << "named twice";
    // The two names differ as text, so the program has to follow the link to see that both lead to
    // one device.
    QTest::newRow("one port under two names")
        << QStringList{"apply", "FILE", "LINK", "PORT"} << QByteArray() << "are one port";
    QTest::newRow("--set without a value")
        << QStringList{"apply", "--set", "sampleId", "FILE", "PORT"} << QByteArray()
        << "--set takes NAME=VALUE";
    QTest::newRow("--check with --verify")
        << QStringList{"apply", "--check", "--verify", "FILE", "PORT"} << QByteArray()
        << "--check sends nothing";
    QTest::newRow("read with --check")
        << QStringList{"read", "--check", "PORT", "FILE"} << QByteArray() << "read takes";
    QTest::newRow("identify with --set") << QStringList{"identify", "--set", "sampleId=X", "PORT"}
                                         << QByteArray() << "identify takes";
    QTest::newRow("list with --json")
        << QStringList{"list", "--json"} << QByteArray() << "list takes no arguments";
    QTest::newRow("--timeout not a number")
        << QStringList{"apply", "--timeout", "soon", "FILE", "PORT"} << QByteArray()
        << "--timeout takes";
    QTest::newRow("--cartridges without an ID")
        << QStringList{"apply", "--cartridges", "FILE", "PORT"} << QByteArray()
        << "neither names one";
    // --set is present but gives no cartridge ID. The IDs in the campaign file do not count, as
    // they belong to the instrument it was saved from.
    QTest::newRow("--cartridges with only the file's IDs")
        << QStringList{"apply", "--cartridges", "--set", "sampleId=S-1", "FILE", "PORT"}
        << QByteArray() << "neither names one";
    // A column of IDs asks for --cartridges even while its cells are empty.
    QTest::newRow("cartridge column without --cartridges")
        << QStringList{"apply", "--per-instrument", "TABLE", "FILE", "PORT"}
        << QByteArray("identifier,pumpA.cartridgeId\nM1-1,\n") << "add --cartridges";
}

void TestProvision::badCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, table);
    QFETCH(QString, told);
    const QString link = folder.filePath(QStringLiteral("zyb-by-id"));
    // The folder outlives each row and QFile::link() fails on an existing name, so the link of the
    // row before, which led to that row's port, has to go first.
    QFile::remove(link);
    QVERIFY(QFile::link(fleet[0]->portName(), link));
    // The loop goes by reference and changes the fetched copy in place. Only whole arguments are
    // replaced, so a word inside a longer argument stays as written.
    for (QString &argument : arguments) {
        if (argument == QLatin1String("FILE"))
            argument = filePath;
        else if (argument == QLatin1String("PORT"))
            argument = fleet[0]->portName();
        else if (argument == QLatin1String("LINK"))
            argument = link;
        else if (argument == QLatin1String("TABLE"))
            argument = WriteFile(QStringLiteral("usage.csv"), table);
    }
    const ProgramRun run = Run(arguments);
    // The same status in every row, which lets a script tell a wrong call from a refused file (3)
    // or a failed instrument (1).
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(told), qPrintable(run.errors));
    QVERIFY(run.lines.isEmpty());
    QCOMPARE(fleet[0]->wakeCount(), 0);
}

void TestProvision::lockedPortIsLeftAlone_data()
{
    // Another program's live lock on member 1's port: minicom's ten-digit
    // text under the device's last name, or a binary PID under Qt's name.
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("qtName");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("ten-digit text") << false << false << false;
    QTest::newRow("ten-digit text, port named by a link") << false << false << true;
    QTest::newRow("binary PID") << true << true << false;
}

void TestProvision::lockedPortIsLeftAlone()
{
    QFETCH(bool, binary);
    QFETCH(bool, qtName);
    QFETCH(bool, throughLink);
    const QString device = fleet[1]->portName();
    // For a device /dev/pts/5 this gives the name 5 and so the lock file LCK..5.
    QString lockName = QFileInfo(device).fileName();
    // Drops the five characters of "/dev/" and turns the remaining slashes into underscores:
    // /dev/pts/5 becomes pts_5.
    if (qtName)
        lockName = QString(device).remove(0, 5).replace('/', '_');
    const QString lockPath = QStringLiteral("/run/lock/LCK..") + lockName;
    if (!QFileInfo(QStringLiteral("/run/lock")).isWritable())
        QSKIP("no lock folder this account may write");
    // The holder is this test, a process that runs and is not the program.
    const qint32 pid = qint32(QCoreApplication::applicationPid());
    // Right-aligned in ten characters and ended by a newline: process 4321 becomes six spaces,
    // 4321 and the newline, eleven bytes in all.
    QByteArray content = QStringLiteral("%1\n").arg(pid, 10).toLatin1();
    if (binary) {
        // The four bytes of the number as they lie in memory, with no text and no newline.
        content = QByteArray(sizeof pid, '\0');
        std::memcpy(content.data(), &pid, sizeof pid);
    }
    QFile lock(lockPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(content);
    lock.close();
    QString port = device;
    if (throughLink) {
        // The lock carries the device's name while the program is given the link, so it has to
        // resolve the link before it looks for a lock.
        port = folder.filePath(QStringLiteral("zyb-locked-by-id"));
        QFile::remove(port);
        QVERIFY(QFile::link(device, port));
    }
    const ProgramRun run = Run({QStringLiteral("apply"), filePath, port, fleet[0]->portName()});
    // Read before the test deletes the file. If the program has removed the lock, the result is
    // empty and the comparison with `content` fails.
    const QByteArray left = QFile(lockPath).exists() ? [&] {
        QFile file(lockPath);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }()
                                                     : QByteArray();
    // The lock lies in a system folder that the temporary folder does not clean up. It is deleted
    // ahead of the checks on the run, because a failed QCOMPARE returns at once and would leave it
    // behind.
    QFile::remove(lockPath);
    QCOMPARE(left, content);
    QCOMPARE(run.exitCode, 1);
    const QStringList failed = ResultOf(run, port);
    QCOMPARE(failed.value(2), QStringLiteral("failed"));
    // The message has to name the holder, here the test's own process, which also shows that both
    // forms of the number were decoded.
    QVERIFY2(failed.value(3).contains(QStringLiteral("process %1").arg(pid)),
             qPrintable(failed.value(3)));
    // The locked instrument was not even woken, so the program looks for the lock before it sends
    // anything to the port.
    QCOMPARE(fleet[1]->wakeCount(), 0);
    QCOMPARE(ResultOf(run, fleet[0]->portName()).value(2), QStringLiteral("written"));
}

void TestProvision::fileFromStandardInput()
{
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QProcess process;
    Start(process, {QStringLiteral("apply"), QStringLiteral("-"), fleet[0]->portName(),
                    fleet[2]->portName()});
    process.write(file.readAll());
    // Closing the channel gives the program its end of file. Without it the program could not know
    // that the configuration is complete, and would wait until Run() kills it.
    process.closeWriteChannel();
    const ProgramRun run = Run({}, &process);
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join('\n') + run.errors));
    for (int member : {0, 2}) {
        QCOMPARE(ResultOf(run, fleet[member]->portName()).value(2), QStringLiteral("written"));
        QVERIFY(Sets(member) > 0);
    }
}

void TestProvision::fileReplacedMidRun()
{
    // The file is replaced once the ports are being opened: what every
    // instrument gets is what was checked.
    QFile original(filePath);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QString copy = WriteFile(QStringLiteral("replaced.json"), original.readAll());
    QProcess process;
    Start(process, {QStringLiteral("apply"), copy, fleet[0]->portName(), fleet[2]->portName()});
    QByteArray errors;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Gathered over several reads, as the word may arrive split between two. What is taken
            // here is missing from the run.errors that Run() returns later.
            errors += process.readAllStandardError();
            return errors.contains("connecting");
        },
        30000));
    // The same path now holds text that is not JSON. A program that opened the file again for a
    // later instrument would fail on it, and the outcomes below would not be "written".
    QVERIFY(!WriteFile(QStringLiteral("replaced.json"), "{ no longer a configuration").isEmpty());
    const ProgramRun run = Run({}, &process);
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join('\n') + run.errors));
    for (int member : {0, 2})
        QCOMPARE(ResultOf(run, fleet[member]->portName()).value(2), QStringLiteral("written"));
}

void TestProvision::reportNotWritten()
{
    // A folder that takes no folder of a run, even from root.
    const QString reports = QStringLiteral("/proc/self");
    const ProgramRun run = Run({QStringLiteral("apply"), QStringLiteral("--report"), reports,
                                filePath, fleet[0]->portName(), fleet[2]->portName()});
    // Both instruments are written, and still the status is 1: a missing report is a failure of
    // the run but no reason to leave the instruments undone.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains("report not written"), qPrintable(run.errors));
    QCOMPARE(ResultOf(run, fleet[0]->portName()).value(2), QStringLiteral("written"));
    QCOMPARE(ResultOf(run, fleet[2]->portName()).value(2), QStringLiteral("written"));
}

void TestProvision::runsKeepTheirReports()
{
    // Two runs into one folder, as two PCs of a lab sharing it would.
    const QString reports = folder.filePath(QStringLiteral("shared"));
    // The second run finds the instrument already as the file wants it, but it must leave a report
    // as well.
    for (int run = 0; run < 2; ++run) {
        const ProgramRun done = Run({QStringLiteral("apply"), QStringLiteral("--report"), reports,
                                     filePath, fleet[0]->portName()});
        QVERIFY2(done.exitCode == 0, qPrintable(done.lines.join('\n') + done.errors));
    }
    const QStringList runs = QDir(reports).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(runs.size(), 2);
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The digest of the file's exact bytes ties each report to the configuration that was applied,
    // even if the file is renamed or changed afterwards.
    const QString sha256 = QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    const QString host = QSysInfo::machineHostName();
    QStringList runIds;
    for (const QString &name : runs) {
        // The host is part of the folder's name, which keeps apart the runs of two PCs that share
        // the folder.
        QVERIFY2(name.contains(host), qPrintable(name));
        const QJsonObject report =
            ReadJson(QDir(QDir(reports).filePath(name)).filePath(members[0].identifier + ".json"));
        QCOMPARE(report["host"].toString(), host);
        QCOMPARE(report["fileSha256"].toString(), sha256);
        QVERIFY(!report["programVersion"].toString().isEmpty());
        QVERIFY(!report["runId"].toString().isEmpty());
        runIds.append(report["runId"].toString());
    }
    // Host, file and instrument are the same in both runs, so the run ID has to differ by itself.
    QVERIFY(runIds[0] != runIds[1]);
}

void TestProvision::twinIdentifiersKeepTwoReports()
{
    // Two instruments that report one identifier (a main board swapped
    // between them, or a misprogrammed one): neither report hides the other.
    PtyInstrument twin(members[0].instrument);
    QVERIFY(twin.open());
    const QString reports = folder.filePath(QStringLiteral("twins"));
    const ProgramRun run = Run({QStringLiteral("apply"), QStringLiteral("--report"), reports,
                                filePath, fleet[0]->portName(), twin.portName()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join('\n') + run.errors));
    QStringList reportedPorts;
    // The first report gets the plain identifier and the second gets "-2" after it. A report that
    // is missing or overwritten leaves an empty or repeated port and fails the comparison.
    for (const QString &name : {members[0].identifier, members[0].identifier + "-2"})
        reportedPorts.append(
            ReadJson(QDir(RunFolder(reports)).filePath(name + ".json"))["port"].toString());
    // Which of the two instruments reports first is not fixed, so both lists are sorted before
    // they are compared.
    reportedPorts.sort();
    QStringList ports{fleet[0]->portName(), twin.portName()};
    ports.sort();
    QCOMPARE(reportedPorts, ports);
}

void TestProvision::endingSignalLeavesCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("exitCode");
    // The shell's convention of 128 plus the signal's number: SIGINT is 2 and gives 130, SIGTERM
    // is 15 and gives 143, SIGHUP is 1 and gives 129.
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("SIGHUP, the SSH connection closed") << int(SIGHUP) << 129;
}

void TestProvision::endingSignalLeavesCleanly()
{
    QFETCH(int, signal);
    QFETCH(int, exitCode);
    // A folder per signal: each row's run is the only one in its folder.
    const QString reports = folder.filePath(QStringLiteral("signalled-%1").arg(signal));
    // Answers at about the installed program's pace: the write is still
    // under way when the signal comes.
    fleet[0]->withInstrument([](SimulatedInstrument &instrument) {
        instrument.setFault(SimulatedInstrument::Fault::ReplyDelayMs, SimulatedInstrument::Always,
                            40);
    });
    QProcess process;
    Start(process, QStringList{QStringLiteral("apply"), QStringLiteral("--report"), reports,
                               filePath, fleet[0]->portName()});
    // Two set requests have arrived, so the signal comes after the writing has begun and "partly
    // written" is the right account of it.
    QVERIFY(QTest::qWaitFor([&] { return Sets(0) >= 2; }, 30000));
    ::kill(pid_t(process.processId()), signal);
    const ProgramRun run = Run({}, &process);
    // Run() gives -1 for a process that a signal ended, so this number proves that the program
    // caught the signal and left through its own exit.
    QCOMPARE(run.exitCode, exitCode);
    const QStringList result = ResultOf(run, fleet[0]->portName());
    QCOMPARE(result.value(2), QStringLiteral("interrupted"));
    QVERIFY2(result.value(3).contains("partly written"), qPrintable(result.value(3)));
    // The last thing the instrument received is the same as after an ordinary run, so it is not
    // left in the middle of the exchange.
    QCOMPARE(fleet[0]->log().last().command, QStringLiteral("menu"));
    QVERIFY(
        ReadJson(QDir(RunFolder(reports)).filePath(members[0].identifier + ".json"))["interrupted"]
            .toBool());
}

void TestProvision::closedOutputsDoNotEndTheRun()
{
    // Standard output and error into a reader that has stopped, as `| head
    // -1` does: every write to them fails, and the run still ends in order.
    const QString reports = folder.filePath(QStringLiteral("unread"));
    QProcess shell;
    shell.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // bash takes the first word after the script as $0, here the program, and the rest as $@.
    // `true` ends at once without reading, and PIPESTATUS[0] is the status of the program where
    // the pipeline would give that of `true`. PIPESTATUS belongs to bash, so plain sh would not
    // do.
    shell.start(QStringLiteral("bash"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("\"$0\" \"$@\" 2>&1 | true; exit ${PIPESTATUS[0]}"),
                            QStringLiteral(ZYB_PROVISION), QStringLiteral("apply"),
                            QStringLiteral("--report"), reports, filePath} +
                    Ports());
    QVERIFY(shell.waitForFinished(60000));
    // A program killed by the broken pipe would show as 141, which is 128 plus 13 for SIGPIPE.
    QCOMPARE(shell.exitCode(), 0);
    // With nobody reading the output, the instruments' logs and the reports are the evidence that
    // all four were handled to the end.
    for (int member = 0; member < 4; ++member) {
        QVERIFY(Sets(member) > 0);
        QCOMPARE(fleet[member]->log().last().command, QStringLiteral("menu"));
        QCOMPARE(
            ReadJson(
                QDir(RunFolder(reports)).filePath(members[member].identifier + ".json"))["outcome"],
            QStringLiteral("written"));
    }
}

void TestProvision::timeoutLeavesCleanly()
{
    // Member 2 answers slowly enough not to finish in time (its read alone
    // takes many times the limit); member 0 is done long before.
    fleet[2]->withInstrument([](SimulatedInstrument &instrument) {
        // With 900 ms to an answer and one request at a time, about six answers fit into the limit
        // of 6 seconds.
        instrument.setFault(SimulatedInstrument::Fault::ReplyDelayMs, SimulatedInstrument::Always,
                            900);
    });
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run =
        Run({QStringLiteral("apply"), QStringLiteral("--timeout"), QStringLiteral("6"), filePath,
             fleet[0]->portName(), fleet[2]->portName()});
    // 124 is the status that the timeout command of coreutils uses as well. It stands although
    // member 0 was written.
    QVERIFY2(run.exitCode == 124, qPrintable(run.lines.join('\n') + run.errors));
    // The limit of 6 seconds and 20 more for leaving the slow instrument in order: the program may
    // take a while over its last exchange but must not go on with the whole job.
    QVERIFY(clock.elapsed() < 26000);
    QCOMPARE(ResultOf(run, fleet[0]->portName()).value(2), QStringLiteral("written"));
    QCOMPARE(ResultOf(run, fleet[2]->portName()).value(2), QStringLiteral("interrupted"));
    QCOMPARE(fleet[2]->log().last().command, QStringLiteral("menu"));
}

void TestProvision::checkListsWhatTheApplyChanges()
{
    // The texts of a port's change lines in the order they were printed, which is compared further
    // down with the order in the apply's JSON.
    const auto changeLines = [](const ProgramRun &run, const QString &port) {
        QStringList changes;
        for (const QString &line : run.lines) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.value(0) == port && fields.value(2) == QLatin1String("change"))
                changes.append(fields.value(3));
        }
        return changes;
    };
    const ProgramRun check = Run(QStringList{"apply", "--check", filePath} + Ports());
    // 5 says that at least one instrument differs from the file, so a script can tell this from a
    // failure without reading the lines.
    QVERIFY2(check.exitCode == 5, qPrintable(check.lines.join('\n') + check.errors));

    const ProgramRun apply = Run(QStringList{"apply", "--json", filePath} + Ports());
    QVERIFY2(apply.exitCode == 0, qPrintable(apply.lines.join('\n') + apply.errors));
    // One object a line, nothing else on standard output.
    QCOMPARE(apply.lines.size(), 4);
    // Keyed by port, because four instruments run at once and the order in which they finish is
    // not fixed.
    QMap<QString, QJsonObject> results;
    for (const QString &line : apply.lines) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        QVERIFY2(!object.isEmpty(), qPrintable(line));
        results.insert(object["port"].toString(), object);
    }
    for (int member = 0; member < 4; ++member) {
        const QString port = fleet[member]->portName();
        // The check sent no set request: every one came with the apply.
        const QJsonObject result = results.value(port);
        QCOMPARE(result["outcome"].toString(), QStringLiteral("written"));
        QCOMPARE(result["identifier"].toString(), members[member].identifier);
        QCOMPARE(Sets(member), result["parametersSent"].toInt());
        QCOMPARE(result["parametersConfirmed"].toInt(), result["parametersSent"].toInt());
        QCOMPARE(ResultOfCheck(check, port), QStringLiteral("differs"));
        // The check listed each change the apply made, in its order.
        const QStringList listed = changeLines(check, port);
        const QJsonArray made = result["changes"].toArray();
        // Equal lengths first: the loop below goes by the apply's changes and indexes the check's
        // list with the same number.
        QCOMPARE(listed.size(), made.size());
        QVERIFY(!made.isEmpty());
        for (int index = 0; index < made.size(); ++index) {
            // JSON keeps text and numbers apart while the check prints both as text. A logging
            // interval of 60 becomes "60" here, without a decimal point, and is then looked for in
            // the line.
            const QString value = made[index]["new"].isString()
                                      ? made[index]["new"].toString()
                                      : QString::number(made[index]["new"].toDouble());
            QVERIFY2(listed[index].contains(value), qPrintable(listed[index] + " / " + value));
        }
    }

    // The check is run again on the same instruments: status 0 and exactly one line for each port
    // mean that no change lines are left.
    const ProgramRun again = Run(QStringList{"apply", "--check", filePath} + Ports());
    QVERIFY2(again.exitCode == 0, qPrintable(again.lines.join('\n') + again.errors));
    QCOMPARE(again.lines.size(), 4);
    for (int member = 0; member < 4; ++member)
        QCOMPARE(ResultOfCheck(again, fleet[member]->portName()), QStringLiteral("unchanged"));
}

void TestProvision::identifyWritesNothing()
{
    const ProgramRun run =
        Run({QStringLiteral("identify"), fleet[0]->portName(), fleet[1]->portName()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.lines.join('\n') + run.errors));
    QCOMPARE(run.lines.size(), 2);
    for (int member : {0, 1}) {
        const QStringList fields = ResultOf(run, fleet[member]->portName());
        // A line of identify has ten fields and not the four of an apply, with the outcome in
        // field 8 where an apply has it in field 2.
        QCOMPARE(fields.size(), 10);
        // The path with all links resolved, next to the name that was given in field 0.
        QCOMPARE(fields.value(1), QFileInfo(fleet[member]->portName()).canonicalFilePath());
        // A pseudo-terminal has no USB facts: each field stands as "-".
        QCOMPARE(fields.value(3), QStringLiteral("-"));
        QCOMPARE(fields.value(5), members[member].identifier);
        // The boards are one field with commas inside, so it is split again; "main" must be a
        // whole entry and not part of another name.
        QVERIFY(fields.value(6).split(',').contains(QStringLiteral("main")));
        // Field 7 is the bare level. Put behind the words "feature level" it must occur in the
        // description that the fleet gives for this member.
        QVERIFY2(members[member].description.contains(
                     QStringLiteral("feature level %1").arg(fields.value(7))),
                 qPrintable(members[member].description));
        QCOMPARE(fields.value(8), QStringLiteral("identified"));
        // Identifying does talk to the instrument, as the log's last command shows, but without a
        // single set request.
        QCOMPARE(Sets(member), 0);
        QCOMPARE(fleet[member]->log().last().command, QStringLiteral("menu"));
    }
}

QTEST_GUILESS_MAIN(TestProvision)
#include "tst_provision.moc"
