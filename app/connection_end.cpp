// The texts of a connection's end.
#include "app/connection_end.h"

#include <QCoreApplication>

namespace {

// Turns the reason a link closed into one translated sentence for the user. Text picks the
// sentence by the reason's kind and fills in what that kind carries, such as the port name or the
// system's error. For a failed parameter it writes group and index through Hex and ends the
// sentence with a phrase from LastAnswerText.
QString Hex(uint8_t byte)
{
    // Upper-casing touches the prefix as well, so the prefix is put back afterwards: 10 gives
    // 0x0a, then 0X0A, then 0x0A.
    return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
}

} // namespace

QString ConnectionEnd::LastAnswerText(LinkCloseReason::LastAnswer answer)
{
    // These phrases complete "the last attempt got ...", so they carry neither a capital nor a
    // full stop.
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
    // A value without a case above gives an empty string, which leaves nothing after "got" in the
    // sentence.
    return QString();
}

QString ConnectionEnd::Text(const LinkCloseReason &reason, const QString &portName,
                            bool portVanished, const QString &parameterName)
{
    switch (reason.kind) {
    case LinkCloseReason::Kind::PortDidNotOpen:
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "%1 could not be opened: %2. Permission denied: join the group dialout; "
                   "busy: close the program that holds the port.")
            .arg(portName, reason.portError);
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
    case LinkCloseReason::Kind::ParameterFailed:
        // All four texts go into one arg call, which fills the places in a single pass; with
        // chained calls a percent sign and digit inside the parameter's name could be taken for a
        // place still to fill.
        if (!parameterName.isEmpty())
            return QCoreApplication::translate(
                       "ZYB_Configurator",
                       "Parameter %1 %2 (%3) failed four times; the last attempt got %4.")
                .arg(Hex(reason.paramId.group), Hex(reason.paramId.index), parameterName,
                     LastAnswerText(reason.lastAnswer));
        // Without a name the brackets go too, so the last answer moves from place %4 to %3.
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "Parameter %1 %2 failed four times; the last attempt got %3.")
            .arg(Hex(reason.paramId.group), Hex(reason.paramId.index),
                 LastAnswerText(reason.lastAnswer));
    case LinkCloseReason::Kind::Left:
        // The flag counts for this kind alone; with another kind it is ignored and that kind's own
        // text is shown.
        if (portVanished)
            return QCoreApplication::translate(
                       "ZYB_Configurator",
                       "The port %1 vanished: the ZYBv2 was unplugged or switched off.")
                .arg(portName);
        return QCoreApplication::translate("ZYB_Configurator", "Disconnected.");
    // Shares the general text below with any kind that has no case here.
    case LinkCloseReason::Kind::Abandoned:
        break;
    }
    return QCoreApplication::translate("ZYB_Configurator", "Connection closed.");
}
