// The serial port transport: a polled QSerialPort, its signals unused.
#include "link/serial_port_transport.h"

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
    return serialPort.errorString();
}
