// Every read codec at every position of an arbitrary reply frame. Input: one
// byte for the reply's length (beyond 64 too, which no parsed reply has),
// then the 64 frame bytes; bytes past the length stand for an earlier reply.
#include "fuzz_input.h"
#include "core/codecs.h"

#include <QRegularExpression>

namespace {

// Compares the read codecs' results with values worked out here from the raw bytes. The entry
// point builds one reply frame and moves a position across it; at each position a Field pairs the
// two and goes through the integer, date-time and text checks. The later checks use ReadU16 as a
// reference themselves, so the integer checks run first.
struct Field
{
    const ParamFrame &reply;
    int pos;

    // Tells whether a value of `size` bytes lies wholly within the reply. The length byte can be
    // as high as 255, so the frame's capacity caps it: with length 200, a 4-byte value at position
    // 62 would end at 66, past 64, and counts as outside.
    bool inside(int size) const
    {
        return pos >= 0 && pos + size <= qMin(int(reply.length), ParamFrame::capacity);
    }
    // Has no bounds check, so the offset must already be known to lie inside the reply.
    uint32_t byte(int offset) const { return reply.bytes[pos + offset]; }
};

const QDateTime &DefaultDateTime()
{
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

void CheckIntegers(const Field &field)
{
    const ParamFrame &reply = field.reply;
    const int pos = field.pos;
    FUZZ_REQUIRE(ReadU8(reply, pos) == (field.inside(1) ? field.byte(0) : 0));
    FUZZ_REQUIRE(ReadU16(reply, pos) == (field.inside(2) ? field.byte(0) << 8 | field.byte(1) : 0));
    FUZZ_REQUIRE(ReadU32(reply, pos) ==
                 (field.inside(4) ? ReadU16(reply, pos) << 16 | ReadU16(reply, pos + 2) : 0));
}

void CheckDateTime(const QDateTime &read, bool inside, const QDate &date, const QTime &time)
{
    // Outside the reply the codecs return midnight on 1 January 2000, a valid date-time, unlike
    // the invalid one given for impossible fields.
    if (!inside) {
        FUZZ_REQUIRE(read == DefaultDateTime() && read.timeSpec() == Qt::UTC);
        return;
    }
    // Impossible fields give an invalid date-time, never a nearby one.
    FUZZ_REQUIRE(read.isValid() == (date.isValid() && time.isValid()));
    if (read.isValid())
        FUZZ_REQUIRE(read.timeSpec() == Qt::UTC && read.date() == date && read.time() == time);
}

void CheckDateTimes(const Field &field)
{
    const ParamFrame &reply = field.reply;
    const int pos = field.pos;
    if (field.inside(4)) {
        // The word holds the month in its top 4 bits, the day in the next 5 and the years since
        // 2000 in the low 7: 0x3799 is month 3, day 15, year 2025.
        const uint32_t word = ReadU16(reply, pos);
        CheckDateTime(ReadPackedDateTime(reply, pos), true,
                      QDate(2000 + int(word & 0x7F), int(word >> 12), int(word >> 7 & 0x1F)),
                      QTime(int(field.byte(2)), int(field.byte(3) & 0x3F)));
    } else {
        CheckDateTime(ReadPackedDateTime(reply, pos), false, {}, {});
    }
    if (field.inside(6)) {
        CheckDateTime(ReadClockDateTime(reply, pos), true,
                      QDate(2000 + int(field.byte(2)), int(field.byte(0)), int(field.byte(1))),
                      QTime(int(field.byte(3)), int(field.byte(4)), int(field.byte(5))));
    } else {
        CheckDateTime(ReadClockDateTime(reply, pos), false, {}, {});
    }
}

void CheckTexts(const Field &field)
{
    const ParamFrame &reply = field.reply;
    const int pos = field.pos;

    const QString text = ReadText(reply, pos);
    // With a single byte left before the end the text is already empty, since the codec needs room
    // for two.
    if (!field.inside(2)) {
        FUZZ_REQUIRE(text.isEmpty());
    } else {
        const int end = qMin(int(reply.length), ParamFrame::capacity);
        FUZZ_REQUIRE(text.size() <= end - pos);
        for (int i = 0; i < text.size(); ++i)
            FUZZ_REQUIRE(text.at(i).unicode() == field.byte(i) && field.byte(i) != 0);
        // The text stops at a zero byte or at the end of the reply.
        FUZZ_REQUIRE(pos + text.size() == end || field.byte(int(text.size())) == 0);
    }

    static const QRegularExpression hexId(QStringLiteral("^[0-9A-F]{12}$"));
    const QString id = ReadHexId(reply, pos);
    FUZZ_REQUIRE(field.inside(6) ? hexId.match(id).hasMatch() : id.isEmpty());
    if (field.inside(6))
        FUZZ_REQUIRE(id.left(4).toUInt(nullptr, 16) == ReadU16(reply, pos));

    // The text shows the fields without requiring a real date, so the pattern admits their full
    // bit ranges: month 0 to 15, year up to 2127, hour and minute up to 63.
    static const QRegularExpression dateText(QStringLiteral(
        "^On ([0-9]|1[0-5])/([0-9]|[12][0-9]|3[01])/(20[0-9]{2}|21[01][0-9]|212[0-7]) @ "
        "([0-9]|[1-5][0-9]|6[0-3]):([0-5][0-9]|6[0-3])$"));
    const QString when = PackedDateText(reply, pos);
    if (!field.inside(4))
        FUZZ_REQUIRE(when.isEmpty());
    else if (ReadU16(reply, pos) == 0)
        FUZZ_REQUIRE(when == QLatin1String("None"));
    else
        FUZZ_REQUIRE(dateText.match(when).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const int length = input.byte();
    const ParamFrame reply = input.frame(length, ParamFrame::capacity);
    // Positions around both ends, a negative one included.
    for (int pos = -1; pos <= ParamFrame::capacity + 1; ++pos) {
        const Field field{reply, pos};
        CheckIntegers(field);
        CheckDateTimes(field);
        CheckTexts(field);
    }
    return 0;
}
