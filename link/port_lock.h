// The lock files serial programs leave for a port they hold, and the device
// a port's name stands for: what two programs, or two names of one port,
// must agree on before either opens it.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct PortLock
{
    QString path;
    qint64 pid = 0;
    // The holding process's name, or empty when it no longer runs.
    QString program;
};

// The process a lock file names: the ten-digit text form of UUCP and
// lockdev ("      4242\n"), Qt's (the PID on the first line) or a binary PID
// of four bytes as older programs write it; 0 when it names none. Pure.
qint64 LockFilePid(const QByteArray &content);

// The lock files a lock of `device` may be under: minicom's and lockdev's
// name the device by its last part ("LCK..ttyUSB0"), Qt's by its path below
// /dev ("LCK..pts_5"), in each of the folders such programs use. Pure.
QStringList LockFileCandidates(const QString &device);

// The first lock file of `portName` found, whether its process runs or not.
std::optional<PortLock> FindPortLock(const QString &portName);
// A lock of `portName` held by another process that still runs.
std::optional<PortLock> LiveForeignLock(const QString &portName);

// The device file behind `portName`: symbolic links such as
// /dev/serial/by-id/… followed, a bare name ("ttyUSB0") taken below /dev.
// A name that leads to no file is given back as it is.
QString RealDevice(const QString &portName);
