// Parameter transactions, link states 6 to 9: sending a cfg_get or cfg_set
// line, checking the instrument's answer to it, and the retries.
#include "app/zyb_configurator.h"

#include "link/link_states.h"
#include "link/reply_selection.h"

namespace {

bool IsFeatureLevelRequest(const ParamFrame &request)
{
    return request.bytes[0] == 0x00 && request.bytes[1] == 0x70;
}

// An instrument too old to know its feature level rejects the question; it
// then counts as level 0.
ParamFrame FeatureLevelZero()
{
    ParamFrame reply;
    reply.start({0x00, 0x70});
    reply.bytes[reply.length++] = 0;
    reply.bytes[reply.length++] = 0;
    reply.crc = Crc16(reply.bytes, reply.length);
    return reply;
}

} // namespace

void ZYB_Configurator::LinkStartTransactionStep()
{
    commandName = LinkState == LinkStartGet ? QStringLiteral("cfg_get") : QStringLiteral("cfg_set");
    retriesLeft = 3;
    LinkState = LinkSendRequest;
}

void ZYB_Configurator::LinkSendRequestStep()
{
    lastActivityMs = linkClock.MonotonicMs();
    txBytes += RequestLine(request, commandName);
    LinkState = LinkAwaitReply;
}

void ZYB_Configurator::LinkAwaitReplyStep()
{
    if (TimedOut()) {
        RetryOrClose();
        return;
    }
    if (!promptSeen)
        return;

    const ReplyVerdict verdict = SelectReply(rxText, commandName, request, reply);
    switch (verdict) {
    case ReplyVerdict::Accepted:
        LinkState = LinkIdle;
        return;
    case ReplyVerdict::NoAnswer:
    case ReplyVerdict::OtherParameter:
        // Not this request's answer (a late or repeated one, or text without
        // the echo); like any text it only restarts the time-out.
        return;
    case ReplyVerdict::TooFewFields:
        if (retriesLeft == 0 && IsFeatureLevelRequest(request)) {
            reply = FeatureLevelZero();
            LinkState = LinkIdle;
            return;
        }
        break;
    default:
        break;
    }
    RetryOrClose();
}

void ZYB_Configurator::RetryOrClose()
{
    if (retriesLeft == 0) {
        LinkState = LinkClose;
        return;
    }
    --retriesLeft;
    LinkState = LinkSendRequest;
}
