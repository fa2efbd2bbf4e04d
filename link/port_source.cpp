// The platform's serial port enumeration behind a cheap change probe.
#include "link/port_source.h"

#include <QSerialPortInfo>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <time.h>
#endif

PlatformPortSource::PlatformPortSource(PortSource enumerate, QString deviceFolder)
    : enumerate(std::move(enumerate)), deviceFolder(deviceFolder.toLocal8Bit())
{
}

QStringList PlatformPortSource::EnumerateSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names.append(info.portName());
    return names;
}

bool PlatformPortSource::DeviceFolderChanged()
{
#ifdef Q_OS_LINUX
    // A serial adapter that is plugged in or pulled out adds or removes its
    // node in /dev, which changes the folder's modification time.
    struct stat info
    {
    };
    if (stat(deviceFolder.constData(), &info) != 0)
        return true;
    const qint64 stamp = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    const bool changed = stamp != deviceFolderStamp;
    deviceFolderStamp = stamp;
    return changed;
#else
    return !sinceEnumeration.isValid() || sinceEnumeration.elapsed() >= unprobedIntervalMs;
#endif
}

QStringList PlatformPortSource::operator()()
{
    const bool changed = DeviceFolderChanged();
    if (changed || !sinceEnumeration.isValid() || sinceEnumeration.elapsed() >= safetyNetMs) {
        ports = enumerate();
        sinceEnumeration.start();
    }
    return ports;
}

PortSource DefaultPortSource()
{
    auto source = std::make_shared<PlatformPortSource>();
    return [source] { return (*source)(); };
}
