// Value codecs between parameter frames and typed values.
#include "core/codecs.h"

#include <QCoreApplication>

#include <QLatin1Char>

namespace {

// The text and clock fields end at byte 62 at the latest: the instrument keeps
// the last byte of the frame spare for them.
constexpr int spareByteLimit = ParamFrame::capacity - 1;

// True when `size` bytes starting at `pos` lie inside the reply.
bool FieldInside(const ParamFrame &reply, int pos, int size)
{
    // A length beyond the buffer is cut to the capacity, so this test also bounds the access to
    // the array. In a reply of 6 bytes a 4-byte field fits at position 2 but not at 3.
    const int length = qMin(int(reply.length), ParamFrame::capacity);
    return pos >= 0 && pos + size <= length;
}

// Makes no check of its own: callers pass FieldInside first, and `size` is at most 4, which is
// what the result can hold. The bytes 0x12 0x34 give 0x1234.
uint32_t BigEndian(const ParamFrame &reply, int pos, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | reply.bytes[pos + i];
    return value;
}

// Highest byte first; bits above `size` bytes are dropped. Callers test the room beforehand, as
// nothing here stops at the end of the frame.
void AppendBigEndian(ParamFrame &request, uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        request.bytes[request.length++] = uint8_t(value >> shift);
}

// `limit` is one past the last usable byte: with 64, a 4-byte field still goes in at length 60.
bool RoomFor(const ParamFrame &request, int size, int limit = ParamFrame::capacity)
{
    return request.length + size <= limit;
}

// The century is lost and the readers add 2000, so 1999 travels as 99 and comes back as 2099.
// Adding 100 keeps a negative year from giving a negative remainder: -1 becomes 99.
uint32_t TwoDigitYear(const QDate &date)
{
    return uint32_t((date.year() % 100 + 100) % 100);
}

// Stands for a field missing from the reply. It is a valid date-time, while impossible field
// values give an invalid one, so a caller can tell the two apart.
const QDateTime &DefaultDateTime()
{
    static const QDateTime epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

// QDateTime quietly turns an impossible time into midnight of the date; a
// board reporting hour 30 must not show up as a plausible midnight.
QDateTime UtcDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

// The low seven bits hold the year, the next five the day, the rest the month: 0x3798 is month 3,
// day 15, year 2024. A month of 13 gives an invalid QDate, which UtcDateTime passes on as an
// invalid date-time.
QDate PackedDate(uint32_t word)
{
    return QDate(2000 + int(word & 0x7F), int(word >> 12), int((word >> 7) & 0x1F));
}

} // namespace

void AppendU8(ParamFrame &request, uint32_t value)
{
    if (RoomFor(request, 1))
        AppendBigEndian(request, value, 1);
}

void AppendU16(ParamFrame &request, uint32_t value)
{
    if (RoomFor(request, 2))
        AppendBigEndian(request, value, 2);
}

void AppendU32(ParamFrame &request, uint32_t value)
{
    if (RoomFor(request, 4))
        AppendBigEndian(request, value, 4);
}

void AppendPackedDateTime(ParamFrame &request, const QDateTime &dateTime)
{
    if (!RoomFor(request, 4))
        return;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // The year is at most 99 and so fits its seven bits without running into the day.
    const uint32_t word =
        (uint32_t(date.month()) << 12) | (uint32_t(date.day()) << 7) | TwoDigitYear(date);
    AppendBigEndian(request, word, 2);
    AppendBigEndian(request, uint32_t(time.hour()), 1);
    AppendBigEndian(request, uint32_t(time.minute()), 1);
}

void AppendClockDateTime(ParamFrame &request, const QDateTime &dateTime)
{
    if (!RoomFor(request, 6, spareByteLimit))
        return;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    for (const uint32_t field :
         {uint32_t(date.month()), uint32_t(date.day()), TwoDigitYear(date), uint32_t(time.hour()),
          uint32_t(time.minute()), uint32_t(time.second())})
        AppendBigEndian(request, field, 1);
}

void AppendFixedText(ParamFrame &request, const QString &text, int width)
{
    if (width < 0 || !RoomFor(request, width, spareByteLimit))
        return;
    const int used = qMin(int(text.size()), width);
    // This counts UTF-16 units, so a character stored as a surrogate pair takes two zero bytes.
    for (int i = 0; i < used; ++i) {
        const char16_t unit = text.at(i).unicode();
        request.bytes[request.length++] = unit < 256 ? uint8_t(unit) : 0;
    }
    for (int i = used; i < width; ++i)
        request.bytes[request.length++] = 0;
}

uint32_t ReadU8(const ParamFrame &reply, int pos)
{
    return FieldInside(reply, pos, 1) ? BigEndian(reply, pos, 1) : 0;
}

uint32_t ReadU16(const ParamFrame &reply, int pos)
{
    return FieldInside(reply, pos, 2) ? BigEndian(reply, pos, 2) : 0;
}

uint32_t ReadU32(const ParamFrame &reply, int pos)
{
    return FieldInside(reply, pos, 4) ? BigEndian(reply, pos, 4) : 0;
}

QDateTime ReadPackedDateTime(const ParamFrame &reply, int pos)
{
    if (!FieldInside(reply, pos, 4))
        return DefaultDateTime();
    const QDate date = PackedDate(BigEndian(reply, pos, 2));
    // Only the minute loses its two top bits; the hour counts as a whole byte, so a value above 23
    // makes the time invalid.
    const QTime time(reply.bytes[pos + 2], reply.bytes[pos + 3] & 0x3F);
    return UtcDateTime(date, time);
}

QDateTime ReadClockDateTime(const ParamFrame &reply, int pos)
{
    if (!FieldInside(reply, pos, 6))
        return DefaultDateTime();
    const uint8_t *clock = reply.bytes + pos;
    const QDate date(2000 + clock[2], clock[0], clock[1]);
    const QTime time(clock[3], clock[4], clock[5]);
    return UtcDateTime(date, time);
}

QString ReadText(const ParamFrame &reply, int pos)
{
    QString text;
    if (!FieldInside(reply, pos, 2))
        return text;
    const int length = qMin(int(reply.length), ParamFrame::capacity);
    for (int i = pos; i < length && reply.bytes[i] != 0; ++i)
        text += QLatin1Char(char(reply.bytes[i]));
    return text;
}

QString ReadHexId(const ParamFrame &reply, int pos)
{
    if (!FieldInside(reply, pos, 6))
        return QString();
    // The explicit size keeps zero bytes inside the identifier, where a plain C string would end.
    const QByteArray id(reinterpret_cast<const char *>(reply.bytes + pos), 6);
    return QString::fromLatin1(id.toHex().toUpper());
}

QString PackedDateText(const ParamFrame &reply, int pos)
{
    if (!FieldInside(reply, pos, 4))
        return QString();
    // The numbers are shown as they stand, without a calendar check: 0x3798 followed by 0x0E05
    // reads "On 3/15/2024 @ 14:05". With a zero date word the time is not looked at.
    const uint32_t word = BigEndian(reply, pos, 2);
    // The English text is the instrument's own; a window in another
    // language puts the pieces in its order.
    if (word == 0)
        return QCoreApplication::translate("ZYB_Configurator", "None");
    const uint32_t time = BigEndian(reply, pos + 2, 2);
    const uint32_t minute = time & 0x3F;
    //: %1 month, %2 day, %3 year, %4 hour, %5 minute
    return QCoreApplication::translate("ZYB_Configurator", "On %1/%2/%3 @ %4:%5")
        .arg(word >> 12)
        .arg((word >> 7) & 0x1F)
        .arg(2000 + (word & 0x7F))
        .arg((time >> 8) & 0x3F)
        .arg(minute, 2, 10, QLatin1Char('0'));
}
