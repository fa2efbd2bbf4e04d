// Tick times while the console is near its 262,143-character bound and the
// instrument keeps printing answers at the line rate: every tick then mirrors
// text into a full console, and some empty it. Between ticks the console is
// filled up again whenever it was emptied, so that it stays near the bound;
// that filling is not part of any tick. Also prints the longest time between
// the starts of two ticks, which shows whether the window's painting keeps up.
//   bench_console_ticks [seconds, default 30]
#include "event_loop_run.h"
#include "link/received_text.h"
#include "support/instrument_fixture.h"
#include "text_stream.h"
#include "tick_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

namespace {

constexpr int consoleBound = int(consoleCharacterLimit);
// 115200 baud with a start and a stop bit.
constexpr int lineRateBytesPerSecond = 11520;
// Filled to this much below the bound, about five seconds of text.
constexpr int fillMargin = 5 * lineRateBytesPerSecond;

const QByteArray answer =
    QByteArrayLiteral("T 23.41 RH 45.2 CO2 0612 PM2.5 0004 PM10 0007 VOC 0101 NOX 0001\r\ncli> ");

QString ConsoleLines(int characters)
{
    const QString line = QString(79, QLatin1Char('x')) + QLatin1Char('\n');
    return line.repeated(characters / int(line.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    auto fixture =
        std::make_unique<InstrumentFixture>(SimulatedInstrument(BoardSet::fullyFitted()));
    const std::unique_ptr<TickDriver> drivenTicks = ConnectDriven(*fixture);
    if (!drivenTicks)
        return 1;
    TickDriver &driver = *drivenTicks;
    QTextEdit *console = fixture->form().zybOutputBox;
    const QString filling = ConsoleLines(consoleBound - fillMargin);
    console->setPlainText(filling);

    int emptied = 0;
    int refills = 0;
    bool refilled = false;
    qint64 lastStartNs = -1;
    qint64 longestGapNs = 0;
    QElapsedTimer clock;
    clock.start();
    driver.beforeTick = [&] {
        const qint64 now = clock.nsecsElapsed();
        // A gap that held a refill measures the refill, not the window.
        if (lastStartNs >= 0 && !refilled)
            longestGapNs = qMax(longestGapNs, now - lastStartNs);
        lastStartNs = now;
        refilled = false;
    };
    int charactersBefore = console->document()->characterCount();
    driver.afterTick = [&] {
        const int characters = console->document()->characterCount();
        if (characters < charactersBefore)
            ++emptied;
        if (characters < consoleBound - fillMargin) {
            console->setPlainText(filling);
            ++refills;
            refilled = true;
        }
        charactersBefore = console->document()->characterCount();
    };

    driver.resetTimes();
    TextStream stream(fixture->pty, answer, lineRateBytesPerSecond);
    RunEventLoopFor(seconds * 1000);
    stream.stop();
    const TickFigures ticks = driver.figures();
    driver.beforeTick = nullptr;
    driver.afterTick = nullptr;

    std::printf("%d s of answers at %d bytes/s (%lld bytes), console kept within %d characters "
                "of its bound\n",
                seconds, lineRateBytesPerSecond, qlonglong(stream.bytesSent()), fillMargin);
    std::printf("ticks %d, mean %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", ticks.count,
                ticks.meanMs, ticks.percentile99Ms, ticks.worstMs);
    std::printf("console emptied %d times; longest time between tick starts %.1f ms (period 20 "
                "ms)\n",
                emptied, double(longestGapNs) / 1e6);
    fixture.reset();
    return 0;
}
