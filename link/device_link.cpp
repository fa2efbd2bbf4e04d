// The device link: the byte level (receiving into rxText, consuming a whole
// answer, sending txBytes), the command-line connection (open the port, wake
// the command line, find the fitted boards, leave and close) and the
// parameter transactions with their retries.
#include "link/device_link.h"

#include "link/board_list.h"
#include "link/received_text.h"
#include "link/reply_selection.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Runs the connection as a state machine that handles one state per LinkStep. Received text
// gathers in rxText until a prompt completes it; LinkStep then judges it, ConsumeStep erases it
// and TransmitStep writes what the state queued in txBytes. That order matters, because a
// completed answer is there for just one LinkStep. Connecting runs from the wake to the board
// list, a transaction from idle back to idle, and both end in CloseStep when they fail, which
// gives the client the stored reason.
const QString boardQuery = QStringLiteral("show_boards_cal");

bool IsFeatureLevelRequest(const ParamFrame &request)
{
    return request.bytes[0] == featureLevelParameter.group &&
           request.bytes[1] == featureLevelParameter.index;
}

// An instrument too old to know its feature level rejects the question; it
// then counts as level 0.
ParamFrame FeatureLevelZero()
{
    // Built like a real answer, with id bytes 0x00 and 0x70, a zero value word, length 4 and a
    // matching crc, so whoever reads `reply` needs no special case.
    ParamFrame reply;
    reply.start(featureLevelParameter);
    reply.bytes[reply.length++] = 0;
    reply.bytes[reply.length++] = 0;
    reply.crc = Crc16(reply.bytes, reply.length);
    return reply;
}

LinkCloseReason::LastAnswer LastAnswerOf(ReplyVerdict verdict)
{
    switch (verdict) {
    case ReplyVerdict::BadChecksum:
        return LinkCloseReason::LastAnswer::WrongChecksum;
    case ReplyVerdict::BadLength:
        return LinkCloseReason::LastAnswer::BadLength;
    case ReplyVerdict::TooFewFields:
        return LinkCloseReason::LastAnswer::Rejected;
    case ReplyVerdict::EchoDiffers:
        return LinkCloseReason::LastAnswer::EchoDiffers;
    // A time-out arrives here as NoAnswer. Accepted and OtherParameter do not come this way, since
    // AwaitReplyStep returns on them first.
    default:
        return LinkCloseReason::LastAnswer::Silence;
    }
}

LinkCloseReason ReasonOf(LinkCloseReason::Kind kind)
{
    LinkCloseReason reason;
    reason.kind = kind;
    return reason;
}

} // namespace

DeviceLink::DeviceLink(LinkClient &linkClient, std::unique_ptr<LinkTransport> linkTransport)
    : client(linkClient), transport(std::move(linkTransport))
{
}

void DeviceLink::Connect(const QString &name)
{
    portName = name;
    LinkState = LinkOpenPort;
}

void DeviceLink::Leave()
{
    // Stored now and carried through the two menu states until CloseStep reports it.
    closeReason = ReasonOf(LinkCloseReason::Kind::Left);
    LinkState = LinkSendMenu;
}

void DeviceLink::StartGet()
{
    LinkState = LinkStartGet;
}

void DeviceLink::StartSet()
{
    LinkState = LinkStartSet;
}

void DeviceLink::Abandon()
{
    closeReason = ReasonOf(LinkCloseReason::Kind::Abandoned);
    LinkState = LinkClose;
}

// Works outside the state machine and blocks the calling thread. LinkState and closeReason stay as
// they were, and the client gets no LinkClosed call.
void DeviceLink::LeaveBeforeExit()
{
    if (!transport->IsOpen())
        return;
    // The instrument's second is real time whatever clock the link runs on.
    QElapsedTimer sinceMenu;
    sinceMenu.start();
    // Drops whatever was still queued, so "menu" goes out alone.
    txBytes.clear();
    txBytes += "menu\r";
    transport->Write(txBytes);
    transport->WaitForBytesWritten(1000);
    while (sinceMenu.elapsed() <= menuWaitMs)
        QThread::msleep(10);
    transport->Close();
}

void DeviceLink::ReceiveStep()
{
    if (!transport->IsOpen())
        return;
    const QByteArray bytes = transport->ReadAll();
    // Any byte restarts the time-out, not just a whole answer. As this runs before LinkStep, bytes
    // picked up in a late tick refresh the stamp before TimedOut looks at it.
    if (!bytes.isEmpty())
        lastActivityMs = linkClock.MonotonicMs();
    const ReceivedText received = AppendReceivedBytes(rxText, bytes);
    if (received.nulArrived)
        nulSeen = 1;
    if (!received.promptArrived)
        return;

    promptSeen = 1;
    client.AnswerArrived(ConsoleCopy(rxText, nulSeen));
    // A NUL may have come in an earlier chunk of the same answer, so the flag is kept until the
    // console copy is made.
    nulSeen = 0;
}

void DeviceLink::ConsumeStep()
{
    // An unfinished answer stays and grows over later ticks. A finished one goes even if no state
    // used it, so it cannot be taken for the answer to the next request.
    if (!promptSeen)
        return;
    promptSeen = 0;
    rxText.clear();
}

void DeviceLink::TransmitStep()
{
    if (txBytes.isEmpty())
        return;
    // With the port closed the bytes are dropped, so they cannot go out on a later connection.
    if (transport->IsOpen())
        transport->Write(txBytes);
    txBytes.clear();
}

bool DeviceLink::TimedOut() const
{
    return linkClock.MonotonicMs() - lastActivityMs > linkTimeoutMs;
}

void DeviceLink::LinkStep()
{
    switch (LinkState) {
    case LinkOpenPort:
        OpenPortStep();
        break;
    case LinkSendWake:
        lastActivityMs = linkClock.MonotonicMs();
        connectStartedMs = lastActivityMs;
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the "c" would become part of the escape.
        txBytes += "\x1b"
                   "c\r";
        retriesLeft = 3;
        LinkState = LinkAwaitPrompt;
        break;
    case LinkAwaitPrompt:
        AwaitPromptStep();
        break;
    case LinkSendBoardQuery:
        lastActivityMs = linkClock.MonotonicMs();
        txBytes += boardQuery.toLatin1() + '\r';
        LinkState = LinkAwaitBoardList;
        break;
    case LinkAwaitBoardList:
        AwaitBoardListStep();
        break;
    case LinkStartGet:
    case LinkStartSet:
        StartTransactionStep();
        break;
    case LinkSendRequest:
        SendRequestStep();
        break;
    case LinkAwaitReply:
        AwaitReplyStep();
        break;
    case LinkDiscoveryDone:
        // The link turns idle only after this call returns, so an intent set inside it would be
        // overwritten by LinkIdle.
        client.DiscoveryDone();
        LinkState = LinkIdle;
        break;
    case LinkSendMenu:
        lastActivityMs = linkClock.MonotonicMs();
        leaveStartedMs = lastActivityMs;
        txBytes += "menu\r";
        LinkState = LinkWaitMenu;
        break;
    case LinkWaitMenu:
        // Received text moves lastActivityMs: text 900 ms after "menu" puts the close off to about
        // 1900 ms. leaveStartedMs stays fixed, so the second test ends the wait regardless.
        if (linkClock.MonotonicMs() - lastActivityMs > menuWaitMs ||
            linkClock.MonotonicMs() - leaveStartedMs > leaveBoundMs)
            LinkState = LinkClose;
        break;
    case LinkClose:
        CloseStep();
        break;
    default:
        break;
    }
}

void DeviceLink::OpenPortStep()
{
    if (transport->Open(portName)) {
        boardCount = 0;
        transactionCount = 0;
        LinkState = LinkSendWake;
    } else {
        // A failed open also passes through LinkClose, so the client hears of it by the same
        // LinkClosed call as any other ending.
        closeReason = ReasonOf(LinkCloseReason::Kind::PortDidNotOpen);
        closeReason.portError = transport->ErrorText();
        LinkState = LinkClose;
    }
}

// More than a test: once the bound has passed it also stores the reason and starts the leave, so
// the caller must return at once. connectStartedMs is set at the wake and not by the board query
// or its resends, so one span covers both waits.
bool DeviceLink::ConnectBoundPassed()
{
    if (linkClock.MonotonicMs() - connectStartedMs <= connectBoundMs)
        return false;
    closeReason = ReasonOf(LinkCloseReason::Kind::TalkedWithoutPrompt);
    LinkState = LinkSendMenu;
    return true;
}

void DeviceLink::AwaitPromptStep()
{
    if (ConnectBoundPassed())
        return;
    // Nothing is sent again: the instrument gets four silent half-seconds.
    if (TimedOut()) {
        // With 3 to start from, silence times out at about 500, 1000 and 1500 ms, and the fourth
        // time-out at about 2000 ms closes.
        if (retriesLeft == 0) {
            closeReason = ReasonOf(LinkCloseReason::Kind::NoAnswerToWake);
            LinkState = LinkClose;
            return;
        }
        --retriesLeft;
        lastActivityMs = linkClock.MonotonicMs();
        return;
    }
    if (promptSeen && rxText.contains(commandLinePrompt)) {
        retriesLeft = 3; // the board query has resends of its own
        LinkState = LinkSendBoardQuery;
    }
}

void DeviceLink::AwaitBoardListStep()
{
    if (ConnectBoundPassed())
        return;
    if (TimedOut()) {
        if (retriesLeft == 0) {
            closeReason = ReasonOf(LinkCloseReason::Kind::NoAnswerToBoardQuery);
            LinkState = LinkClose;
            return;
        }
        --retriesLeft;
        // The send state queues the query again and renews the time stamp; with three resends it
        // goes out at most four times.
        LinkState = LinkSendBoardQuery;
        return;
    }
    // The echo is required too, since a late prompt from the wake has none and its text would be
    // split as a board list.
    if (!promptSeen || !rxText.contains(boardQuery) || !rxText.contains(commandLinePrompt))
        return;

    const QStringList fields = AnswerAfterEcho(rxText, boardQuery).split(QLatin1Char(','));
    if (fields.size() != boardListFieldCount) {
        closeReason = ReasonOf(LinkCloseReason::Kind::BoardListNotUnderstood);
        LinkState = LinkSendMenu;
        return;
    }
    for (const FoundBoard &board : BoardsInList(fields)) {
        // boardKinds has ten places: the tenth board lands at index 9, and further ones are
        // neither stored nor reported.
        if (boardCount > 9)
            break;
        client.BoardFound(board.kind, board.identifier);
        boardKinds[boardCount++] = board.kind;
    }
    featureLevel = 0;
    LinkState = LinkDiscoveryDone;
}

void DeviceLink::CloseStep()
{
    if (transport->IsOpen())
        transport->Close();
    closeReason.transactionCount = transactionCount;
    // The client is called last, with a copy, when the link is already reset and disconnected. A
    // Connect made inside LinkClosed therefore keeps its state.
    const LinkCloseReason reason = closeReason;
    closeReason = LinkCloseReason();
    LinkState = LinkDisconnected;
    client.LinkClosed(reason);
}

void DeviceLink::StartTransactionStep()
{
    // LinkState still tells get from set here, so the name must be chosen before the state is
    // overwritten below.
    commandName = LinkState == LinkStartGet ? QStringLiteral("cfg_get") : QStringLiteral("cfg_set");
    retriesLeft = 3;
    // Counted here and not in SendRequestStep, so resends do not add to it.
    ++transactionCount;
    LinkState = LinkSendRequest;
}

void DeviceLink::SendRequestStep()
{
    lastActivityMs = linkClock.MonotonicMs();
    // Each resend builds the line anew from `request`, so the frame must stay unchanged until the
    // transaction ends.
    txBytes += RequestLine(request, commandName);
    LinkState = LinkAwaitReply;
}

void DeviceLink::AwaitReplyStep()
{
    if (TimedOut()) {
        RetryOrClose(ReplyVerdict::NoAnswer);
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
        // While retries last, a rejection is resent like other failures; only a rejection of the
        // fourth sending yields level 0. Silence at that point still closes the link, for this
        // parameter too.
        if (retriesLeft == 0 && IsFeatureLevelRequest(request)) {
            reply = FeatureLevelZero();
            LinkState = LinkIdle;
            return;
        }
        break;
    default:
        break;
    }
    RetryOrClose(verdict);
}

void DeviceLink::RetryOrClose(ReplyVerdict lastVerdict)
{
    if (retriesLeft == 0) {
        closeReason = ReasonOf(LinkCloseReason::Kind::ParameterFailed);
        closeReason.paramId = {request.bytes[0], request.bytes[1]};
        closeReason.lastAnswer = LastAnswerOf(lastVerdict);
        LinkState = LinkClose;
        return;
    }
    --retriesLeft;
    LinkState = LinkSendRequest;
}
