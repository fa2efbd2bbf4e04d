// The device link's transport over the instrument's USB serial port.
#pragma once

#include "link/link_transport.h"

#include <QSerialPort>

class SerialPortTransport : public LinkTransport
{
public:
    // The instrument's command line runs at 115,200 baud, 8 data bits, no
    // parity, one stop bit and no flow control.
    SerialPortTransport();

    bool Open(const QString &portName) override;
    void Close() override;
    bool IsOpen() const override;
    QByteArray ReadAll() override;
    void Write(const QByteArray &bytes) override;
    void WaitForBytesWritten(int timeoutMs) override;
    QString ErrorText() const override;

private:
    QSerialPort serialPort;
    QString lockRefusal;
};
