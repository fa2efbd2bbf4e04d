// The questions before a configuration write: their texts, and which
// schedule warnings are raised in which order.
#include "core/write_checks.h"

#include <QtTest>

namespace {

// Every case is placed relative to this fixed instant and hands it to ScheduleWarnings as an
// argument, so the results do not depend on the computer clock or its time zone.
const QDateTime now(QDate(2024, 3, 7), QTime(12, 0), Qt::UTC);

// A negative minutesFromNow puts the start before now: -1 gives 11:59, and 0 gives exactly now.
SampleSchedule SpecificSample(int minutesFromNow, int days, int hours, int minutes)
{
    return {true, now.addSecs(60 * minutesFromNow), days, hours, minutes};
}

// A power-on sample whose start edit still holds a date long past, as after
// switching away from a specific start.
SampleSchedule PowerOnSample(int days, int hours, int minutes)
{
    // The leading false is specificTime, so the start of 6 February 12:00 must be ignored. A check
    // that forgot the flag would raise the "in past" warning.
    return {false, now.addDays(-30), days, hours, minutes};
}

// The braces fill the members by position: letter, takesPart, specificStart, start, delayedStart,
// delayMinutes. Reordering the struct's flags would still compile but change what each case tests.
PumpSchedule PumpAt(char letter, const QDateTime &start)
{
    return {QChar::fromLatin1(letter), true, true, start, false, 0};
}

// The mirror of PumpAt: the specific start is off and its date null, so only the delay can lead to
// a warning.
PumpSchedule PumpDelayed(char letter, int delayMinutes)
{
    return {QChar::fromLatin1(letter), true, false, QDateTime(), true, delayMinutes};
}

// Works on its own copy, so the caller's pump still takes part afterwards; the noOption row relies
// on that.
PumpSchedule Absent(PumpSchedule pump)
{
    pump.takesPart = false;
    return pump;
}

// Keeps order and duplicates, so comparing the result also catches a warning raised twice or out
// of turn.
QStringList Titles(const QList<WriteWarning> &warnings)
{
    QStringList titles;
    for (const WriteWarning &warning : warnings)
        titles << warning.title;
    return titles;
}

} // namespace

// QTest columns can hold a custom type only once it is declared to the meta-type system, at global
// scope and ahead of its first use. QList<PumpSchedule> needs no line of its own, as Qt derives it
// from the element type.
Q_DECLARE_METATYPE(WriteWarning)
Q_DECLARE_METATYPE(SampleSchedule)
Q_DECLARE_METATYPE(PumpSchedule)

class TestWriteChecks : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs each test with the slot of the same name plus "_data" and runs it once per row,
    // so the two names must change together.
    void texts_data();
    void texts();
    void scheduleWarnings_data();
    void scheduleWarnings();
    void schedulesOfAConfiguration_data();
    void schedulesOfAConfiguration();
};

void TestWriteChecks::texts_data()
{
    QTest::addColumn<WriteWarning>("warning");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("confirmation")
        << WriteConfirmation() << "Write configuration data to the ZYBv2."
        << "This operation will overwrite all existing ZYBv2 configuration data.  Are you sure "
           "you wish to proceed?";

    // value(0) yields a default-constructed warning when the list is empty, so a warning that
    // fails to appear shows up as a failed comparison instead of an out-of-range access.
    const SampleSchedule past = SpecificSample(-1, 0, 1, 0);
    QTest::newRow("start in the past")
        << ScheduleWarnings(past, {}, now).value(0) << "Start Date and Time In Past"
        << "You are specifying that the sampling starts on a specific UTC date and time, which is "
           "earlier than the computer clock.  Are you sure you wish to proceed?";

    // Starts at 12:10 and lasts zero minutes, so it also stops at 12:10. This one sample provokes
    // all three pump warnings: a pump at 12:00 is early, one at 12:10 is already late, and a delay
    // of 0 already reaches the duration.
    const SampleSchedule future = SpecificSample(10, 0, 0, 0);
    QTest::newRow("pump early")
        << ScheduleWarnings(future, {PumpAt('C', now)}, now).value(0)
        << "Pump C Start Date/Time Early"
        << "You are specifying that Pump C starts at a specific UTC date/time that is earlier "
           "than the sample starting UTC date/time.  Are you sure you wish to proceed?";
    QTest::newRow("pump late")
        << ScheduleWarnings(future, {PumpAt('D', future.start)}, now).value(0)
        << "Pump D Start Date/Time Late"
        << "You are specifying that Pump D starts at a specific UTC date/time that is later than "
           "when the sample will stop.  Are you sure you wish to proceed?";
    QTest::newRow("pump delay")
        << ScheduleWarnings(future, {PumpDelayed('B', 0)}, now).value(0)
        << "Pump B Delay Longer Than Sample Duration"
        << "You are specifying that the starting delay for Pump B is longer than the total "
           "sample duration.  Are you sure you wish to proceed?";
}

void TestWriteChecks::texts()
{
    QFETCH(WriteWarning, warning);
    QFETCH(QString, title);
    QFETCH(QString, text);

    QCOMPARE(warning.title, title);
    QCOMPARE(warning.text, text);
}

void TestWriteChecks::scheduleWarnings_data()
{
    QTest::addColumn<SampleSchedule>("sample");
    QTest::addColumn<QList<PumpSchedule>>("pumps");
    QTest::addColumn<QStringList>("titles");

    const QString past = QStringLiteral("Start Date and Time In Past");
    // arg() inserts a char as a character, not as its number, so 'A' gives "Pump A".
    const auto early = [](char pump) {
        return QStringLiteral("Pump %1 Start Date/Time Early").arg(pump);
    };
    const auto late = [](char pump) {
        return QStringLiteral("Pump %1 Start Date/Time Late").arg(pump);
    };
    const auto delay = [](char pump) {
        return QStringLiteral("Pump %1 Delay Longer Than Sample Duration").arg(pump);
    };

    // Runs from 12:01 to 13:01. The other samples built one minute from now share this start, so
    // `start` serves their rows too.
    const SampleSchedule hour = SpecificSample(1, 0, 1, 0);
    const QDateTime start = hour.start;
    // The start itself is inside the allowed window: 12:01 is neither before the start nor at the
    // stop, 12:02.
    QTest::newRow("pump at the sample start passes")
        << SpecificSample(1, 0, 0, 1) << QList<PumpSchedule>{PumpAt('A', start)} << QStringList();
    QTest::newRow("start at the current time is in the past")
        << SpecificSample(0, 0, 1, 0) << QList<PumpSchedule>() << QStringList{past};
    QTest::newRow("pump a minute before the start is early")
        << hour << QList<PumpSchedule>{PumpAt('A', start.addSecs(-60))} << QStringList{early('A')};
    QTest::newRow("pump a minute before the stop passes")
        << hour << QList<PumpSchedule>{PumpAt('A', start.addSecs(59 * 60))} << QStringList();
    // The stop is outside the window: 13:01 is late, while 13:00 in the row above passes.
    QTest::newRow("pump at the stop is late")
        << hour << QList<PumpSchedule>{PumpAt('A', start.addSecs(60 * 60))}
        << QStringList{late('A')};
    // With no duration the window is empty. The pump is not before the start, so it counts as
    // late, not early.
    QTest::newRow("zero duration: pump at the start is late")
        << SpecificSample(1, 0, 0, 0) << QList<PumpSchedule>{PumpAt('A', start)}
        << QStringList{late('A')};

    // 12:01 plus one day, 2 hours and 3 minutes stops at 14:04 the next day. Pump B at 14:03
    // passes and pump C at 14:04 is late, so dropping any one of the three parts would make B late
    // as well.
    const SampleSchedule mixed = SpecificSample(1, 1, 2, 3);
    const QDateTime stop = start.addDays(1).addSecs(2 * 3600 + 3 * 60);
    QTest::newRow("stop adds days, hours and minutes")
        << mixed << QList<PumpSchedule>{PumpAt('B', stop.addSecs(-60)), PumpAt('C', stop)}
        << QStringList{late('C')};

    // The pumps lie on either side of the leftover start 30 days back, so comparing dates despite
    // the power-on start would raise warnings here.
    QTest::newRow("power-on start makes no date checks")
        << PowerOnSample(0, 1, 0)
        << QList<PumpSchedule>{PumpAt('A', now.addDays(-40)), PumpAt('B', now.addDays(40))}
        << QStringList();
    QTest::newRow("power-on start still checks delays")
        << PowerOnSample(0, 0, 0) << QList<PumpSchedule>{PumpDelayed('A', 0)}
        << QStringList{delay('A')};
    // 23 hours 59 minutes is 1439 minutes against one day's 1440; the next row's 1440 is the first
    // delay refused.
    QTest::newRow("delay just under the duration passes")
        << SpecificSample(1, 1, 0, 0) << QList<PumpSchedule>{PumpDelayed('C', 23 * 60 + 59)}
        << QStringList();
    QTest::newRow("delay equal to the duration is too long")
        << SpecificSample(1, 1, 0, 0) << QList<PumpSchedule>{PumpDelayed('C', 1440)}
        << QStringList{delay('C')};

    // Its date is long before the sample and its delay far exceeds 60 minutes, so both checks
    // would warn if takesPart were ignored.
    PumpSchedule bothOptions = PumpAt('B', now.addDays(-40));
    bothOptions.delayedStart = true;
    bothOptions.delayMinutes = 100000;
    QTest::newRow("pump not taking part is skipped")
        << hour << QList<PumpSchedule>{Absent(bothOptions)} << QStringList();
    // Still takes part and keeps the offending date and delay, so only the two cleared flags can
    // silence the checks.
    PumpSchedule noOption = bothOptions;
    noOption.specificStart = false;
    noOption.delayedStart = false;
    QTest::newRow("unchosen start options are not checked")
        << hour << QList<PumpSchedule>{noOption} << QStringList();

    // The sample runs from 11:55 to 12:55. B, a day later, is late and C at 11:54 is early; A's
    // delay of 60 equals the duration and D's 61 exceeds it. A is listed first but reported after
    // B and C, because the delay checks come after all date checks.
    QTest::newRow("date checks first, each in pump order")
        << SpecificSample(-5, 0, 1, 0)
        << QList<PumpSchedule>{PumpDelayed('A', 60), PumpAt('B', now.addDays(1)),
                               PumpAt('C', now.addSecs(-6 * 60)), PumpDelayed('D', 61)}
        << QStringList{past, late('B'), early('C'), delay('A'), delay('D')};
}

void TestWriteChecks::scheduleWarnings()
{
    QFETCH(SampleSchedule, sample);
    QFETCH(QList<PumpSchedule>, pumps);
    QFETCH(QStringList, titles);

    QCOMPARE(Titles(ScheduleWarnings(sample, pumps, now)), titles);
}

namespace {

constexpr ParamId scheduleId{0x7E, 0x01};
constexpr ParamId pumpId{0x7E, 0x02};

// Takes the field by value and returns the placed copy, so a definition straight from a Fields
// function can be wrapped in the call.
FieldDefinition Placed(FieldDefinition field, ParamId id, int offset, int width,
                       WirePlace::Encoding encoding = WirePlace::Encoding::Unsigned)
{
    field.place = {id, offset, width, encoding};
    return field;
}

// A span is three fields, in the order days, hours, minutes, taking 2 + 1 + 1 bytes from the
// offset. Each part also gets the span's key, which ties the three together.
QList<FieldDefinition> PlacedSpan(const QString &key, ParamId id, int offset)
{
    QList<FieldDefinition> span = Fields::Span(key);
    span[0] = Placed(span[0], id, offset, 2);
    span[1] = Placed(span[1], id, offset + 2, 1);
    span[2] = Placed(span[2], id, offset + 3, 1);
    for (FieldDefinition &part : span)
        part.span = key;
    return span;
}

// The main board's schedule and pump A's start, each in a frame of its own:
// a start code, a date, a span.
QList<BoardFields> ScheduleBoards()
{
    using Encoding = WirePlace::Encoding;
    // The start code is at offset 2, the packed date at 3 to 6 and the duration at 7 to 10, which
    // gives the length of 11 in the parameter below. Moving a field means changing that length and
    // the hex rows too.
    BoardFields main;
    main.board = Board::Main;
    main.settings.board = BoardKey(Board::Main);
    main.settings.fields << Placed(Fields::Choice(QStringLiteral("sampleStart"),
                                                  {QStringLiteral("specificTime"),
                                                   QStringLiteral("nextPowerOn"),
                                                   QStringLiteral("everyPowerOn")}),
                                   scheduleId, 2, 1)
                         << Placed(Fields::DateTime(QStringLiteral("sampleStartTime")), scheduleId,
                                   3, 4, Encoding::PackedDate)
                         << PlacedSpan(QStringLiteral("sampleDuration"), scheduleId, 7);
    main.parameters = {{scheduleId, 0, INT_MAX, {}, 11}};
    BoardFields pump;
    pump.board = Board::PumpA;
    pump.settings.board = BoardKey(Board::PumpA);
    // Same layout as the main board, but the choices are ordered differently: specificTime is code
    // 2 here and code 0 for the sample.
    pump.settings.fields << Placed(Fields::Choice(QStringLiteral("pumpA.start"),
                                                  {QStringLiteral("withSample"),
                                                   QStringLiteral("delayed"),
                                                   QStringLiteral("specificTime")}),
                                   pumpId, 2, 1)
                         << Placed(Fields::DateTime(QStringLiteral("pumpA.startTime")), pumpId, 3,
                                   4, Encoding::PackedDate)
                         << PlacedSpan(QStringLiteral("pumpA.startDelay"), pumpId, 7);
    pump.parameters = {{pumpId, 0, INT_MAX, {}, 11}};
    return {main, pump};
}

// The hex holds only what follows the part written by start(id). start must come first, since the
// loop appends at the length it leaves.
ParamFrame Frame(ParamId id, const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    ParamFrame frame;
    frame.start(id);
    for (char byte : bytes)
        frame.bytes[frame.length++] = uint8_t(byte);
    return frame;
}

} // namespace

void TestWriteChecks::schedulesOfAConfiguration_data()
{
    // In the first row the main bytes read as code 0 (specificTime), four date bytes, then 0001 02
    // 0f: 1 day, 2 hours, 15 minutes, or 1575 minutes. The pump's code 1 is delayed, and 0000 01
    // 1e is 1 hour 30 minutes, or 90.
    QTest::addColumn<QByteArray>("mainBytes");
    QTest::addColumn<QByteArray>("pumpBytes");
    QTest::addColumn<bool>("specificTime");
    QTest::addColumn<int>("durationMinutes");
    QTest::addColumn<bool>("pumpSpecific");
    QTest::addColumn<bool>("pumpDelayed");
    QTest::addColumn<int>("delayMinutes");

    // Codes: a choice's index; spans: 16-bit days, hours, minutes.
    QTest::newRow("specific sample, delayed pump")
        << QByteArray("00000000000001020f") << QByteArray("01000000000000011e") << true
        << (24 + 2) * 60 + 15 << false << true << 90;
    // Code 1 is nextPowerOn for the sample with a span of 5 minutes, while the pump's code 2 is
    // specificTime.
    QTest::newRow("sample at power-on, pump at its time")
        << QByteArray("010000000000000005") << QByteArray("020000000000000000") << false << 5
        << true << false << 0;
}

void TestWriteChecks::schedulesOfAConfiguration()
{
    QFETCH(QByteArray, mainBytes);
    QFETCH(QByteArray, pumpBytes);
    QFETCH(bool, specificTime);
    QFETCH(int, durationMinutes);
    QFETCH(bool, pumpSpecific);
    QFETCH(bool, pumpDelayed);
    QFETCH(int, delayMinutes);

    InstrumentConfiguration configuration(ScheduleBoards(), 3);
    // Both replies must be in before the schedules are derived, since these are built from the
    // configuration's current values.
    configuration.TakeReply(Frame(scheduleId, mainBytes));
    configuration.TakeReply(Frame(pumpId, pumpBytes));

    const SampleSchedule sample = SampleScheduleOf(configuration);
    QCOMPARE(sample.specificTime, specificTime);
    QCOMPARE(DurationMinutes(sample.durationDays, sample.durationHours, sample.durationMinutes),
             durationMinutes);
    const QList<PumpSchedule> pumps = PumpSchedulesOf(configuration);
    // QCOMPARE leaves the test on failure, so the indexing below runs only with four entries
    // present.
    QCOMPARE(pumps.size(), 4);
    QCOMPARE(pumps[0].letter, QLatin1Char('A'));
    QVERIFY(pumps[0].takesPart);
    QCOMPARE(pumps[0].specificStart, pumpSpecific);
    QCOMPARE(pumps[0].delayedStart, pumpDelayed);
    QCOMPARE(pumps[0].delayMinutes, delayMinutes);
    // Pumps whose boards this instrument lacks take no part.
    for (int pump = 1; pump < 4; ++pump)
        QVERIFY(!pumps[pump].takesPart);

    // An edit is what the checks see, not the value as read.
    QCOMPARE(configuration.Edit(QStringLiteral("pumpA"), QStringLiteral("pumpA.start"),
                                QStringLiteral("delayed")),
             QString());
    // The second row gives this its force: there the pump was read as specificTime, so
    // delayedStart can be true only through the edit. In the first row it was delayed already.
    QVERIFY(PumpSchedulesOf(configuration)[0].delayedStart);
}

// The checks need no widgets, so the test runs without a GUI application. The .moc include below
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWriteChecks)
#include "tst_write_checks.moc"
