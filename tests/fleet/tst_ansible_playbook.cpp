// The lab's playbook (contrib/ansible) run by ansible-playbook on two PCs of
// an inventory, both this computer through Ansible's local connection, each
// with a fleet of simulated instruments of its own on pseudo-terminals: a
// PC is changed when its instruments were written and not when they already
// held the file, failed when zyb-provision says so, and its reports reach
// the control node.
#include "sim/fleet.h"
#include "sim/pty_transport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

struct PlayRun
{
    int exitCode = -1;
    QString output;
    // Per PC, the play recap's counts: "changed" and "failed".
    QMap<QString, QMap<QString, int>> recap;
};

QJsonObject ReadJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Every report fetched for `pc` below the control node's folder.
QStringList FetchedReports(const QString &reports, const QString &pc)
{
    QStringList paths;
    QDirIterator found(QDir(reports).filePath(pc), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        paths.append(found.next());
    return paths;
}

// What a failure needs of the play's output: the tasks that failed, with
// zyb-provision's own words, and the recap.
QByteArray Explained(const PlayRun &run)
{
    QStringList lines;
    bool recap = false;
    for (const QString &line : run.output.split(QLatin1Char('\n'))) {
        recap = recap || line.startsWith(QLatin1String("PLAY RECAP"));
        if (recap || line.contains(QLatin1String("fatal:")) ||
            line.contains(QLatin1String("ERROR")))
            lines.append(line.left(600));
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace

class TestAnsiblePlaybook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void changedThenUnchanged();
    void checkModeSendsNothing();
    void failedPortFailsItsPc();

private:
    // A PC of the inventory: its name and the ports of its fleet.
    struct Pc
    {
        QString name;
        QStringList ports;
        QStringList options;
    };
    PlayRun Play(const QList<Pc> &pcs, const QString &campaign, const QStringList &extra = {});
    QString Campaign(const QString &name, const QString &sampleId);
    int Sets(int pc) const;
    Pc Lab(int pc) const;

    QTemporaryDir folder;
    QString referenceFile;
    QString reports;
    // Two PCs, two instruments each, none like its neighbour.
    std::vector<std::vector<std::unique_ptr<PtyInstrument>>> fleets;
};

void TestAnsiblePlaybook::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ansible-playbook")).isEmpty())
        QSKIP("ansible-playbook is not installed (Debian's ansible-core; "
              "scripts/install-deps.sh installs it)");
    QVERIFY(folder.isValid());
    reports = folder.filePath(QStringLiteral("control-reports"));
    for (quint32 seed : {7u, 8u}) {
        fleets.emplace_back();
        for (const FleetMember &member : SimulatedFleet(2, seed)) {
            fleets.back().push_back(std::make_unique<PtyInstrument>(member.instrument));
            QVERIFY(fleets.back().back()->open());
        }
    }
    // The campaign's file, saved from a fully fitted instrument.
    PtyInstrument reference;
    QVERIFY(reference.open());
    referenceFile = folder.filePath(QStringLiteral("saved.json"));
    QProcess read;
    read.start(QStringLiteral(ZYB_PROVISION),
               {QStringLiteral("read"), reference.portName(), referenceFile});
    QVERIFY(read.waitForFinished(60000));
    QVERIFY2(read.exitCode() == 0, read.readAllStandardError().constData());
}

QString TestAnsiblePlaybook::Campaign(const QString &name, const QString &sampleId)
{
    // The sample runs long enough for every pump's start, so that no write
    // check stops a write.
    QJsonObject root = ReadJson(referenceFile);
    QJsonObject boards = root[QStringLiteral("boards")].toObject();
    QJsonObject main = boards[QStringLiteral("main")].toObject();
    QJsonObject settings = main[QStringLiteral("settings")].toObject();
    for (const auto &[key, value] : {std::pair<QString, QJsonValue>{"sampleId", sampleId},
                                     std::pair<QString, QJsonValue>{"sampleDuration.days", 30}}) {
        QJsonObject entry = settings[key].toObject();
        entry[QStringLiteral("value")] = value;
        settings[key] = entry;
    }
    main[QStringLiteral("settings")] = settings;
    boards[QStringLiteral("main")] = main;
    root[QStringLiteral("boards")] = boards;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(root).toJson());
    return path;
}

int TestAnsiblePlaybook::Sets(int pc) const
{
    int sets = 0;
    for (const std::unique_ptr<PtyInstrument> &instrument : fleets[size_t(pc)])
        sets += instrument->count(QStringLiteral("cfg_set"));
    return sets;
}

TestAnsiblePlaybook::Pc TestAnsiblePlaybook::Lab(int pc) const
{
    Pc lab{QStringLiteral("lab-pc%1").arg(pc + 1), {}, {}};
    for (const std::unique_ptr<PtyInstrument> &instrument : fleets[size_t(pc)])
        lab.ports.append(instrument->portName());
    return lab;
}

PlayRun TestAnsiblePlaybook::Play(const QList<Pc> &pcs, const QString &campaign,
                                  const QStringList &extra)
{
    QJsonObject hosts;
    for (const Pc &pc : pcs) {
        QJsonObject host{
            {QStringLiteral("ansible_connection"), QStringLiteral("local")},
            {QStringLiteral("ansible_python_interpreter"),
             QStringLiteral("{{ ansible_playbook_python }}")},
            {QStringLiteral("zyb_ports"), QJsonArray::fromStringList(pc.ports)},
            {QStringLiteral("zyb_work_dir"), folder.filePath(pc.name)},
        };
        if (!pc.options.isEmpty())
            host.insert(QStringLiteral("zyb_options"), QJsonArray::fromStringList(pc.options));
        hosts.insert(pc.name, host);
    }
    // JSON is YAML: the inventory's lab group, as contrib/ansible's example.
    const QJsonObject inventory{
        {QStringLiteral("zyb_lab"), QJsonObject{{QStringLiteral("hosts"), hosts}}}};
    const QString inventoryPath = folder.filePath(QStringLiteral("inventory.yml"));
    QFile inventoryFile(inventoryPath);
    if (!inventoryFile.open(QIODevice::WriteOnly))
        return {};
    inventoryFile.write(QJsonDocument(inventory).toJson());
    inventoryFile.close();
    const QString emptyConfig = folder.filePath(QStringLiteral("ansible.cfg"));
    QFile(emptyConfig).open(QIODevice::WriteOnly);

    // Ansible as CI runs it: no configuration but this, no facts gathered,
    // no retry files, everything it keeps in the test's folder (its home
    // too), and no display for zyb-provision.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    for (const auto &[name, value] : {
             std::pair<QString, QString>{"HOME", home},
             {"ANSIBLE_CONFIG", emptyConfig},
             {"ANSIBLE_HOME", QDir(home).filePath(QStringLiteral(".ansible"))},
             {"ANSIBLE_LOCAL_TEMP", QDir(home).filePath(QStringLiteral("local-tmp"))},
             {"ANSIBLE_REMOTE_TEMP", QDir(home).filePath(QStringLiteral("remote-tmp"))},
             {"ANSIBLE_GATHERING", "explicit"},
             {"ANSIBLE_RETRY_FILES_ENABLED", "false"},
             {"ANSIBLE_NOCOLOR", "true"},
             {"ANSIBLE_PIPELINING", "true"},
             {"ANSIBLE_STDOUT_CALLBACK", "default"},
             {"ANSIBLE_DEPRECATION_WARNINGS", "false"},
             // Ansible refuses to start in a locale that is not UTF-8.
             {"LC_ALL", "C.UTF-8"},
         })
        environment.insert(name, value);

    QProcess play;
    play.setProcessEnvironment(environment);
    play.setProcessChannelMode(QProcess::MergedChannels);
    play.start(QStringLiteral("ansible-playbook"),
               QStringList{QStringLiteral("-i"), inventoryPath, QStringLiteral(ZYB_PLAYBOOK),
                           QStringLiteral("-e"), QStringLiteral("zyb_campaign=") + campaign,
                           QStringLiteral("-e"),
                           QStringLiteral("zyb_provision=") + QStringLiteral(ZYB_PROVISION),
                           QStringLiteral("-e"), QStringLiteral("zyb_reports_dest=") + reports} +
                   extra);
    PlayRun run;
    if (!play.waitForFinished(240000)) {
        play.kill();
        play.waitForFinished();
    }
    run.output = QString::fromUtf8(play.readAll());
    run.exitCode = play.exitStatus() == QProcess::NormalExit ? play.exitCode() : -1;
    static const QRegularExpression recapLine(
        QStringLiteral("^(\\S+)\\s*:\\s*ok=\\d+\\s+changed=(\\d+)\\s+unreachable=(\\d+)\\s+"
                       "failed=(\\d+)"),
        QRegularExpression::MultilineOption);
    for (auto match = recapLine.globalMatch(run.output); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        run.recap[line.captured(1)] = {{QStringLiteral("changed"), line.captured(2).toInt()},
                                       {QStringLiteral("unreachable"), line.captured(3).toInt()},
                                       {QStringLiteral("failed"), line.captured(4).toInt()}};
    }
    return run;
}

void TestAnsiblePlaybook::changedThenUnchanged()
{
    const QString campaign = Campaign(QStringLiteral("campaign.json"), QStringLiteral("LAB-7"));
    QList<Pc> lab{Lab(0), Lab(1)};
    // A PC's own options reach its zyb-provision.
    lab[1].options = {QStringLiteral("--set"), QStringLiteral("sampleId=LAB-7-PC2")};

    const PlayRun first = Play(lab, campaign);
    QVERIFY2(first.exitCode == 0, Explained(first).constData());
    for (int pc = 0; pc < 2; ++pc) {
        const QString name = lab[pc].name;
        QVERIFY2(first.recap[name][QStringLiteral("changed")] > 0, Explained(first).constData());
        QCOMPARE(first.recap[name][QStringLiteral("failed")], 0);
        QVERIFY(Sets(pc) > 0);
        for (const std::unique_ptr<PtyInstrument> &instrument : fleets[size_t(pc)])
            QCOMPARE(instrument->log().last().command, QStringLiteral("menu"));
        // Every instrument's report of this PC's run, on the control node.
        const QStringList fetched = FetchedReports(reports, name);
        QCOMPARE(fetched.size(), 2);
        for (const QString &path : fetched) {
            const QJsonObject report = ReadJson(path);
            QCOMPARE(report[QStringLiteral("outcome")].toString(), QStringLiteral("verified"));
            QString sampleId;
            for (const QJsonValue change : report[QStringLiteral("changes")].toArray()) {
                if (change[QStringLiteral("setting")] == QStringLiteral("sampleId"))
                    sampleId = change[QStringLiteral("new")].toString();
            }
            QCOMPARE(sampleId, pc == 1 ? QStringLiteral("LAB-7-PC2") : QStringLiteral("LAB-7"));
        }
    }

    const int setsBefore[] = {Sets(0), Sets(1)};
    const PlayRun second = Play(lab, campaign);
    QVERIFY2(second.exitCode == 0, Explained(second).constData());
    for (int pc = 0; pc < 2; ++pc) {
        QVERIFY2(second.recap.contains(lab[pc].name), Explained(second).constData());
        QCOMPARE(second.recap[lab[pc].name][QStringLiteral("changed")], 0);
        QCOMPARE(second.recap[lab[pc].name][QStringLiteral("failed")], 0);
        QCOMPARE(Sets(pc), setsBefore[pc]);
        // Nothing was written, so no run left reports of its own.
        QCOMPARE(FetchedReports(reports, lab[pc].name).size(), 2);
    }
}

void TestAnsiblePlaybook::checkModeSendsNothing()
{
    // Ansible's check mode asks zyb-provision's: the PCs whose instruments
    // would change are reported changed, and not one set request goes out.
    const QString campaign = Campaign(QStringLiteral("campaign-8.json"), QStringLiteral("LAB-8"));
    const int setsBefore[] = {Sets(0), Sets(1)};
    const PlayRun run = Play({Lab(0), Lab(1)}, campaign, {QStringLiteral("--check")});
    QVERIFY2(run.exitCode == 0, Explained(run).constData());
    for (int pc = 0; pc < 2; ++pc) {
        QVERIFY2(run.recap[Lab(pc).name][QStringLiteral("changed")] > 0,
                 Explained(run).constData());
        QCOMPARE(run.recap[Lab(pc).name][QStringLiteral("failed")], 0);
        QCOMPARE(Sets(pc), setsBefore[pc]);
    }
}

void TestAnsiblePlaybook::failedPortFailsItsPc()
{
    // zyb-provision's exit status 1 (an instrument failed: its port is not
    // there) fails that PC alone; the other goes on.
    const QString campaign = Campaign(QStringLiteral("campaign-9.json"), QStringLiteral("LAB-9"));
    Pc broken = Lab(1);
    broken.ports.append(folder.filePath(QStringLiteral("no-such-port")));
    const int setsBefore[] = {Sets(0), Sets(1)};
    const PlayRun run = Play({Lab(0), broken}, campaign, {QStringLiteral("--check")});
    QVERIFY2(run.exitCode != 0, Explained(run).constData());
    QCOMPARE(run.recap[Lab(0).name][QStringLiteral("failed")], 0);
    QVERIFY2(run.recap[Lab(0).name][QStringLiteral("changed")] > 0, Explained(run).constData());
    QCOMPARE(run.recap[broken.name][QStringLiteral("failed")], 1);
    QCOMPARE(Sets(0), setsBefore[0]);
    QCOMPARE(Sets(1), setsBefore[1]);
}

QTEST_GUILESS_MAIN(TestAnsiblePlaybook)
#include "tst_ansible_playbook.moc"
