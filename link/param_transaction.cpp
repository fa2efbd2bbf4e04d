// Parameter transactions: checking the instrument's answer to a cfg_get or
// cfg_set line, and the retries.
#include "app/zyb_configurator.h"

#include "link/link_states.h"

void ZYB_Configurator::LinkAwaitReplyStep()
{
    if (TimedOut()) {
        RetryOrClose();
        return;
    }
    // An answer without the command's echo is not this transaction's.
    if (!promptSeen || !rxText.contains(commandName) || !rxText.contains(commandLinePrompt))
        return;

    const QString answer = AnswerAfterEcho(rxText, commandName);
    const ReplyVerdict verdict = ParseReply(answer, commandName, request, reply);
    if (verdict == ReplyVerdict::Accepted) {
        LinkState = LinkIdle;
        return;
    }
    // An instrument too old to know its feature level rejects the question;
    // it then counts as level 0.
    const bool featureLevelRequest = request.bytes[0] == 0x00 && request.bytes[1] == 0x70;
    if (verdict == ReplyVerdict::TooFewFields && retriesLeft == 0 && featureLevelRequest) {
        reply = ParamFrame();
        reply.start({0x00, 0x70});
        reply.bytes[reply.length++] = 0;
        reply.bytes[reply.length++] = 0;
        reply.crc = Crc16(reply.bytes, reply.length);
        LinkState = LinkIdle;
        return;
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
