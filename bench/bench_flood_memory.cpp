// Memory of the window while the instrument floods it with text that never
// ends in a prompt: prints the resident set size every ten seconds and its
// growth over the run, with what the received-text buffer then holds.
//   bench_flood_memory [seconds, default 60] [bytes per second, default 11520]
#include "event_loop_run.h"
#include "resident_memory.h"
#include "support/instrument_fixture.h"
#include "text_stream.h"
#include "tick_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <malloc.h>

namespace {

const QByteArray busyLine = QByteArrayLiteral("busy: measuring, please wait\r\n");

// What the program's allocations hold, apart from what the allocator keeps
// for reuse: tells growth from fragmentation.
double HeapInUseMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 60;
    const int rate = argc > 2 ? QByteArray(argv[2]).toInt() : 11520;

    auto fixture = std::make_unique<InstrumentFixture>(SimulatedInstrument(BoardSet::mainOnly()));
    const std::unique_ptr<TickDriver> drivenTicks = ConnectDriven(*fixture);
    if (!drivenTicks)
        return 1;
    TickDriver &driver = *drivenTicks;
    QTest::qWait(1000);
    const double before = ResidentMegabytes();
    std::printf("prompt-less text at %d bytes/s for %d s\n", rate, seconds);
    std::printf("%6s %10s %10s %14s\n", "s", "RSS MB", "heap MB", "rxText chars");
    std::printf("%6d %10.1f %10.2f %14lld\n", 0, before, HeapInUseMegabytes(),
                qlonglong(ZybTestAccess::rxText(*fixture->window).size()));

    driver.resetTimes();
    TextStream stream(fixture->pty, busyLine, rate);
    double firstReport = 0;
    for (int second = 10; second <= seconds; second += 10) {
        RunEventLoopFor(10000);
        const double now = ResidentMegabytes();
        if (second == 10)
            firstReport = now;
        std::printf("%6d %10.1f %10.2f %14lld\n", second, now, HeapInUseMegabytes(),
                    qlonglong(ZybTestAccess::rxText(*fixture->window).size()));
    }
    stream.stop();
    const double after = ResidentMegabytes();
    const TickFigures ticks = driver.figures();
    std::printf("sent %lld bytes; RSS %+.1f MB over the run, %+.1f MB after the first 10 s\n",
                qlonglong(stream.bytesSent()), after - before, after - firstReport);
    std::printf("ticks %d, mean %.3f ms, worst %.3f ms\n", ticks.count, ticks.meanMs,
                ticks.worstMs);
    fixture.reset();
    return 0;
}
