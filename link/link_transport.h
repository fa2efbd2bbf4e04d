// The byte pipe under the device link: the instrument's serial port in the
// product, the in-process simulated instrument in the link tests.
#pragma once

#include <QByteArray>
#include <QString>

class LinkTransport
{
public:
    virtual ~LinkTransport() = default;

    virtual bool Open(const QString &portName) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Everything received since the last call; empty when nothing came.
    virtual QByteArray ReadAll() = 0;
    virtual void Write(const QByteArray &bytes) = 0;
    // Waits up to `timeoutMs` until what was written has left the computer;
    // only the window's last words before it closes need this.
    virtual void WaitForBytesWritten(int timeoutMs) = 0;
    // Why the last Open failed, in the platform's words.
    virtual QString ErrorText() const = 0;
};
