// Reply selection over the received text.
#include "link/reply_selection.h"

#include <QStringList>

namespace {

// The received text cut into answers, each ending with its prompt; text after
// the last prompt is not yet an answer.
QStringList AnswersUpToPrompts(const QString &received)
{
    QStringList answers;
    qsizetype from = 0;
    for (qsizetype promptAt = received.indexOf(commandLinePrompt); promptAt >= 0;
         promptAt = received.indexOf(commandLinePrompt, from)) {
        const qsizetype end = promptAt + commandLinePrompt.size();
        answers.append(received.mid(from, end - from));
        from = end;
    }
    return answers;
}

bool MayBeTheRequests(ReplyVerdict verdict)
{
    return verdict != ReplyVerdict::OtherParameter && verdict != ReplyVerdict::NoAnswer;
}

} // namespace

ReplyVerdict SelectReply(const QString &received, const QString &commandName,
                         const ParamFrame &request, ParamFrame &reply)
{
    const QStringList answers = AnswersUpToPrompts(received);
    ReplyVerdict verdict = ReplyVerdict::NoAnswer;
    // From the newest answer back: a sound reply to the request anywhere wins
    // over any rejection.
    for (auto answer = answers.crbegin(); answer != answers.crend(); ++answer) {
        const qsizetype echoAt = answer->lastIndexOf(commandName);
        if (echoAt < 0)
            continue;
        // An echo without its answer may stand in front of a later echo.
        const QString answerText = AnswerAfterEcho(answer->mid(echoAt), commandName);
        ParamFrame candidate;
        const ReplyVerdict candidateVerdict =
            ParseReply(answerText, commandName, request, candidate);
        if (candidateVerdict == ReplyVerdict::Accepted) {
            reply = candidate;
            return ReplyVerdict::Accepted;
        }
        if (!MayBeTheRequests(verdict))
            verdict = candidateVerdict;
    }
    return verdict;
}
