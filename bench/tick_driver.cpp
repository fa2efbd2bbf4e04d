// The benchmark's tick driver.
#include "tick_driver.h"

#include "support/instrument_fixture.h"
#include "support/zyb_test_access.h"

#include <algorithm>
#include <cstdio>

// Takes over a window's ticks so that each is timed and counted between two optional hooks. The
// window's own ticker is stopped before the replacement starts, so the two do not both tick.
// ConnectDriven puts the driver in place after the window starts and before it connects, so the
// ticks of the connection are counted too.
TickDriver::TickDriver(ZYB_Configurator &driven) : window(driven)
{
    ZybTestAccess::stopTicker(window);
    clock.start();
    connect(&timer, &QTimer::timeout, this, &TickDriver::Tick);
    // The window's own ticker: a plain QTimer, started at 20 ms.
    timer.start(20);
}

void TickDriver::Tick()
{
    if (beforeTick)
        beforeTick();
    // Read after the first hook and again before the second, which keeps both out of the duration.
    const qint64 start = clock.nsecsElapsed();
    ZybTestAccess::tick(window);
    durationsNs.append(clock.nsecsElapsed() - start);
    ++tickCount;
    if (afterTick)
        afterTick();
}

TickFigures TickDriver::figures() const
{
    TickFigures result;
    if (durationsNs.isEmpty())
        return result;
    QList<qint64> sorted = durationsNs;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (qint64 duration : sorted)
        total += double(duration);
    result.count = int(sorted.size());
    result.meanMs = total / double(sorted.size()) / 1e6;
    result.worstMs = double(sorted.last()) / 1e6;
    // With 200 ticks, 199 * 0.99 = 197.01 is cut to index 197.
    result.percentile99Ms = double(sorted[qsizetype(double(sorted.size() - 1) * 0.99)]) / 1e6;
    return result;
}

std::unique_ptr<TickDriver> ConnectDriven(InstrumentFixture &fixture)
{
    if (!fixture.start()) {
        std::fprintf(stderr, "no window on the simulated instrument\n");
        return nullptr;
    }
    auto driver = std::make_unique<TickDriver>(*fixture.window);
    if (!fixture.connectAndRead()) {
        std::fprintf(stderr, "no connection to the simulated instrument\n");
        return nullptr;
    }
    return driver;
}
