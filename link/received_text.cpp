// Received bytes into rxText, the prompt test and the bound.
#include "link/received_text.h"

#include "link/param_frame.h"

ReceivedText AppendReceivedBytes(QString &rxText, const QByteArray &bytes)
{
    ReceivedText received;
    for (const char byte : bytes) {
        if (byte == '\n')
            continue;
        if (byte == '\0') {
            received.nulArrived = true;
            continue;
        }
        // Going through uchar makes byte 0xE9 the one character U+00E9, whether or not char is
        // signed.
        rxText.append(QChar(uchar(byte)));
    }
    // The whole text is searched, not only the new bytes, so a prompt split over two reads is
    // still found.
    received.promptArrived = rxText.contains(commandLinePrompt);
    if (!received.promptArrived && rxText.size() > consoleCharacterLimit)
        rxText.remove(0, rxText.size() - rxTextKeptAtCut);
    return received;
}

QString ConsoleCopy(const QString &rxText, bool nulSeen)
{
    if (!nulSeen)
        return rxText;
    return rxText + QStringLiteral("<NUL>\r\n");
}
