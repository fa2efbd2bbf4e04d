// The computer's date and time as a page dates what it tells the instrument:
// the window hands every page the one wall clock a test can set.
#pragma once

#include <QDateTime>
#include <functional>

using PageClock = std::function<QDateTime()>;

inline QDateTime SystemClockUtc()
{
    return QDateTime::currentDateTimeUtc();
}
