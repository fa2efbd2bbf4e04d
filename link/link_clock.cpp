// The monotonic clock of the link's waits and the window's wall clock.
#include "link/link_clock.h"

LinkClock::LinkClock() : wallClock([] { return QDateTime::currentDateTimeUtc(); })
{
    // QElapsedTimer runs on the system's monotonic clock where there is one.
    monotonic.start();
    monotonicClock = [this] { return monotonic.elapsed(); };
}

qint64 LinkClock::MonotonicMs() const
{
    return monotonicClock();
}

QDateTime LinkClock::WallClockUtc() const
{
    return wallClock();
}

void LinkClock::SetWallClock(WallClock clock)
{
    wallClock = std::move(clock);
}

void LinkClock::SetMonotonicClock(MonotonicClock clock)
{
    monotonicClock = std::move(clock);
}
