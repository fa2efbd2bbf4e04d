// The connection tab's widgets.
#include "app/connection_tab.h"

#include "link/board_list.h"
#include "ui_zyb_configurator.h"

// Sets which widgets of the connection tab are visible and which are enabled as a connection comes
// and goes. The constructor ties each board kind to its box and label in one table, which the
// methods for hiding, showing and clearing identifiers walk. Jobs are bracketed by
// DisableJobButtons and EnableJobButtons, and the writeAwaitsRead flag holds Write back between
// them.
ConnectionTab::ConnectionTab(ConfiguratorForm &configuratorForm)
    : form(configuratorForm), identifiers{{{BoardMain, form.zybIDBox, form.zybIDLabel},
                                           {BoardGas, form.gasIDBox, form.gasIDLabel},
                                           {BoardPumpA, form.pumpAIDBox, form.pumpAIDLabel},
                                           {BoardPumpB, form.pumpBIDBox, form.pumpBIDLabel},
                                           {BoardPumpsCD, form.pumpsCDIDBox, form.pumpsCDIDLabel}}}
{
}

void ConnectionTab::HideAtStart()
{
    for (const Identifier &identifier : identifiers) {
        identifier.box->hide();
        identifier.label->hide();
    }
    form.zybDisconnect->hide();
    form.zybWrite->hide();
    form.zybRead->hide();
    // The clock and calibration jobs wait for the first read after connecting.
    form.setRTC->setEnabled(false);
    form.readRTC->setEnabled(false);
    form.scd30CalButton->setEnabled(false);
}

// Both stay disabled until ShowClosed enables them again.
void ConnectionTab::ShowConnecting()
{
    form.zybComList->setEnabled(false);
    form.zybConnect->setEnabled(false);
}

void ConnectionTab::ShowBoardIdentifier(uint32_t kind, const QString &text)
{
    // A kind that is not in the table changes nothing, and a board that is never reported keeps
    // its box and label hidden.
    for (const Identifier &identifier : identifiers) {
        if (identifier.kind != kind)
            continue;
        identifier.box->setText(text);
        identifier.box->show();
        identifier.label->show();
        return;
    }
}

void ConnectionTab::ShowDiscoveryDone()
{
    // DisableDisconnect may have left the button disabled in an earlier connection, and ShowClosed
    // merely hides it, so it is enabled here.
    form.zybDisconnect->setEnabled(true);
    form.zybDisconnect->show();
    // The first read of the configuration enables them.
    form.zybWrite->show();
    form.zybRead->show();
    form.setRTC->setEnabled(false);
    form.readRTC->setEnabled(false);
}

void ConnectionTab::ShowClosed()
{
    // The hold belongs to the connection that ended; kept, it would still block Write in the next
    // one.
    writeAwaitsRead = false;
    form.zybComList->setEnabled(true);
    form.zybConnect->setEnabled(true);
    form.zybConnect->show();
    for (const Identifier &identifier : identifiers) {
        identifier.box->clear();
        identifier.box->hide();
        identifier.label->hide();
    }
    form.zybDisconnect->hide();
    form.zybWrite->hide();
    form.zybRead->hide();
}

void ConnectionTab::DisableJobButtons()
{
    form.zybWrite->setEnabled(false);
    form.zybRead->setEnabled(false);
    form.setRTC->setEnabled(false);
    form.readRTC->setEnabled(false);
    form.scd30CalButton->setEnabled(false);
}

void ConnectionTab::EnableJobButtons(bool calibrationAvailable)
{
    // Setting the flag does not touch the button, so it must be up to date before this call. After
    // a read that stopped part way, Read comes back enabled while Write stays disabled.
    form.zybWrite->setEnabled(!writeAwaitsRead);
    form.zybRead->setEnabled(true);
    form.setRTC->setEnabled(true);
    form.readRTC->setEnabled(true);
    form.scd30CalButton->setEnabled(calibrationAvailable);
}

void ConnectionTab::DisableDisconnect()
{
    form.zybDisconnect->setEnabled(false);
}
