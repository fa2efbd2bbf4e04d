// The value codecs: append room tests, big-endian fields, the two date-time
// layouts, text and serial-number fields, and the widget codecs.
#include "core/codecs.h"
#include "sequencer/widget_codecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QtTest>

namespace {

// Differs from zero and from the bytes the rows expect to see appended, so both a stray write and
// a missing zero fill show up in a comparison.
constexpr uint8_t untouched = 0xEE;

// A request of the given length whose bytes all hold a marker, so that a
// write anywhere, not just at the end, shows.
ParamFrame MarkedRequest(int length)
{
    // Only the length field decides where the next append goes. The bytes below it are markers
    // too, so an append that starts too early is caught as well as one that runs too far.
    ParamFrame request;
    std::fill(std::begin(request.bytes), std::end(request.bytes), untouched);
    request.length = uint16_t(length);
    return request;
}

// The reply frame is reused from one transaction to the next, so bytes past
// its length still hold an earlier answer; the marker stands in for those.
ParamFrame Reply(const QByteArray &bytes)
{
    // Starting from markers makes a read past the reply's length visible. With the four bytes 00
    // 70 12 34, a 32-bit read at 2 that ignored the length would give 0x1234EEEE instead of the
    // expected 0. The bytes must fit the frame, as nothing here checks their number; the longest
    // reply in the tables has 8.
    ParamFrame reply = MarkedRequest(0);
    std::copy(bytes.begin(), bytes.end(), reply.bytes);
    reply.length = uint16_t(bytes.size());
    return reply;
}

// Copies the whole buffer, not just the first `length` bytes, so that a comparison also covers
// what lies behind the end of the request.
QByteArray AllBytes(const ParamFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.bytes), ParamFrame::capacity);
}

// Lets one table drive three codecs: the size column, in bytes, picks the function, and any size
// other than 1 or 2 means 32 bits.
void AppendInteger(ParamFrame &request, int size, uint32_t value)
{
    switch (size) {
    case 1:
        return AppendU8(request, value);
    case 2:
        return AppendU16(request, value);
    default:
        return AppendU32(request, value);
    }
}

// The counterpart of AppendInteger for replies. Each result is widened to 32 bits, so a single
// unsigned column can hold the expected value for all three sizes.
uint32_t ReadInteger(const ParamFrame &reply, int size, int pos)
{
    switch (size) {
    case 1:
        return ReadU8(reply, pos);
    case 2:
        return ReadU16(reply, pos);
    default:
        return ReadU32(reply, pos);
    }
}

// Selects the codec pair for a row. Packed takes 4 bytes, a 16-bit date word, hour and minute;
// Clock takes 6, one each for month, day, year, hour, minute and second.
enum class DateLayout
{
    Packed,
    Clock
};

// The date-time goes on exactly as given, without conversion to UTC, so that the rows with an
// offset test what the codec itself does with it.
void AppendDateTime(ParamFrame &request, DateLayout layout, const QDateTime &dateTime)
{
    if (layout == DateLayout::Packed)
        AppendPackedDateTime(request, dateTime);
    else
        AppendClockDateTime(request, dateTime);
}

QDateTime ReadDateTime(const ParamFrame &reply, DateLayout layout, int pos)
{
    return layout == DateLayout::Packed ? ReadPackedDateTime(reply, pos)
                                        : ReadClockDateTime(reply, pos);
}

// A fixed UTC time keeps the expected values independent of the time zone of the machine that runs
// the tests.
QDateTime Utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// 7 March 2024 09:05 one hour east of Greenwich, for the room tests.
QDateTime EastOfUtc(int second = 0)
{
    return QDateTime(QDate(2024, 3, 7), QTime(9, 5, second), Qt::OffsetFromUTC, 3600);
}

// Half an hour into 2000 one hour east of Greenwich, still 1999 in UTC: its
// own calendar fields must travel, not those of UTC.
const QDateTime newYearEast(QDate(2000, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 3600);

// What both readers return for a reply too short to hold the date. It is a valid date-time, unlike
// the result for fields that are out of range, so the two cases can be told apart.
const QDateTime noDate = Utc(2000, 1, 1, 0, 0);

// Checks that exactly `written` was appended at the request's end, or, when
// `written` is empty, that the request did not change at all.
void VerifyAppended(const ParamFrame &before, const ParamFrame &after, const QByteArray &written)
{
    // The expected frame is the old one with `written` laid over the bytes from its end on. An
    // empty `written` replaces nothing, which makes the same two comparisons check that a dropped
    // append changed neither length nor bytes. A failing QCOMPARE leaves only this helper, not the
    // test that called it, so the callers have nothing after the call that depends on it.
    QByteArray expected = AllBytes(before);
    expected.replace(before.length, written.size(), written);
    QCOMPARE(after.length, before.length + written.size());
    QCOMPARE(AllBytes(after).toHex(' '), expected.toHex(' '));
}

// A page with three logging boxes, one of them inside a group, as the gas
// page holds its sensor boxes inside the sensor's group.
struct LogPage
{
    // The order of the members matters. They are destroyed in reverse, so each box goes before its
    // parent and takes itself off the parent's list of children; a parent destroyed first would
    // try to delete children that are members and not on the heap.
    QWidget page;
    QCheckBox first{&page};
    QCheckBox second{&page};
    QGroupBox group{&page};
    QCheckBox inGroup{&group};
    // Pairs a bit number with its box. Bits 0 and 31 are the ends of the 32-bit mask, and the gaps
    // between the numbers show that a box follows its bit number and not its place in the table.
    LogTable table{{0, &first}, {2, &second}, {31, &inGroup}};

    // The order here is the order of the `checked` lists in the data tables.
    QList<QCheckBox *> boxes() { return {&first, &second, &inGroup}; }

    // "box" disables one box directly, "group" only the parent of another. Qt then reports the box
    // inside as disabled too, although nobody called setEnabled on it. Any other word leaves the
    // page as it is.
    void disable(const QString &part)
    {
        if (part == QLatin1String("box"))
            second.setEnabled(false);
        else if (part == QLatin1String("group"))
            group.setEnabled(false);
    }

    // Reads the check marks whether or not a box is enabled, since the tests also ask what
    // happened to the disabled ones.
    QList<bool> checkStates()
    {
        QList<bool> states;
        for (QCheckBox *box : boxes())
            states << box->isChecked();
        return states;
    }
};

} // namespace

// QTest keeps the values of a data column by their metatype, so the enum has to be declared as
// one. The macro specialises a Qt template and therefore stands at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(DateLayout)

class TestCodecs : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these slots in the order of declaration and calls the slot with the suffix _data
    // first to fill the table for the one of the same name.
    void appendInteger_data();
    void appendInteger();
    void appendDateTime_data();
    void appendDateTime();
    void appendFixedText_data();
    void appendFixedText();
    void readInteger_data();
    void readInteger();
    void readDateTime_data();
    void readDateTime();
    void dateTimeRoundTrip_data();
    void dateTimeRoundTrip();
    void readText_data();
    void readText();
    void readHexId_data();
    void readHexId();
    void packedDateText_data();
    void packedDateText();
    void algorithmCode_data();
    void algorithmCode();
    void algorithmCodeWithoutItem();
    void logMaskToBoxes_data();
    void logMaskToBoxes();
    void boxesToLogMask_data();
    void boxesToLogMask();
};

void TestCodecs::appendInteger_data()
{
    QTest::addColumn<int>("size");
    // The length of the request before the append. The frame holds 64 bytes, so an integer of n
    // bytes fits up to length 64 - n: 63, 62 and 60. One further on, it is dropped whole rather
    // than cut, which an empty `written` stands for.
    QTest::addColumn<int>("length");
    // QTest requires the streamed type to match the column's, hence the u suffix on the values in
    // the rows.
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("u8 keeps the low 8 bits") << 1 << 2 << 0x1FFu << QByteArray("\xFF");
    QTest::newRow("u8 fits at 63") << 1 << 63 << 7u << QByteArray("\x07");
    QTest::newRow("u8 dropped at 64") << 1 << 64 << 7u << QByteArray();
    QTest::newRow("u16 high byte first, low 16 bits")
        << 2 << 2 << 0x12345u << QByteArray("\x23\x45");
    QTest::newRow("u16 fills the frame at 62") << 2 << 62 << 0xABCDu << QByteArray("\xAB\xCD");
    QTest::newRow("u16 dropped at 63") << 2 << 63 << 0xABCDu << QByteArray();
    QTest::newRow("u32 most significant first")
        << 4 << 2 << 0x01020304u << QByteArray("\x01\x02\x03\x04");
    QTest::newRow("u32 fills the frame at 60")
        << 4 << 60 << 0xFFFFFFFFu << QByteArray("\xFF\xFF\xFF\xFF");
    QTest::newRow("u32 dropped at 61") << 4 << 61 << 1u << QByteArray();
}

void TestCodecs::appendInteger()
{
    QFETCH(int, size);
    QFETCH(int, length);
    QFETCH(uint, value);
    QFETCH(QByteArray, written);

    const ParamFrame before = MarkedRequest(length);
    ParamFrame request = before;
    AppendInteger(request, size, value);
    VerifyAppended(before, request, written);
}

void TestCodecs::appendDateTime_data()
{
    QTest::addColumn<DateLayout>("layout");
    QTest::addColumn<int>("length");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QByteArray>("written");

    // The date word is month << 12 | day << 7 | year % 100. For 7 March 2024 that is 0x3000 +
    // 0x380 + 0x18 = 0x3398, followed by hour 9 and minute 5; the 30 seconds of the first row have
    // no place in it.
    const QByteArray packed("\x33\x98\x09\x05");
    // Month, day, year % 100 (24 is 0x18), hour, minute and second (30 is 0x1E), one byte each.
    const QByteArray clock("\x03\x07\x18\x09\x05\x1E");
    QTest::newRow("packed") << DateLayout::Packed << 2 << Utc(2024, 3, 7, 9, 5, 30) << packed;
    // Here the year is 0 and the date word 0x1000 + 0x80 = 0x1080; in UTC it would still be 31
    // December 1999. The length is passed because QByteArray would otherwise end the literal at
    // its first zero byte.
    QTest::newRow("packed without time-zone conversion")
        << DateLayout::Packed << 2 << newYearEast << QByteArray("\x10\x80\x00\x1E", 4);
    // 0xC000 + 0xF80 + 99 = 0xCFE3: the century is lost in writing.
    QTest::newRow("packed year modulo 100")
        << DateLayout::Packed << 2 << Utc(1999, 12, 31, 23, 59) << QByteArray("\xCF\xE3\x17\x3B");
    QTest::newRow("packed fits at 60") << DateLayout::Packed << 60 << EastOfUtc() << packed;
    QTest::newRow("packed dropped at 61")
        << DateLayout::Packed << 61 << EastOfUtc() << QByteArray();
    QTest::newRow("clock") << DateLayout::Clock << 2 << Utc(2024, 3, 7, 9, 5, 30) << clock;
    QTest::newRow("clock without time-zone conversion")
        << DateLayout::Clock << 2 << newYearEast << QByteArray("\x01\x01\x00\x00\x1E\x00", 6);
    // Unlike the packed layout, this one must leave a byte of the frame unused: 57 + 6 = 63 is
    // accepted, 58 + 6 = 64 is not.
    QTest::newRow("clock fits at 57") << DateLayout::Clock << 57 << EastOfUtc(30) << clock;
    QTest::newRow("clock dropped at 58 with 6 bytes free")
        << DateLayout::Clock << 58 << EastOfUtc(30) << QByteArray();
}

void TestCodecs::appendDateTime()
{
    QFETCH(DateLayout, layout);
    QFETCH(int, length);
    QFETCH(QDateTime, dateTime);
    QFETCH(QByteArray, written);

    const ParamFrame before = MarkedRequest(length);
    ParamFrame request = before;
    AppendDateTime(request, layout, dateTime);
    VerifyAppended(before, request, written);
}

void TestCodecs::appendFixedText_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("zero-filled") << 2 << "AB" << 5 << QByteArray("AB\0\0\0", 5);
    QTest::newRow("cut at the width") << 2 << "ABCDEF" << 3 << QByteArray("ABC");
    // A character outside Latin-1 still takes up its place in the field, so the B after it stays
    // in the third byte.
    QTest::newRow("euro sign becomes a zero byte")
        << 2 << QStringLiteral("A\u20ACB") << 3 << QByteArray("A\0B", 3);
    QTest::newRow("latin-1 kept") << 2 << QStringLiteral("\u00E9") << 2 << QByteArray("\xE9\0", 2);
    // The emoji is a surrogate pair, two 16-bit units, and so gives two zero bytes before the A.
    // The escape \U takes exactly eight hex digits, which leaves the final A as a letter of its
    // own.
    QTest::newRow("width counts 16-bit units")
        << 2 << QStringLiteral("\U0001F600A") << 3 << QByteArray("\0\0A", 3);
    QTest::newRow("empty text") << 2 << QString() << 2 << QByteArray("\0\0", 2);
    // The whole width counts, not the length of the text, and the last byte of the frame must stay
    // free: 58 + 5 = 63 fits, 59 + 5 = 64 does not.
    QTest::newRow("fits when ending at 63") << 58 << "AB" << 5 << QByteArray("AB\0\0\0", 5);
    QTest::newRow("dropped when ending at 64") << 59 << "AB" << 5 << QByteArray();
}

void TestCodecs::appendFixedText()
{
    QFETCH(int, length);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QByteArray, written);

    const ParamFrame before = MarkedRequest(length);
    ParamFrame request = before;
    AppendFixedText(request, text, width);
    VerifyAppended(before, request, written);
}

void TestCodecs::readInteger_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("size");
    // Counted from the start of the frame. Two bytes precede the value in each reply, so 2 is the
    // first position of the value itself.
    QTest::addColumn<int>("pos");
    QTest::addColumn<uint>("value");

    const QByteArray four("\x00\x70\x12\x34", 4);
    const QByteArray six("\x00\x70\xDE\xAD\xBE\xEF", 6);
    QTest::newRow("4 bytes: u16 at 2") << four << 2 << 2 << 0x1234u;
    // A value that is only partly there reads as 0, not as the bytes that did arrive.
    QTest::newRow("4 bytes: u32 at 2 is short") << four << 4 << 2 << 0u;
    QTest::newRow("4 bytes: u8 at 3") << four << 1 << 3 << 0x34u;
    QTest::newRow("4 bytes: u8 at 4 is short") << four << 1 << 4 << 0u;
    QTest::newRow("u32 unsigned") << six << 4 << 2 << 0xDEADBEEFu;
    QTest::newRow("u16 at the end") << six << 2 << 4 << 0xBEEFu;
    QTest::newRow("u16 one byte short") << six << 2 << 5 << 0u;
}

void TestCodecs::readInteger()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, size);
    QFETCH(int, pos);
    QFETCH(uint, value);

    QCOMPARE(ReadInteger(Reply(reply), size, pos), value);
}

void TestCodecs::readDateTime_data()
{
    QTest::addColumn<DateLayout>("layout");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QDateTime>("dateTime");

    const QDateTime invalid;
    QTest::newRow("packed") << DateLayout::Packed << QByteArray("\x00\x10\x33\x98\x09\x05", 6)
                            << Utc(2024, 3, 7, 9, 5);
    // 0xC5 is binary 11000101; its low six bits give minute 5 and the upper two are ignored.
    QTest::newRow("packed minute uses 6 bits")
        << DateLayout::Packed << QByteArray("\x00\x10\x33\x98\x09\xC5", 6) << Utc(2024, 3, 7, 9, 5);
    QTest::newRow("packed 4-byte reply")
        << DateLayout::Packed << QByteArray("\x00\x10\x33\x98", 4) << noDate;
    // The date word 0x0398 has day 7 and year 24 but month 0. Its length is sufficient, so the
    // result is an invalid date-time and not the first of January 2000.
    QTest::newRow("packed month 0")
        << DateLayout::Packed << QByteArray("\x00\x10\x03\x98\x09\x05", 6) << invalid;
    QTest::newRow("packed day 0") << DateLayout::Packed << QByteArray("\x00\x10\x30\x18\x09\x05", 6)
                                  << invalid;
    // 0x49 is taken as hour 73 and makes the date-time invalid. PackedDateText masks the same byte
    // to six bits and shows hour 9.
    QTest::newRow("packed hour uses 8 bits")
        << DateLayout::Packed << QByteArray("\x00\x10\x33\x98\x49\x05", 6) << invalid;
    QTest::newRow("clock 8-byte reply")
        << DateLayout::Clock << QByteArray("\x00\x10\x03\x07\x18\x09\x05\x1E", 8)
        << Utc(2024, 3, 7, 9, 5, 30);
    QTest::newRow("clock 7-byte reply")
        << DateLayout::Clock << QByteArray("\x00\x10\x03\x07\x18\x09\x05", 7) << noDate;
    QTest::newRow("clock month 13")
        << DateLayout::Clock << QByteArray("\x00\x10\x0D\x07\x18\x09\x05\x1E", 8) << invalid;
    QTest::newRow("clock second 60")
        << DateLayout::Clock << QByteArray("\x00\x10\x03\x07\x18\x09\x05\x3C", 8) << invalid;
}

void TestCodecs::readDateTime()
{
    QFETCH(DateLayout, layout);
    QFETCH(QByteArray, reply);
    QFETCH(QDateTime, dateTime);

    const QDateTime read = ReadDateTime(Reply(reply), layout, 2);
    // Validity is compared first, because the fields of an invalid date-time have nothing to say.
    QCOMPARE(read.isValid(), dateTime.isValid());
    if (dateTime.isValid()) {
        QCOMPARE(read, dateTime);
        // Two date-times are equal when they mean the same instant, whatever their time zone, so
        // the UTC setting needs a check of its own.
        QCOMPARE(read.timeSpec(), Qt::UTC);
    }
}

void TestCodecs::dateTimeRoundTrip_data()
{
    QTest::addColumn<DateLayout>("layout");
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QDateTime>("readBack");

    for (const DateLayout layout : {DateLayout::Packed, DateLayout::Clock}) {
        const char *name = layout == DateLayout::Packed ? "packed" : "clock";
        QTest::addRow("%s first year", name) << layout << noDate << noDate;
        QTest::addRow("%s last year", name)
            << layout << Utc(2099, 12, 31, 23, 59) << Utc(2099, 12, 31, 23, 59);
        // Only the year within the century travels, and reading adds 2000: 1999 is sent as 99 and
        // comes back as 2099. Dates from 2000 to 2099 are the ones that survive the trip.
        QTest::addRow("%s previous century", name)
            << layout << Utc(1999, 12, 31, 23, 59) << Utc(2099, 12, 31, 23, 59);
    }
    QTest::newRow("packed drops the seconds")
        << DateLayout::Packed << Utc(2024, 3, 7, 9, 5, 30) << Utc(2024, 3, 7, 9, 5);
    QTest::newRow("clock keeps the seconds")
        << DateLayout::Clock << Utc(2024, 3, 7, 9, 5, 30) << Utc(2024, 3, 7, 9, 5, 30);
}

void TestCodecs::dateTimeRoundTrip()
{
    QFETCH(DateLayout, layout);
    QFETCH(QDateTime, written);
    QFETCH(QDateTime, readBack);

    ParamFrame frame;
    // Two leading bytes as in a real reply, so that the value appended next begins at position 2,
    // where it is read back.
    frame.start({0x00, 0x10});
    AppendDateTime(frame, layout, written);
    QCOMPARE(ReadDateTime(frame, layout, 2), readBack);
}

void TestCodecs::readText_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("text");

    // The literals are split because a hex escape swallows every hex digit that follows: "\x30AB"
    // would be one escape and not the byte 0x30 with the text AB.
    QTest::newRow("ends before the zero byte") << QByteArray("\x00\x30"
                                                             "AB\0C",
                                                             6)
                                               << 2 << "AB";
    // The markers behind the reply would add characters here if the reader looked for a zero byte
    // beyond the length.
    QTest::newRow("no zero byte: ends with the reply") << QByteArray("\x00\x30"
                                                                     "ABC",
                                                                     5)
                                                       << 2 << "ABC";
    QTest::newRow("zero byte at pos") << QByteArray("\x00\x30\0A", 4) << 2 << "";
    // At least two bytes must follow from the position on; a single one gives an empty text even
    // though it holds a letter.
    QTest::newRow("only one byte from pos") << QByteArray("\x00\x30"
                                                          "A",
                                                          3)
                                            << 2 << "";
    QTest::newRow("reply ends before pos") << QByteArray("\x00\x30", 2) << 2 << "";
    QTest::newRow("latin-1") << QByteArray("\x00\x30\xE9\xFF", 4) << 2
                             << QStringLiteral("\u00E9\u00FF");
    QTest::newRow("from a later pos") << QByteArray("\x00\x30"
                                                    "XYAB",
                                                    6)
                                      << 4 << "AB";
}

void TestCodecs::readText()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, pos);
    QFETCH(QString, text);

    QCOMPARE(ReadText(Reply(reply), pos), text);
}

void TestCodecs::readHexId_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("id");

    // Six bytes become twelve digits with the leading zeros kept. One byte fewer gives an empty
    // text, not a shorter number.
    QTest::newRow("digits") << QByteArray("\x00\x56\x00\x1A\x2B\x3C\x4D\x5E", 8) << "001A2B3C4D5E";
    QTest::newRow("upper case") << QByteArray("\x00\x56\xAB\xCD\xEF\xFA\xCE\x0F", 8)
                                << "ABCDEFFACE0F";
    QTest::newRow("one byte short") << QByteArray("\x00\x56\x00\x1A\x2B\x3C\x4D", 7) << "";
}

void TestCodecs::readHexId()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, id);

    QCOMPARE(ReadHexId(Reply(reply), 2), id);
}

void TestCodecs::packedDateText_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("text");

    // Month, day and hour are shown without a leading zero, the minute with two digits.
    QTest::newRow("date and time")
        << QByteArray("\x00\x16\x33\x98\x09\x05", 6) << "On 3/7/2024 @ 9:05";
    QTest::newRow("two-digit fields")
        << QByteArray("\x00\x16\xCF\xE3\x17\x3B", 6) << "On 12/31/2099 @ 23:59";
    QTest::newRow("midnight") << QByteArray("\x00\x16\x33\x98\x00\x00", 6) << "On 3/7/2024 @ 0:00";
    // 0x49 & 0x3F is 9 and 0xC5 & 0x3F is 5, so the upper two bits of both bytes have no effect on
    // the text.
    QTest::newRow("hour and minute use 6 bits")
        << QByteArray("\x00\x16\x33\x98\x49\xC5", 6) << "On 3/7/2024 @ 9:05";
    // A date word of 0 alone decides for "None", even with 9:05 behind it. A reply too short for
    // all four bytes gives an empty text instead.
    QTest::newRow("zero date word with a time")
        << QByteArray("\x00\x16\x00\x00\x09\x05", 6) << "None";
    QTest::newRow("4-byte reply") << QByteArray("\x00\x16\x33\x98", 4) << "";
    QTest::newRow("5-byte reply") << QByteArray("\x00\x16\x33\x98\x09", 5) << "";
}

void TestCodecs::packedDateText()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, text);

    QCOMPARE(PackedDateText(Reply(reply), 2), text);
}

void TestCodecs::algorithmCode_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("code");

    // The whole text must match, including case and blanks. Codes run from 1 to 4, and 0 stands
    // for anything else.
    QTest::newRow("first") << "Algorithm #1" << 1;
    QTest::newRow("fourth") << "Algorithm #4" << 4;
    QTest::newRow("lower case") << "algorithm #1" << 0;
    QTest::newRow("past the fourth") << "Algorithm #5" << 0;
    QTest::newRow("trailing blank") << "Algorithm #2 " << 0;
}

void TestCodecs::algorithmCode()
{
    QFETCH(QString, item);
    QFETCH(int, code);

    QComboBox box;
    // The item under test comes second, behind one whose code no row expects, so an answer taken
    // from the first item or from the index would not pass.
    box.addItems({QStringLiteral("Algorithm #3"), item});
    box.setCurrentIndex(1);
    QCOMPARE(AlgorithmCode(&box), code);
}

void TestCodecs::algorithmCodeWithoutItem()
{
    QCOMPARE(AlgorithmCode(nullptr), 0);
    QComboBox box;
    box.addItem(QStringLiteral("Algorithm #1"));
    // Qt makes the first item added to an empty box the current one, so the selection has to be
    // cleared explicitly.
    box.setCurrentIndex(-1);
    QCOMPARE(AlgorithmCode(&box), 0);
}

void TestCodecs::logMaskToBoxes_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<QList<bool>>("checked");

    // 0x80000005. The shifts are unsigned because bit 31 is the sign bit of an int.
    const uint named = (1u << 0) | (1u << 2) | (1u << 31);
    QTest::newRow("set bits check") << named << false << "" << QList<bool>{true, true, true};
    QTest::newRow("clear bits uncheck") << 0u << true << "" << QList<bool>{false, false, false};
    QTest::newRow("unnamed bits ignored")
        << ~named << false << "" << QList<bool>{false, false, false};
    // In the rows with a disabled part, the boxes start out opposite to what the mask asks for, so
    // a box that was left alone differs from the enabled ones around it.
    QTest::newRow("disabled box stays unchecked")
        << named << false << "box" << QList<bool>{true, false, true};
    QTest::newRow("disabled box stays checked")
        << 0u << true << "box" << QList<bool>{false, true, false};
    QTest::newRow("box in disabled group stays unchecked")
        << named << false << "group" << QList<bool>{true, true, false};
}

void TestCodecs::logMaskToBoxes()
{
    QFETCH(uint, mask);
    QFETCH(bool, startChecked);
    QFETCH(QString, disabled);
    QFETCH(QList<bool>, checked);

    LogPage page;
    for (QCheckBox *box : page.boxes())
        box->setChecked(startChecked);
    page.disable(disabled);
    // setChecked works on disabled boxes as well, so it is LogMaskToBoxes that has to look at the
    // enabled state and pass over them.
    LogMaskToBoxes(mask, page.table);
    QCOMPARE(page.checkStates(), checked);
}

void TestCodecs::boxesToLogMask_data()
{
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<uint>("mask");

    const QList<bool> all{true, true, true};
    // Bits 0, 2 and 31 give 1 + 4 + 0x80000000.
    QTest::newRow("checked boxes set their bits") << all << "" << 0x80000005u;
    QTest::newRow("unchecked boxes clear their bits")
        << QList<bool>{false, true, false} << "" << 0x4u;
    // A disabled box counts as unchecked while keeping its check mark: without bit 2 the mask is
    // 0x80000001, and without the grouped box's bit 31 it is 0x5.
    QTest::newRow("disabled checked box gives 0") << all << "box" << 0x80000001u;
    QTest::newRow("checked box in disabled group gives 0") << all << "group" << 0x5u;
}

void TestCodecs::boxesToLogMask()
{
    QFETCH(QList<bool>, checked);
    QFETCH(QString, disabled);
    QFETCH(uint, mask);

    LogPage page;
    for (int i = 0; i < checked.size(); ++i)
        page.boxes()[i]->setChecked(checked[i]);
    page.disable(disabled);
    QCOMPARE(BoxesToLogMask(page.table), mask);
}

// Widgets can only be created once a QApplication exists, which this macro sets up before it runs
// the tests. The include after it brings in moc's output, needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestCodecs)
#include "tst_codecs.moc"
