// The reply to a cfg_get or cfg_set line, picked out of whatever arrived up
// to the prompt: one answer or several, echoes, late and foreign replies and
// noise. Input: one byte choosing the command (odd for cfg_set), one byte for
// the request's length, that many request bytes, then pieces of received
// text, each chosen by one byte: raw bytes (a size, then the bytes), the
// request's echo, a sound reply to it, a sound reply of any frame, the other
// command's echo, or the prompt.
#include "fuzz_input.h"
#include "link/reply_selection.h"

namespace {

constexpr uint16_t untouchedMark = 0xBEEF;

bool SameFrame(const ParamFrame &a, const ParamFrame &b)
{
    return a.length == b.length && a.crc == b.crc &&
           std::equal(a.bytes, a.bytes + a.length, b.bytes);
}

// The line the instrument answers with for `frame`, as the receive step
// leaves it: the line feed is gone, the carriage return stays.
QString ReplyLine(const ParamFrame &frame)
{
    QStringList fields{QString::number(frame.length)};
    for (int i = 0; i + 1 < frame.length; i += 2)
        fields.append(QString::number(frame.bytes[i] << 8 | frame.bytes[i + 1]));
    fields.append(QString::number(Crc16(frame.bytes, frame.length)));
    return fields.join(QLatin1Char(',')) + QLatin1Char('\r');
}

ParamFrame Sealed(ParamFrame frame)
{
    frame.crc = Crc16(frame.bytes, frame.length);
    return frame;
}

// A sound reply to the request: a get's reply carries the request's ParamId
// and any value, a set's reply is the frame written.
ParamFrame OwnReply(FuzzInput &input, const ParamFrame &request, bool isSet)
{
    if (isSet)
        return request;
    const int length = 2 + 2 * (input.byte() % (ParamFrame::capacity / 2));
    ParamFrame reply = input.frame(length, length);
    reply.bytes[0] = request.bytes[0];
    reply.bytes[1] = request.bytes[1];
    return Sealed(reply);
}

ParamFrame AnyReply(FuzzInput &input)
{
    const int length = 2 * (input.byte() % (ParamFrame::capacity / 2 + 1));
    return Sealed(input.frame(length, length));
}

QString ReceivedText(FuzzInput &input, const ParamFrame &request, const QString &command,
                     const QString &otherCommand, QList<ParamFrame> &ownReplies)
{
    const bool isSet = command == QLatin1String("cfg_set");
    QString received;
    while (!input.atEnd()) {
        switch (input.byte() % 6) {
        case 0:
            received += QString::fromLatin1(input.bytes(input.byte()));
            break;
        case 1:
            received += QString::fromLatin1(RequestLine(request, command));
            break;
        case 2:
            ownReplies.append(OwnReply(input, request, isSet));
            received += ReplyLine(ownReplies.last());
            break;
        case 3:
            received += ReplyLine(AnyReply(input));
            break;
        case 4:
            received += QString::fromLatin1(RequestLine(AnyReply(input), otherCommand));
            break;
        default:
            received += commandLinePrompt;
            break;
        }
    }
    return received;
}

// Each answer with its prompt; what follows the last prompt is not one yet.
QStringList Answers(const QString &received)
{
    QStringList answers;
    qsizetype from = 0;
    for (qsizetype at = received.indexOf(commandLinePrompt); at >= 0;
         at = received.indexOf(commandLinePrompt, from)) {
        answers.append(received.mid(from, at + commandLinePrompt.size() - from));
        from = at + commandLinePrompt.size();
    }
    return answers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const bool isSet = input.byte() % 2;
    const QString command = isSet ? QStringLiteral("cfg_set") : QStringLiteral("cfg_get");
    const QString otherCommand = isSet ? QStringLiteral("cfg_get") : QStringLiteral("cfg_set");
    const int length = 2 + input.byte() % (ParamFrame::capacity - 1);
    ParamFrame request = input.frame(length, length);
    SealRequest(request);
    const ParamFrame requestBefore = request;
    QList<ParamFrame> ownReplies;
    const QString received = ReceivedText(input, request, command, otherCommand, ownReplies);

    ParamFrame reply;
    reply.crc = untouchedMark;
    const ReplyVerdict verdict = SelectReply(received, command, request, reply);

    FUZZ_REQUIRE(SameFrame(request, requestBefore));
    const QStringList answers = Answers(received);
    // The newest answer is the request's echo and a sound reply: it is read.
    const QString echo = QString::fromLatin1(RequestLine(request, command));
    for (const ParamFrame &own : ownReplies) {
        if (!answers.isEmpty() &&
            answers.last().endsWith(echo + ReplyLine(own) + commandLinePrompt))
            FUZZ_REQUIRE(verdict == ReplyVerdict::Accepted && SameFrame(reply, own));
    }
    if (verdict != ReplyVerdict::Accepted) {
        // A rejection leaves no other parameter's bytes behind.
        FUZZ_REQUIRE(reply.length == 0 && reply.crc == untouchedMark);
        return 0;
    }
    FUZZ_REQUIRE(reply.length >= 2 && reply.length <= ParamFrame::capacity &&
                 reply.length % 2 == 0);
    FUZZ_REQUIRE(reply.bytes[0] == request.bytes[0] && reply.bytes[1] == request.bytes[1]);
    FUZZ_REQUIRE(reply.crc == Crc16(reply.bytes, reply.length));
    if (isSet)
        FUZZ_REQUIRE(reply.length == request.length && reply.crc == request.crc);
    // Never a mix: the reply is what the newest answer accepted on its own
    // gives.
    for (auto answer = answers.crbegin(); answer != answers.crend(); ++answer) {
        ParamFrame alone;
        if (SelectReply(*answer, command, request, alone) == ReplyVerdict::Accepted) {
            FUZZ_REQUIRE(SameFrame(alone, reply));
            return 0;
        }
    }
    FUZZ_REQUIRE(!"an accepted reply outside every answer");
    return 0;
}
