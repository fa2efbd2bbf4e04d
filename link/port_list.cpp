// The port list on the connection tab and the found-ports list on the
// console tab, following the serial ports as they come and go.
#include "app/zyb_configurator.h"

#include "link/link_states.h"
#include "ui_zyb_configurator.h"

void ZYB_Configurator::RefreshPortList()
{
    QStringList ports = portSource();
    // Rewriting the box costs more than the whole rest of an idle tick.
    if (ports != portsShown) {
        form->comPortOutputBox->clear();
        for (const QString &port : ports)
            form->comPortOutputBox->append(port);
        portsShown = ports;
    }

    QComboBox *portList = form->zybComList;
    if (!portList->isEnabled()) {
        // Once the user has confirmed, the orderly leave runs its second;
        // asking again would restart it on every tick.
        const bool leaving =
            LinkState == LinkSendMenu || LinkState == LinkWaitMenu || LinkState == LinkClose;
        if (!leaving && !ports.contains(portList->currentText()))
            ConnectedPortVanished();
        return;
    }

    if (ports.isEmpty()) {
        listedPortCount = 0;
        ShowNoPort();
        form->zybConnect->setEnabled(false);
        return;
    }

    if (listedPortCount == 0) {
        portList->clear();
    } else {
        for (int index = 0; index < portList->count();) {
            if (ports.removeOne(portList->itemText(index)))
                ++index;
            else
                portList->removeItem(index);
        }
    }
    for (const QString &port : ports) {
        portList->addItem(port);
        portList->setCurrentIndex(portList->count() - 1);
    }
    listedPortCount = portList->count();
    form->zybConnect->setEnabled(true);
}

void ZYB_Configurator::ShowNoPort()
{
    QComboBox *portList = form->zybComList;
    const QString none = QStringLiteral("None");
    if (portList->count() == 1 && portList->itemText(0) == none)
        return;
    portList->clear();
    portList->addItem(none);
}
