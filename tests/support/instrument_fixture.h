// A window talking to a simulated instrument, with the window's boxes
// answered through the real box. The instrument sits either behind a real
// pseudo-terminal, which the window's QSerialPort opens and which runs at the
// real 20 ms tick, or in the same thread behind the link's transport on a
// stepped clock, where the fixture ticks the window as fast as it can and
// every tick moves the clock on by 20 ms.
#pragma once

#include "fake_ports.h"
#include "message_box_answerer.h"
#include "sim/pty_transport.h"
#include "simulated_transport.h"
#include "zyb_test_access.h"

#include <QPushButton>
#include <functional>
#include <memory>

class QTimer;

class InstrumentFixture
{
public:
    enum Line
    {
        // The real serial port on a pseudo-terminal, in real time: for the
        // link, the port and one read and write of each board set.
        PseudoTerminal,
        // The in-process instrument on a stepped clock: a read of the fully
        // fitted instrument in a few milliseconds.
        SteppedClock
    };

    explicit InstrumentFixture(const SimulatedInstrument &instrument = SimulatedInstrument(),
                               Line line = PseudoTerminal);
    ~InstrumentFixture();

    // Opens the instrument's line and builds the window with it listed.
    bool start();
    // Connects and waits until the first read has ended.
    bool connectAndRead();
    // Presses Connect only.
    bool pressConnect();
    // Closes the connection in the orderly way and waits for the close.
    bool disconnect();

    static void press(QPushButton *button);

    // Waits until `done` holds, for at most `ms` of the instrument's time. On
    // the stepped clock the fixture ticks the window one tick at a time and
    // looks after each, so no passing state is missed and no real time goes.
    bool waitFor(const std::function<bool()> &done, int ms);
    // Lets `ms` of the instrument's time go by.
    void passTime(int ms)
    {
        (void)waitFor([] { return false; }, ms);
    }

    ConfiguratorForm &form() const { return ZybTestAccess::form(*window); }
    int linkState() const { return ZybTestAccess::linkState(*window); }
    int stage() const { return ZybTestAccess::sequencerStage(*window); }
    bool idleAndConnected() const { return linkState() == 0 && stage() == 0; }
    bool disconnected() const { return linkState() == 1000 && !ZybTestAccess::portOpen(*window); }
    bool stepped() const { return line == SteppedClock; }

    // The port the window lists for the instrument.
    QString portName() const;
    // What the instrument received, as on either line.
    QList<ReceivedLine> log() const;
    int count(const QString &command) const;
    int wakeCount() const;
    // Parameter requests of one command, as "0010" style hex ParamIds.
    QStringList requests(const QString &command) const;
    // The data bytes (after the ParamId) of the last request of `paramId`.
    QByteArray lastData(const QString &command, quint16 paramId) const;
    void instrument(const std::function<void(SimulatedInstrument &)> &action);
    // Every parameter the instrument holds, by ParamId.
    QMap<quint16, QByteArray> store();
    // The instrument's time, for calls that take nowMs.
    qint64 nowMs() const;

    PtyInstrument pty;
    FakePorts ports;
    MessageBoxAnswerer boxes;
    std::unique_ptr<ZYB_Configurator> window;

private:
    void Tick();
    // A burst of ticks for the waits of the tests' own (QTRY_VERIFY and
    // QTest::qWaitFor), which look only between event passes 10 ms apart:
    // it ticks until the window comes to rest (idle and connected, or
    // closed) or 20 ms have gone. A state the window only passes through
    // is waited for with waitFor, which looks after every tick.
    void TickBurst();

    Line line;
    std::shared_ptr<SimulatedInstrument> simulated;
    std::shared_ptr<::SteppedClock> clock;
    QTimer *ticker = nullptr;
    bool ticking = false;
    bool waiting = false;
};
