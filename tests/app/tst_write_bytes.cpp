// The bytes of Write Configuration, held fast: for a fixed list of generated
// stores over every board set, feature level and fitting, a window on a
// stepped clock reads the simulated instrument, writes it back unchanged,
// then writes again after edits made through the widgets. Every set request
// is compared, byte for byte and in order, with the recorded file of its
// store in tests/data/write_bytes; the unchanged write must leave the whole
// store as it was.
//
// ZYB_RECORD_GOLDEN=1 writes the files from what the tool sends now instead
// of comparing (docs/testing.md says when that is allowed).
#include "support/page_edits.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <ctime>

namespace {

using Sim = SimulatedInstrument;

// Board sets the generator does not draw by itself.
enum class Boards
{
    Drawn,
    GasOnly,
    PumpsOnly,
};

struct GoldenCase
{
    quint32 seed;
    bool unshowable;
    Boards boards;
};

BoardSet withoutSlots(BoardSet boards, const QList<int> &emptied)
{
    for (int slot : emptied)
        boards.setSlot(slot, "0", "", "");
    return boards;
}

std::optional<BoardSet> boardSetOf(Boards boards)
{
    switch (boards) {
    case Boards::GasOnly:
        return withoutSlots(BoardSet::fullyFitted(), {BoardSet::MainSlot, BoardSet::SorbentSlot,
                                                      BoardSet::PumpASlot, BoardSet::PumpBSlot});
    case Boards::PumpsOnly:
        return withoutSlots(BoardSet::fullyFitted(), {BoardSet::MainSlot, BoardSet::GasSlot});
    default:
        return std::nullopt;
    }
}

// Each store at its feature levels 0 to 3 on every board set the generator
// draws (main only, main and gas, fully fitted, the example's empty pump B
// socket, no main board) and on a gas board or pumps alone, once with values
// the widgets show and once with values they cannot; beside them a level-3
// instrument that answers the feature level with an error, and Alphasense
// sockets with none to four sensors fitted. casesCoverEveryStructure checks
// that the list still covers all of that.
const GoldenCase goldenCases[] = {
    // Values the widgets show.
    {1, false, Boards::Drawn},
    {2, false, Boards::Drawn},
    {3, false, Boards::Drawn},
    {4, false, Boards::Drawn},
    {5, false, Boards::Drawn},
    {6, false, Boards::Drawn},
    {10, false, Boards::Drawn},
    {11, false, Boards::Drawn},
    {12, false, Boards::Drawn},
    {14, false, Boards::Drawn},
    {15, false, Boards::Drawn},
    {16, false, Boards::Drawn},
    {17, false, Boards::Drawn},
    {19, false, Boards::Drawn},
    {21, false, Boards::Drawn},
    {23, false, Boards::Drawn},
    {29, false, Boards::Drawn},
    {35, false, Boards::Drawn},
    {41, false, Boards::Drawn},
    {49, false, Boards::Drawn},
    {3001, false, Boards::GasOnly},
    {3002, false, Boards::GasOnly},
    {3003, false, Boards::GasOnly},
    {3012, false, Boards::GasOnly},
    {6001, false, Boards::PumpsOnly},
    {6002, false, Boards::PumpsOnly},
    {6003, false, Boards::PumpsOnly},
    {6004, false, Boards::PumpsOnly},
    {33006, false, Boards::Drawn}, // one Alphasense sensor
    // Values the widgets cannot show among them.
    {9003, true, Boards::Drawn},
    {9004, true, Boards::Drawn},
    {9007, true, Boards::Drawn},
    {9008, true, Boards::Drawn},
    {9010, true, Boards::Drawn},
    {9012, true, Boards::Drawn},
    {9013, true, Boards::Drawn},
    {9015, true, Boards::Drawn},
    {9018, true, Boards::Drawn},
    {9020, true, Boards::Drawn},
    {9021, true, Boards::Drawn},
    {9022, true, Boards::Drawn},
    {9029, true, Boards::Drawn},
    {9032, true, Boards::Drawn},
    {9037, true, Boards::Drawn},
    {9038, true, Boards::Drawn},
    {9046, true, Boards::Drawn},
    {9047, true, Boards::Drawn},
    {9063, true, Boards::Drawn},
    {9146, true, Boards::Drawn},
    {12001, true, Boards::GasOnly},
    {12002, true, Boards::GasOnly},
    {12004, true, Boards::GasOnly},
    {12007, true, Boards::GasOnly},
    {15001, true, Boards::PumpsOnly},
    {15002, true, Boards::PumpsOnly},
    {15003, true, Boards::PumpsOnly},
    {15004, true, Boards::PumpsOnly},
    {30064, true, Boards::Drawn}, // no Alphasense sensor
    {35034, true, Boards::Drawn}, // one Alphasense sensor
    {40004, true, Boards::Drawn}, // the feature level answered with an error
};

QString seedName(quint32 seed)
{
    return QString("seed-%1").arg(seed, 4, 10, QChar('0'));
}

QString goldenPath(quint32 seed)
{
    return QString(ZYB_WRITE_BYTES_DIR "/%1.txt").arg(seedName(seed));
}

QString boardsText(const StoreStructure &structure)
{
    static const std::pair<int, const char *> boardNames[] = {{BoardSet::MainSlot, "main"},
                                                              {BoardSet::GasSlot, "gas"},
                                                              {BoardSet::PumpASlot, "filter-A"},
                                                              {BoardSet::PumpBSlot, "filter-B"},
                                                              {BoardSet::SorbentSlot, "sorbent"}};
    QStringList fitted;
    for (const auto &[slot, name] : boardNames) {
        if (structure.boards.isFitted(slot))
            fitted += name;
    }
    return fitted.isEmpty() ? QString("none") : fitted.join(' ');
}

int alphasenseFitted(const StoreStructure &structure)
{
    return int(std::count_if(structure.alphasense.begin(), structure.alphasense.end(),
                             [](const AlphasenseSocket &socket) { return socket.fitted; }));
}

// What the store's structure is, in a few lines a reader of the file can
// check against the sets below them.
QStringList structureLines(const GoldenCase &golden, const StoreStructure &structure)
{
    QStringList lines;
    lines += QString("seed %1").arg(golden.seed);
    lines += QString("values %1")
                 .arg(golden.unshowable ? "with some the widgets cannot show" : "the widgets show");
    lines += QString("level %1%2")
                 .arg(structure.featureLevel)
                 .arg(structure.featureLevelRejected ? " (answered with an error: met as 0)" : "");
    lines += "boards " + boardsText(structure);
    if (structure.hasMainBoard())
        lines += QString("sen55 %1").arg(structure.sen55Fitted ? "fitted" : "none");
    if (structure.hasGasBoard()) {
        QStringList sensors;
        const std::pair<quint16, const char *> digital[] = {
            {Sim::Sgp41, "SGP41"}, {Sim::Sfa30, "SFA30"}, {Sim::Scd30, "SCD30"}};
        for (const auto &[id, name] : digital) {
            if (structure.gasSensorFitted.value(id))
                sensors += name;
        }
        lines += "gas sensors " + (sensors.isEmpty() ? QString("none") : sensors.join(' '));
        QStringList sockets;
        for (int number = 1; number <= 4; ++number) {
            const AlphasenseSocket &socket = structure.alphasense[number - 1];
            if (socket.fitted)
                sockets += QString("%1:%2").arg(number).arg(socket.description, 4, 16, QChar('0'));
        }
        lines += "alphasense " + (sockets.isEmpty() ? QString("none") : sockets.join(' '));
    }
    for (auto pump = structure.pumps.begin(); pump != structure.pumps.end(); ++pump)
        lines += QString("pump %1 %2")
                     .arg(pump.key())
                     .arg(pump.value().fitted
                              ? QString("fitted, highest flow %1").arg(pump.value().highestFlow)
                              : QString("none"));
    return lines;
}

// The time of the computer and of the instrument, fixed: a new cartridge's
// record carries the time of writing.
const QDateTime writingTime(QDate(2026, 3, 14), QTime(9, 26), Qt::UTC);

// A window connected to the instrument holding `store`, its first read done.
std::unique_ptr<SteppedWindow> connected(const GeneratedStore &store)
{
    auto window = std::make_unique<SteppedWindow>(store.structure.boards);
    *window->instrument = instrumentFor(store);
    window->instrument->setClock([] { return writingTime; });
    ZybTestAccess::setWallClock(*window->window, [] { return writingTime; });
    if (!window->connectAndRead())
        return nullptr;
    return window;
}

// Every parameter the instrument holds, its running clock aside.
QMap<quint16, QByteArray> wholeStore(const SimulatedInstrument &instrument)
{
    QMap<quint16, QByteArray> store;
    for (quint16 id : instrument.parameterIds()) {
        if (id != Sim::RealTimeClock)
            store[id] = instrument.parameter(id);
    }
    return store;
}

QString hexId(quint16 id)
{
    return QString::number(id, 16).toUpper().rightJustified(4, '0');
}

// The store as read, before and after the unchanged write: one line per
// parameter, its ParamId and its bytes.
QStringList storeLines(const QMap<quint16, QByteArray> &store)
{
    QStringList lines{"store"};
    for (auto parameter = store.begin(); parameter != store.end(); ++parameter)
        lines += QString("  %1 %2").arg(hexId(parameter.key()),
                                        QString::fromLatin1(parameter.value().toHex().toUpper()));
    return lines;
}

QStringList storeDifferences(const QMap<quint16, QByteArray> &before,
                             const QMap<quint16, QByteArray> &after)
{
    QStringList differences;
    QList<quint16> ids = before.keys() + after.keys();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (quint16 id : ids) {
        if (before.value(id) != after.value(id))
            differences +=
                QString("%1: %2, then %3")
                    .arg(hexId(id), before.value(id).toHex(' '), after.value(id).toHex(' '));
    }
    return differences;
}

// Runs Write Configuration past its questions and returns its set requests
// in order, each as its frame: the ParamId and the data with the pad byte.
// `failed` is set when the job does not end or a request is no sound frame.
QStringList writeSets(SteppedWindow &window, bool *failed)
{
    window.instrument->clearLog();
    ZybTestAccess::startJob(*window.window, 600);
    *failed = !window.tickUntil([&window] {
        return ZybTestAccess::linkState(*window.window) == LinkIdle &&
               ZybTestAccess::sequencerStage(*window.window) == 0 &&
               window.form().zybRead->isEnabled();
    });
    QStringList sets;
    for (const ReceivedLine &line : window.instrument->log()) {
        if (line.command != "cfg_set")
            continue;
        if (!line.isParameter || !line.crcOk)
            *failed = true;
        sets += "set " + QString::fromLatin1((QByteArray(1, char(line.paramId >> 8)) +
                                              char(line.paramId & 0xFF) + line.data)
                                                 .toHex()
                                                 .toUpper());
    }
    return sets;
}

// The sets the window's configuration sends, as `writeSets` lists them.
QStringList configurationSets(const InstrumentConfiguration &configuration)
{
    QStringList sets;
    for (ParamFrame frame : configuration.WriteFrames()) {
        // The instrument is sent whole 16-bit words.
        if (frame.length % 2)
            frame.bytes[frame.length++] = 0;
        sets += "set " + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(frame.bytes),
                                                        frame.length)
                                                 .toHex()
                                                 .toUpper());
    }
    return sets;
}

// Edits as a user makes them, drawn from the seed: some options clicked,
// the page groups of a second configuration of the same structure copied
// over (as the round trip does), one span box set.
void editPages(SteppedWindow &target, SteppedWindow &source, quint32 seed)
{
    QRandomGenerator choice(seed);
    clickShownOptions(target.form(), choice);
    const QList<QList<QWidget *>> sourceGroups = pageGroups(source.form());
    const QList<QList<QWidget *>> targetGroups = pageGroups(target.form());
    for (int group = 0; group < sourceGroups.size(); ++group) {
        if (!sourceGroups[group].first()->isEnabled() || choice.bounded(3) == 0)
            continue;
        for (int page = 0; page < sourceGroups[group].size(); ++page)
            copyPage(sourceGroups[group][page], targetGroups[group][page]);
    }
    const QList<SpanPart> parts = editableSpanParts(target.form());
    if (!parts.isEmpty()) {
        QSpinBox *box = parts[int(choice.bounded(int(parts.size())))].box;
        box->setValue(box->minimum() + int(choice.bounded(box->maximum() - box->minimum() + 1)));
    }
}

// The first line where two texts part, with both versions of it.
QString firstDifference(const QStringList &wanted, const QStringList &sent)
{
    for (int line = 0; line < std::max(wanted.size(), sent.size()); ++line) {
        const QString want = line < wanted.size() ? wanted[line] : QString("(nothing)");
        const QString have = line < sent.size() ? sent[line] : QString("(nothing)");
        if (want != have)
            return QString("line %1: recorded\n  %2\nsent\n  %3").arg(line + 1).arg(want, have);
    }
    return {};
}

} // namespace

class WriteBytesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void casesCoverEveryStructure();
    void writesSendTheRecordedBytes_data();
    void writesSendTheRecordedBytes();

private:
    bool recording = false;
};

void WriteBytesTest::initTestCase()
{
    // A new cartridge's installation time is written in the computer's
    // local time.
    qputenv("TZ", "UTC");
    tzset();
    recording = qEnvironmentVariableIntValue("ZYB_RECORD_GOLDEN") == 1;
    if (recording)
        QVERIFY(QDir().mkpath(ZYB_WRITE_BYTES_DIR));
}

void WriteBytesTest::casesCoverEveryStructure()
{
    QSet<QString> boardsAndLevels;
    QSet<int> alphasenseCounts;
    QSet<quint32> seeds;
    bool levelRejected = false, sen55Missing = false, pumpMissing = false;
    QSet<quint16> gasSensorsMissing;
    for (const GoldenCase &golden : goldenCases) {
        QVERIFY2(!seeds.contains(golden.seed), qPrintable(seedName(golden.seed)));
        seeds.insert(golden.seed);
        StoreGenerator generator(golden.seed, golden.unshowable);
        const StoreStructure structure = generator.structure(boardSetOf(golden.boards));
        boardsAndLevels.insert(QString("%1 at level %2, %3")
                                   .arg(boardsText(structure))
                                   .arg(structure.featureLevel)
                                   .arg(golden.unshowable ? "unshowable" : "shown"));
        levelRejected = levelRejected || structure.featureLevelRejected;
        if (structure.hasMainBoard())
            sen55Missing = sen55Missing || !structure.sen55Fitted;
        if (structure.hasGasBoard()) {
            alphasenseCounts.insert(alphasenseFitted(structure));
            for (auto sensor = structure.gasSensorFitted.begin();
                 sensor != structure.gasSensorFitted.end(); ++sensor) {
                if (!sensor.value())
                    gasSensorsMissing.insert(sensor.key());
            }
        }
        for (const PumpSocket &pump : structure.pumps)
            pumpMissing = pumpMissing || !pump.fitted;
    }
    QStringList missing;
    for (const char *boards :
         {"main", "main gas", "main gas filter-A filter-B sorbent", "main gas filter-A sorbent",
          "gas filter-A filter-B sorbent", "gas", "filter-A filter-B sorbent"}) {
        for (int level = 0; level <= 3; ++level) {
            for (const char *values : {"shown", "unshowable"}) {
                const QString wanted =
                    QString("%1 at level %2, %3").arg(boards).arg(level).arg(values);
                if (!boardsAndLevels.contains(wanted))
                    missing += wanted;
            }
        }
    }
    for (int count = 0; count <= 4; ++count) {
        if (!alphasenseCounts.contains(count))
            missing += QString("%1 Alphasense sensors").arg(count);
    }
    if (gasSensorsMissing.size() != 3)
        missing += "each digital gas sensor missing";
    if (!levelRejected)
        missing += "a feature level answered with an error";
    if (!sen55Missing)
        missing += "a main board without its SEN55";
    if (!pumpMissing)
        missing += "a pump board without its pump";
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));

    // No recorded file is left that no case replays.
    if (!recording) {
        QStringList files = QDir(ZYB_WRITE_BYTES_DIR).entryList({"seed-*.txt"}, QDir::Files);
        for (quint32 seed : seeds)
            files.removeOne(seedName(seed) + ".txt");
        QVERIFY2(files.isEmpty(), qPrintable(files.join(", ")));
    }
}

void WriteBytesTest::writesSendTheRecordedBytes_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(std::size(goldenCases)); ++index)
        QTest::newRow(qPrintable(seedName(goldenCases[index].seed))) << index;
}

void WriteBytesTest::writesSendTheRecordedBytes()
{
    QFETCH(int, index);
    const GoldenCase &golden = goldenCases[index];
    StoreGenerator generator(golden.seed, golden.unshowable);
    const StoreStructure structure = generator.structure(boardSetOf(golden.boards));
    const GeneratedStore store = generator.configuration(structure);
    const GeneratedStore other = generator.configuration(structure);

    std::unique_ptr<SteppedWindow> target = connected(store);
    QVERIFY(target);
    const QMap<quint16, QByteArray> before = wholeStore(*target->instrument);
    bool failed = false;
    const QStringList fromConfiguration =
        configurationSets(ZybTestAccess::instrumentConfiguration(*target->window));
    const QStringList unchanged = writeSets(*target, &failed);
    QVERIFY2(!failed, "the unchanged write did not end, or sent a request that is no frame");
    // The configuration the read brought sends what the pages send.
    const QString fromRead = firstDifference(unchanged, fromConfiguration);
    QVERIFY2(fromRead.isEmpty(), qPrintable("the configuration as read: " + fromRead));
    const QStringList changedByWrite = storeDifferences(before, wholeStore(*target->instrument));
    QVERIFY2(changedByWrite.isEmpty(), qPrintable(changedByWrite.join("; ")));

    std::unique_ptr<SteppedWindow> source = connected(other);
    QVERIFY(source);
    editPages(*target, *source, golden.seed);
    const QStringList edited = writeSets(*target, &failed);
    QVERIFY2(!failed, "the edited write did not end, or sent a request that is no frame");

    const QStringList sent = structureLines(golden, structure) + storeLines(before) +
                             QStringList{"unchanged write"} + unchanged +
                             QStringList{"edited write"} + edited;
    QFile file(goldenPath(golden.seed));
    if (recording) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((sent.join('\n') + '\n').toLatin1());
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(file.fileName() + " is missing: record it (docs/testing.md)"));
    const QByteArray recorded = file.readAll();
    QStringList wanted = QString::fromLatin1(recorded).split('\n');
    if (!wanted.isEmpty() && wanted.last().isEmpty())
        wanted.removeLast();
    const QString difference = firstDifference(wanted, sent);
    QVERIFY2(difference.isEmpty(), qPrintable(file.fileName() + ", " + difference));
}

QTEST_MAIN(WriteBytesTest)
#include "tst_write_bytes.moc"
