// The two clocks the window reads. Every wait and time-out is measured on the
// monotonic clock, which no step of the wall clock moves (an NTP correction,
// the user setting the computer's time); the wall clock only dates what the
// instrument is told.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

class LinkClock
{
public:
    using WallClock = std::function<QDateTime()>;

    LinkClock();

    // Milliseconds on the monotonic clock since the clock was made.
    qint64 MonotonicMs() const;
    // The computer's date and time as the window sees it.
    QDateTime WallClockUtc() const;

    // Replaces the window's view of the wall clock; the monotonic clock runs
    // on untouched. Tests step the view to show that no wait depends on it.
    void SetWallClock(WallClock wallClock);

private:
    QElapsedTimer monotonic;
    WallClock wallClock;
};
