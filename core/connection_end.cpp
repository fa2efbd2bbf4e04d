// The texts of a connection's end.
#include "core/connection_end.h"

#include "link/link_states.h"
#include "link/port_lock.h"

#include <QCoreApplication>

namespace {

// Turns the reason a link closed into one translated message for the user. Text is the entry
// point: it deals with a vanished port first, then picks a sentence by the reason's kind, handing
// a port that did not open to OpenFailureText and wording a failed parameter's last reply through
// LastAnswerText. Nothing is kept between calls; apart from the lock search and the installed
// translation, the result depends on the arguments alone. The whole-number division here drops any
// part of a second, so 2500 ms would read as 2.
constexpr int connectBoundSeconds = int(connectBoundMs / 1000);

QString Hex(uint8_t byte)
{
    // Upper-casing raises the prefix's x along with the digits, so the prefix is put back
    // afterwards: 10 goes from 0x0a to 0X0A to 0x0A.
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
}

} // namespace

ConnectionEnd::LockHolder ConnectionEnd::PlatformLockHolder()
{
    // The search runs when the returned function is called, not when it is made, so
    // OpenFailureText pays for it only once the error reads as busy.
    return [](const QString &portName) -> QString {
        // Serial programs on Linux leave a lock file that names their
        // process; the process's name tells the user which program to close.
        const std::optional<PortLock> lock = FindPortLock(portName);
        if (!lock)
            return QString();
        // Without a program name the process number is left out too, and the lock's path alone
        // identifies the holder.
        if (lock->program.isEmpty())
            return QCoreApplication::translate("ZYB_Configurator", "lock %1").arg(lock->path);
        return QCoreApplication::translate("ZYB_Configurator", "%1, process %2, lock %3")
            .arg(lock->program)
            .arg(lock->pid)
            .arg(lock->path);
    };
}

QString ConnectionEnd::OpenFailureText(const QString &portName, const QString &portError,
                                       const LockHolder &lockHolder)
{
    // The cases are told apart by words in the error text, compared in lower case; the messages
    // still quote the text as it came.
    const QString error = portError.toLower();
    const bool locked = error.contains(QLatin1String("lock"));
    const bool busy = locked || error.contains(QLatin1String("busy"));
    // Tested before the permission case, so an error such as "Permission denied while locking" is
    // reported as a port in use, not as a missing group.
    if (busy) {
        // Calling an empty std::function throws, so a missing lockHolder counts as no holder found
        // and the port's own error is quoted instead.
        const QString holder = lockHolder ? lockHolder(portName) : QString();
        if (!holder.isEmpty())
            return QCoreApplication::translate(
                       "ZYB_Configurator",
                       "%1 is in use by another program (%2). Close that program, then "
                       "connect again.")
                .arg(portName, holder);
        return QCoreApplication::translate("ZYB_Configurator",
                                           "%1 is in use by another program (%2). Close the "
                                           "program that holds the port, then connect again.")
            .arg(portName, portError);
    }
    if (error.contains(QLatin1String("permission")))
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "%1 may not be opened by your user account (%2). Join the group dialout "
                   "(on some systems uucp), log in again, then connect again.")
            .arg(portName, portError);
    return QCoreApplication::translate("ZYB_Configurator", "%1 could not be opened: %2.")
        .arg(portName, portError);
}

// Each text is a fragment that completes "the last attempt got ...", hence the small first letter
// and no full stop.
QString ConnectionEnd::LastAnswerText(LinkCloseReason::LastAnswer answer)
{
    switch (answer) {
    case LinkCloseReason::LastAnswer::Silence:
        return QCoreApplication::translate("ZYB_Configurator", "no answer");
    case LinkCloseReason::LastAnswer::WrongChecksum:
        return QCoreApplication::translate("ZYB_Configurator", "a reply with a wrong checksum");
    case LinkCloseReason::LastAnswer::BadLength:
        return QCoreApplication::translate("ZYB_Configurator", "a reply whose length did not fit");
    case LinkCloseReason::LastAnswer::Rejected:
        return QCoreApplication::translate("ZYB_Configurator", "an error text (see the console)");
    case LinkCloseReason::LastAnswer::EchoDiffers:
        return QCoreApplication::translate("ZYB_Configurator", "other values than those written");
    }
    return QString();
}

QString ConnectionEnd::Text(const LinkCloseReason &reason, const QString &portName,
                            bool portVanished, const QString &parameterName)
{
    const QString vanished =
        QCoreApplication::translate(
            "ZYB_Configurator", "The port %1 vanished: the ZYBv2 was unplugged or switched off.")
            .arg(portName);
    // A port that never opened keeps its open error, even if it has since disappeared. For the
    // other kinds the disappearance is the better explanation, also after an ordinary disconnect.
    if (portVanished && reason.kind != LinkCloseReason::Kind::PortDidNotOpen) {
        if (reason.kind != LinkCloseReason::Kind::ParameterFailed)
            return vanished;
        // A failed parameter is still named after the vanished text. Passing false makes the inner
        // call skip this block, so the recursion goes one level deep.
        return vanished + QLatin1Char(' ') + Text(reason, portName, false, parameterName);
    }
    switch (reason.kind) {
    case LinkCloseReason::Kind::PortDidNotOpen:
        return OpenFailureText(portName, reason.portError, PlatformLockHolder());
    case LinkCloseReason::Kind::NoAnswerToWake:
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "No answer on %1: the ZYBv2's command line did not show within 2 seconds. Is it "
                   "the ZYBv2's port, and is the ZYBv2 switched on?")
            .arg(portName);
    case LinkCloseReason::Kind::NoAnswerToBoardQuery:
        return QCoreApplication::translate(
            "ZYB_Configurator",
            "The ZYBv2 did not answer the question for its boards, asked four times.");
    case LinkCloseReason::Kind::BoardListNotUnderstood:
        return QCoreApplication::translate(
            "ZYB_Configurator",
            "The ZYBv2's list of boards was not understood; the tool left its command "
            "line.");
    case LinkCloseReason::Kind::TalkedWithoutPrompt:
        // The count fills %n and selects the plural form during translation; %1 stays in place
        // until arg puts in the port's name.
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "Not connected: %1 sent text for %n second(s) but never the ZYBv2's "
                   "prompt. The ZYBv2 may be busy measuring, or another device is on this "
                   "port; the tool left its command line.",
                   nullptr, connectBoundSeconds)
            .arg(portName);
    case LinkCloseReason::Kind::ParameterFailed:
        // The name takes %3 and moves the last answer to %4; in the text without a name the answer
        // is %3.
        if (!parameterName.isEmpty())
            return QCoreApplication::translate(
                       "ZYB_Configurator",
                       "Parameter %1 %2 (%3) failed four times; the last attempt got %4.")
                .arg(Hex(reason.paramId.group), Hex(reason.paramId.index), parameterName,
                     LastAnswerText(reason.lastAnswer));
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "Parameter %1 %2 failed four times; the last attempt got %3.")
            .arg(Hex(reason.paramId.group), Hex(reason.paramId.index),
                 LastAnswerText(reason.lastAnswer));
    case LinkCloseReason::Kind::Left:
        return QCoreApplication::translate("ZYB_Configurator", "Disconnected.");
    // Shares the general closing text below with any value the switch does not name.
    case LinkCloseReason::Kind::Abandoned:
        break;
    }
    return QCoreApplication::translate("ZYB_Configurator", "Connection closed.");
}
