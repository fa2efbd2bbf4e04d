// Drives a window's ticks from a benchmark: the window's own 20 ms ticker is
// stopped and a ticker of the same kind calls the tick instead, so that each
// tick can be counted and timed, and watched before and after it runs.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class InstrumentFixture;
class ZYB_Configurator;

struct TickFigures
{
    int count = 0;
    double meanMs = 0;
    double worstMs = 0;
    double percentile99Ms = 0;
};

class TickDriver : public QObject
{
public:
    explicit TickDriver(ZYB_Configurator &window);

    qint64 ticks() const { return tickCount; }
    // Called right before and right after each tick.
    std::function<void()> beforeTick;
    std::function<void()> afterTick;

    // Durations of the ticks since the last reset.
    void resetTimes() { durationsNs.clear(); }
    TickFigures figures() const;

private:
    void Tick();

    ZYB_Configurator &window;
    QTimer timer;
    QElapsedTimer clock;
    qint64 tickCount = 0;
    QList<qint64> durationsNs;
};

// Opens the fixture's window with its ticks driven from a TickDriver and
// connects it to the simulated instrument, first read included; null, with
// the reason printed, when that fails.
std::unique_ptr<TickDriver> ConnectDriven(InstrumentFixture &fixture);
