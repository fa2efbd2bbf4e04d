// A window whose link talks to the simulated instrument in the same thread,
// ticked by the test on a stepped clock: no pseudo-terminal and no real wait.
#pragma once

#include "support/fake_ports.h"
#include "support/simulated_transport.h"
#include "support/zyb_test_access.h"

#include <QPushButton>
#include <memory>

struct SteppedWindow
{
    explicit SteppedWindow(const BoardSet &boards = BoardSet::fullyFitted())
        : instrument(std::make_shared<SimulatedInstrument>(boards)),
          clock(std::make_shared<SteppedClock>())
    {
        ports.set({QStringLiteral("/dev/ttyACM0")});
        window = std::make_unique<ZYB_Configurator>(
            ports.source(), std::make_unique<SimulatedTransport>(instrument, clock));
        ZybTestAccess::stopTicker(*window);
        ZybTestAccess::setMonotonicClock(*window, [shared = clock] { return shared->nowMs; });
        ZybTestAccess::detailNoPorts(*window);
    }

    // The window's close would send "menu" and wait a real second for it.
    ~SteppedWindow()
    {
        if (!ZybTestAccess::portOpen(*window))
            return;
        ZybTestAccess::closeLink(*window);
        tickUntil([this] { return !ZybTestAccess::portOpen(*window); }, 10);
    }

    ConfiguratorForm &form() const { return ZybTestAccess::form(*window); }
    void tick()
    {
        ZybTestAccess::tick(*window);
        clock->nowMs += 20;
    }
    template <typename Done> bool tickUntil(Done done, int limit = 2000)
    {
        for (int ticks = 0; ticks < limit; ++ticks) {
            tick();
            if (done())
                return true;
        }
        return false;
    }
    bool connectAndRead()
    {
        tick(); // the port list takes the port
        form().zybConnect->click();
        return tickUntil([this] {
            return ZybTestAccess::linkState(*window) == LinkIdle &&
                   ZybTestAccess::sequencerStage(*window) == 0 && form().zybRead->isEnabled();
        });
    }

    std::shared_ptr<SimulatedInstrument> instrument;
    std::shared_ptr<SteppedClock> clock;
    FakePorts ports;
    std::unique_ptr<ZYB_Configurator> window;
};
