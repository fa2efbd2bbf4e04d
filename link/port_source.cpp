// The platform's serial port enumeration behind a cheap change probe.
#include "link/port_source.h"

#include <QElapsedTimer>
#include <QSerialPortInfo>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

PlatformPortSource::PlatformPortSource(PortSource enumerate, ChangeProbe probe,
                                       MonotonicClock clock)
    : enumerate(std::move(enumerate)), probe(std::move(probe)), clock(std::move(clock))
{
}

QStringList PlatformPortSource::EnumerateSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

PlatformPortSource::ChangeProbe PlatformPortSource::DeviceFolderProbe(const QString &folder)
{
#ifdef Q_OS_LINUX
    // A serial adapter that is plugged in or pulled out adds or removes its
    // node in /dev, which changes the folder's modification time.
    const QByteArray path = folder.toLocal8Bit();
    return [path]() -> std::optional<qint64> {
        struct stat info
        {
        };
        if (stat(path.constData(), &info) != 0)
            return std::nullopt;
        return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    };
#else
    Q_UNUSED(folder);
    return [] { return std::optional<qint64>(); };
#endif
}

PlatformPortSource::MonotonicClock PlatformPortSource::SteadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

bool PlatformPortSource::EnumerationDue(qint64 nowMs)
{
    const std::optional<qint64> newStamp = probe();
    const bool folderChanged = newStamp != stamp;
    stamp = newStamp;
    if (!lastEnumerationMs)
        return true;
    const qint64 sinceEnumeration = nowMs - *lastEnumerationMs;
    if (!newStamp)
        return sinceEnumeration >= unprobedIntervalMs;
    if (folderChanged)
        lastChangeMs = nowMs;
    const bool settling = lastChangeMs && nowMs - *lastChangeMs < settleMs;
    return settling || sinceEnumeration >= safetyNetMs;
}

QStringList PlatformPortSource::operator()()
{
    const qint64 nowMs = clock();
    if (!EnumerationDue(nowMs))
        return ports;
    const QStringList found = enumerate();
    // A list that is still changing means the platform has not settled yet.
    if (lastEnumerationMs && found != ports)
        lastChangeMs = nowMs;
    ports = found;
    lastEnumerationMs = nowMs;
    return ports;
}

PortSource DefaultPortSource()
{
    auto source = std::make_shared<PlatformPortSource>();
    return [source] { return (*source)(); };
}
