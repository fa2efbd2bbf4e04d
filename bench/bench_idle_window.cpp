// CPU use of an idle window: the window with the platform's port source sits
// connected to nothing for a while; prints CPU seconds per wall second, and
// what one enumeration of the platform's ports costs for comparison.
#include "app/zyb_configurator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSerialPortInfo>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double EnumerationMs()
{
    constexpr int rounds = 20;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < rounds; ++i)
        QSerialPortInfo::availablePorts();
    return double(wall.nsecsElapsed()) / 1e6 / rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;

    std::printf("one port enumeration: %.2f ms\n", EnumerationMs());

    ZYB_Configurator window;
    window.show();
    // Let the window settle (first paint, first enumeration) before measuring.
    QTimer::singleShot(1000, &application, [&] {
        const double cpuStart = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(seconds * 1000, &application, [&, cpuStart, wall] {
            const double cpu = CpuSeconds() - cpuStart;
            const double elapsed = double(wall.elapsed()) / 1000;
            std::printf("idle window: %.3f CPU s over %.1f s wall = %.2f%% of one core\n", cpu,
                        elapsed, 100 * cpu / elapsed);
            application.quit();
        });
    });
    return application.exec();
}
