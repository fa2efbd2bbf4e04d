// The byte level of the link: receiving into rxText with the console mirror,
// consuming a whole answer, and sending txBytes.
#include "app/zyb_configurator.h"

#include "link/received_text.h"
#include "ui_zyb_configurator.h"

#include <QScrollBar>
#include <QTextCursor>

namespace {

constexpr int consoleCharacterLimit = 262143;

} // namespace

void ZYB_Configurator::ReceiveStep()
{
    if (!serialPort.isOpen())
        return;
    const QByteArray bytes = serialPort.readAll();
    if (!bytes.isEmpty())
        lastActivityMs = linkClock.MonotonicMs();
    const ReceivedText received = AppendReceivedBytes(rxText, bytes);
    if (received.nulArrived)
        nulSeen = 1;
    if (!received.promptArrived)
        return;

    promptSeen = 1;
    MirrorToConsole(ConsoleCopy(rxText, nulSeen));
    nulSeen = 0;
}

void ZYB_Configurator::MirrorToConsole(const QString &text)
{
    QTextEdit *consoleBox = form->zybOutputBox;
    if (consoleBox->document()->characterCount() > consoleCharacterLimit)
        consoleBox->clear();
    // New text always goes to the end, wherever the user left the cursor.
    consoleBox->moveCursor(QTextCursor::End);
    consoleBox->insertPlainText(text);
    consoleBox->ensureCursorVisible();
}

void ZYB_Configurator::ConsumeStep()
{
    if (!promptSeen)
        return;
    promptSeen = 0;
    rxText.clear();
}

void ZYB_Configurator::TransmitStep()
{
    if (txBytes.isEmpty())
        return;
    if (serialPort.isOpen())
        serialPort.write(txBytes);
    txBytes.clear();
}
