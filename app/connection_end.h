// Why a connection ended, in the user's words, for the status line.
#pragma once

#include "link/link_client.h"

#include <QString>

class ConnectionEnd
{
public:
    // `portVanished`: the user left because the port had disappeared.
    static QString Text(const LinkCloseReason &reason, const QString &portName, bool portVanished);
    static QString LastAnswerText(LinkCloseReason::LastAnswer answer);
};
