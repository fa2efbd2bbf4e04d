// Why a connection ended, in the user's words, for the status line.
#pragma once

#include "link/link_client.h"

#include <QString>

class ConnectionEnd
{
public:
    // `portVanished`: the user left because the port had disappeared.
    // `parameterName`: the settings a failed parameter carries, as the pages
    // name them, or empty.
    static QString Text(const LinkCloseReason &reason, const QString &portName, bool portVanished,
                        const QString &parameterName = QString());
    static QString LastAnswerText(LinkCloseReason::LastAnswer answer);
};
