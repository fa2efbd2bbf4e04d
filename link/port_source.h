// Where the window gets the names of the serial ports from.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Returns the port names in enumeration order. Called once per tick.
using PortSource = std::function<QStringList()>;

// The platform's serial ports. Enumerating them costs milliseconds, far too
// much for every tick of a window that sits idle for hours, so the platform
// is asked only while a cheap probe says that ports may be coming or going,
// and otherwise every few seconds as a safety net.
class PlatformPortSource
{
public:
    // A stamp that changes when a port node may have appeared or vanished;
    // none where the platform offers no such probe.
    using ChangeProbe = std::function<std::optional<qint64>()>;
    using MonotonicClock = std::function<qint64()>;

    explicit PlatformPortSource(PortSource enumerate = EnumerateSerialPorts,
                                ChangeProbe probe = DeviceFolderProbe(QStringLiteral("/dev")),
                                MonotonicClock clock = SteadyClock());

    QStringList operator()();

    static QStringList EnumerateSerialPorts();
    // The modification time of the folder in which the port nodes appear.
    static ChangeProbe DeviceFolderProbe(const QString &folder);
    static MonotonicClock SteadyClock();

    // After a change the platform is asked on every call until neither the
    // probe nor the list it returns has changed for this long: a node may
    // appear before the enumeration lists it, and the folder's coarse time
    // stamp may not tell a second change that follows closely on the first.
    static constexpr qint64 settleMs = 250;
    static constexpr qint64 safetyNetMs = 5000;
    static constexpr qint64 unprobedIntervalMs = 500;

private:
    bool EnumerationDue(qint64 nowMs);

    PortSource enumerate;
    ChangeProbe probe;
    MonotonicClock clock;
    QStringList ports;
    std::optional<qint64> stamp;
    std::optional<qint64> lastEnumerationMs;
    std::optional<qint64> lastChangeMs;
};

PortSource DefaultPortSource();
