// The answer to a cfg_get or cfg_set line, cut out of whatever arrived and
// checked against the request. Input: one byte choosing the command (odd for
// cfg_set), one byte for the request's length, that many request bytes, then
// the received text.
#include "fuzz_input.h"

namespace {

bool SameFrame(const ParamFrame &a, const ParamFrame &b)
{
    return a.length == b.length && std::equal(a.bytes, a.bytes + a.length, b.bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString command =
        input.byte() % 2 ? QStringLiteral("cfg_set") : QStringLiteral("cfg_get");
    const int length = 2 + input.byte() % (ParamFrame::capacity - 1);
    ParamFrame request = input.frame(length, length);
    SealRequest(request);
    const QString received = input.remainingText();

    ParamFrame reply;
    const ParamFrame requestBefore = request;
    const QString answer = AnswerAfterEcho(received, command);
    const ReplyVerdict verdict = ParseReply(answer, command, request, reply);

    FUZZ_REQUIRE(SameFrame(request, requestBefore) && request.crc == requestBefore.crc);
    FUZZ_REQUIRE(reply.length <= ParamFrame::capacity && reply.length % 2 == 0);
    if (verdict != ReplyVerdict::Accepted)
        return 0;
    // An accepted reply is whole, carries the checksum the line gave, and a
    // set's reply is the frame that was written.
    const QStringList fields = answer.split(QLatin1Char(','));
    FUZZ_REQUIRE(fields.size() >= 3);
    FUZZ_REQUIRE(reply.crc == Crc16(reply.bytes, reply.length));
    FUZZ_REQUIRE(DecimalField(fields.last()) == reply.crc);
    FUZZ_REQUIRE(reply.length <= DecimalField(fields.first()));
    if (command == QLatin1String("cfg_set"))
        FUZZ_REQUIRE(reply.length == request.length && reply.crc == request.crc);
    return 0;
}
