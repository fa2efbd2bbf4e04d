// A window talking through its real serial port to a simulated instrument on
// a pseudo-terminal, with the window's boxes answered through the real box.
#pragma once

#include "fake_ports.h"
#include "message_box_answerer.h"
#include "sim/pty_transport.h"
#include "zyb_test_access.h"

#include <QPushButton>
#include <memory>

class InstrumentFixture
{
public:
    explicit InstrumentFixture(const SimulatedInstrument &instrument = SimulatedInstrument());
    ~InstrumentFixture();

    // Opens the pseudo-terminal and builds the window with it listed.
    bool start();
    // Connects and waits until the first read has ended.
    bool connectAndRead();
    // Presses Connect only.
    bool pressConnect();
    // Closes the connection in the orderly way and waits for the close.
    bool disconnect();

    static void press(QPushButton *button);

    ConfiguratorForm &form() const { return ZybTestAccess::form(*window); }
    int linkState() const { return ZybTestAccess::linkState(*window); }
    int stage() const { return ZybTestAccess::sequencerStage(*window); }
    bool idleAndConnected() const { return linkState() == 0 && stage() == 0; }
    bool disconnected() const { return linkState() == 1000 && !ZybTestAccess::portOpen(*window); }

    // Parameter requests of one command, as "0010" style hex ParamIds.
    QStringList requests(const QString &command) const;
    // The data bytes (after the ParamId) of the last request of `paramId`.
    QByteArray lastData(const QString &command, quint16 paramId) const;
    void instrument(const std::function<void(SimulatedInstrument &)> &action)
    {
        pty.withInstrument(action);
    }

    PtyInstrument pty;
    FakePorts ports;
    MessageBoxAnswerer boxes;
    std::unique_ptr<ZYB_Configurator> window;
};
