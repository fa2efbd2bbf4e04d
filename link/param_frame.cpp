// Parameter frame, checksum, request line and reply checks.
#include "link/param_frame.h"

#include <array>

namespace {

// Turns parameter frames into command lines and answers back into frames, with a table-driven
// checksum guarding both ways. A request is started, filled, then sealed, and only then made into
// a line, because RequestLine prints the stored crc without computing it. An answer is first cut
// out of the received text by AnswerAfterEcho, then ParseReply checks its shape, checksum, id and,
// for a set, its content, in that order.
std::array<uint16_t, 256> BuildCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        uint16_t crc = uint16_t(value);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
        table[value] = crc;
    }
    return table;
}

// The answer ends where the prompt begins, its trailing blank aside.
const QString promptMark = QStringLiteral("cli>");

} // namespace

void ParamFrame::start(ParamId id)
{
    length = 2;
    bytes[0] = id.group;
    bytes[1] = id.index;
}

uint16_t Crc16(const uint8_t *data, int length)
{
    static const std::array<uint16_t, 256> table = BuildCrcTable();
    uint16_t crc = 0xFFFF;
    // The low byte of the running value picks the table entry. With length 0 the result is the
    // start value, 0xFFFF.
    for (int i = 0; i < length; ++i)
        crc = uint16_t((crc >> 8) ^ table[(crc ^ data[i]) & 0xFF]);
    return crc;
}

void SealRequest(ParamFrame &request)
{
    // A length of 5 becomes 6 with a zero byte. Without this, RequestLine would lose the last
    // byte, since it halves the length to count words.
    if (request.length <= ParamFrame::capacity - 1 && request.length % 2 == 1)
        request.bytes[request.length++] = 0;
    request.crc = Crc16(request.bytes, request.length);
}

QByteArray RequestLine(const ParamFrame &request, const QString &commandName)
{
    QByteArray line = QByteArray::number(request.crc);
    // Bytes 00 70 00 01 are the words 112 and 1, so a set reads "crc 1 112 4 cfg_set".
    for (int word = request.length / 2 - 1; word >= 0; --word) {
        const unsigned value = (request.bytes[2 * word] << 8) | request.bytes[2 * word + 1];
        line += ' ' + QByteArray::number(value);
    }
    line += ' ' + QByteArray::number(request.length);
    line += ' ' + commandName.toLatin1();
    line += '\r';
    return line;
}

uint32_t DecimalField(const QString &field)
{
    bool ok = false;
    const uint value = field.toUInt(&ok, 10);
    return ok ? value : 0;
}

QString AnswerAfterEcho(const QString &received, const QString &echoWord)
{
    QString rest = received;
    const qsizetype echoAt = rest.indexOf(echoWord);
    if (echoAt >= 0)
        rest.remove(0, echoAt + echoWord.length() + 1);
    const qsizetype promptAt = rest.indexOf(promptMark);
    if (promptAt >= 0) {
        // The character in front of the prompt ends the answer line; there is
        // none when the prompt follows the echo directly.
        const qsizetype from = promptAt > 0 ? promptAt - 1 : 0;
        // Found by four characters but cut with five, the blank included; QString::remove stops at
        // the end of the text if the blank is not there yet.
        rest.remove(from, promptAt - from + commandLinePrompt.size());
    }
    return rest;
}

ReplyVerdict ParseReply(const QString &answer, const QString &commandName,
                        const ParamFrame &request, ParamFrame &reply)
{
    const QStringList fields = answer.split(QLatin1Char(','));
    const qsizetype fieldCount = fields.size();
    if (fieldCount <= 2)
        return ReplyVerdict::TooFewFields;

    const uint32_t length = DecimalField(fields[0]);
    // "4,112,0,crc" has 4 fields, and 2 * (4 - 2) matches its length. A length that is no number
    // reads as 0 and fails, as at least three fields are present. This match also keeps the field
    // indexes below in range.
    if (length % 2 != 0 || length != 2 * uint32_t(fieldCount - 2))
        return ReplyVerdict::BadLength;

    reply.length = 0;
    const int wordCount = int(length / 2);
    for (int field = 1; field <= wordCount; ++field) {
        const uint32_t word = DecimalField(fields[field]);
        // A word above 65535 or past the frame is dropped; the checksum
        // then tells that the frame is not the one the instrument meant.
        if (reply.length <= ParamFrame::capacity - 2 && word <= 0xFFFF) {
            // Words come first to last here, the reverse of the request line. `reply` is
            // overwritten even when a later check fails.
            reply.bytes[reply.length++] = uint8_t(word >> 8);
            reply.bytes[reply.length++] = uint8_t(word & 0xFF);
        }
    }
    reply.crc = Crc16(reply.bytes, reply.length);
    if (DecimalField(fields[wordCount + 1]) != reply.crc)
        return ReplyVerdict::BadChecksum;
    // The length test matters when every word was dropped: "2,70000,65535" leaves an empty frame
    // whose crc is 65535, so it passes the checksum.
    if (reply.length < 2 || reply.bytes[0] != request.bytes[0] ||
        reply.bytes[1] != request.bytes[1])
        return ReplyVerdict::OtherParameter;

    // Tested after the id, so a late answer to another parameter is waited out and not counted as
    // a failed set.
    if (commandName == QLatin1String("cfg_set") &&
        (reply.length != request.length || reply.crc != request.crc))
        return ReplyVerdict::EchoDiffers;
    return ReplyVerdict::Accepted;
}
