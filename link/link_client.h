// What the device link tells its client, the window, and why a link closed.
// The link calls these synchronously at the point of its tick where the
// thing happens, so the client's work lands in the same step as before.
#pragma once

#include "link/param_frame.h"

#include <QString>
#include <cstdint>

struct LinkCloseReason
{
    enum class Kind
    {
        PortDidNotOpen,         // `portError` holds the platform's words
        NoAnswerToWake,         // no prompt within the wake's four half-seconds
        NoAnswerToBoardQuery,   // the board query went unanswered after its resends
        BoardListNotUnderstood, // the list had other than 21 fields; the link left in order
        TalkedWithoutPrompt,    // text came, but no prompt and board list within the bound;
                                // the link left in order
        ParameterFailed,        // `paramId` failed after its retries; `lastAnswer` says how
        Left,                   // an orderly leave after "menu"
        Abandoned,              // closed at once, without "menu"
    };
    // What the instrument last gave to a failed parameter request.
    enum class LastAnswer
    {
        Silence,
        WrongChecksum,
        BadLength,
        Rejected,    // an error text or an empty line
        EchoDiffers, // a set answered with another frame than the one written
    };

    Kind kind = Kind::Abandoned;
    QString portError;
    ParamId paramId;
    LastAnswer lastAnswer = LastAnswer::Silence;
    // Transactions started since the port opened, the failed one included.
    int transactionCount = 0;
};

class LinkClient
{
public:
    virtual ~LinkClient() = default;

    // A whole answer arrived; `text` is what the console shows of it.
    virtual void AnswerArrived(const QString &text) = 0;
    virtual void BoardFound(uint32_t kind, const QString &identifier) = 0;
    // The board list was understood and the link is about to go idle.
    virtual void DiscoveryDone() = 0;
    // The port is closed and the link disconnected.
    virtual void LinkClosed(const LinkCloseReason &reason) = 0;
};
