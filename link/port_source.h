// Where the window gets the names of the serial ports from.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

// Returns the port names in enumeration order. Called once per tick.
using PortSource = std::function<QStringList()>;

// The platform's serial ports. Enumerating them costs milliseconds, far too
// much for every tick of a window that sits idle for hours, so the platform
// is asked again only when a cheap probe says the device folder changed, and
// otherwise every few seconds as a safety net.
class PlatformPortSource
{
public:
    // `enumerate` asks the platform; `deviceFolder` is where port nodes appear.
    explicit PlatformPortSource(PortSource enumerate = EnumerateSerialPorts,
                                QString deviceFolder = QStringLiteral("/dev"));

    QStringList operator()();

    static QStringList EnumerateSerialPorts();

    static constexpr qint64 safetyNetMs = 5000;
    static constexpr qint64 unprobedIntervalMs = 500;
    static constexpr qint64 settleNs = 100 * 1000 * 1000;

private:
    bool DeviceFolderChanged();

    PortSource enumerate;
    QByteArray deviceFolder;
    QStringList ports;
    QElapsedTimer sinceEnumeration;
    qint64 deviceFolderStamp = -1;
};

PortSource DefaultPortSource();
