// The pump boards' descriptions: their decoding by places against the hand
// decoder they replace, the pages' logging tables against the channel names,
// the read and write order, the start and duration options laid over their
// fields, the cartridge record, and the byte check against the window: for
// random stores the configuration's write frames are the window's sets, for
// an unchanged write and after the same edits made through the widgets.
#include "config/configuration_files.h"
#include "config/configuration_view.h"
#include "core/codecs.h"
#include "core/instrument_configuration.h"
#include "core/load_rules.h"
#include "core/pump_fields.h"
#include "link/param_frame.h"
#include "pages/pump_page.h"
#include "pages/pump_table.h"
#include "sim/wire_bytes.h"
#include "support/message_box_answerer.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QtTest>
#include <ctime>

using namespace wire;

namespace {

using Pump = SimulatedInstrument::PumpParameter;

// Packs the two ID bytes into one number, the group in the high byte, so group 0xC2 with index
// 0x01 gives 0xC201. The stores, the logs and the expected lists of this test all name parameters
// by this number.
quint16 Key(ParamId id)
{
    return quint16((id.group << 8) | id.index);
}

// The inverse of Key: the shift leaves the group and the narrowing cast keeps the low byte, so
// 0xC201 splits into 0xC2 and 0x01. Any change to the packing has to be made in both functions.
ParamId IdOf(quint16 key)
{
    return {uint8_t(key >> 8), uint8_t(key)};
}

// Builds a frame as it stands before sealing: the two ID bytes, then the data. Data beyond the
// frame's capacity less those two bytes is cut off without a message, so a test value must fit if
// its end matters.
ParamFrame Frame(ParamId id, const QByteArray &data)
{
    ParamFrame frame;
    frame.start(id);
    for (char byte : data.left(ParamFrame::capacity - 2))
        frame.bytes[frame.length++] = uint8_t(byte);
    return frame;
}

// Copies the payload without the two ID bytes. The frame must already hold its ID, since the
// length is taken as what lies behind it. The bytes are copied, so the result outlives the frame.
QByteArray Data(const ParamFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.bytes) + 2, frame.length - 2);
}

// The frame is used only as a buffer and is never started with an ID, so the four packed bytes lie
// at its very beginning. That is why nothing is skipped here, unlike in Data.
QByteArray Packed(const QDateTime &time)
{
    ParamFrame frame;
    AppendPackedDateTime(frame, time);
    return QByteArray(reinterpret_cast<const char *>(frame.bytes), 4);
}

// The zone is named explicitly because initTestCase moves the process to another local time.
// Without it the same numbers would mean a different instant.
QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// Replies by ParamId, in the order the read takes them.
using Replies = QList<QPair<quint16, QByteArray>>;

// The sets of a write as the instrument receives them, pad byte included.
using Sets = QList<QPair<quint16, QByteArray>>;

// Turns the sets into one line of text, so that a failed comparison prints IDs and bytes instead
// of only list sizes. An ID 0xC201 with the bytes 12 34 becomes "c201:1234". The order is kept, so
// two writes with the same sets in another order compare as different.
QString Shown(const Sets &sets)
{
    QStringList lines;
    for (const auto &[id, data] : sets)
        lines << QStringLiteral("%1:%2").arg(id, 4, 16, QLatin1Char('0')).arg(data.toHex());
    return lines.join(QLatin1Char(' '));
}

Sets Sealed(const QList<ParamFrame> &frames)
{
    Sets sets;
    // The frame is taken by value because sealing changes it. The data is copied only after
    // sealing, so that it carries the pad byte just as the instrument's log does; unsealed frames
    // of odd length would not match the log.
    for (ParamFrame frame : frames) {
        SealRequest(frame);
        sets.append({Key({frame.bytes[0], frame.bytes[1]}), Data(frame)});
    }
    return sets;
}

// Returns a copy, so callers may pass the temporary list that PumpBoardFields returns. A missing
// board ends the whole test program through qFatal, which is also why no value is returned after
// the loop.
BoardFields DescriptionOf(const QList<BoardFields> &boards, Board board)
{
    for (const BoardFields &fields : boards) {
        if (fields.board == board)
            return fields;
    }
    qFatal("no description of the board");
}

// The position in this list is used as an index by the test rows: 0 is pump A's board, 1 pump B's,
// 2 the sorbent board. ReadPair also hands the descriptions over in this order, which has to give
// the window's order of reading.
QList<PumpBoardDescription> PumpBoards()
{
    return {PumpABoardDescription(), PumpBBoardDescription(), SorbentBoardDescription()};
}

// The hand decoder the descriptions replace, as it read the write job's
// sets: the flow set carries the flow alone, the cartridge record its ID
// after the installation time.
FieldValues HandDecoded(const ParamFrame &frame, const PumpBoardDescription &board)
{
    using namespace Fields;
    FieldValues values;
    // The logging word is decoded several times over: once for the channels of the board and once
    // for each pump's own channels, each under its own key prefix. It carries nothing else, so the
    // function returns before it looks at the pumps' parameters.
    if (Is(frame, board.loggingMask)) {
        const uint32_t mask = ReadU32(frame, 2);
        DecodeMask(values, QStringLiteral("logging."), board.boardChannels, mask);
        for (const PumpDescription &pump : board.pumps)
            DecodeMask(values, QStringLiteral("pump%1.logging.").arg(pump.letter), pump.ownChannels,
                       mask);
        return values;
    }
    const QStringList starts = {QStringLiteral("withSample"), QStringLiteral("delayed"),
                                QStringLiteral("specificTime")};
    const QStringList durations = {QStringLiteral("fullSample"), QStringLiteral("partial")};
    for (const PumpDescription &pump : board.pumps) {
        const QString prefix = QStringLiteral("pump%1.").arg(pump.letter);
        // The flow is read right behind the ID, which is where a set has it. A reply has the
        // fitted flag there, so replies must go through SetFor first. Pump A counts 1000 steps per
        // unit, so 3000 becomes 3.0.
        if (Is(frame, pump.ids.flow)) {
            values[prefix + QStringLiteral("flowRate")] =
                double(ReadU16(frame, 2)) / pump.flowStepsPerUnit;
        } else if (Is(frame, pump.ids.cartridgeId)) {
            // Byte 6 is the two ID bytes plus the four of the installation time.
            values[prefix + QStringLiteral("cartridgeId")] = ReadText(frame, 6);
        } else if (Is(frame, pump.ids.start)) {
            // Bytes 2 to 5 are the delay and bytes 6 and 7 the date word alone. A delay takes
            // precedence: with both non-zero the option is "delayed", although the start time is
            // still decoded below.
            const bool delayed = ReadU32(frame, 2) != 0;
            const bool atTime = ReadU16(frame, 6) != 0;
            values[prefix + QStringLiteral("start")] = starts[atTime && !delayed ? 2
                                                              : delayed          ? 1
                                                                                 : 0];
            // The delay and the time appear among the values only when they are in use. The
            // comparison covers the set of keys too, so a decoder that reported a zero delay would
            // fail it.
            if (delayed)
                DecodeSpan(values, prefix + QStringLiteral("startDelay"), frame, 2);
            if (atTime)
                values[prefix + QStringLiteral("startTime")] = DateValue(frame, 6);
        } else if (Is(frame, pump.ids.duration)) {
            // All four bytes count as one number, so a span of only minutes, such as 0 days 0
            // hours 30 minutes, is already a partial duration.
            const bool partial = ReadU32(frame, 2) != 0;
            values[prefix + QStringLiteral("duration")] = durations[partial ? 1 : 0];
            if (partial)
                DecodeSpan(values, prefix + QStringLiteral("partialDuration"), frame, 2);
        }
    }
    return values;
}

// The set the window sends for a reply, where the two layouts differ.
ParamFrame SetFor(const ParamFrame &reply, const PumpBoardDescription &board)
{
    // Two parameters need converting. A flow reply is flag, flow, highest, while its set is the
    // flow alone: a flow of 5000 with a highest of 4000 becomes 4000. A cartridge reply starts
    // with the ID, while its set puts four bytes of time before it. Other replies are returned as
    // they came.
    for (const PumpDescription &pump : board.pumps) {
        // The pump takes no flow above its highest.
        if (Fields::Is(reply, pump.ids.flow))
            return Frame(pump.ids.flow,
                         u16(quint16(std::min(ReadU16(reply, 3), ReadU16(reply, 5)))));
        if (Fields::Is(reply, pump.ids.cartridgeId)) {
            // The installation time is left at zero because neither decoder is asked for it; it
            // only moves the ID to byte 6. The ID is cut or filled to the 15 characters of the
            // set.
            ParamFrame set = Frame(pump.ids.cartridgeId, u32(0));
            AppendFixedText(set, ReadText(reply, 2), 15);
            return set;
        }
    }
    return reply;
}

// Random stores of a pump board, in the layout a get answers. With `odd`,
// now and then what the pages cannot show: spans past their boxes, IDs
// longer than the box, bits no box shows, a flow above the pump's highest,
// the own bits of a board without its pump.
class StoreMaker
{
public:
    // Everything drawn comes from this one generator, so a seed stands for a whole store and a
    // failing row can be repeated. Adding or moving a draw changes every store made after it with
    // the same seed.
    StoreMaker(quint32 seed, bool odd) : random(seed), odd(odd) {}

    int between(int lowest, int highest)
    {
        // Both ends are included. The generator leaves out its upper bound, hence the added 1:
        // between(0, 23) draws from 24 values.
        return lowest + int(random.bounded(highest - lowest + 1));
    }
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    // With odd values switched off this returns before it draws, so a seed gives quite different
    // stores with and without them, not the same store with a few values replaced.
    bool oddNow() { return odd && chance(30); }

    // Draws printable characters from 0x21 to 0x7E, so neither a space nor a zero byte occurs
    // inside an ID and the first zero marks its end. The result may be empty.
    QByteArray text(int longest)
    {
        QByteArray made;
        const int length = between(0, longest);
        for (int i = 0; i < length; ++i)
            made.append(char(between(0x21, 0x7E)));
        return made;
    }
    // A span is days in two bytes, then hours and minutes in one each. The usual draw stays within
    // what the boxes show, up to 300 days, 23 hours and 59 minutes. The odd one uses the full
    // range of the bytes, so 24 hours or 200 minutes can occur.
    QByteArray period()
    {
        if (oddNow())
            return u16(quint16(between(0, 0xFFFF))) + u8(quint8(between(0, 255))) +
                   u8(quint8(between(0, 255)));
        return u16(quint16(between(0, 300))) + u8(quint8(between(0, 23))) +
               u8(quint8(between(0, 59)));
    }
    // Days stop at 28 so that every month and year drawn gives a valid date.
    QByteArray date()
    {
        return Packed(Utc(between(2001, 2099), between(1, 12), between(1, 28), between(0, 23),
                          between(0, 59)));
    }
    // The eight bytes are a delay followed by a date. At most one of the two is filled, so a start
    // that is delayed and timed at once never comes from here; rows with fixed bytes cover that
    // case.
    QByteArray start()
    {
        switch (between(0, 2)) {
        case 0:
            return QByteArray(8, '\0');
        case 1:
            return period() + u32(0);
        default:
            return u32(0) + date();
        }
    }

    // `fitted` per pump; a board without its pump holds none of its bits.
    QMap<quint16, QByteArray> board(const PumpBoardDescription &board,
                                    const QMap<QChar, bool> &fitted)
    {
        QMap<quint16, QByteArray> store;
        // Collects the own channels of pumps that are not fitted, to be taken out of the logging
        // word at the end, once all pumps have been gone through.
        quint32 ownBits = 0;
        for (const PumpDescription &pump : board.pumps) {
            const quint16 highest = quint16(between(1, 0xFFFF));
            // The usual flow lies within the pump's highest. The odd one ignores it and may exceed
            // it, which makes the readers limit the flow.
            const int flow = oddNow() ? between(0, 0xFFFF) : between(0, highest);
            store[Key(pump.ids.flow)] =
                u8(fitted.value(pump.letter) ? 1 : 0) + u16(quint16(flow)) + u16(highest);
            // The usual reply holds at most 15 characters filled with zeros to 16 bytes, so at
            // least one zero ends it. The odd one joins two texts to as many as 23 characters
            // before its zero.
            store[Key(pump.ids.cartridgeId)] =
                oddNow() ? text(15) + text(8) + '\0' : text(15).leftJustified(16, '\0');
            store[Key(pump.ids.installed)] = date();
            store[Key(pump.ids.runTime)] = u32(random.generate());
            store[Key(pump.ids.volume)] = u32(random.generate());
            store[Key(pump.ids.start)] = start();
            // Four zero bytes are the full sample. They are drawn on purpose because a random
            // period would hardly ever come out as zero.
            store[Key(pump.ids.duration)] = chance(40) ? QByteArray(4, '\0') : period();
            // An odd store may leave the missing pump's bits set. The window and the description
            // then have to clear them, each in its own way, before they write.
            if (!fitted.value(pump.letter) && !oddNow()) {
                for (const ChannelName &channel : pump.ownChannels)
                    ownBits |= 1u << channel.bit;
            }
        }
        // Gathers the bits that have a box on some page, the board's channels and each pump's own.
        // The usual logging word is limited to them; an odd one may also carry bits that no
        // channel names.
        quint32 shown = 0;
        for (const ChannelName &channel : board.boardChannels)
            shown |= 1u << channel.bit;
        for (const PumpDescription &pump : board.pumps) {
            for (const ChannelName &channel : pump.ownChannels)
                shown |= 1u << channel.bit;
        }
        const quint32 mask = random.generate() & (oddNow() ? 0xFFFFFFFF : shown);
        // The bits are cleared last, so that this holds for the odd word as well. With a missing
        // pump whose only channel were bit 4, 0xFF would be stored as 0xEF.
        store[Key(board.loggingMask)] = u32(mask & ~ownBits);
        return store;
    }

private:
    QRandomGenerator random;
    bool odd;
};

// The window's pages and the configuration get the same clock, so the installation times in their
// cartridge records can be compared byte for byte. In the local time set by initTestCase this is
// 18:04 on the same day.
QDateTime FixedNow()
{
    return Utc(2026, 12, 21, 12, 34);
}

// A window read from a simulated instrument whose pump boards hold random
// stores, and an instrument configuration fed with the same replies.
struct ReadPair
{
    ReadPair(const BoardSet &boards, int level, quint32 seed, bool odd,
             const QMap<QChar, bool> &fitted)
        : stepped(boards), level(level)
    {
        stepped.instrument->setFeatureLevel(quint16(level));
        StoreMaker maker(seed, odd);
        for (const PumpBoardDescription &board : PumpBoards()) {
            // An instrument without a board's logging word is taken not to have the board. Its
            // parameters are then left out, since storing them would make the board appear.
            if (!stepped.instrument->hasParameter(Key(board.loggingMask)))
                continue;
            const auto store = maker.board(board, fitted);
            for (auto value = store.begin(); value != store.end(); ++value)
                stepped.instrument->setParameter(value.key(), value.value());
        }
        // Comes after the instrument is set up, because Describe asks the instrument which boards
        // it has. The other constructor keeps the same order for the same reason.
        Describe();
    }

    // A store of the round trips' generator; an instrument that answers its
    // feature level with an error is met at level 0.
    explicit ReadPair(const GeneratedStore &store)
        : stepped(store.structure.boards), level(store.structure.levelMet())
    {
        *stepped.instrument = instrumentFor(store);
        Describe();
    }

    // Starts the configuration afresh with the boards the instrument holds, in the order of
    // PumpBoards. Replies and edits taken before are gone, which readAgain relies on.
    void Describe()
    {
        const QList<BoardFields> descriptions = PumpBoardFields(&FixedNow);
        QList<BoardFields> inUse;
        for (const PumpBoardDescription &board : PumpBoards()) {
            if (stepped.instrument->hasParameter(Key(board.loggingMask)))
                inUse.append(DescriptionOf(descriptions, board.board));
        }
        configuration = InstrumentConfiguration(inUse, level);
    }

    // The window reads; the configuration reads the same store in its own
    // order, which must be the window's.
    bool read()
    {
        // The clock has to be in place before any write; a page on the real clock would stamp its
        // cartridge record with a time the configuration does not have.
        for (PumpPage *pump : ZybTestAccess::pumpPages(*stepped.window))
            pump->SetWallClock(&FixedNow);
        if (!stepped.connectAndRead())
            return false;
        return collectReads();
    }

    // Reads again in the same connection, the configuration afresh.
    bool readAgain()
    {
        // The log and both lists are emptied first because collectReads appends. Otherwise the
        // reads of the first pass would be counted again.
        stepped.instrument->clearLog();
        Describe();
        windowReads.clear();
        coreReads.clear();
        {
            // The answerer is there before the click, so that a question raised while the click is
            // handled gets a Yes instead of waiting for a user. It goes at the end of the block,
            // before the ticking starts.
            MessageBoxAnswerer boxes;
            boxes.setStanding(MessageBoxAnswerer::Yes);
            stepped.form().zybRead->click();
        }
        if (!stepped.tickUntil([this] { return JobDone(); }))
            return false;
        return collectReads();
    }

    // A job counts as done when the sequencer is back at stage 0, the link is idle and the write
    // button can be pressed again. The next step of a test presses that button, so the last
    // condition matters as much as the other two.
    bool JobDone() const
    {
        return ZybTestAccess::sequencerStage(*stepped.window) == 0 &&
               ZybTestAccess::linkState(*stepped.window) == LinkIdle &&
               stepped.form().zybWrite->isEnabled();
    }

    // Fills both lists of IDs: the window's from the log, the configuration's by playing the
    // instrument for it. Returns whether the configuration then has every reply it needs;
    // comparing the two lists is left to the caller.
    bool collectReads()
    {
        // The window reads other parameters too, so only those of the pump boards are kept. An
        // empty frame is enough for the question because Carried looks at the ID alone.
        for (const ReceivedLine &line : stepped.instrument->log()) {
            if (line.isParameter && line.command == QLatin1String("cfg_get") &&
                Carried(Frame(IdOf(line.paramId), {})))
                windowReads.append(line.paramId);
        }
        std::optional<ParamId> next = configuration.NextRead({});
        // Each reply must be taken before the next ID is asked for, since a flow reply decides
        // whether the rest of its pump is read. The limit of 64 ends the loop if the order should
        // ever run in a circle; four pumps with seven parameters each and three logging words make
        // only 31.
        for (; next && coreReads.size() < 64; next = configuration.NextRead(next)) {
            coreReads.append(Key(*next));
            ParamFrame reply = Frame(*next, stepped.instrument->parameter(Key(*next)));
            // A reply of odd length gets a zero at its end. A flow reply, for example, has 2 ID
            // bytes and 5 of data, and its 7 bytes become 8.
            if (reply.length % 2)
                reply.bytes[reply.length++] = 0;
            configuration.TakeReply(reply);
        }
        return configuration.Complete();
    }

    // One of the pump boards' parameters, a setting's or a fact's.
    bool Carried(const ParamFrame &frame) const
    {
        // Only the boards in use are asked, so a parameter of a board the instrument lacks is not
        // counted as carried. Parameter gives a null pointer for an ID its board does not know.
        for (const QString &board : configuration.Boards()) {
            if (configuration.Description(board)->Parameter({frame.bytes[0], frame.bytes[1]}))
                return true;
        }
        return false;
    }

    // The window's write, as the instrument logged its pump boards' sets.
    Sets windowWrite()
    {
        // Emptied so that the log holds this write alone; a test may write several times through
        // the same window.
        stepped.instrument->clearLog();
        {
            MessageBoxAnswerer boxes;
            boxes.setStanding(MessageBoxAnswerer::Yes);
            stepped.form().zybWrite->click();
        }
        stepped.tickUntil([this] { return JobDone(); });
        // The sets stay in the order they were received and keep their data as logged, pad byte
        // included. That is what makes them comparable with the output of Sealed.
        Sets sets;
        for (const ReceivedLine &line : stepped.instrument->log()) {
            if (line.isParameter && line.command == QLatin1String("cfg_set") &&
                Carried(Frame(IdOf(line.paramId), line.data)))
                sets.append({line.paramId, line.data});
        }
        return sets;
    }

    SteppedWindow stepped;
    int level;
    InstrumentConfiguration configuration;
    // The IDs the window asked for, in order, to be compared with those in coreReads. A mismatch
    // means the configuration would read the instrument in another order than the window does.
    QList<quint16> windowReads;
    QList<quint16> coreReads;
};

// Each letter has to be listed: StoreMaker looks the pumps up by letter and takes a missing one as
// not fitted.
QMap<QChar, bool> AllFitted()
{
    return {{'A', true}, {'B', true}, {'C', true}, {'D', true}};
}

} // namespace

// Each slot is one test, and a slot whose name ends in _data supplies the rows for the test of the
// same name. Within a row a test runs from the start, so nothing is handed from one to the next
// except the time zone that initTestCase sets.
class TestPumpDescription : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesAsTheHandDecoder_data();
    void decodesAsTheHandDecoder();
    void decodesWhereTheHandDecoderWasWrong_data();
    void decodesWhereTheHandDecoderWasWrong();
    void pageTablesAgreeWithTheChannelNames();
    void everyWrittenParameterIsReadFirst_data();
    void everyWrittenParameterIsReadFirst();
    void readAsksWhatTheFlowsSayIsFitted_data();
    void readAsksWhatTheFlowsSayIsFitted();
    void optionsLayTheirFields_data();
    void optionsLayTheirFields();
    void aNewCartridgeIsRecordedInLocalTime();
    void unchangedSetsAsThePagesSendThem_data();
    void unchangedSetsAsThePagesSendThem();
    void aFileMovesStartsAndSpansWhole_data();
    void aFileMovesStartsAndSpansWhole();
    void unchangedWriteSendsTheWindowsSets_data();
    void unchangedWriteSendsTheWindowsSets();
    void editsSendTheWindowsSets_data();
    void editsSendTheWindowsSets();
    void aSecondReadForgetsTheFirstsDelay();
    void aWriteAfterAnEditUndoneSendsTheValueRead();
    void aFileMayFillTheCartridgeBoxes();
};

void TestPumpDescription::initTestCase()
{
    // Far from UTC, so that a record stamped in UTC instead of local time
    // shows.
    qputenv("TZ", "Asia/Kolkata");
    // The C library keeps the zone it has read, so it must be told to look at the changed
    // variable. This runs before the first test that turns a time into local time.
    tzset();
}

void TestPumpDescription::decodesAsTheHandDecoder_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<quint32>("seed");
    for (int board = 0; board < 3; ++board) {
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::addRow("board %d seed %u", board, seed) << board << seed;
    }
}

// Checks three decodings against each other for every parameter of a random board at every feature
// level: the hand decoder on the set, the places on the reply, and the description on the set.
// Facts such as the run time must give no values in any of them.
void TestPumpDescription::decodesAsTheHandDecoder()
{
    QFETCH(int, board);
    QFETCH(quint32, seed);
    const PumpBoardDescription pumps = PumpBoards()[board];
    const BoardFields description = DescriptionOf(PumpBoardFields(), pumps.board);
    StoreMaker maker(seed, true);
    QMap<QChar, bool> fitted;
    // Whether a pump is fitted is drawn from the same maker as the store, so the seed of the row
    // settles both.
    for (const PumpDescription &pump : pumps.pumps)
        fitted[pump.letter] = maker.chance(80);
    const auto store = maker.board(pumps, fitted);
    const auto byPlaces = Fields::DecodeByPlaces(description.settings);
    for (int level = 0; level <= 3; ++level) {
        for (auto value = store.begin(); value != store.end(); ++value) {
            const ParamFrame reply = Frame(IdOf(value.key()), value.value());
            const ParamFrame set = SetFor(reply, pumps);
            FieldValues expected = HandDecoded(set, pumps);
            // The hand decoder knew no feature level.
            for (auto key = expected.begin(); key != expected.end();) {
                // Settings the description does not have at this level are removed from the
                // expectation. At level 1, for example, a start reply must decode to nothing,
                // although the hand decoder finds an option in it.
                const std::optional<FieldDefinition> field = description.Setting(key.key(), level);
                // Erasing makes the iterator invalid, so the loop goes on from the one that erase
                // returns and has no step of its own.
                key = field ? std::next(key) : expected.erase(key);
            }
            FieldValues decoded;
            byPlaces(reply, level, decoded);
            QCOMPARE(decoded, expected);
            // The window's sets decode as the replies they stand for.
            FieldValues fromSet;
            description.decode(set, level, fromSet);
            QCOMPARE(fromSet, expected);
        }
    }
}

void TestPumpDescription::decodesWhereTheHandDecoderWasWrong_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QJsonObject>("expected");
    // Tells whether the decoded start is a value that none of the options shows. Such a start
    // comes out as a number, the 3 of the first row, instead of an option's name.
    QTest::addColumn<bool>("held");
    // The hand decoder called it delayed: the page shows one option, and
    // the start is held as read.
    QTest::newRow("delayed and timed at once")
        << QByteArray(u16(1) + u8(2) + u8(3) + Packed(Utc(2030, 6, 1, 8, 0)))
        << QJsonObject{{"start", 3},
                       {"startDelay.days", 1},
                       {"startDelay.hours", 2},
                       {"startDelay.minutes", 3}}
        << true;
    // A date is told by all four of its bytes: the hand decoder read only
    // the date word and took this for a start with the sample.
    QTest::newRow("a date whose date word is zero")
        << QByteArray(u32(0) + u16(0) + u8(5) + u8(0))
        << QJsonObject{{"start", "specificTime"}, {"startTime", QJsonValue::Null}} << false;
}

void TestPumpDescription::decodesWhereTheHandDecoderWasWrong()
{
    QFETCH(QByteArray, start);
    QFETCH(QJsonObject, expected);
    QFETCH(bool, held);
    const BoardFields description = DescriptionOf(PumpBoardFields(), Board::PumpA);
    FieldValues decoded;
    // Level 2 is used because starts belong to the settings only from that level on; below it
    // nothing would be decoded.
    Fields::DecodeByPlaces(description.settings)(Frame(PumpADescription().ids.start, start), 2,
                                                 decoded);
    FieldValues expectedValues;
    // The rows name their keys without the pump, so the prefix is added here before the
    // comparison.
    for (auto value = expected.begin(); value != expected.end(); ++value)
        expectedValues[QStringLiteral("pumpA.") + value.key()] = value.value();
    QCOMPARE(decoded, expectedValues);
    const FieldDefinition startField = *description.Setting(QStringLiteral("pumpA.start"), 2);
    QCOMPARE(WireValue::Held(startField, decoded.value(QStringLiteral("pumpA.start"))), held);
}

void TestPumpDescription::pageTablesAgreeWithTheChannelNames()
{
    // Both tables become lines of bit and name, so a channel moved to another bit, renamed or
    // listed in another order shows in the message. A failed comparison leaves only this lambda,
    // so the loops below go on and can report further tables.
    auto same = [](const QList<LogChannel> &boxes, const QList<ChannelName> &names) {
        QStringList pageRows;
        QStringList named;
        for (const LogChannel &channel : boxes)
            pageRows << QStringLiteral("%1 %2").arg(channel.bit).arg(QLatin1String(channel.suffix));
        for (const ChannelName &channel : names)
            named << QStringLiteral("%1 %2").arg(channel.bit).arg(channel.name);
        QCOMPARE(pageRows, named);
    };
    // The two arrays are compared by position and must list the pumps in the same order.
    const PumpTable pages[] = {PumpATable(), PumpBTable(), PumpCTable(), PumpDTable()};
    const PumpDescription pumps[] = {PumpADescription(), PumpBDescription(), PumpCDescription(),
                                     PumpDDescription()};
    for (int pump = 0; pump < 4; ++pump) {
        same(pages[pump].ownChannels, pumps[pump].ownChannels);
        QCOMPARE(Key(pages[pump].ids.flow), Key(pumps[pump].ids.flow));
    }
    // These have to follow the order of PumpBoards, which the loop below indexes with the same
    // number.
    const PumpBoardTable boardPages[] = {PumpABoardTable(), PumpBBoardTable(), SorbentBoardTable()};
    for (int board = 0; board < 3; ++board) {
        same(boardPages[board].boardChannels, PumpBoards()[board].boardChannels);
        QCOMPARE(Key(boardPages[board].loggingMask), Key(PumpBoards()[board].loggingMask));
    }
}

void TestPumpDescription::everyWrittenParameterIsReadFirst_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 3; ++level)
        QTest::addRow("level %d", level) << level;
}

// Walks each description as a read and then as a write, without any replies, and checks the rules
// that the configuration relies on. A new parameter or setting that is entered in only one of the
// lists fails here.
void TestPumpDescription::everyWrittenParameterIsReadFirst()
{
    QFETCH(int, level);
    for (const BoardFields &board : PumpBoardFields()) {
        // Both ends of the range belong to it: a parameter from level 2 to level 3 is used at 2
        // and at 3.
        auto atLevel = [level](const ParameterDescription &parameter) {
            return level >= parameter.fromLevel && level <= parameter.toLevel;
        };
        QList<quint16> read;
        for (const ParameterDescription &parameter : board.parameters) {
            if (!atLevel(parameter))
                continue;
            // The part's rule is read before what needs the part.
            for (const PartRule &rule : board.parts) {
                // What depends on a part, such as a pump's cartridge, must come after the
                // parameter that tells whether the part is fitted. That parameter may belong to
                // the same part itself, so it is left out of the comparison.
                if (rule.part == parameter.part && Key(rule.id) != Key(parameter.id))
                    QVERIFY(read.contains(Key(rule.id)));
            }
            read.append(Key(parameter.id));
        }
        QList<quint16> written;
        for (ParamId id : board.writeOrder) {
            const ParameterDescription *parameter = board.Parameter(id);
            QVERIFY(parameter);
            if (!atLevel(*parameter))
                continue;
            // An entry of the write order must have a length to write, must have been read, since
            // an unchanged write returns what was read, and must come only once, so that no set is
            // sent twice.
            QVERIFY(parameter->writeLength > 0);
            QVERIFY(read.contains(Key(id)));
            QVERIFY(!written.contains(Key(id)));
            written.append(Key(id));
        }
        // Every parameter read is a fact, or written and carries settings;
        // every setting lies in a parameter read.
        QSet<quint16> placed;
        for (const FieldDefinition &field : board.settings.fields) {
            // A field may be absent at this level, in which case it places nothing. Those present
            // must lie in a parameter that is read, or their value would have no source.
            if (const std::optional<FieldDefinition> setting = board.Setting(field.key, level)) {
                QVERIFY2(read.contains(Key(setting->place.param)), qPrintable(field.key));
                placed.insert(Key(setting->place.param));
            }
        }
        for (const ParameterDescription &parameter : board.parameters) {
            if (!atLevel(parameter))
                continue;
            // Together the two comparisons make three things equal at each level: having a write
            // length, standing in the write order and carrying at least one setting. A fact has
            // none of the three.
            QCOMPARE(parameter.writeLength > 0, written.contains(Key(parameter.id)));
            QCOMPARE(placed.contains(Key(parameter.id)), parameter.writeLength > 0);
        }
    }
}

void TestPumpDescription::readAsksWhatTheFlowsSayIsFitted_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("pumpCFitted");
    QTest::addColumn<bool>("pumpDFitted");
    // Group 0xC2 is pump C, 0xC1 is pump D and 0xC001 is the logging word of their board. A pump
    // that is not fitted is asked for its flow only and gets no set. Starts and durations, index
    // 0x51 and 0x61, come in from level 2. No cartridge record is among the sets, because no ID
    // was changed.
    QTest::addColumn<QList<quint16>>("gets");
    QTest::addColumn<QList<quint16>>("sets");
    QTest::newRow("level 1, both fitted")
        << 1 << true << true << QList<quint16>{0xC201, 0xC221, 0xC231, 0xC241, 0xC211, 0xC101,
                                               0xC121, 0xC131, 0xC141, 0xC111, 0xC001}
        << QList<quint16>{0xC201, 0xC101, 0xC001};
    QTest::newRow("level 2, pump C not fitted")
        << 2 << false << true
        << QList<quint16>{0xC201, 0xC101, 0xC121, 0xC131, 0xC141, 0xC111, 0xC151, 0xC161, 0xC001}
        << QList<quint16>{0xC101, 0xC151, 0xC161, 0xC001};
    QTest::newRow("level 3, neither fitted")
        << 3 << false << false << QList<quint16>{0xC201, 0xC101, 0xC001} << QList<quint16>{0xC001};
}

void TestPumpDescription::readAsksWhatTheFlowsSayIsFitted()
{
    QFETCH(int, level);
    QFETCH(bool, pumpCFitted);
    QFETCH(bool, pumpDFitted);
    QFETCH(QList<quint16>, gets);
    QFETCH(QList<quint16>, sets);
    InstrumentConfiguration configuration({DescriptionOf(PumpBoardFields(), Board::Sorbent)},
                                          level);
    const QMap<quint16, bool> flags{{0xC201, pumpCFitted}, {0xC101, pumpDFitted}};
    QList<quint16> asked;
    std::optional<ParamId> next = configuration.NextRead(std::nullopt);
    // The limit only ends a loop that would not stop by itself: two pumps with seven parameters
    // each and the logging word make 15.
    for (; next && asked.size() < 20; next = configuration.NextRead(next)) {
        asked.append(Key(*next));
        // Only the flow replies need a meaning here: fitted or not, a flow of 2000 and a highest
        // of 4000. The others get filler bytes, since this test looks at which parameters are
        // asked for and not at their values.
        const QByteArray data = flags.contains(Key(*next))
                                    ? u8(flags[Key(*next)] ? 1 : 0) + u16(2000) + u16(4000)
                                    : QByteArray(8, '\x01');
        configuration.TakeReply(Frame(*next, data));
    }
    QCOMPARE(asked, gets);
    QVERIFY(configuration.Complete());
    QList<quint16> written;
    for (const ParamFrame &frame : configuration.WriteFrames())
        written.append(Key({frame.bytes[0], frame.bytes[1]}));
    QCOMPARE(written, sets);
    // A missing pump takes its own settings along, its logging channels included, while the
    // channels of the board remain.
    QCOMPARE(configuration.Has(QStringLiteral("sorbent"), QStringLiteral("pumpC.flowRate")),
             pumpCFitted);
    QCOMPARE(configuration.Has(QStringLiteral("sorbent"), QStringLiteral("pumpC.logging.RDAC")),
             pumpCFitted);
    QVERIFY(configuration.Has(QStringLiteral("sorbent"), QStringLiteral("logging.VSUPPLY")));
}

void TestPumpDescription::optionsLayTheirFields_data()
{
    QTest::addColumn<QByteArray>("startRead");
    QTest::addColumn<QByteArray>("durationRead");
    QTest::addColumn<QJsonObject>("edits");
    QTest::addColumn<QByteArray>("startSent");
    QTest::addColumn<QByteArray>("durationSent");
    // Eight zero bytes are a start with the sample and four are the full sample, so these two are
    // also what clearing a start or a duration must produce.
    const QByteArray none(8, '\0');
    const QByteArray full(4, '\0');
    const QByteArray date = Packed(Utc(2030, 6, 1, 8, 0));
    // One day, two hours and three minutes: the first half of a start, whose second half is the
    // date.
    const QByteArray delay = u16(1) + u8(2) + u8(3);
    QTest::newRow("delayed to the sample's start, the delay's boxes as read")
        << QByteArray(delay + u32(0)) << full << QJsonObject{{"start", "withSample"}} << none
        << full;
    // Whatever the order of the edits, the option chosen clears the delay.
    QTest::newRow("delayed to the sample's start after the delay was edited")
        << QByteArray(delay + u32(0)) << full
        << QJsonObject{{"start", "withSample"}, {"startDelay.days", 4}} << none << full;
    // Choosing "delayed" alone gives no delay yet, so the row also fills the three boxes.
    QTest::newRow("the sample's start to delayed") << none << full
                                                   << QJsonObject{{"start", "delayed"},
                                                                  {"startDelay.days", 1},
                                                                  {"startDelay.hours", 2},
                                                                  {"startDelay.minutes", 3}}
                                                   << QByteArray(delay + u32(0)) << full;
    // The new option has to clear the other half: the delay of the old start goes to zero while
    // the date takes its place.
    QTest::newRow("delayed to a date")
        << QByteArray(delay + u32(0)) << full
        << QJsonObject{{"start", "specificTime"}, {"startTime", "2030-06-01T08:00Z"}}
        << QByteArray(u32(0) + date) << full;
    // The same in the other direction: the date is cleared and the delay becomes 0 days, 5 hours
    // and 0 minutes.
    QTest::newRow("a date to delayed") << QByteArray(u32(0) + date) << full
                                       << QJsonObject{{"start", "delayed"},
                                                      {"startDelay.days", 0},
                                                      {"startDelay.hours", 5},
                                                      {"startDelay.minutes", 0}}
                                       << QByteArray(u16(0) + u8(5) + u8(0) + u32(0)) << full;
    // Held as read: only the edited minutes change.
    QTest::newRow("delayed and timed, the delay's minutes edited")
        << QByteArray(delay + date) << full << QJsonObject{{"startDelay.minutes", 7}}
        << QByteArray(u16(1) + u8(2) + u8(7) + date) << full;
    // Both halves are filled here, and choosing the sample's start has to clear the two of them,
    // not only the delay.
    QTest::newRow("delayed and timed to the sample's start")
        << QByteArray(delay + date) << full << QJsonObject{{"start", "withSample"}} << none << full;
    QTest::newRow("shorter to the full sample")
        << none << QByteArray(u16(1) + u8(6) + u8(0)) << QJsonObject{{"duration", "fullSample"}}
        << none << full;
    QTest::newRow("the full sample to shorter") << none << full
                                                << QJsonObject{{"duration", "partial"},
                                                               {"partialDuration.days", 0},
                                                               {"partialDuration.hours", 12},
                                                               {"partialDuration.minutes", 30}}
                                                << none << QByteArray(u16(0) + u8(12) + u8(30));
    // The hours past the box stay as read while the minutes change.
    QTest::newRow("a duration of held hours, its minutes edited")
        << none << QByteArray(u16(2) + u8(24) + u8(15))
        << QJsonObject{{"partialDuration.minutes", 0}} << none
        << QByteArray(u16(2) + u8(24) + u8(0));
}

void TestPumpDescription::optionsLayTheirFields()
{
    QFETCH(QByteArray, startRead);
    QFETCH(QByteArray, durationRead);
    QFETCH(QJsonObject, edits);
    QFETCH(QByteArray, startSent);
    QFETCH(QByteArray, durationSent);
    const PumpDescription pump = PumpADescription();
    InstrumentConfiguration configuration({DescriptionOf(PumpBoardFields(), Board::PumpA)}, 2);
    // The first byte marks the pump as fitted. Without it the start and the duration would not
    // belong to the settings and could not be edited.
    configuration.TakeReply(Frame(pump.ids.flow, u8(1) + u16(2000) + u16(5000)));
    // The size is given because the text contains zeros: six characters, the written zero and the
    // literal's own make 8 bytes. Without the size the array would end at the first zero.
    configuration.TakeReply(Frame(pump.ids.cartridgeId, QByteArray("CART-1\0", 8)));
    // The facts are of no interest here, but the configuration counts as complete only once their
    // replies have come.
    for (ParamId fact : {pump.ids.installed, pump.ids.runTime, pump.ids.volume})
        configuration.TakeReply(Frame(fact, u32(0)));
    configuration.TakeReply(Frame(pump.ids.start, startRead));
    configuration.TakeReply(Frame(pump.ids.duration, durationRead));
    configuration.TakeReply(Frame(PumpABoardDescription().loggingMask, u32(0x0001FFFF)));
    QVERIFY(configuration.Complete());
    // The object keeps its keys sorted, so "start" is edited before "startDelay.days" and
    // "duration" before "partialDuration.days". An empty text from Edit means that the value was
    // accepted.
    for (auto edit = edits.begin(); edit != edits.end(); ++edit)
        QCOMPARE(configuration.Edit(QStringLiteral("pumpA"), QStringLiteral("pumpA.") + edit.key(),
                                    edit.value()),
                 QString());
    QCOMPARE(Data(*configuration.WriteFrame(pump.ids.start)).toHex(), startSent.toHex());
    QCOMPARE(Data(*configuration.WriteFrame(pump.ids.duration)).toHex(), durationSent.toHex());
}

void TestPumpDescription::aNewCartridgeIsRecordedInLocalTime()
{
    const PumpDescription pump = PumpCDescription();
    InstrumentConfiguration configuration(
        {DescriptionOf(PumpBoardFields(&FixedNow), Board::Sorbent)}, 1);
    // A reply ID longer than the box: the ID read is what the box shows.
    configuration.TakeReply(Frame(pump.ids.flow, u8(1) + u16(5000) + u16(20000)));
    // The ID has 17 characters and a zero, 18 bytes in all. The first 15 are what the box shows,
    // which cuts off the "XY".
    configuration.TakeReply(Frame(pump.ids.cartridgeId, QByteArray("SORB-0123456789XY\0", 18)));
    const QString board = QStringLiteral("sorbent");
    const QString key = QStringLiteral("pumpC.cartridgeId");
    QCOMPARE(configuration.Value(board, key).value.toString(), QStringLiteral("SORB-0123456789"));
    // Builds the write frames anew at each call, so it shows the effect of the edits made so far.
    // The list is empty when no cartridge record would be sent.
    auto records = [&] {
        QList<QByteArray> sent;
        for (const ParamFrame &frame : configuration.WriteFrames()) {
            if (Fields::Is(frame, pump.ids.cartridgeId))
                sent.append(Data(frame));
        }
        return sent;
    };
    QCOMPARE(records(), QList<QByteArray>());
    // Entering the text already shown is no new cartridge, even though the ID in the instrument is
    // longer. A record sent here would restart the installation time without cause.
    QCOMPARE(configuration.Edit(board, key, QStringLiteral("SORB-0123456789")), QString());
    QCOMPARE(records(), QList<QByteArray>());
    // The full 15 characters the instrument keeps.
    QCOMPARE(configuration.Edit(board, key, QStringLiteral("NEW-SORBENT-015")), QString());
    // One character too many is refused with a message, and the ID accepted before it stays in
    // place, as the record below shows.
    QVERIFY(!configuration.Edit(board, key, QStringLiteral("NEW-SORBENT-0016")).isEmpty());
    // The clock stands at 12:34 UTC, and local time is 5 hours and 30 minutes ahead, so the record
    // must say 18:04. The text follows the four bytes of the time with all 15 characters and no
    // zero at its end.
    const QByteArray local = Packed(QDateTime(QDate(2026, 12, 21), QTime(18, 4)));
    QCOMPARE(records(), QList<QByteArray>{local + QByteArray("NEW-SORBENT-015")});
    // The sorbent's record goes before the pump's flow.
    QCOMPARE(Key({configuration.WriteFrames().first().bytes[0],
                  configuration.WriteFrames().first().bytes[1]}),
             Key(pump.ids.cartridgeId));
}

void TestPumpDescription::unchangedSetsAsThePagesSendThem_data()
{
    QTest::addColumn<int>("board");
    // Only the replies that matter to a row are given. The configuration need not be complete for
    // the one set that is looked at.
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<quint16>("id");
    QTest::addColumn<QByteArray>("sent");
    const quint16 flowA = Key(PumpADescription().ids.flow);
    const quint16 startA = Key(PumpADescription().ids.start);
    const quint16 durationA = Key(PumpADescription().ids.duration);
    const quint16 maskA = Key(PumpABoardDescription().loggingMask);
    const QByteArray fittedA = u8(1) + u16(2000) + u16(4000);
    // The page shows the flow limited by the pump's highest, and sends it so.
    QTest::newRow("a flow above the pump's highest goes as the highest")
        << 0 << Replies{{flowA, u8(1) + u16(5000) + u16(4000)}} << flowA << QByteArray(u16(4000));
    // The missing highest reads as 0, and the smaller of 2000 and 0 is sent.
    QTest::newRow("a flow reply without the highest pins the flow at 0")
        << 0 << Replies{{flowA, u8(1) + u16(2000)}} << flowA << QByteArray(u16(0));
    // A field too short in its reply reads as 0, as the page shows it.
    QTest::newRow("a start reply with half its date")
        << 0 << Replies{{flowA, fittedA}, {startA, u16(1) + u8(2) + u8(3) + u16(0x609e)}} << startA
        << QByteArray(u16(1) + u8(2) + u8(3) + u32(0));
    // Two bytes hold the day count but not the whole four-byte delay, so the delay is taken as
    // zero altogether and not as one day.
    QTest::newRow("a start reply too short for its delay")
        << 0 << Replies{{flowA, fittedA}, {startA, u16(1)}} << startA << QByteArray(8, '\0');
    QTest::newRow("a duration reply too short")
        << 0 << Replies{{flowA, fittedA}, {durationA, u16(1)}} << durationA << QByteArray(4, '\0');
    QTest::newRow("a logging word too short")
        << 0 << Replies{{flowA, fittedA}, {maskA, u16(0x0101)}} << maskA << QByteArray(u32(0));
    // A board without its pump logs none of the pump's channels; bits no
    // channel names stay as read.
    QTest::newRow("pump A not fitted: its channels go as 0")
        << 0 << Replies{{flowA, u8(0)}, {maskA, u32(0xFFFFFFFF)}} << maskA
        << QByteArray(u32(0xFFFF0783));
    const quint16 flowC = Key(PumpCDescription().ids.flow);
    const quint16 flowD = Key(PumpDDescription().ids.flow);
    const quint16 sorbentMask = Key(SorbentBoardDescription().loggingMask);
    // Bits 15 to 25 are cleared, the channels of pump C. Those of pump D stay because it is
    // fitted, and so do the bits from 26 up.
    QTest::newRow("pump C not fitted, pump D fitted")
        << 2 << Replies{{flowC, u8(0)}, {flowD, fittedA}, {sorbentMask, u32(0xFFFFFFFF)}}
        << sorbentMask << QByteArray(u32(0xFC007FFF));
    // Now bits 4 to 14, the channels of pump D, are cleared as well. Of the bits 0 to 26 that were
    // read, 0 to 3 and 26 remain.
    QTest::newRow("neither sorbent pump fitted")
        << 2 << Replies{{flowC, u8(0)}, {flowD, u8(0)}, {sorbentMask, u32(0x07FFFFFF)}}
        << sorbentMask << QByteArray(u32(0x0400000F));
}

void TestPumpDescription::unchangedSetsAsThePagesSendThem()
{
    QFETCH(int, board);
    QFETCH(Replies, replies);
    QFETCH(quint16, id);
    QFETCH(QByteArray, sent);
    InstrumentConfiguration configuration(
        {DescriptionOf(PumpBoardFields(), PumpBoards()[board].board)}, 2);
    for (const auto &[parameter, data] : replies)
        configuration.TakeReply(Frame(IdOf(parameter), data));
    const std::optional<ParamFrame> set = configuration.WriteFrame(IdOf(id));
    QVERIFY(set);
    QCOMPARE(Data(*set).toHex(), sent.toHex());
}

void TestPumpDescription::aFileMovesStartsAndSpansWhole_data()
{
    QTest::addColumn<QByteArray>("startRead");
    QTest::addColumn<QByteArray>("durationRead");
    QTest::addColumn<QJsonObject>("file");
    QTest::addColumn<QByteArray>("startSent");
    QTest::addColumn<QByteArray>("durationSent");
    // True when the merge is expected to report at least one setting of the file that it did not
    // take over.
    QTest::addColumn<bool>("passedOver");
    const QByteArray date = Packed(Utc(2030, 6, 1, 8, 0));
    const QByteArray delay = u16(1) + u8(2) + u8(3);
    // Two days, 24 hours and 15 minutes. The hours lie one past the 23 the box can show, so the
    // target holds them as read.
    const QByteArray heldDuration = u16(2) + u8(24) + u8(15);
    // The window passed the file's hours over alone and wrote 0 d 4 h 0 min.
    QTest::newRow("the file's hours past the box: the target keeps its span")
        << QByteArray(8, '\0') << QByteArray(u16(2) + u8(4) + u8(15))
        << QJsonObject{{"duration", "partial"},
                       {"partialDuration.days", 0},
                       {"partialDuration.hours", 24},
                       {"partialDuration.minutes", 0}}
        << QByteArray(8, '\0') << QByteArray(u16(2) + u8(4) + u8(15)) << true;
    // All three parts come from the file, 0 days, 23 hours and 0 minutes. The target's old 24
    // hours must not keep any part of the span from moving.
    QTest::newRow("the target's hours past the box: the file's span wins")
        << QByteArray(8, '\0') << heldDuration
        << QJsonObject{{"duration", "partial"},
                       {"partialDuration.days", 0},
                       {"partialDuration.hours", 23},
                       {"partialDuration.minutes", 0}}
        << QByteArray(8, '\0') << QByteArray(u16(0) + u8(23) + u8(0)) << false;
    // The option moves together with its delay, and the date the target had is cleared.
    QTest::newRow("the file's delay onto a start at a date")
        << QByteArray(u32(0) + date) << QByteArray(4, '\0')
        << QJsonObject{{"start", "delayed"},
                       {"startDelay.days", 1},
                       {"startDelay.hours", 2},
                       {"startDelay.minutes", 3}}
        << QByteArray(delay + u32(0)) << QByteArray(4, '\0') << false;
    // Its delay, which its page showed, moves; its date never does.
    QTest::newRow("a start the file holds delayed and timed is passed over")
        << QByteArray(8, '\0') << QByteArray(4, '\0')
        << QJsonObject{{"start", 3},
                       {"startDelay.days", 1},
                       {"startDelay.hours", 2},
                       {"startDelay.minutes", 3}}
        << QByteArray(delay + u32(0)) << QByteArray(4, '\0') << true;
}

void TestPumpDescription::aFileMovesStartsAndSpansWhole()
{
    QFETCH(QByteArray, startRead);
    QFETCH(QByteArray, durationRead);
    QFETCH(QJsonObject, file);
    QFETCH(QByteArray, startSent);
    QFETCH(QByteArray, durationSent);
    QFETCH(bool, passedOver);
    const PumpDescription pump = PumpADescription();
    // Only the flow, start and duration are answered. The flow comes first in the replies because
    // it marks the pump as fitted.
    InstrumentConfiguration target({DescriptionOf(PumpBoardFields(), Board::PumpA)}, 2);
    target.TakeReply(Frame(pump.ids.flow, u8(1) + u16(2000) + u16(5000)));
    target.TakeReply(Frame(pump.ids.start, startRead));
    target.TakeReply(Frame(pump.ids.duration, durationRead));
    Configuration configuration;
    configuration.featureLevel = 2;
    for (auto value = file.begin(); value != file.end(); ++value)
        configuration.boards[QStringLiteral("pumpA")]
            .settings[QStringLiteral("pumpA.") + value.key()] = value.value();
    // The merge edits the target in place and returns what it could not take over. The sets are
    // then read from the same target.
    const LoadOutcome outcome = MergeFile(configuration, target);
    QCOMPARE(!outcome.passedOver.isEmpty(), passedOver);
    QCOMPARE(Data(*target.WriteFrame(pump.ids.start)).toHex(), startSent.toHex());
    QCOMPARE(Data(*target.WriteFrame(pump.ids.duration)).toHex(), durationSent.toHex());
}

void TestPumpDescription::unchangedWriteSendsTheWindowsSets_data()
{
    QTest::addColumn<int>("boards");
    QTest::addColumn<int>("level");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("generated");
    for (int boards = 0; boards < 2; ++boards) {
        for (int level = 0; level <= 3; ++level) {
            // The seed is spread over level and boards so that no two rows share a store: boards
            // 1, level 3, seed 2 gives 132.
            for (quint32 seed = 1; seed <= 2; ++seed)
                QTest::addRow("%s level %d seed %u", boards == 0 ? "fully fitted" : "example",
                              level, seed)
                    << boards << level << quint32(seed + 10 * level + 100 * boards) << false;
        }
    }
    // The round trips' stores, of every board set with a pump board; odd
    // ones hold starts no one option shows and spans past their boxes.
    for (quint32 seed = 1, rows = 0; rows < 24; ++seed) {
        StoreGenerator generator(seed, seed % 2 == 1);
        const StoreStructure structure = generator.structure();
        if (structure.pumps.isEmpty())
            continue;
        ++rows;
        // The boards column is -1 because the store brings its own; the test reads it only for
        // rows that are not generated.
        QTest::addRow("generated store %u, level %d%s", seed, int(structure.levelMet()),
                      seed % 2 == 1 ? ", odd" : "")
            << -1 << int(structure.levelMet()) << seed << true;
    }
}

void TestPumpDescription::unchangedWriteSendsTheWindowsSets()
{
    QFETCH(int, boards);
    QFETCH(int, level);
    QFETCH(quint32, seed);
    QFETCH(bool, generated);
    std::unique_ptr<ReadPair> made;
    if (generated) {
        // The generator is made again with the seed and the odd flag of the data function, and the
        // structure is drawn first as it was there. Any other order of calls would give a store
        // that does not fit the row's name and level.
        StoreGenerator generator(seed, seed % 2 == 1);
        made = std::make_unique<ReadPair>(generator.configuration(generator.structure()));
    } else {
        QRandomGenerator random(seed);
        QMap<QChar, bool> fitted;
        for (QChar pump : {'A', 'B', 'C', 'D'})
            fitted[pump] = random.bounded(100) < 75;
        made = std::make_unique<ReadPair>(
            boards == 0 ? BoardSet::fullyFitted() : BoardSet::example(), level, seed, true, fitted);
    }
    ReadPair &pair = *made;
    QCOMPARE(pair.level, level);
    QVERIFY(pair.read());
    // Compared before the sets: if the two sides read differently, a difference in the write would
    // only be a consequence.
    QCOMPARE(pair.coreReads, pair.windowReads);
    const Sets core = Sealed(pair.configuration.WriteFrames());
    // Every set goes to a parameter the read brought.
    for (const auto &[id, data] : core)
        QVERIFY(pair.configuration.AsRead(IdOf(id)));
    const Sets window = pair.windowWrite();
    // Without this check a write that never took place would pass whenever the configuration had
    // no sets either.
    QVERIFY(!window.isEmpty());
    QCOMPARE(Shown(core), Shown(window));
}

void TestPumpDescription::editsSendTheWindowsSets_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("edit");
    // Flow, cartridge and logging can be edited from level 1, starts and durations only from level
    // 2. This makes 9 and 8 rows.
    for (int level : {1, 2, 3}) {
        for (const char *edit : {"flow", "cartridge", "logging"})
            QTest::addRow("level %d %s", level, edit) << level << QString::fromLatin1(edit);
    }
    for (int level : {2, 3}) {
        for (const char *edit : {"delayed", "sampleStart", "partial", "fullSample"})
            QTest::addRow("level %d %s", level, edit) << level << QString::fromLatin1(edit);
    }
}

void TestPumpDescription::editsSendTheWindowsSets()
{
    QFETCH(int, level);
    QFETCH(QString, edit);
    // The store holds no odd values, so the widgets can show all of it and each edit starts from
    // the same state on both sides. The seed differs with the level and the length of the edit's
    // name: "flow" at level 2 gives 18.
    ReadPair pair(BoardSet::fullyFitted(), level, quint32(level * 7 + edit.size()), false,
                  AllFitted());
    QVERIFY(pair.read());
    QCOMPARE(pair.coreReads, pair.windowReads);
    InstrumentConfiguration &configuration = pair.configuration;
    QWidget *window = pair.stepped.window.get();
    // Each edit is made twice, in the window's widgets and in the configuration, for all four
    // pumps before anything is written. One write then shows whether the edits of one pump disturb
    // another.
    for (const QChar letter : {'A', 'B', 'C', 'D'}) {
        const QString prefix = QStringLiteral("pump") + letter;
        const QString board = PumpBoardOf(letter);
        // Widgets are found by object name, so "FlowRate" for pump A means "pumpAFlowRate".
        // Renaming a widget in the form breaks this test at run time and not when it is compiled.
        auto find = [&](const char *suffix) {
            return window->findChild<QWidget *>(prefix + QLatin1String(suffix));
        };
        auto put = [&](const QString &key, const QJsonValue &value) {
            QCOMPARE(configuration.Edit(board, prefix + QLatin1Char('.') + key, value), QString());
        };
        // Sets the three boxes and the three fields of a span to the same numbers. The option must
        // have been chosen before, so that the span is in use.
        auto span = [&](const QString &key, const char *boxes, int days, int hours, int minutes) {
            const QString names[] = {QStringLiteral("Days"), QStringLiteral("Hours"),
                                     QStringLiteral("Minutes")};
            const int values[] = {days, hours, minutes};
            const char *parts[] = {".days", ".hours", ".minutes"};
            for (int part = 0; part < 3; ++part) {
                qobject_cast<QSpinBox *>(
                    window->findChild<QWidget *>(prefix + QLatin1String(boxes) + names[part]))
                    ->setValue(values[part]);
                put(key + QLatin1String(parts[part]), values[part]);
            }
        };
        if (edit == QLatin1String("flow")) {
            auto *flow = qobject_cast<QDoubleSpinBox *>(find("FlowRate"));
            flow->setValue(flow->maximum() / 3);
            // The value is read back from the box because the box rounds to its decimals. A third
            // of the maximum itself could differ from what the window sends.
            put(QStringLiteral("flowRate"), flow->value());
        } else if (edit == QLatin1String("cartridge")) {
            auto *id = qobject_cast<QLineEdit *>(find("CartID"));
            id->setText(QStringLiteral("NEW-") + letter);
            put(QStringLiteral("cartridgeId"), id->text());
        } else if (edit == QLatin1String("logging")) {
            // A pump's own channel, and a channel of its board.
            for (const char *channel : {"LogRDAC", "LogVSUPPLY"}) {
                auto *box = qobject_cast<QCheckBox *>(find(channel));
                box->click();
                const QString key = QLatin1String(channel) == QLatin1String("LogRDAC")
                                        ? prefix + QStringLiteral(".logging.RDAC")
                                        : QStringLiteral("logging.VSUPPLY");
                // The state is taken after the click, so the field follows the box whether the
                // random store had the channel on or off.
                QCOMPARE(configuration.Edit(board, key, box->isChecked()), QString());
            }
        } else if (edit == QLatin1String("delayed")) {
            qobject_cast<QRadioButton *>(find("DelayedStart"))->click();
            put(QStringLiteral("start"), QStringLiteral("delayed"));
            span(QStringLiteral("startDelay"), "Delay", 1, 2, 3);
        } else if (edit == QLatin1String("sampleStart")) {
            // A click on the option shown changes nothing: a date held
            // behind a sample that starts at power-on goes back as read.
            auto *radio = qobject_cast<QRadioButton *>(find("SampleStart"));
            // Has to be asked before the click below, after which the button is checked in any
            // case.
            if (!radio->isChecked())
                put(QStringLiteral("start"), QStringLiteral("withSample"));
            radio->click();
        } else if (edit == QLatin1String("partial")) {
            qobject_cast<QRadioButton *>(find("PartialSample"))->click();
            put(QStringLiteral("duration"), QStringLiteral("partial"));
            span(QStringLiteral("partialDuration"), "Duration", 0, 5, 0);
        } else if (edit == QLatin1String("fullSample")) {
            qobject_cast<QRadioButton *>(find("FullSample"))->click();
            put(QStringLiteral("duration"), QStringLiteral("fullSample"));
        }
    }
    const Sets core = Sealed(configuration.WriteFrames());
    QCOMPARE(Shown(core), Shown(pair.windowWrite()));
}

void TestPumpDescription::aSecondReadForgetsTheFirstsDelay()
{
    // The first read finds a delay of 400 days, which the box shows as 300;
    // the second finds none, and the boxes still show the first's.
    ReadPair pair(BoardSet::fullyFitted(), 2, 5, false, AllFitted());
    const quint16 start = Key(PumpADescription().ids.start);
    // Replaces the random start before the first read. The second read finds the zeros stored
    // below instead.
    pair.stepped.instrument->setParameter(start, u16(400) + u8(2) + u8(3) + u32(0));
    QVERIFY(pair.read());
    pair.stepped.instrument->setParameter(start, QByteArray(8, '\0'));
    QVERIFY(pair.readAgain());
    QCOMPARE(pair.coreReads, pair.windowReads);
    ConfiguratorForm &form = pair.stepped.form();
    form.pumpADelayedStart->click();
    const QString board = QStringLiteral("pumpA");
    QCOMPARE(
        pair.configuration.Edit(board, QStringLiteral("pumpA.start"), QStringLiteral("delayed")),
        QString());
    // The delay is copied from the boxes, not given as fixed numbers, because the window sends
    // what its boxes hold once the option is chosen.
    const std::pair<const char *, QSpinBox *> boxes[] = {{"days", form.pumpADelayDays},
                                                         {"hours", form.pumpADelayHours},
                                                         {"minutes", form.pumpADelayMinutes}};
    for (const auto &[part, box] : boxes)
        QCOMPARE(pair.configuration.Edit(board, QStringLiteral("pumpA.startDelay.") + part,
                                         box->value()),
                 QString());
    // The 400 days come back as 300, the most the box shows, while the hours and minutes are
    // unchanged. The edited start must not fall back on the 400 read first.
    QCOMPARE(Data(*pair.configuration.WriteFrame(PumpADescription().ids.start)).toHex(),
             QByteArray(u16(300) + u8(2) + u8(3) + u32(0)).toHex());
    QCOMPARE(Shown(Sealed(pair.configuration.WriteFrames())), Shown(pair.windowWrite()));
}

void TestPumpDescription::aWriteAfterAnEditUndoneSendsTheValueRead()
{
    // The window's configuration after a write holds that write's edits;
    // the next write sends what the widgets hold, not what the last one did.
    ReadPair pair(BoardSet::fullyFitted(), 2, 11, false, AllFitted());
    const ParamId flowId = PumpADescription().ids.flow;
    // A known flow and highest instead of random ones: 2000 is shown as 2.0, and 3.0 stays below
    // the limit of 4.0.
    pair.stepped.instrument->setParameter(Key(flowId), u8(1) + u16(2000) + u16(4000));
    QVERIFY(pair.read());
    ConfiguratorForm &form = pair.stepped.form();
    // Every call presses the write button and runs a whole write, so it must be called once per
    // expected set. It returns an empty array when no flow was sent, which then fails the
    // comparison.
    auto flowSent = [&pair, flowId] {
        for (const auto &[id, data] : pair.windowWrite()) {
            if (id == Key(flowId))
                return data.toHex();
        }
        return QByteArray();
    };
    form.pumpAFlowRate->setValue(3.0);
    QCOMPARE(flowSent(), QByteArray(u16(3000)).toHex());
    // Back to the value read at the start. A window that compared with that first read could leave
    // the set out or repeat 3000; it has to send 2000.
    form.pumpAFlowRate->setValue(2.0);
    QCOMPARE(flowSent(), QByteArray(u16(2000)).toHex());
}

void TestPumpDescription::aFileMayFillTheCartridgeBoxes()
{
    ReadPair pair(BoardSet::fullyFitted(), 1, 9, false, AllFitted());
    QVERIFY(pair.read());
    // The plan is made by the window's own view, so the limits that apply are those of the running
    // window and not of a configuration set up by the test.
    const ConfigurationView &view = ZybTestAccess::configurationFiles(*pair.stepped.window).View();
    // The 15 characters the instrument keeps, for a filter cartridge and a
    // sorbent.
    Configuration file;
    file.featureLevel = 1;
    file.boards[QStringLiteral("pumpA")].settings[QStringLiteral("pumpA.cartridgeId")] =
        QStringLiteral("CARTRIDGE-00015");
    file.boards[QStringLiteral("sorbent")].settings[QStringLiteral("pumpD.cartridgeId")] =
        QStringLiteral("SORBENT-D-00015");
    const ConfigurationView::LoadPlan plan = view.PlanLoad(file, 1);
    // The lines naming what was passed over become the failure message, so a refused ID is named
    // in the output.
    QVERIFY2(plan.passedOver.isEmpty(), qPrintable(plan.PassedOverLines().join(QLatin1Char('\n'))));
    // One change for pump A and one for pump D: IDs of full length have to be planned as new
    // cartridges and not merely go unreported.
    QCOMPARE(plan.cartridgeChanges.size(), 2);
}

// Makes the main function with the application object that the windows need. The include after it
// brings in the generated code for the test class, which is needed here because the class is
// declared in a source file and not in a header.
QTEST_MAIN(TestPumpDescription)
#include "tst_pump_description.moc"
