// Serial port lock files and the device behind a port's name.
#include "link/port_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstring>

qint64 LockFilePid(const QByteArray &content)
{
    if (content.size() == int(sizeof(qint32))) {
        const bool text = std::all_of(content.begin(), content.end(), [](char c) {
            return c == ' ' || c == '\n' || (c >= '0' && c <= '9');
        });
        if (!text) {
            qint32 binary = 0;
            std::memcpy(&binary, content.constData(), sizeof binary);
            return binary > 0 ? binary : 0;
        }
    }
    // The first word is the process; what follows it is the program's own.
    const QList<QByteArray> words = content.simplified().split(' ');
    bool isNumber = false;
    const qint64 process = words.value(0).toLongLong(&isNumber);
    return isNumber && process > 0 ? process : 0;
}

QStringList LockFileCandidates(const QString &device)
{
    QStringList names{QFileInfo(device).fileName()};
    QString belowDev = device;
    if (belowDev.startsWith(QLatin1String("/dev/")))
        belowDev.remove(0, 5);
    belowDev.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (!names.contains(belowDev))
        names.append(belowDev);
    QStringList candidates;
    for (const char *folder : {"/var/lock", "/run/lock", "/var/lock/lockdev", "/var/spool/locks",
                               "/var/spool/uucp", "/etc/locks", "/tmp", "/var/tmp"}) {
        for (const QString &name : names)
            candidates.append(QLatin1String(folder) + QStringLiteral("/LCK..") + name);
    }
    return candidates;
}

namespace {

bool Runs(qint64 pid)
{
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// Every lock file of `portName` there is, in the order of the candidates.
QList<PortLock> PortLocks(const QString &portName)
{
    // The lock of a port named through a link is that of its device, and a
    // program that opened the link itself may have locked the link's name.
    QStringList candidates = LockFileCandidates(RealDevice(portName));
    for (const QString &path : LockFileCandidates(portName)) {
        if (!candidates.contains(path))
            candidates.append(path);
    }
    QList<PortLock> locks;
    for (const QString &path : std::as_const(candidates)) {
        QFile lock(path);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        PortLock found{path, LockFilePid(lock.read(64)), QString()};
        QFile comm(QStringLiteral("/proc/%1/comm").arg(found.pid));
        if (found.pid > 0 && comm.open(QIODevice::ReadOnly))
            found.program = QString::fromLocal8Bit(comm.readAll()).trimmed();
        locks.append(found);
    }
    return locks;
}

} // namespace

std::optional<PortLock> FindPortLock(const QString &portName)
{
    // A lock whose process runs says more than one left behind.
    const QList<PortLock> locks = PortLocks(portName);
    for (const PortLock &lock : locks) {
        if (Runs(lock.pid))
            return lock;
    }
    if (locks.isEmpty())
        return std::nullopt;
    return locks.first();
}

std::optional<PortLock> LiveForeignLock(const QString &portName)
{
    for (const PortLock &lock : PortLocks(portName)) {
        if (Runs(lock.pid) && lock.pid != QCoreApplication::applicationPid())
            return lock;
    }
    return std::nullopt;
}

QString RealDevice(const QString &portName)
{
    QString path = portName;
    if (!path.contains(QLatin1Char('/')) && QFileInfo::exists(QStringLiteral("/dev/") + path))
        path.prepend(QStringLiteral("/dev/"));
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? portName : real;
}
