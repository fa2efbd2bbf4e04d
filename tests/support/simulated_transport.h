// The device link's transport to a simulated instrument in the same thread,
// on a clock the test steps: no pseudo-terminal and no real wait.
#pragma once

#include "link/link_transport.h"
#include "sim/simulated_instrument.h"

#include <memory>

// The time both the link and the instrument read, moved on by the test.
struct SteppedClock
{
    qint64 nowMs = 0;
};

class SimulatedTransport : public LinkTransport
{
public:
    // The instrument and the clock are shared, so the test keeps its hands
    // on them after the link has taken the transport.
    SimulatedTransport(std::shared_ptr<SimulatedInstrument> instrument,
                       std::shared_ptr<SteppedClock> clock)
        : instrument(std::move(instrument)), clock(std::move(clock))
    {
    }

    bool Open(const QString &portName) override
    {
        openedAs = portName;
        open = refusal.isEmpty();
        return open;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    QByteArray ReadAll() override { return instrument->takeOutput(clock->nowMs); }
    void Write(const QByteArray &bytes) override { instrument->receive(bytes, clock->nowMs); }
    void WaitForBytesWritten(int) override {}
    QString ErrorText() const override { return refusal; }

    // The next Open fails with this error text; empty opens.
    QString refusal;
    QString openedAs;

private:
    std::shared_ptr<SimulatedInstrument> instrument;
    std::shared_ptr<SteppedClock> clock;
    bool open = false;
};
