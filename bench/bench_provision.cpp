// Fleet provisioning: the wall time of applying one file, with Verify, to 1,
// 4 and 16 simulated fully fitted instruments at once, each on its own
// pseudo-terminal, in one process as zyb-provision runs them; the ratio of
// 16 to 1 (at most 1.5: no instrument may wait for another), the slowest
// instrument of each run, and the memory each instrument's engine and link
// take.
//   bench_provision [rounds, default 1]
#include "core/board_descriptions.h"
#include "provision/fleet_run.h"
#include "resident_memory.h"
#include "sim/pty_transport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double ratioLimit = 1.5;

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
    qint64 wallMs = 0;
    qint64 slowestMs = 0;
    double megabytesPerInstrument = 0;
    bool allVerified = true;
};

Figures Apply(FleetRequest request, int count)
{
    std::vector<std::unique_ptr<PtyInstrument>> fleet;
    request.ports.clear();
    for (int number = 1; number <= count; ++number) {
        fleet.push_back(std::make_unique<PtyInstrument>(Numbered(number)));
        if (!fleet.back()->open())
            qFatal("no pseudo-terminal");
        request.ports.append(fleet.back()->portName());
    }
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    Figures figures;
    const double before = ResidentMegabytes();
    QElapsedTimer wall;
    wall.start();
    FleetRun run(request, outStream, errStream);
    QEventLoop loop;
    QObject::connect(&run, &FleetRun::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    run.Start();
    double peak = before;
    QTimer memory;
    QObject::connect(&memory, &QTimer::timeout, [&] { peak = qMax(peak, ResidentMegabytes()); });
    memory.start(500);
    loop.exec();
    figures.wallMs = wall.elapsed();
    figures.megabytesPerInstrument = (peak - before) / count;
    for (const InstrumentResult &result : run.Results()) {
        figures.slowestMs = qMax(figures.slowestMs, result.started.msecsTo(result.finished));
        figures.allVerified =
            figures.allVerified && result.outcome == InstrumentResult::Outcome::Verified;
    }
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1;

    QTemporaryDir folder;
    FleetRequest request;
    request.catalogue = FullCatalogue();
    // The campaign's file: one instrument read and saved, a few settings
    // changed, the sample long enough for every pump's start.
    {
        PtyInstrument reference(Numbered(0));
        if (!reference.open())
            return 1;
        FleetRequest read = request;
        read.job = InstrumentRun::Job::Read;
        read.ports = {reference.portName()};
        read.filePath = folder.filePath(QStringLiteral("saved.json"));
        QString out;
        QTextStream stream(&out);
        FleetRun run(read, stream, stream);
        QEventLoop loop;
        QObject::connect(&run, &FleetRun::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        run.Start();
        loop.exec();
        QFile saved(read.filePath);
        if (!saved.open(QIODevice::ReadOnly))
            return 1;
        QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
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
        request.filePath = folder.filePath(QStringLiteral("campaign.json"));
        QFile campaign(request.filePath);
        const QByteArray bytes = QJsonDocument(root).toJson();
        if (!campaign.open(QIODevice::WriteOnly) || campaign.write(bytes) < 0)
            return 1;
        QStringList problems;
        if (!TakeFile(request, bytes, &problems))
            return 1;
    }
    request.options.verify = true;

    std::printf("apply --verify, fully fitted instruments at feature level 3\n");
    std::printf("%12s %10s %14s %12s\n", "instruments", "wall ms", "slowest ms", "MB each");
    QMap<int, qint64> best;
    bool verified = true;
    for (int round = 0; round < rounds; ++round) {
        for (int count : {1, 4, 16}) {
            const Figures figures = Apply(request, count);
            verified = verified && figures.allVerified;
            std::printf("%12d %10lld %14lld %12.1f\n", count, qlonglong(figures.wallMs),
                        qlonglong(figures.slowestMs), figures.megabytesPerInstrument);
            best[count] = best.contains(count) ? qMin(best[count], figures.wallMs) : figures.wallMs;
        }
    }
    const double ratio = double(best[16]) / double(qMax<qint64>(1, best[1]));
    std::printf("ratio of 16 to 1: %.2f (at most %.1f)%s\n", ratio, ratioLimit,
                verified ? "" : "; not every instrument was verified");
    return ratio <= ratioLimit && verified ? 0 : 1;
}
