// CPU use of the GUI thread while the window sits connected and idle to the
// simulated instrument: every tick then polls the open port as well. Only the
// GUI thread is counted; the simulated instrument's own thread is not the
// tool's cost. No box answerer runs: its polls would wake the GUI thread.
//   bench_idle_connected [seconds, default 10]
#include "event_loop_run.h"
#include "sim/pty_transport.h"
#include "support/fake_ports.h"
#include "support/zyb_test_access.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <sys/resource.h>

namespace {

double ThreadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 10;

    PtyInstrument pty{SimulatedInstrument(BoardSet::fullyFitted())};
    FakePorts ports;
    if (!pty.open())
        return 1;
    ports.set({pty.portName()});
    auto window = std::make_unique<ZYB_Configurator>(ports.source());
    window->show();
    ConfiguratorForm &form = ZybTestAccess::form(*window);
    QTest::qWait(200);
    form.zybComList->setCurrentText(pty.portName());
    QTest::mouseClick(form.zybConnect, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return form.zybRead->isEnabled(); }, 10000)) {
        std::fprintf(stderr, "no connection to the simulated instrument\n");
        return 1;
    }
    QTest::qWait(1000);
    const double cpuStart = ThreadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    RunEventLoopFor(seconds * 1000);
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double elapsed = double(wall.elapsed()) / 1000;
    std::printf("connected idle window: %.3f CPU s over %.1f s wall = %.2f%% of one core\n", cpu,
                elapsed, 100 * cpu / elapsed);
    // Closing while connected leaves the command line the orderly way.
    window.reset();
    return 0;
}
