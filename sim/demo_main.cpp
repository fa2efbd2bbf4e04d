// zyb-configurator-demo: the configuration tool's window with a simulated
// ZYBv2 in the same process, listed last in the port list.
#include "app/application_setup.h"
#include "app/zyb_configurator.h"
#include "link/port_source.h"
#include "sim/pty_transport.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);

    SimulatedInstrument simulated(BoardSet::fullyFitted());
    simulated.setBanner("ZYBv2 command line");
    simulated.setSen55Fitted(true);
    simulated.setFeatureLevel(3);

    PtyInstrument instrument(simulated);
    if (!instrument.open()) {
        QMessageBox::critical(nullptr, "zyb-configurator-demo",
                              "No pseudo-terminal for the simulated instrument: " +
                                  instrument.errorString());
        return 1;
    }

    const QString simulatedPort = instrument.portName();
    PortSource platformPorts = DefaultPortSource();
    ZYB_Configurator window([platformPorts, simulatedPort] {
        QStringList ports = platformPorts();
        ports.append(simulatedPort);
        return ports;
    });
    window.show();
    // The window goes first, so that it can still leave the instrument's
    // command line when it closes.
    return application.exec();
}
