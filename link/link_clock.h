// The two clocks the link and the window read. Every wait and time-out is
// measured on the monotonic clock, which no step of the wall clock moves (an
// NTP correction, the user setting the computer's time); the wall clock only
// dates what the instrument is told.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

class LinkClock
{
public:
    using WallClock = std::function<QDateTime()>;
    using MonotonicClock = std::function<qint64()>;

    LinkClock();
    // The default monotonic clock reads this object's own timer.
    LinkClock(const LinkClock &) = delete;
    LinkClock &operator=(const LinkClock &) = delete;

    // Milliseconds on the monotonic clock since the clock was made.
    qint64 MonotonicMs() const;
    // The computer's date and time as the window sees it.
    QDateTime WallClockUtc() const;

    // Replaces the window's view of the wall clock; the monotonic clock runs
    // on untouched. Tests step the view to show that no wait depends on it.
    void SetWallClock(WallClock wallClock);
    // Replaces the monotonic clock, so that link tests step the time by
    // ticks instead of waiting for it.
    void SetMonotonicClock(MonotonicClock monotonicClock);

private:
    QElapsedTimer monotonic;
    MonotonicClock monotonicClock;
    WallClock wallClock;
};
