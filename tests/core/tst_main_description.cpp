// The main board's description: its settings decoded by their places as the
// hand-written decoder found them, values no box shows held, its edits laid
// over the frames as read, its parameters read before they are written, an
// instrument's own file loading back unchanged, and the byte check: for the
// round trip's random stores, an instrument configuration fed the replies
// of a stepped window's read sends the same sets as the window's write,
// unchanged and after the same edits, except where the window is wrong.
#include "core/codecs.h"
#include "core/configuration_file.h"
#include "core/instrument_configuration.h"
#include "core/load_rules.h"
#include "core/main_fields.h"
#include "core/main_parameters.h"
#include "pages/main_bindings.h"
#include "pages/main_page.h"
#include "sim/wire_bytes.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>

using wire::u16;
using wire::u32;
using wire::u8;

namespace {

using Store = QMap<quint16, QByteArray>;
using Edits = QList<std::pair<QString, QJsonValue>>;

// Board key under which the tests edit, look up and file the main board's settings.
const QString mainBoard = QStringLiteral("main");

// The decoder the main board had before its settings had places, kept to
// compare against: it read the SEN55's cleaning interval where a set
// request carries it.
FieldValues HandDecoded(const ParamFrame &frame)
{
    using namespace Fields;
    using namespace MainParameter;
    // Places count from the frame's start, whose first two bytes are the parameter's ID, so the
    // data begins at byte 2.
    FieldValues values;
    const QStringList starts = {"specificTime", "nextPowerOn", "everyPowerOn"};
    if (Is(frame, utcOffset)) {
        // The word is the offset in hundredths of an hour, raised by 32768 so that it stays
        // unsigned: 0x8064 is 32868, less 32768 is 100, which gives +1.00.
        values["utcOffset"] = (int(ReadU16(frame, 2)) - 32768) / 100.0;
    } else if (Is(frame, sampleIdentifier)) {
        values["sampleId"] = ReadText(frame, 2);
    } else if (Is(frame, samplingSchedule)) {
        const int start = int(ReadU16(frame, 2));
        values["sampleStart"] = ChoiceValue(starts, start);
        // A date is read for start code 0 alone. With a start at power-on the key is left out
        // rather than set to null, and the tests rely on its absence.
        if (start == 0)
            values["sampleStartTime"] = DateValue(frame, 4);
        // The span takes bytes 8 to 11: two for the days, then one each for hours and minutes. The
        // logging interval and the stop action follow at 12 and 13.
        DecodeSpan(values, "sampleDuration", frame, 8);
        values["logInterval"] = int(ReadU8(frame, 12));
        values["stopState"] = ChoiceValue({"idle", "shutdown"}, int(ReadU8(frame, 13)));
    } else if (Is(frame, sen55Settings)) {
        const int mode = int(ReadU16(frame, 2));
        // SEN55 modes count from 1 while the list counts from 0, hence mode - 1. The mode itself
        // is passed as well, so that one past the list, such as 4, comes out as 4 and not as its
        // index 3.
        values["sen55.mode"] = ChoiceValue({"idle", "rhTGas", "rhTGasPms"}, mode - 1, mode);
        // Held as a double because an unsigned 32-bit word can exceed an int: all ones is
        // 4294967295.
        values["sen55.cleaningInterval"] = double(ReadU32(frame, 4));
    } else if (Is(frame, loggingMask)) {
        DecodeMask(values, "logging.", MainLoggingChannels(), ReadU32(frame, 2));
    }
    return values;
}

// Builds a frame as it goes over the wire: the ID with its high byte first, then the data. ID
// 0x0020 with data 80 64 becomes 00 20 80 64, length 4. The data is copied without a length check,
// so a caller must pass no more than the frame's buffer holds after the ID.
ParamFrame Frame(quint16 id, const QByteArray &data)
{
    ParamFrame frame;
    frame.bytes[0] = uint8_t(id >> 8);
    frame.bytes[1] = uint8_t(id);
    std::copy(data.begin(), data.end(), frame.bytes + 2);
    frame.length = uint16_t(2 + data.size());
    return frame;
}

// Two lower-case digits for each byte up to the frame's length, so the expected strings in this
// test must be lower case too. What lies in the buffer past the length does not show.
QString Hex(const ParamFrame &frame)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(frame.bytes), frame.length).toHex());
}

// Keeps the order of the frames, so comparing two of these lists checks the order of the sets as
// well as their bytes.
QStringList Hex(const QList<ParamFrame> &frames)
{
    QStringList hex;
    for (const ParamFrame &frame : frames)
        hex << Hex(frame);
    return hex;
}

// The choices of a user's edits, drawn from a seed.
class Choices
{
public:
    // The same seed gives the same run of draws, so a failing row can be repeated from the seed in
    // its name. Adding, removing or reordering draws in EditBoth changes the edits that later
    // draws of a seed lead to.
    explicit Choices(quint32 seed) : random(seed) {}

    // Both ends are included. bounded() leaves out its upper end, hence the + 1: Between(0, 2)
    // asks for bounded(3) and gets 0, 1 or 2. The highest must not lie below the lowest.
    int Between(int lowest, int highest)
    {
        return lowest + int(random.bounded(highest - lowest + 1));
    }
    // Draws 0 to 99, so 60 is true for the draws 0 to 59, 0 is never true and 100 always is.
    bool Chance(int percent) { return int(random.bounded(100)) < percent; }
    // Printable ASCII from space to tilde, one byte a character, so the length in characters is
    // also the length in the frame. The text may be empty.
    QString Text(int longest)
    {
        QString text;
        const int length = Between(0, longest);
        for (int i = 0; i < length; ++i)
            text += QChar(Between(0x20, 0x7E));
        return text;
    }

private:
    QRandomGenerator random;
};

// A store of the round trip's generator with a main board; with
// `unshowable`, now and then what no box shows: a 32-byte ID or bytes after
// its end, any start code and date, spans past their boxes, intervals and
// actions the lists lack, SEN55 modes past the list and intervals past 1000,
// logging bits without a box.
GeneratedStore MainStore(quint32 seed, bool unshowable, const BoardSet &boards,
                         std::optional<int> level = std::nullopt)
{
    StoreGenerator generator(seed, unshowable);
    StoreStructure structure = generator.structure(boards);
    // The level is laid over the structure after it was drawn and before the values are, so that
    // the values are generated for the level asked for.
    if (level) {
        // A refusal to tell the feature level survives only in level 3 rows. The rows for levels 0
        // to 2 thus meet an instrument that tells its level, while a level 3 row may be met at
        // level 0.
        structure.featureLevelRejected = structure.featureLevelRejected && *level == 3;
        structure.featureLevel = quint16(*level);
    }
    return generator.configuration(structure);
}

// The high byte of an ID is its parameter group, and the main board's is 0: 0x0060 is kept, an ID
// such as 0x0130 is dropped.
Store MainParameters(const GeneratedStore &store)
{
    Store main;
    for (auto value = store.values.begin(); value != store.values.end(); ++value) {
        if (value.key() >> 8 == 0)
            main.insert(value.key(), value.value());
    }
    return main;
}

// A configuration read from the replies of a store, in the read's order.
InstrumentConfiguration ReadFrom(const Store &store, int level = 0)
{
    // The level settles which parameters the description has, so it must be known before the first
    // NextRead.
    InstrumentConfiguration configuration({MainFields()}, level);
    std::optional<ParamId> next = configuration.NextRead(std::nullopt);
    // The next parameter is asked for only after the reply to the last was taken, because a reply
    // can change what follows: the SEN55's serial number, 0x0050, is asked for only if the reply
    // to 0x0060 shows a fitted one.
    for (; next; next = configuration.NextRead(next)) {
        const quint16 id = quint16((next->group << 8) | next->index);
        // A parameter the store lacks is answered with six zero bytes, which keeps the read going
        // to its end. DefaultStore, for one, holds no 0x0010. For 0x0060 such a reply means mode
        // 0, a SEN55 that is not fitted.
        configuration.TakeReply(Frame(id, store.value(id, QByteArray(6, '\0'))));
    }
    return configuration;
}

// Reads the store at level 0, then makes the edits in the order of the list. What Edit answers is
// not looked at here: a test sees the effect of an edit in the values or in the frames to be
// written.
InstrumentConfiguration ReadFrom(const Store &store, const Edits &edits)
{
    InstrumentConfiguration configuration = ReadFrom(store);
    for (const auto &[key, value] : edits)
        configuration.Edit(mainBoard, key, value);
    return configuration;
}

// A store as the simulated instrument keeps it, taken from its defaults.
Store DefaultStore()
{
    // These five IDs are the parameters the main board's write sends when a SEN55 is fitted.
    // Whatever else the read asks for gets the zero reply of ReadFrom.
    SimulatedInstrument instrument(BoardSet::mainOnly());
    Store store;
    for (quint16 id : {0x0000, 0x0020, 0x0030, 0x0040, 0x0060})
        store[id] = instrument.parameter(id);
    return store;
}

// Finds the page by its type among the window's board pages. qFatal ends the program, so no path
// leaves the function without a page. The reference is good only while the stepped window lives.
MainPage &MainPageOf(SteppedWindow &stepped)
{
    for (BoardPage *page : ZybTestAccess::boardPages(*stepped.window)) {
        if (auto *main = dynamic_cast<MainPage *>(page))
            return *main;
    }
    qFatal("The window has no main page");
}

// A stepped window on an instrument holding `store`, read; the replies of
// its read of the main board taken into a configuration in the read's
// order, which must be the window's.
struct ReadWindow
{
    // The window is built for the store's boards, then the contents of its instrument are replaced
    // through the pointer, so the window goes on talking to the same object. Both come before
    // Read, which therefore sees the store's values.
    explicit ReadWindow(const GeneratedStore &store) : stepped(store.structure.boards)
    {
        *stepped.instrument = instrumentFor(store);
    }

    // False if the window could not connect and read, if it asked for main board parameters in
    // another order than the description, or if one of the two ended its read before the other.
    // Must succeed before the configuration is compared with WindowWrite.
    bool Read()
    {
        if (!stepped.connectAndRead())
            return false;
        // The level the window met: an instrument that refuses to tell is
        // met at level 0.
        configuration =
            InstrumentConfiguration({MainFields()}, ZybTestAccess::featureLevel(*stepped.window));
        // From here the window's requests and the description's NextRead advance in step, one
        // request against one expected parameter.
        std::optional<ParamId> next = configuration.NextRead(std::nullopt);
        for (quint16 id : stepped.instrument->parameterRequests(QStringLiteral("cfg_get"))) {
            // Requests to other boards are no part of this description, and the feature level is
            // asked for by the window apart from the board's parameters.
            if (id >> 8 != 0 || id == SimulatedInstrument::FeatureLevel)
                continue;
            // Also fails when the description has nothing left to read while the window still
            // asks, which the warning then reports as "nothing".
            if (!next || quint16((next->group << 8) | next->index) != id) {
                qWarning("The window asked for %04x, the description for %s", id,
                         next ? qPrintable(QString::number(next->index, 16)) : "nothing");
                return false;
            }
            // The reply is taken again from the instrument under the ID the window asked for, so
            // the configuration gets the bytes the instrument holds.
            configuration.TakeReply(Frame(id, stepped.instrument->parameter(id)));
            next = configuration.NextRead(next);
        }
        // A parameter still to come means the window stopped asking before the description was
        // done.
        return !next && configuration.Complete();
    }

    // The main board's sets of the window's write job.
    QStringList WindowWrite()
    {
        // Without this the log would still hold the lines of the read or of an earlier write;
        // byteCheck writes twice through the same window.
        stepped.instrument->clearLog();
        ZybTestAccess::startJob(*stepped.window, StageWriteStart);
        // The write is over when the sequencer is back at stage 0 and the link is idle as well;
        // the ticks go on until both hold.
        if (!stepped.tickUntil([this] {
                return ZybTestAccess::sequencerStage(*stepped.window) == 0 &&
                       ZybTestAccess::linkState(*stepped.window) == LinkIdle;
            }))
            return {QStringLiteral("the write did not end")};
        // The log is in the order the instrument received its lines, so the list keeps the order
        // of the window's sets. Sets to other boards are left out, since the configuration here
        // describes the main board alone.
        QStringList sets;
        for (const ReceivedLine &line : stepped.instrument->log()) {
            if (line.isParameter && line.command == QLatin1String("cfg_set") &&
                line.paramId >> 8 == 0)
                sets << Hex(Frame(line.paramId, line.data));
        }
        return sets;
    }

    // The configuration starts empty and is replaced by Read once the window's feature level is
    // known.
    SteppedWindow stepped;
    InstrumentConfiguration configuration;
};

// The edits a user makes on the main page, drawn from `random`: each is
// made in the widgets and given to the configuration alike. A setting held
// past its box is left alone: the window and the core take an edit of it
// apart (heldValueEditedToWhatItsBoxShows).
void EditBoth(SteppedWindow &stepped, InstrumentConfiguration &configuration, Choices &random)
{
    ConfiguratorForm &form = stepped.form();
    // A start at power-on has no start time at all, which is not held.
    auto held = [&](const QString &key) {
        const SettingState state = configuration.Value(mainBoard, key);
        return state.Present() && state.held;
    };
    // A refused edit only warns here. The widget has its new value by then, so the refusal comes
    // to light as a difference in the bytes compared afterwards.
    auto edit = [&](const QString &key, const QJsonValue &value) {
        const QString problem = configuration.Edit(mainBoard, key, value);
        if (!problem.isEmpty())
            qWarning("%s: %s", qPrintable(key), qPrintable(problem));
    };
    if (random.Chance(60)) {
        // Quarter hours from -12 to +14: 104 steps of 0.25 are 26 hours. Each is a whole number of
        // hundredths, such as 5.75 for 575, so no rounding can part the window from the core.
        const double offset = -12 + 0.25 * random.Between(0, 104);
        form.tzOffset->setValue(offset);
        edit("utcOffset", offset);
    }
    if (random.Chance(60) && !held("sampleId")) {
        // 31 characters is the longest ID the box shows; the 32nd byte on the wire is a pad.
        const QString id = random.Text(31);
        form.sampleID->setText(id);
        edit("sampleId", id);
    }
    // Start and start time are edited together, so either one held past its box rules out both.
    if (random.Chance(70) && !held("sampleStart") && !held("sampleStartTime")) {
        const int start = random.Between(0, 2);
        // In the order of the start codes 0, 1 and 2, the same as the names given to the
        // configuration below.
        QRadioButton *options[] = {form.specificTime, form.nextPowerOn, form.alwaysPowerOn};
        // click() sends the signals of a user's click, clicked() included, where setChecked()
        // would send only toggled().
        options[start]->click();
        edit("sampleStart", QStringList{"specificTime", "nextPowerOn", "everyPowerOn"}[start]);
        // Only a start at a specific time carries a date, so none is drawn or entered for the
        // other two.
        if (start == 0) {
            // Days stop at 28 so that every month drawn has them. Seconds are left at 0, as the
            // text given to the configuration is exact to the minute.
            const QDateTime time(
                QDate(random.Between(2001, 2098), random.Between(1, 12), random.Between(1, 28)),
                QTime(random.Between(0, 23), random.Between(0, 59)), QTimeZone::utc());
            form.startDateTime->setDateTime(time);
            edit("sampleStartTime", time.toString("yyyy-MM-ddTHH:mmZ"));
        }
    }
    // A span moves whole: an edit of one part would carry a held part along with it, so one held
    // part is enough to leave all three alone.
    if (random.Chance(60) && !held("sampleDuration.days") && !held("sampleDuration.hours") &&
        !held("sampleDuration.minutes")) {
        // The upper ends are the largest values the boxes show: 300 days, 23 hours and 59 minutes.
        const int span[] = {random.Between(0, 300), random.Between(0, 23), random.Between(0, 59)};
        QSpinBox *boxes[] = {form.durationDays, form.durationHours, form.durationMinutes};
        const char *keys[] = {"sampleDuration.days", "sampleDuration.hours",
                              "sampleDuration.minutes"};
        for (int part = 0; part < 3; ++part) {
            boxes[part]->setValue(span[part]);
            edit(keys[part], span[part]);
        }
    }
    if (random.Chance(50) && !held("logInterval")) {
        // The box's rows and logIntervals must list the four intervals in the same order, since
        // one index picks from both.
        const int index = random.Between(0, 3);
        form.logInterval->setCurrentIndex(index);
        edit("logInterval", MainParameter::logIntervals[index]);
    }
    if (random.Chance(50) && !held("stopState")) {
        const int index = random.Between(0, 1);
        form.stopState->setCurrentIndex(index);
        edit("stopState", index ? "shutdown" : "idle");
    }
    // Without a fitted SEN55 its group is disabled and the configuration does not have its
    // settings, so there is nothing to edit on either side.
    if (form.sen55->isEnabled()) {
        if (random.Chance(50) && !held("sen55.mode")) {
            // The page presets the SEN55's logging boxes from the mode.
            const int index = random.Between(0, 2);
            form.sen55Mode->setCurrentIndex(index);
            edit("sen55.mode", QStringList{"idle", "rhTGas", "rhTGasPms"}[index]);
        }
        if (random.Chance(50) && !held("sen55.cleaningInterval")) {
            // 1000 hours is the most the box shows; 1001 would be held.
            const int hours = random.Between(0, 1000);
            form.sen55Interval->setValue(hours);
            edit("sen55.cleaningInterval", hours);
        }
    }
    // The logging boxes last, so that they win over a mode's preset.
    QMap<int, QString> names;
    // The page's rows know their channel by its bit and the configuration by its name, so this
    // maps the one to the other.
    for (const ChannelName &channel : MainLoggingChannels())
        names.insert(channel.bit, channel.name);
    for (const LogBit &row : MainPageOf(stepped).LoggingTable()) {
        // A disabled box cannot be changed by a user, so its bit has to go back as it was read.
        if (!row.box->isEnabled())
            continue;
        if (random.Chance(25))
            row.box->setChecked(!row.box->isChecked());
        // Given for boxes that were not flipped too: a change of the SEN55's mode may have preset
        // them on the page, which the configuration learns only from this edit.
        edit("logging." + names.value(row.bit), row.box->isChecked());
    }
}

} // namespace

// Qt Test runs the private slots in their order here, each once for every row of the slot of the
// same name ending in _data. Most tests feed a configuration from a store without a window; the
// logging table, the byte check and the edits of held values run a stepped window beside it.
class TestMainDescription : public QObject
{
    Q_OBJECT

private slots:
    void decodesAsTheHandDecoder_data();
    void decodesAsTheHandDecoder();
    void editsLayTheirBytesOver_data();
    void editsLayTheirBytesOver();
    void heldWhereNoBoxShowsIt_data();
    void heldWhereNoBoxShowsIt();
    void ownFileLoadsBackUnchanged_data();
    void ownFileLoadsBackUnchanged();
    void anotherInstrumentsFileWritesItsValues_data();
    void anotherInstrumentsFileWritesItsValues();
    void aStartNeedsItsTime_data();
    void aStartNeedsItsTime();
    void sen55FittedByItsMode_data();
    void sen55FittedByItsMode();
    void writesOnlyWhatItRead_data();
    void writesOnlyWhatItRead();
    void loggingChannelsAsThePageTable();
    void byteCheck_data();
    void byteCheck();
    void heldValueEditedToWhatItsBoxShows_data();
    void heldValueEditedToWhatItsBoxShows();
};

void TestMainDescription::decodesAsTheHandDecoder_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("unshowable");
    // Odd seeds draw values the boxes can show and even seeds may draw others, twenty rows of
    // each.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u%s", seed, seed % 2 ? "" : ", unshowable values")
            << seed << bool(seed % 2 == 0);
}

void TestMainDescription::decodesAsTheHandDecoder()
{
    QFETCH(quint32, seed);
    QFETCH(bool, unshowable);
    const BoardFields main = MainFields();
    // The replies are decoded from the table of places alone, while the set requests further down
    // go through the board's own decode, since the two layouts of the SEN55 differ.
    const auto byPlaces = Fields::DecodeByPlaces(main.settings);
    const Store store = MainParameters(MainStore(seed, unshowable, BoardSet::mainOnly()));
    for (auto value = store.begin(); value != store.end(); ++value) {
        const ParamFrame reply = Frame(value.key(), value.value());
        FieldValues decoded;
        byPlaces(reply, 0, decoded);
        FieldValues expected = HandDecoded(reply);
        // The hand decoder read a SEN55 reply's run hours for its cleaning
        // interval, which the reply carries at bytes 12 to 15.
        if (value.key() == 0x0060) {
            // First makes sure that the hand decoder did read bytes 4 to 7 of the reply, so that
            // the correction below replaces that value and hides no other difference.
            QCOMPARE(expected.value("sen55.cleaningInterval"),
                     QJsonValue(double(ReadU32(reply, 4))));
            expected["sen55.cleaningInterval"] = double(ReadU32(reply, 12));
        }
        QCOMPARE(decoded, expected);
    }
    // The write job's set requests decode as the hand decoder found them.
    for (const ParamFrame &set : ReadFrom(store).WriteFrames()) {
        FieldValues decoded;
        main.decode(set, 0, decoded);
        QCOMPARE(decoded, HandDecoded(set));
    }
}

void TestMainDescription::editsLayTheirBytesOver_data()
{
    QTest::addColumn<Store>("store");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QStringList>("sets");

    // Offset +1.00, a 32-byte ID, a start once at power-on, 1 d 2 h 3 min,
    // 15 s, shutdown; SEN55 RH/T/Gas with 1000 run and 87 fan hours and a
    // weekly cleaning; the logging bits 0 to 15 and 24 to 31.
    Store store;
    store[0x0000] = u32(0xFF00FFFF);
    store[0x0020] = u16(32768 + 100);
    store[0x0030] = QByteArray(32, 'I');
    store[0x0040] = u16(1) + u32(0) + u16(1) + u8(2) + u8(3) + u8(15) + u8(1);
    store[0x0060] = u16(2) + u32(1000) + u32(87) + u32(168);
    // The five sets in the order of the write: offset, sample ID, schedule, SEN55 and last the
    // logging mask. The indexes given to with() count in this list.
    const QStringList asRead = {"00208064", "0030" + QString(32, 'I').toLatin1().toHex(),
                                "0040000100000000000102030f01", "00600002000000a8", "0000ff00ffff"};
    // Swaps one set and keeps the other four as read, so each row also checks that an edit leaves
    // the other parameters alone.
    auto with = [&asRead](int index, const QString &set) {
        QStringList sets = asRead;
        sets[index] = set;
        return sets;
    };
    Store atSpecificTime = store;
    // Start code 0 and a date, then the same span, interval and action as in the store above.
    atSpecificTime[0x0040] = QByteArray::fromHex("0000411f061e000102030f01");

    // The SEN55's set carries its mode and cleaning interval, not its counters.
    QTest::newRow("unchanged") << store << Edits{} << asRead;
    // 575 hundredths and 32768 make 33343, which is 0x823f.
    QTest::newRow("offset in hundredths")
        << store << Edits{{"utcOffset", 5.75}} << with(0, "0020823f");
    // 32768 less 1200 is 31568, which is 0x7b50; a negative offset needs no sign on the wire.
    QTest::newRow("offset below zero") << store << Edits{{"utcOffset", -12}} << with(0, "00207b50");
    // An edited ID is 31 zero-filled bytes and the pad byte 0, whatever the
    // 32nd byte held.
    QTest::newRow("sample ID over a 32-byte one")
        << store << Edits{{"sampleId", "AB"}} << with(1, "00304142" + QString(60, '0'));
    QTest::newRow("31-character sample ID")
        << store << Edits{{"sampleId", QString(31, 'Z')}}
        << with(1, "0030" + QString(31, 'Z').toLatin1().toHex() + "00");
    QTest::newRow("start at a specific time")
        << store << Edits{{"sampleStart", "specificTime"}, {"sampleStartTime", "2031-04-02T06:30Z"}}
        << with(2, "00400000411f061e000102030f01");
    // The store starts at power-on, and such a start sends no date, so the edit leaves the bytes
    // as they were.
    QTest::newRow("a date without a start at a specific time")
        << store << Edits{{"sampleStartTime", "2031-04-02T06:30Z"}} << asRead;
    QTest::newRow("power-on start clears the date")
        << atSpecificTime << Edits{{"sampleStart", "everyPowerOn"}}
        << QStringList{asRead[0], asRead[1], "0040000200000000000102030f01", asRead[3], asRead[4]};
    // The date is edited after the start, yet the four date bytes are still sent as zeros: the
    // start decides and not the order of the edits.
    QTest::newRow("power-on start with a date")
        << atSpecificTime
        << Edits{{"sampleStart", "nextPowerOn"}, {"sampleStartTime", "2040-01-01T00:00Z"}}
        << QStringList{asRead[0], asRead[1], "0040000100000000000102030f01", asRead[3], asRead[4]};
    // 300 days are 0x012c, 23 hours 0x17 and 59 minutes 0x3b; the interval 0x0f and the action
    // 0x01 after them stay.
    QTest::newRow("span") << store
                          << Edits{{"sampleDuration.days", 300},
                                   {"sampleDuration.hours", 23},
                                   {"sampleDuration.minutes", 59}}
                          << with(2, "004000010000000001"
                                     "2c173b0f01");
    QTest::newRow("interval and action")
        << store << Edits{{"logInterval", 60}, {"stopState", "idle"}}
        << with(2, "00400001000000000001020"
                   "33c00");
    QTest::newRow("SEN55 cleaning interval")
        << store << Edits{{"sen55.cleaningInterval", 500}} << with(3, "00600002000001f4");
    // The third name in the list is mode 3; the cleaning interval 0xa8, 168 hours, is kept in the
    // same set.
    QTest::newRow("SEN55 mode") << store << Edits{{"sen55.mode", "rhTGasPms"}}
                                << with(3, "00600003000000a8");
    // Accelerometer sets bit 16 and VBUS clears bit 0, so ff00ffff becomes ff01fffe with its top
    // byte untouched.
    QTest::newRow("logging bits keep those without a box")
        << store << Edits{{"logging.Accelerometer", true}, {"logging.VBUS", false}}
        << with(4, "0000ff01fffe");
}

void TestMainDescription::editsLayTheirBytesOver()
{
    QFETCH(Store, store);
    QFETCH(Edits, edits);
    QFETCH(QStringList, sets);
    QCOMPARE(Hex(ReadFrom(store, edits).WriteFrames()), sets);
}

void TestMainDescription::heldWhereNoBoxShowsIt_data()
{
    QTest::addColumn<quint16>("id");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("held");
    // The first six bytes of a schedule, a start at power-on without a date; the rows add span,
    // interval and action.
    const QByteArray start = u16(1) + u32(0);
    // The first ten bytes of a SEN55 reply, mode 3 and two counters at 0; the rows add the
    // cleaning interval.
    const QByteArray sen55 = u16(3) + u32(0) + u32(0);
    QTest::newRow("31-character sample ID") << quint16(0x0030) << QByteArray(31, 'S') + '\0'
                                            << "sampleId" << QJsonValue(QString(31, 'S')) << false;
    QTest::newRow("32-byte sample ID") << quint16(0x0030) << QByteArray(32, 'S') << "sampleId"
                                       << QJsonValue(QString(32, 'S')) << true;
    QTest::newRow("300 days") << quint16(0x0040) << start + u16(300) + u8(0) + u8(0) + u8(5) + u8(0)
                              << "sampleDuration.days" << QJsonValue(300) << false;
    QTest::newRow("999 days") << quint16(0x0040) << start + u16(999) + u8(0) + u8(0) + u8(5) + u8(0)
                              << "sampleDuration.days" << QJsonValue(999) << true;
    QTest::newRow("24 hours") << quint16(0x0040) << start + u16(0) + u8(24) + u8(0) + u8(5) + u8(0)
                              << "sampleDuration.hours" << QJsonValue(24) << true;
    QTest::newRow("60 minutes") << quint16(0x0040)
                                << start + u16(0) + u8(0) + u8(60) + u8(5) + u8(0)
                                << "sampleDuration.minutes" << QJsonValue(60) << true;
    QTest::newRow("interval of 10 s")
        << quint16(0x0040) << start + u16(0) + u8(0) + u8(0) + u8(10) + u8(0) << "logInterval"
        << QJsonValue(10) << true;
    QTest::newRow("action 2") << quint16(0x0040) << start + u16(0) + u8(0) + u8(0) + u8(5) + u8(2)
                              << "stopState" << QJsonValue(2) << true;
    QTest::newRow("start code 3") << quint16(0x0040)
                                  << u16(3) + u32(0) + u16(0) + u8(0) + u8(0) + u8(5) + u8(0)
                                  << "sampleStart" << QJsonValue(3) << true;
    // A date word of 0 is no valid date. The value is null and held, so that the word itself can
    // go back unchanged.
    QTest::newRow("start at a time of no valid date")
        << quint16(0x0040) << u16(0) + u32(0) + u16(0) + u8(0) + u8(0) + u8(5) + u8(0)
        << "sampleStartTime" << QJsonValue(QJsonValue::Null) << true;
    // 14 hours is the end of the box's range and still shown; the next row lies past it.
    QTest::newRow("offset of +14 h")
        << quint16(0x0020) << u16(32768 + 1400) << "utcOffset" << QJsonValue(14) << false;
    QTest::newRow("offset of +20 h")
        << quint16(0x0020) << u16(32768 + 2000) << "utcOffset" << QJsonValue(20) << true;
    QTest::newRow("SEN55 mode 4") << quint16(0x0060) << u16(4) + u32(0) + u32(0) + u32(0)
                                  << "sen55.mode" << QJsonValue(4) << true;
    QTest::newRow("cleaning every 1000 h") << quint16(0x0060) << sen55 + u32(1000)
                                           << "sen55.cleaningInterval" << QJsonValue(1000) << false;
    QTest::newRow("cleaning every 1001 h") << quint16(0x0060) << sen55 + u32(1001)
                                           << "sen55.cleaningInterval" << QJsonValue(1001) << true;
    // The box takes the word for a signed one and shows 0.
    QTest::newRow("cleaning interval of all ones")
        << quint16(0x0060) << sen55 + u32(0xFFFFFFFF) << "sen55.cleaningInterval"
        << QJsonValue(4294967295.0) << true;
}

void TestMainDescription::heldWhereNoBoxShowsIt()
{
    QFETCH(quint16, id);
    QFETCH(QByteArray, stored);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(bool, held);
    // One parameter is replaced in an otherwise ordinary store, so the state looked at comes from
    // the stored bytes under test.
    Store store = DefaultStore();
    store[id] = stored;
    const InstrumentConfiguration configuration = ReadFrom(store);
    const SettingState state = configuration.Value(mainBoard, key);
    QCOMPARE(state.value, value);
    QCOMPARE(state.held, held);
    // Unchanged, it goes back as read.
    const QList<ParamFrame> sets = configuration.WriteFrames();
    const auto set = std::find_if(sets.begin(), sets.end(), [id](const ParamFrame &frame) {
        return Fields::Is(frame, {uint8_t(id >> 8), uint8_t(id)});
    });
    QVERIFY(set != sets.end());
    // Skips the two ID bytes, which the stored data does not have.
    const QByteArray sent(reinterpret_cast<const char *>(set->bytes) + 2, set->length - 2);
    // The SEN55's reply has 14 data bytes and its set 6: the mode from bytes 0 and 1 and the
    // cleaning interval from bytes 10 to 13. The two counters between them are not sent back.
    if (id == 0x0060)
        QCOMPARE(sent, stored.left(2) + stored.mid(10, 4));
    else
        QCOMPARE(sent, stored);
}

void TestMainDescription::ownFileLoadsBackUnchanged_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 300; seed < 330; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Saved and read back, an instrument's own file changes nothing of it,
// whatever it holds.
void TestMainDescription::ownFileLoadsBackUnchanged()
{
    QFETCH(quint32, seed);
    const Store store = MainParameters(MainStore(seed, true, BoardSet::mainOnly()));
    const Catalogue catalogue = {MainFields().settings};
    const InstrumentConfiguration source = ReadFrom(store);
    // The values go through the file's JSON and its reader, not straight from one configuration to
    // another, so a held value has to survive being written and read as well.
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(
        ConfigurationFile::ToJson(source.ToConfiguration(), QDateTime::currentDateTimeUtc(),
                                  catalogue),
        catalogue);
    // The reading holds a configuration only if the file was accepted; it is dereferenced below,
    // so this check must come first.
    QVERIFY2(reading.configuration, qPrintable(reading.problems.join('\n')));
    InstrumentConfiguration target = ReadFrom(store);
    const LoadOutcome outcome = MergeFile(*reading.configuration, target);
    // Not one setting may count as applied: a value equal to the target's must be recognised as no
    // change, held ones included.
    QVERIFY(outcome.applied.isEmpty());
    QCOMPARE(Hex(target.WriteFrames()), Hex(source.WriteFrames()));
}

void TestMainDescription::anotherInstrumentsFileWritesItsValues_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 400; seed < 430; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// A file of values the boxes show, laid over an instrument that holds
// anything: what the write sends decodes as the file's values, wherever the
// target has the setting.
void TestMainDescription::anotherInstrumentsFileWritesItsValues()
{
    QFETCH(quint32, seed);
    // Drawn without unshowable values, so that each value of the file is one the target's boxes
    // can take.
    const InstrumentConfiguration source =
        ReadFrom(MainParameters(MainStore(seed, false, BoardSet::mainOnly())));
    const Configuration file = source.ToConfiguration();
    // A different seed gives the target a store of its own, which may also lack the SEN55 the file
    // has settings for.
    InstrumentConfiguration target =
        ReadFrom(MainParameters(MainStore(seed + 1000, true, BoardSet::mainOnly())));
    const LoadOutcome outcome = MergeFile(file, target);
    // The only accepted reason to pass over a setting is that the target does not have it, as with
    // SEN55 settings where none is fitted.
    for (const PassedOver &passed : outcome.passedOver)
        QVERIFY2(!target.Has(mainBoard, passed.key), qPrintable(passed.key + ": " + passed.reason));

    // The sets are decoded into one map, so the file's settings can be looked up without regard to
    // the parameter that carries them.
    FieldValues written;
    for (const ParamFrame &set : target.WriteFrames())
        MainFields().decode(set, 0, written);
    const FieldValues &settings = file.boards.value(mainBoard).settings;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
        if (target.Has(mainBoard, setting.key()))
            QCOMPARE(written.value(setting.key()), setting.value());
    }
    // A start at power-on carries no date.
    QCOMPARE(written.contains("sampleStartTime"), settings.contains("sampleStartTime"));
}

void TestMainDescription::aStartNeedsItsTime_data()
{
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<bool>("applied");
    QTest::newRow("a specific time without its time")
        << QJsonObject{{"sampleStart", "specificTime"}} << false;
    QTest::newRow("a specific time with no valid date")
        << QJsonObject{{"sampleStart", "specificTime"}, {"sampleStartTime", QJsonValue::Null}}
        << false;
    QTest::newRow("a specific time with its time")
        << QJsonObject{{"sampleStart", "specificTime"}, {"sampleStartTime", "2031-04-02T06:30Z"}}
        << true;
    QTest::newRow("a start at power-on needs nothing")
        << QJsonObject{{"sampleStart", "everyPowerOn"}} << true;
}

// A file that chooses a start at a specific time without the time holds no
// start: the target keeps its own, and the load says so.
void TestMainDescription::aStartNeedsItsTime()
{
    QFETCH(QJsonObject, settings);
    QFETCH(bool, applied);
    // The target starts at the next power-on, a start none of the files names, so a start that was
    // kept can be told from one that was applied.
    InstrumentConfiguration target = ReadFrom(DefaultStore(), {{"sampleStart", "nextPowerOn"}});
    Configuration file;
    for (auto setting = settings.begin(); setting != settings.end(); ++setting)
        file.boards[mainBoard].settings.insert(setting.key(), setting.value());
    const LoadOutcome outcome = MergeFile(file, target);
    const QString start = target.Value(mainBoard, "sampleStart").value.toString();
    QCOMPARE(start, applied ? settings.value("sampleStart").toString() : QString("nextPowerOn"));
    // A start that was not applied must be among those passed over, and an applied one must not
    // be.
    const bool passedOver = std::any_of(
        outcome.passedOver.begin(), outcome.passedOver.end(),
        [](const PassedOver &passed) { return passed.key == QLatin1String("sampleStart"); });
    QCOMPARE(passedOver, !applied);
}

void TestMainDescription::sen55FittedByItsMode_data()
{
    QTest::addColumn<QByteArray>("sen55");
    QTest::addColumn<bool>("fitted");
    QTest::newRow("mode 0") << QByteArray(14, '\0') << false;
    // One byte is too short for the two-byte mode, so the reply tells of no SEN55 even though that
    // byte is not 0.
    QTest::newRow("no mode in the reply") << QByteArray(1, '\3') << false;
    QTest::newRow("Idle") << QByteArray(u16(1) + u32(0) + u32(0) + u32(0)) << true;
    // A mode the list lacks still shows that a SEN55 is there; its value is held instead.
    QTest::newRow("a mode past the list") << QByteArray(u16(4) + u32(0) + u32(0) + u32(0)) << true;
}

void TestMainDescription::sen55FittedByItsMode()
{
    QFETCH(QByteArray, sen55);
    QFETCH(bool, fitted);
    Store store = DefaultStore();
    store[0x0060] = sen55;
    InstrumentConfiguration configuration({MainFields()}, 0);
    QList<quint16> asked;
    // The same read as ReadFrom makes, run here so that the order of the requests can be recorded.
    for (std::optional<ParamId> next = configuration.NextRead(std::nullopt); next;
         next = configuration.NextRead(next)) {
        const quint16 id = quint16((next->group << 8) | next->index);
        asked << id;
        configuration.TakeReply(Frame(id, store.value(id, QByteArray(6, '\0'))));
    }
    // The serial number follows the settings of a fitted SEN55 only.
    QList<quint16> order = {0x0010, 0x0020, 0x0030, 0x0040, 0x0060, 0x0000};
    // Index 5 lies between 0x0060 and 0x0000: the serial number comes right after the reply that
    // shows the SEN55 is fitted, and the logging mask stays last.
    if (fitted)
        order.insert(5, 0x0050);
    QCOMPARE(asked, order);
    QCOMPARE(configuration.Fitted(mainBoard, "sen55"), fitted);
    // The SEN55's logging channels go with its settings, although they lie in the logging mask,
    // which is read and written either way.
    for (const char *key :
         {"sen55.mode", "sen55.cleaningInterval", "logging.SEN55_PM1_0", "logging.SEN55RawNOx"})
        QVERIFY2(configuration.Has(mainBoard, key) == fitted, key);
    for (const char *key : {"logging.BMP581T", "logging.Accelerometer", "stopState"})
        QVERIFY2(configuration.Has(mainBoard, key), key);
    // Without a SEN55 its set is left out, and the other four are still sent.
    QCOMPARE(configuration.WriteFrames().size(), fitted ? 5 : 4);
}

void TestMainDescription::writesOnlyWhatItRead_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level <= 3; ++level)
        QTest::addRow("level %d", level) << level;
}

void TestMainDescription::writesOnlyWhatItRead()
{
    QFETCH(int, level);
    const BoardFields main = MainFields();
    // Both ends of a parameter's range of levels are included.
    auto atLevel = [level](int from, int to) { return level >= from && level <= to; };
    QSet<quint16> read;
    for (const ParameterDescription &parameter : main.parameters) {
        if (atLevel(parameter.fromLevel, parameter.toLevel))
            read.insert(quint16((parameter.id.group << 8) | parameter.id.index));
    }
    QSet<quint16> written;
    // The write order must hold for each level tested: a parameter that is read only from some
    // level on would fail the rows below it.
    for (ParamId id : main.writeOrder) {
        const quint16 key = quint16((id.group << 8) | id.index);
        const ParameterDescription *parameter = main.Parameter(id);
        QVERIFY2(parameter && read.contains(key) && parameter->writeLength > 0,
                 qPrintable(QString::number(key, 16)));
        written.insert(key);
    }
    // Every parameter the write sends has settings, each read from its
    // parameter; what is read and not written is a fact (the clock, the
    // SEN55's serial number).
    QSet<quint16> placed;
    for (const FieldDefinition &field : main.settings.fields) {
        // A setting the description lacks at this level gives nothing and is skipped.
        const std::optional<FieldDefinition> setting = main.Setting(field.key, level);
        if (!setting)
            continue;
        const quint16 key = quint16((setting->place.param.group << 8) | setting->place.param.index);
        QVERIFY2(read.contains(key), qPrintable(field.key));
        // A value needs a way out of the frame, either a decode function of its own or an encoding
        // for its place.
        QVERIFY2(setting->decode || setting->place.encoding != WirePlace::Encoding::None,
                 qPrintable(field.key));
        placed.insert(key);
    }
    // Equal sets rule out both mistakes: a written parameter no setting comes from, and a setting
    // whose parameter is not sent back.
    QCOMPARE(placed, written);
    // A write length and a place in the write order go together, so adding a parameter to be
    // written means giving it both.
    for (const ParameterDescription &parameter : main.parameters) {
        const quint16 key = quint16((parameter.id.group << 8) | parameter.id.index);
        QCOMPARE(parameter.writeLength > 0, written.contains(key));
    }

    // Read whole, the configuration has every setting and writes every
    // parameter it read, but the facts.
    const InstrumentConfiguration configuration = ReadFrom(DefaultStore(), level);
    QVERIFY(configuration.Complete());
    for (const FieldDefinition &field : main.settings.fields)
        QVERIFY2(configuration.Has(mainBoard, field.key), qPrintable(field.key));
    QCOMPARE(configuration.WriteFrames().size(), written.size());
}

void TestMainDescription::loggingChannelsAsThePageTable()
{
    SteppedWindow stepped(BoardSet::mainOnly());
    const LogTable &table = MainPageOf(stepped).LoggingTable();
    const QList<ChannelName> channels = MainLoggingChannels();
    // The sizes are compared first, as the loop uses the table's row numbers in the list of
    // channels too.
    QCOMPARE(channels.size(), table.size());
    // Compared row by row, so the order has to match as well. A box's object name is "mainLog" and
    // the channel's name, which ties the names in files to the boxes on the page.
    for (int row = 0; row < table.size(); ++row) {
        QCOMPARE(channels[row].bit, table[row].bit);
        QCOMPARE("mainLog" + channels[row].name, table[row].box->objectName());
    }
}

void TestMainDescription::byteCheck_data()
{
    QTest::addColumn<QString>("boards");
    QTest::addColumn<int>("level");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("unshowable");
    // Counted up before each row, so the 32 rows of board set, level and kind of values get the
    // seeds 101 to 132 and no two share a store.
    quint32 seed = 100;
    for (const char *boards : {"main only", "main and gas", "fully fitted", "example"}) {
        for (int level = 0; level <= 3; ++level) {
            for (bool unshowable : {false, true}) {
                ++seed;
                QTest::addRow("%s, level %d, seed %u%s", boards, level, seed,
                              unshowable ? ", unshowable values" : "")
                    << QString::fromLatin1(boards) << level << seed << unshowable;
            }
        }
    }
}

void TestMainDescription::byteCheck()
{
    QFETCH(QString, boards);
    QFETCH(int, level);
    QFETCH(quint32, seed);
    QFETCH(bool, unshowable);
    // A name that is none of the first three runs fully fitted, so a board set added to the data
    // needs a branch here.
    const BoardSet set = boards == "main only"      ? BoardSet::mainOnly()
                         : boards == "main and gas" ? BoardSet::mainAndGas()
                         : boards == "example"      ? BoardSet::example()
                                                    : BoardSet::fullyFitted();
    ReadWindow window(MainStore(seed, unshowable, set, level));
    QVERIFY(window.Read());
    // Compared before any edit, so a difference in how values are read and sent back is told apart
    // from one in how edits are laid over them.
    QCOMPARE(Hex(window.configuration.WriteFrames()), window.WindowWrite());

    // The edits go into the same window after its first write, so the second comparison also
    // covers a write that follows another.
    Choices choices(seed);
    EditBoth(window.stepped, window.configuration, choices);
    QCOMPARE(Hex(window.configuration.WriteFrames()), window.WindowWrite());
}

namespace {

// A value held past its box, put in as what its box shows (as a file's
// load puts it in), goes as put in, though the box cannot show the
// difference from the read's clamped value; a span moves whole. A
// value nobody edited goes back as read, even where the box cannot show it.
// The window's write and the core send the same set.
struct Parting
{
    const char *name;
    bool sen55Fitted;
    // The parameter that is stored before the read and whose set is looked at afterwards; the
    // other sets are not compared.
    quint16 id;
    QByteArray stored;
    Edits edits;
    // The whole expected set in hex, beginning with the parameter's ID.
    QString sent;
};

QList<Parting> Partings()
{
    const QByteArray schedule = u16(1) + u32(0);
    // The ID, start code 1, four zero date bytes and the high byte of the days. The rows go on
    // with the low byte, so "010000" is 1 day, 0 hours and 0 minutes.
    const QString scheduleHex = "004000010000000000";
    return {
        {"a span moves whole: 999 d 5 h held, 300 d 0 h 0 min typed",
         true,
         0x0040,
         schedule + u16(999) + u8(5) + u8(0) + u8(15) + u8(1),
         {{"sampleDuration.days", 300}, {"sampleDuration.hours", 0}, {"sampleDuration.minutes", 0}},
         "00400001000000000"
         "12c00000f01"},
        {"interval held at 10 s, 60 s chosen",
         true,
         0x0040,
         schedule + u16(1) + u8(0) + u8(0) + u8(10) + u8(1),
         {{"logInterval", 60}},
         scheduleHex + "010000"
                       "3c01"},
        {"action held as 2, Shutdown chosen",
         true,
         0x0040,
         schedule + u16(1) + u8(0) + u8(0) + u8(15) + u8(2),
         {{"stopState", "shutdown"}},
         scheduleHex + "010000"
                       "0f01"},
        {"SEN55 mode held as 4, Idle chosen",
         true,
         0x0060,
         u16(4) + u32(9) + u32(9) + u32(168),
         {{"sen55.mode", "idle"}},
         "00600001000000a8"},
        {"cleaning interval held at 5000 h, 1000 h typed",
         true,
         0x0060,
         u16(3) + u32(9) + u32(9) + u32(5000),
         {{"sen55.cleaningInterval", 1000}},
         "00600003000003e8"},
        {"a 32-byte sample ID, its first 31 characters typed",
         true,
         0x0030,
         QByteArray(32, 'S'),
         {{"sampleId", QString(31, 'S')}},
         "0030" + QByteArray(31, 'S').toHex() + "00"},
        // Nothing edited: what was read goes back.
        {"UTC offset past the box, +20 h", true, 0x0020, u16(32768 + 2000), {}, "002087d0"},
        {"SEN55 channels logged without a SEN55",
         false,
         0x0000,
         u32(0x0001FFFF),
         {},
         "00000001ffff"},
    };
}

} // namespace

void TestMainDescription::heldValueEditedToWhatItsBoxShows_data()
{
    QTest::addColumn<int>("index");
    const QList<Parting> partings = Partings();
    // A row carries its place in the list, which the test builds again, so the list must come out
    // the same on each call.
    for (int index = 0; index < partings.size(); ++index)
        QTest::newRow(partings[index].name) << index;
}

void TestMainDescription::heldValueEditedToWhatItsBoxShows()
{
    QFETCH(int, index);
    const Parting parting = Partings()[index];
    GeneratedStore store{{BoardSet::mainOnly()}, {}, 0};
    // The fitting and the stored bytes must be in the store before the window is made, since the
    // constructor builds the instrument from them.
    store.structure.sen55Fitted = parting.sen55Fitted;
    store.values[parting.id] = parting.stored;
    ReadWindow window(store);
    QVERIFY(window.Read());
    // The edits go into the widgets as a file's load puts them in.
    const SettingBindings bindings =
        MainBindings(window.stepped.form(), MainPageOf(window.stepped));
    const int level = ZybTestAccess::featureLevel(*window.stepped.window);
    for (const auto &edit : parting.edits) {
        const QString &key = edit.first;
        const QJsonValue &value = edit.second;
        // An empty answer means the configuration took the edit.
        QCOMPARE(window.configuration.Edit(mainBoard, key, value), QString());
        const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                          [&](const SettingBinding &b) { return b.key == key; });
        // A setting without a binding would leave nothing to apply, so this comes before the
        // iterator is used.
        QVERIFY(binding != bindings.end());
        binding->apply(value, level);
    }
    // A frame without data is just the ID, four hex digits such as "0030", which is what the set
    // looked for begins with.
    const QString id = Hex(Frame(parting.id, {}));
    auto setOf = [&id](const QStringList &sets) {
        for (const QString &set : sets) {
            if (set.startsWith(id))
                return set;
        }
        // An empty string equals no expected set, so a parameter that was not sent at all fails
        // the comparison.
        return QString();
    };
    // Window and core are each compared with the written-out bytes and not with one another, so an
    // error they share still shows.
    QCOMPARE(setOf(window.WindowWrite()), parting.sent);
    QCOMPARE(setOf(Hex(window.configuration.WriteFrames())), parting.sent);
}

// Creates the application object the widgets need before the tests run. The moc file is included
// after it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestMainDescription)
#include "tst_main_description.moc"
