// Ticks and time of the read and write jobs against the simulated fully
// fitted instrument, through the real serial port on a pseudo-terminal,
// compared with the floor of three ticks (60 ms) a transaction. Prints each
// job's transactions too, so the figures stay comparable as the jobs grow.
//   bench_jobs [rounds, default 5]
#include "support/instrument_fixture.h"
#include "tick_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int ticksPerTransactionFloor = 3;
constexpr double tickMs = 20;

struct JobRun
{
    qint64 ticks = 0;
    qint64 wallMs = 0;
    QStringList transactions;
    bool ended = false;
    // Where the ticks above the floor go: ticks that end with the link idle
    // (a stage handed on without a transaction, and the job's end), with the
    // stages that ran in them; and ticks that still found no answer a whole
    // tick after the request went out.
    QList<int> handOnStages;
    qint64 waitTicks = 0;
};

constexpr int jobTimeLimitMs = 30000;
constexpr int linkIdle = 0;
constexpr int linkAwaitReply = 9;

QStringList ParameterTransactions(const InstrumentFixture &fixture)
{
    QStringList list;
    for (const ReceivedLine &line : fixture.pty.log()) {
        if (line.isParameter)
            list.append(QStringLiteral("%1").arg(line.paramId, 4, 16, QLatin1Char('0')).toUpper());
    }
    return list;
}

// From the first tick that runs the job's entry stage to the tick that ends
// it; every box the job asks is answered Yes. The job runs in an event loop
// of its own, like the window's: QTest's waits sleep in 10 ms steps between
// their event passes, so an answer would be noticed up to 10 ms late and a
// tick could find it missing.
JobRun RunJob(InstrumentFixture &fixture, TickDriver &driver, QPushButton *button)
{
    JobRun run;
    qint64 firstTick = -1;
    qint64 lastTick = -1;
    QElapsedTimer wall;
    QEventLoop jobLoop;
    int stageBefore = 0;
    int linkBefore = 0;
    driver.beforeTick = [&] {
        if (firstTick < 0 && fixture.stage() != 0) {
            firstTick = driver.ticks();
            wall.start();
        }
        stageBefore = fixture.stage();
        linkBefore = fixture.linkState();
    };
    driver.afterTick = [&] {
        if (firstTick < 0 || lastTick >= 0)
            return;
        if (fixture.linkState() == linkIdle)
            run.handOnStages.append(stageBefore);
        if (linkBefore == linkAwaitReply && fixture.linkState() == linkAwaitReply)
            ++run.waitTicks;
        if (fixture.stage() == 0) {
            lastTick = driver.ticks();
            run.wallMs = wall.elapsed();
            jobLoop.quit();
        }
    };
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    QTimer::singleShot(jobTimeLimitMs, &jobLoop, &QEventLoop::quit);
    InstrumentFixture::press(button);
    if (lastTick < 0)
        jobLoop.exec();
    run.ended = lastTick >= 0;
    fixture.boxes.clearStanding();
    driver.beforeTick = nullptr;
    driver.afterTick = nullptr;
    run.ticks = lastTick - firstTick;
    run.transactions = ParameterTransactions(fixture);
    return run;
}

void PrintRun(const char *job, int round, const JobRun &run)
{
    const qsizetype transactions = run.transactions.size();
    const qint64 floorTicks = ticksPerTransactionFloor * transactions;
    const double floorMs = double(floorTicks) * tickMs;
    std::printf("%-6s %5d %12lld %6lld %8.2f %6lld %8.3f %8lld %8.0f %8.3f %7lld %6lld\n", job,
                round, qlonglong(transactions), qlonglong(run.ticks),
                transactions ? double(run.ticks) / double(transactions) : 0.0,
                qlonglong(floorTicks), floorTicks ? double(run.ticks) / double(floorTicks) : 0.0,
                qlonglong(run.wallMs), floorMs, floorMs > 0 ? double(run.wallMs) / floorMs : 0.0,
                qlonglong(run.handOnStages.size()), qlonglong(run.waitTicks));
}

QString StageList(const QList<int> &stages)
{
    QStringList names;
    for (int stage : stages)
        names.append(QString::number(stage));
    return names.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 5;

    SimulatedInstrument instrument(BoardSet::fullyFitted());
    // Every optional parameter: the Alphasense status, the gas housing fan
    // and the pumps' start and duration settings.
    instrument.setFeatureLevel(3);
    auto fixture = std::make_unique<InstrumentFixture>(instrument);
    QElapsedTimer connecting;
    connecting.start();
    const std::unique_ptr<TickDriver> drivenTicks = ConnectDriven(*fixture);
    if (!drivenTicks)
        return 1;
    TickDriver &driver = *drivenTicks;
    std::printf("window, connect and first read: %lld ms, %lld ticks in all\n",
                qlonglong(connecting.elapsed()), qlonglong(driver.ticks()));
    std::printf("%-6s %5s %12s %6s %8s %8s %8s %8s %8s %8s %7s %6s\n", "job", "round",
                "transactions", "ticks", "ticks/tx", "floor", "x floor", "wall ms", "floor ms",
                "x floor", "hand-on", "wait");

    QStringList readIds;
    QStringList writeIds;
    QList<int> readHandOns;
    QList<int> writeHandOns;
    bool allEnded = true;
    for (int round = 1; round <= rounds; ++round) {
        const JobRun read = RunJob(*fixture, driver, fixture->form().zybRead);
        PrintRun("read", round, read);
        const JobRun write = RunJob(*fixture, driver, fixture->form().zybWrite);
        PrintRun("write", round, write);
        readIds = read.transactions;
        writeIds = write.transactions;
        readHandOns = read.handOnStages;
        writeHandOns = write.handOnStages;
        allEnded = allEnded && read.ended && write.ended;
    }
    std::printf("read transactions:  %s\n", qPrintable(readIds.join(' ')));
    std::printf("write transactions: %s\n", qPrintable(writeIds.join(' ')));
    std::printf("read stages handing on without a transaction:  %s\n",
                qPrintable(StageList(readHandOns)));
    std::printf("write stages handing on without a transaction: %s\n",
                qPrintable(StageList(writeHandOns)));
    fixture.reset();
    return allEnded ? 0 : 1;
}
