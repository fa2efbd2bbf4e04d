// The numbered states of the link state machine.
#pragma once

#include <QtGlobal>

enum LinkStateValue
{
    LinkIdle = 0,
    LinkOpenPort = 1,
    LinkSendWake = 2,
    LinkAwaitPrompt = 3,
    LinkSendBoardQuery = 4,
    LinkAwaitBoardList = 5,
    LinkStartGet = 6,
    LinkStartSet = 7,
    LinkSendRequest = 8,
    LinkAwaitReply = 9,
    LinkDiscoveryDone = 996,
    LinkSendMenu = 997,
    LinkWaitMenu = 998,
    LinkClose = 999,
    LinkDisconnected = 1000,
};

// Silence that counts as a time-out, and the wait after "menu".
constexpr qint64 linkTimeoutMs = 499;
constexpr qint64 menuWaitMs = 999;
// The whole leave, from "menu" on: an instrument that keeps talking (busy,
// confused, or line noise) would otherwise restart the quiet second forever.
constexpr qint64 leaveBoundMs = 3000;
// The whole connection, from the wake to the board list: an instrument that
// talks without ever showing its prompt (busy measuring, or another device)
// would otherwise restart the half-second time-outs forever.
constexpr qint64 connectBoundMs = 8000;
