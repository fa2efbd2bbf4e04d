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
    // After a job; Calibrate only for an SCD30 in use, Write only once the
    // pages hold a complete read.
    void EnableJobButtons(bool calibrationAvailable);
    // A read stopped part way leaves pages that do not show the instrument:
    // writing them would send values nobody read. Until a complete read.
    void SetWriteAwaitsRead(bool awaits) { writeAwaitsRead = awaits; }
    bool WriteAwaitsRead() const { return writeAwaitsRead; }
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
    bool writeAwaitsRead = false;
};
