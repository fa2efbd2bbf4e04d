// Why a connection ended, in the user's words, for the status line.
#pragma once

#include "link/link_client.h"

#include <QString>
#include <functional>

class ConnectionEnd
{
public:
    // Who holds a port's lock ("minicom, process 4242, lock /var/lock/LCK..ttyUSB0"),
    // or nothing when no lock is found.
    using LockHolder = std::function<QString(const QString &portName)>;
    static LockHolder PlatformLockHolder();
    // The process a UUCP lock file names: ten ASCII digits, right aligned
    // and ended by a newline (some programs add their name after them), or
    // the old form of a native 4-byte integer; 0 when it names none.


    // Why `portName` did not open, from the platform's `portError`: a port
    // another program holds, a permission the user lacks, or else.
    static QString OpenFailureText(const QString &portName, const QString &portError,
                                   const LockHolder &lockHolder);

    // `portVanished`: the port had disappeared when the connection ended.
    // `parameterName`: the settings a failed parameter carries, as the pages
    // name them, or empty.
    static QString Text(const LinkCloseReason &reason, const QString &portName, bool portVanished,
                        const QString &parameterName = QString());
    static QString LastAnswerText(LinkCloseReason::LastAnswer answer);
};
