// The serial port transport: a polled QSerialPort, its signals unused.
#include "link/serial_port_transport.h"

#include "link/port_lock.h"

SerialPortTransport::SerialPortTransport()
{
    serialPort.setDataBits(QSerialPort::Data8);
    serialPort.setParity(QSerialPort::NoParity);
    serialPort.setStopBits(QSerialPort::OneStop);
    serialPort.setFlowControl(QSerialPort::NoFlowControl);
    serialPort.setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
}

bool SerialPortTransport::Open(const QString &portName)
{
    // QSerialPort takes a lock in a form of its own, and a lock in the form
    // minicom or lockdev leave (the PID as ten digits, or in binary) for
    // stale: it would open the port under another program's session, as
    // root even without any lock of its own. Another program's live lock,
    // under the device's name or the name given, is respected here.
    lockRefusal.clear();
    if (const std::optional<PortLock> lock = LiveForeignLock(portName)) {
        lockRefusal =
            QStringLiteral("the port is locked by process %1 (%2)").arg(lock->pid).arg(lock->path);
        return false;
    }
    serialPort.setPortName(portName);
    return serialPort.open(QIODevice::ReadWrite);
}

void SerialPortTransport::Close()
{
    serialPort.close();
}

bool SerialPortTransport::IsOpen() const
{
    return serialPort.isOpen();
}

QByteArray SerialPortTransport::ReadAll()
{
    return serialPort.readAll();
}

void SerialPortTransport::Write(const QByteArray &bytes)
{
    serialPort.write(bytes);
}

void SerialPortTransport::WaitForBytesWritten(int timeoutMs)
{
    serialPort.flush();
    serialPort.waitForBytesWritten(timeoutMs);
}

QString SerialPortTransport::ErrorText() const
{
    if (!lockRefusal.isEmpty())
        return lockRefusal;
    return serialPort.errorString();
}
