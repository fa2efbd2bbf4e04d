// The connection tab: the port list's buttons, the identifier box and label
// of every board kind, and the job buttons below them.
#pragma once

#include "pages/board_page.h"

#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

class ConnectionTab
{
public:
    explicit ConnectionTab(ConfiguratorForm &form);

    // Before any connection: no identifiers, no Disconnect, no jobs.
    void HideAtStart();
    // From Connect until the link closes the port list stays as chosen.
    void ShowConnecting();
    void ShowBoardIdentifier(uint32_t kind, const QString &identifier);
    void ShowDiscoveryDone();
    void ShowClosed();

    void DisableJobButtons();
    // After a job; Calibrate only for an SCD30 in use.
    void EnableJobButtons(bool calibrationAvailable);
    void DisableDisconnect();

private:
    struct Identifier
    {
        uint32_t kind;
        QLineEdit *box;
        QLabel *label;
    };

    ConfiguratorForm &form;
    std::array<Identifier, 5> identifiers;
};
