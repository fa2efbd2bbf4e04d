// Fleet provisioning: zyb-provision, the program as a lab runs it, applying
// one file with --verify to 1, 16 and 64 simulated fully fitted
// instruments at once, each on its own pseudo-terminal (served by threads
// of this process, outside the program measured). For each count: the wall
// time from start to exit, the slowest instrument, the program's CPU time
// and its peak resident memory (the kernel's high-water mark of the
// program's memory, VmHWM). The goals: 64 instruments in at most 1.3 times the wall time of
// one (no instrument may wait for another), and at most 100 MB.
//   bench_provision [rounds, default 1] [counts, default 1,16,64]
#include "sim/pty_transport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr double ratioLimit = 1.3;
constexpr double megabytesLimit = 100;

SimulatedInstrument Numbered(int number)
{
    BoardSet boards = BoardSet::fullyFitted();
    boards.setSlot(BoardSet::MainSlot, "0", "Main",
                   QStringLiteral("M1-%1").arg(number, 4, 10, QLatin1Char('0')));
    SimulatedInstrument instrument(boards);
    instrument.setFeatureLevel(3);
    return instrument;
}

struct Figures
{
    int exitStatus = -1;
    qint64 wallMs = 0;
    qint64 slowestMs = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    bool allVerified = true;
};

// Runs zyb-provision with `arguments`, its stdout into `outPath`, its
// stderr dropped; the figures from the kernel's account of the child.
Figures RunProgram(const QStringList &arguments, const QString &outPath)
{
    std::vector<QByteArray> storage{QByteArray(ZYB_PROVISION)};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const QByteArray out = outPath.toLocal8Bit();
    posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Figures figures;
    QElapsedTimer wall;
    wall.start();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0)
        qFatal("zyb-provision did not start");
    posix_spawn_file_actions_destroy(&files);
    // The child's own high-water mark, read while it runs: its rusage
    // would also count this process's memory, which the child shared until
    // its exec.
    int status = 0;
    rusage usage{};
    const QString statusPath = QStringLiteral("/proc/%1/status").arg(child);
    for (;;) {
        QFile procStatus(statusPath);
        if (procStatus.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : procStatus.readAll().split('\n')) {
                if (line.startsWith("VmHWM:"))
                    figures.peakMegabytes =
                        qMax(figures.peakMegabytes,
                             line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024 / 1e6);
            }
        }
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            break;
        if (ended < 0)
            qFatal("zyb-provision was lost");
        usleep(20000);
    }
    figures.wallMs = wall.elapsed();
    figures.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return figures;
}

Figures Apply(const QString &campaign, const QString &folder, int count)
{
    std::vector<std::unique_ptr<PtyInstrument>> fleet;
    QStringList arguments{QStringLiteral("apply"), QStringLiteral("--verify"),
                          QStringLiteral("--json"), campaign};
    for (int number = 1; number <= count; ++number) {
        fleet.push_back(std::make_unique<PtyInstrument>(Numbered(number)));
        if (!fleet.back()->open())
            qFatal("no pseudo-terminal");
        arguments.append(fleet.back()->portName());
    }
    const QString outPath = folder + QStringLiteral("/results.jsonl");
    const QDateTime started = QDateTime::currentDateTimeUtc();
    Figures figures = RunProgram(arguments, outPath);
    QFile results(outPath);
    int verified = 0;
    if (results.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : results.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            verified += QJsonDocument::fromJson(line).object()[QStringLiteral("outcome")] ==
                        QStringLiteral("verified");
        }
    }
    // Each instrument's result goes out as it finishes: the file's last
    // change is when the slowest one was done.
    figures.slowestMs = started.msecsTo(QFileInfo(outPath).lastModified().toUTC());
    figures.allVerified = figures.exitStatus == 0 && verified == count;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1;
    QList<int> counts{1, 16, 64};
    if (argc > 2) {
        counts.clear();
        for (const QByteArray &count : QByteArray(argv[2]).split(','))
            counts.append(qBound(1, count.toInt(), 64));
    }

    QTemporaryDir folder;
    // The campaign's file: one instrument read and saved, a few settings
    // changed, the sample long enough for every pump's start.
    const QString saved = folder.filePath(QStringLiteral("saved.json"));
    {
        PtyInstrument reference(Numbered(0));
        if (!reference.open())
            return 1;
        const Figures read = RunProgram({QStringLiteral("read"), reference.portName(), saved},
                                        folder.filePath(QStringLiteral("read.txt")));
        if (read.exitStatus != 0)
            return 1;
    }
    QFile savedFile(saved);
    if (!savedFile.open(QIODevice::ReadOnly))
        return 1;
    QJsonObject root = QJsonDocument::fromJson(savedFile.readAll()).object();
    QJsonObject boards = root[QStringLiteral("boards")].toObject();
    QJsonObject main = boards[QStringLiteral("main")].toObject();
    QJsonObject settings = main[QStringLiteral("settings")].toObject();
    for (const auto &[key, value] :
         {std::pair<QString, QJsonValue>{QStringLiteral("sampleId"), QStringLiteral("BENCH")},
          {QStringLiteral("logInterval"), 60},
          {QStringLiteral("sampleDuration.days"), 30}}) {
        QJsonObject entry = settings[key].toObject();
        entry[QStringLiteral("value")] = value;
        settings[key] = entry;
    }
    main[QStringLiteral("settings")] = settings;
    boards[QStringLiteral("main")] = main;
    root[QStringLiteral("boards")] = boards;
    const QString campaign = folder.filePath(QStringLiteral("campaign.json"));
    QFile campaignFile(campaign);
    if (!campaignFile.open(QIODevice::WriteOnly) ||
        campaignFile.write(QJsonDocument(root).toJson()) < 0)
        return 1;
    campaignFile.close();

    std::printf("zyb-provision apply --verify, fully fitted instruments at feature level 3\n");
    std::printf("%12s %10s %12s %10s %10s\n", "instruments", "wall ms", "slowest ms", "CPU s",
                "peak MB");
    QMap<int, Figures> best;
    bool verified = true;
    for (int round = 0; round < rounds; ++round) {
        for (int count : counts) {
            const Figures figures = Apply(campaign, folder.path(), count);
            verified = verified && figures.allVerified;
            std::printf("%12d %10lld %12lld %10.2f %10.1f\n", count, qlonglong(figures.wallMs),
                        qlonglong(figures.slowestMs), figures.cpuSeconds, figures.peakMegabytes);
            std::fflush(stdout);
            if (!best.contains(count) || figures.wallMs < best[count].wallMs)
                best[count] = figures;
        }
    }
    const int most = counts.last();
    double peak = 0;
    for (const Figures &figures : best)
        peak = qMax(peak, figures.peakMegabytes);
    const double ratio =
        best.contains(1) ? double(best[most].wallMs) / double(qMax<qint64>(1, best[1].wallMs)) : 0;
    std::printf("ratio of %d to 1: %.2f (at most %.1f); peak memory %.1f MB (at most %.0f)%s\n",
                most, ratio, ratioLimit, peak, megabytesLimit,
                verified ? "" : "; not every instrument was verified");
    return ratio <= ratioLimit && peak <= megabytesLimit && verified ? 0 : 1;
}
