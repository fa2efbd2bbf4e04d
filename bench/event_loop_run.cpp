// The benchmark's plain event loop.
#include "event_loop_run.h"

#include <QEventLoop>
#include <QTimer>

void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
