// Configuration files end to end, through the real serial port and the
// simulated instrument: a configuration read from one instrument, saved,
// loaded into a session with another and written; bad files refused with
// the window unchanged; a save that fails keeps the old file.
#include "core/configuration_file.h"
#include "support/configuration_session.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ConfigurationSession;

namespace {

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

BoardSet Boards(const QString &name)
{
    if (name == "main and gas")
        return BoardSet::mainAndGas();
    if (name == "example")
        return BoardSet::example();
    return BoardSet::fullyFitted();
}

// The same boards with identifiers of their own: another instrument.
BoardSet OtherIdentifiers(BoardSet boards)
{
    for (int slot = 0; slot < BoardSet::SlotCount; ++slot) {
        const BoardSlot board = boards.slot(slot);
        if (!board.identifier.isEmpty())
            boards.setSlot(slot, board.type, board.name, "B" + board.identifier.mid(1));
    }
    return boards;
}

// A stretch of a parameter's stored bytes that is configuration, not an
// identifier or a counter; `length` -1 for the whole value.
struct Region
{
    quint16 id;
    int from;
    int length;
    int fromLevel;
};

QList<Region> ConfigurationRegions()
{
    QList<Region> regions = {{Sim::LoggingMask, 0, 4, 0},
                             {Sim::UtcOffset, 0, 2, 0},
                             {Sim::SampleId, 0, -1, 0},
                             {Sim::Schedule, 0, 12, 0},
                             {Sim::Sen55, 0, 2, 0},
                             {Sim::Sen55, 10, 4, 0},
                             {Sim::GasLoggingMask, 0, 4, 0},
                             {Sim::Sgp41, 0, 2, 0},
                             {Sim::Sfa30, 0, 2, 0},
                             {Sim::Scd30, 0, 2, 0},
                             {Sim::Scd30, 6, 2, 0},
                             {Sim::AlphasenseModes, 0, 4, 0},
                             {Sim::AlphasenseLoggingMask, 0, 4, 1},
                             {Sim::HousingFan, 0, 2, 3}};
    for (QChar pump : {'A', 'B', 'C', 'D'}) {
        regions.append({Sim::pumpParameterId(pump, Pump::Flow), 1, 2, 0});
        regions.append({Sim::pumpParameterId(pump, Pump::LoggingMask), 0, 4, 0});
        regions.append({Sim::pumpParameterId(pump, Pump::Start), 0, 8, 2});
        regions.append({Sim::pumpParameterId(pump, Pump::Duration), 0, 4, 2});
    }
    return regions;
}

// What identifies an instrument and its cartridges, and its counters.
QList<quint16> IdentityParameters()
{
    QList<quint16> ids = {Sim::Sen55Serial};
    for (QChar pump : {'A', 'B', 'C', 'D'}) {
        for (Pump parameter : {Pump::CartridgeId, Pump::Installed, Pump::RunTime, Pump::Volume})
            ids.append(Sim::pumpParameterId(pump, parameter));
    }
    return ids;
}

QByteArray Part(const QByteArray &value, const Region &region)
{
    return region.length < 0 ? value : value.mid(region.from, region.length);
}

// The parameters whose bytes differ, the running clock aside.
QString StoreDifferences(const QMap<quint16, QByteArray> &was, const QMap<quint16, QByteArray> &now)
{
    QStringList differences;
    for (quint16 id : QSet<quint16>(was.keyBegin(), was.keyEnd()) +
                          QSet<quint16>(now.keyBegin(), now.keyEnd())) {
        if (id != Sim::RealTimeClock && was.value(id) != now.value(id))
            differences.append(QString::number(id, 16) + ": " + now.value(id).toHex() + ", was " +
                               was.value(id).toHex());
    }
    differences.sort();
    return differences.join('\n');
}

void Overwrite(SimulatedInstrument &instrument, quint16 id, int at, const QByteArray &bytes)
{
    QByteArray value = instrument.parameter(id);
    value.replace(at, bytes.size(), bytes);
    instrument.setParameter(id, value);
}

// An instrument described as "<boards> L<level> [-<part> ...] [held]":
// boards full, main and gas as mainAndGas, example or mainOnly; each -part
// not fitted (SEN55, SGP41, SFA30, SCD30, AS1 to AS4, pumpA to pumpD);
// held: it holds codes that no widget shows.
SimulatedInstrument Described(const QString &description)
{
    const QStringList words = description.split(' ');
    const QString boards = words.value(0);
    BoardSet set = boards == "mainAndGas" ? BoardSet::mainAndGas()
                   : boards == "example"  ? BoardSet::example()
                   : boards == "mainOnly" ? BoardSet::mainOnly()
                                          : BoardSet::fullyFitted();
    if (description.contains(" B-ids"))
        set = OtherIdentifiers(set);
    SimulatedInstrument instrument = Instrument(set, words.value(1).mid(1).toInt());
    for (const QString &word : words) {
        if (word == "-SEN55")
            instrument.setSen55Fitted(false);
        else if (word == "-SGP41")
            instrument.setGasSensorFitted(Sim::Sgp41, false);
        else if (word == "-SFA30")
            instrument.setGasSensorFitted(Sim::Sfa30, false);
        else if (word == "-SCD30")
            instrument.setGasSensorFitted(Sim::Scd30, false);
        else if (word.startsWith("-AS"))
            instrument.setGasSensorFitted(Sim::alphasenseSensor(word.mid(3).toInt()), false);
        else if (word.startsWith("-pump"))
            instrument.setPumpFitted(word.at(5), false);
    }
    if (words.contains("held")) {
        // SCD30 compensation 7, logging interval 10, action after sampling
        // 7, SEN55 mode 4, a sample ID and a cartridge ID with a control byte.
        if (instrument.hasParameter(Sim::Scd30))
            Overwrite(instrument, Sim::Scd30, 6, QByteArray("\x00\x07", 2));
        Overwrite(instrument, Sim::Schedule, 10, QByteArray("\x0a\x07", 2));
        if (!words.contains("-SEN55"))
            Overwrite(instrument, Sim::Sen55, 0, QByteArray("\x00\x04", 2));
        Overwrite(instrument, Sim::SampleId, 0, QByteArray("ZYB\x01ID").leftJustified(32, '\0'));
        const quint16 cartridge = Sim::pumpParameterId('A', Pump::CartridgeId);
        if (instrument.hasParameter(cartridge))
            Overwrite(instrument, cartridge, 0,
                      QByteArray("CART\x02A")
                          .leftJustified(int(instrument.parameter(cartridge).size()), '\0'));
    }
    return instrument;
}

// The option a start time or a span belongs to, or empty.
QString OptionOf(const QString &key)
{
    if (key == "sampleStartTime")
        return "sampleStart";
    if (key.startsWith("pump") &&
        (key.mid(6).startsWith("startDelay.") || key.mid(6) == "startTime"))
        return key.left(6) + "start";
    if (key.startsWith("pump") && key.mid(6).startsWith("partialDuration."))
        return key.left(6) + "duration";
    return {};
}

// The setting `key` of `board` in a file, under this level's name or the
// other level's for the Alphasense Raw logging.
QJsonValue FileValue(const Configuration &file, const QString &board, const QString &key)
{
    const FieldValues settings = file.boards.value(board).settings;
    if (settings.contains(key))
        return settings.value(key);
    QString other = key;
    if (key.startsWith("logging.AS"))
        other.replace("logging.", "alphasenseLogging.");
    else if (key.startsWith("alphasenseLogging.AS") && key.endsWith("Raw"))
        other.replace("alphasenseLogging.", "logging.");
    return settings.value(other, QJsonValue(QJsonValue::Undefined));
}

} // namespace

class ConfigurationFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripToAnotherInstrument_data();
    void roundTripToAnotherInstrument();
    void refusesBadFilesWithTheWindowUnchanged_data();
    void refusesBadFilesWithTheWindowUnchanged();
    void saveKeepsTheOldFileWhenItFails();
    void fileMovesOnlyWhatItSets_data();
    void fileMovesOnlyWhatItSets();
    void ownFileChangesNothing_data();
    void ownFileChangesNothing();
    void loadsPassOverWhatTheWidgetsCannotTake();
    void startTimesStayInUtc();
    void aNewCartridgeSavesNoFactsOfTheOld();

private:
    std::unique_ptr<InstrumentFixture> shared;
    std::unique_ptr<QTemporaryDir> folder;
};

void ConfigurationFilesTest::init()
{
    // The shared session's box answers would answer other sessions' boxes.
    if (qstrcmp(QTest::currentTestFunction(), "refusesBadFilesWithTheWindowUnchanged") != 0)
        shared.reset();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void ConfigurationFilesTest::cleanup()
{
    folder.reset();
    if (QTest::currentTestFailed())
        shared.reset();
}

void ConfigurationFilesTest::roundTripToAnotherInstrument_data()
{
    QTest::addColumn<QString>("boardsOfA");
    QTest::addColumn<QString>("boardsOfB");
    QTest::addColumn<int>("levelOfA");
    QTest::addColumn<int>("levelOfB");
    QTest::addColumn<quint32>("seed");

    QTest::newRow("fully fitted, level 3") << "full"
                                           << "full" << 3 << 3 << 1u;
    QTest::newRow("main and gas, level 0") << "main and gas"
                                           << "main and gas" << 0 << 0 << 4u;
    // Pump B's board and the level-2 and level-3 settings are passed over.
    QTest::newRow("a board and levels B lacks") << "full"
                                                << "example" << 3 << 1 << 6u;
}

void ConfigurationFilesTest::roundTripToAnotherInstrument()
{
    QFETCH(QString, boardsOfA);
    QFETCH(QString, boardsOfB);
    QFETCH(int, levelOfA);
    QFETCH(int, levelOfB);
    QFETCH(quint32, seed);

    // Instrument A gets a configuration of its own through the tool, is
    // read again and saved.
    const QString fileOfA = folder->filePath("a.json");
    QMap<quint16, QByteArray> storeOfA;
    {
        auto a =
            Connected(Instrument(Boards(boardsOfA), levelOfA), InstrumentFixture::SteppedClock);
        QVERIFY(a);
        const Catalogue &catalogue = Files(*a).View().FieldCatalogue();
        const QString edits = folder->filePath("edits.json");
        QVERIFY(WriteFile(edits,
                          ConfigurationFile::ToJson(Edited(Shown(*a), catalogue, seed),
                                                    QDateTime::currentDateTimeUtc(), catalogue)));
        QVERIFY(LoadFile(*a, edits, MessageBoxAnswerer::Yes));
        QVERIFY(runJob(*a, a->form().zybWrite));
        QVERIFY(runJob(*a, a->form().zybRead));
        Files(*a).SetFilePicker(
            [&](bool save, const QString &) { return save ? fileOfA : QString(); });
        Files(*a).SaveAction()->trigger();
        QCOMPARE(Files(*a).LastReport(), "Configuration saved to " + fileOfA + ".");
        storeOfA = a->store();
    }

    // Instrument B, with boards of its own identifiers and its own
    // configuration, takes the file but keeps its cartridge IDs.
    auto b = Connected(Instrument(OtherIdentifiers(Boards(boardsOfB)), levelOfB),
                       InstrumentFixture::SteppedClock);
    QVERIFY(b);
    const QMap<quint16, QByteArray> storeOfBBefore = b->store();
    QVERIFY(LoadFile(*b, fileOfA, MessageBoxAnswerer::No));
    const QStringList passedOver =
        b->boxes.boxes.isEmpty()
            ? QStringList()
            : QStringList{b->boxes.boxes.last().text, b->boxes.boxes.last().detailedText};
    if (boardsOfB != boardsOfA)
        QVERIFY2(passedOver.join("").contains("Pump B:\n    this ZYBv2 has no such board"),
                 qPrintable(passedOver.join("")));
    if (levelOfB < levelOfA)
        QVERIFY2(passedOver.join("").contains("    Gas › Gas Housing Fan › Enable: needs feature "
                                              "level 3; this ZYBv2 has 1") &&
                     passedOver.join("").contains(
                         "Pump A › Start Pumping: needs feature level 2; this ZYBv2 has 1"),
                 qPrintable(passedOver.join("")));
    QVERIFY(runJob(*b, b->form().zybWrite));
    const QMap<quint16, QByteArray> storeOfB = b->store();

    int compared = 0;
    for (const Region &region : ConfigurationRegions()) {
        if (!storeOfB.contains(region.id))
            continue;
        const QString name = QString::number(region.id, 16) + "@" + QString::number(region.from);
        if (region.fromLevel > levelOfB || !storeOfA.contains(region.id)) {
            QVERIFY2(Part(storeOfB[region.id], region) == Part(storeOfBBefore[region.id], region),
                     qPrintable(name + " of B changed"));
            continue;
        }
        QVERIFY2(Part(storeOfB[region.id], region) == Part(storeOfA[region.id], region),
                 qPrintable(name + ": B " + Part(storeOfB[region.id], region).toHex() + ", A " +
                            Part(storeOfA[region.id], region).toHex()));
        ++compared;
    }
    QVERIFY(compared >= 10);
    for (quint16 id : IdentityParameters())
        QVERIFY2(storeOfB.value(id) == storeOfBBefore.value(id),
                 qPrintable(QString::number(id, 16)));
    QCOMPARE(b->form().zybIDBox->text().left(1), "B");
}

void ConfigurationFilesTest::refusesBadFilesWithTheWindowUnchanged_data()
{
    QTest::addColumn<QString>("content"); // {flow} stands for a flow above pump A's maximum
    QTest::addColumn<QString>("problem");

    QTest::newRow("missing file") << QString() << "No such file";
    QTest::newRow("truncated") << "{\"format\": \"ZYBv2 configuration\", \"formatVer"
                               << "not readable JSON";
    QTest::newRow("wrong version") << "{\"format\": \"ZYBv2 configuration\", \"formatVersion\": 9}"
                                   << "format version is 9";
    QTest::newRow("setting named twice") << "{twice}"
                                         << "\"sampleId\" appears more than once";
    QTest::newRow("FIFO with no writer") << "{fifo}"
                                         << "Not a regular file.";
    QTest::newRow("directory") << "{directory}"
                               << "Not a regular file.";
    QTest::newRow("unknown setting") << "{unknown}"
                                     << "main colour: not a setting";
    QTest::newRow("huge") << "{huge}"
                          << "larger than";
}

void ConfigurationFilesTest::refusesBadFilesWithTheWindowUnchanged()
{
    QFETCH(QString, content);
    QFETCH(QString, problem);

    // Every row leaves the window as it was, so the rows share one session.
    if (!shared)
        shared = Connected(Instrument(BoardSet::fullyFitted(), 3), InstrumentFixture::SteppedClock);
    QVERIFY(shared);
    InstrumentFixture *fixture = shared.get();
    // One setting edited by hand, so that "unchanged" includes an edit.
    fixture->form().sampleID->setText("by hand");
    const Configuration before = Shown(*fixture);
    const Catalogue &catalogue = Files(*fixture).View().FieldCatalogue();

    const QString path = folder->filePath("bad.json");
    if (!content.isEmpty()) {
        Configuration file = before;
        QByteArray bytes = content.toUtf8();
        if (content == "{twice}" || content == "{unknown}" || content == "{huge}") {
            // A sound file but for one value: every other setting differs
            // from the window, so a partial load would show.
            file = Edited(before, catalogue, 7);
            if (content == "{unknown}")
                file.boards["main"].settings["colour"] = 1;
            bytes = ConfigurationFile::ToJson(file, QDateTime::currentDateTimeUtc(), catalogue);
            if (content == "{huge}")
                bytes.append(QByteArray(ConfigurationFile::maximumBytes, ' '));
            if (content == "{twice}")
                bytes.replace("\"sampleId\"", "\"sampleId\": {\"value\": \"x\"}, \"sampleId\"");
        }
        if (content == "{fifo}")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (content == "{directory}")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(WriteFile(path, bytes));
    }
    QVERIFY(!LoadFile(*fixture, path, MessageBoxAnswerer::Yes));
    QCOMPARE(fixture->boxes.titles(), QStringList{loadTitle});
    QVERIFY2(fixture->boxes.boxes.first().text.contains(problem),
             qPrintable(fixture->boxes.boxes.first().text));
    QCOMPARE(fixture->boxes.boxes.first().textFormat, Qt::PlainText);
    QVERIFY(Shown(*fixture) == before);
    QCOMPARE(fixture->form().sampleID->text(), "by hand");
    QVERIFY(Files(*fixture).LastReport().contains("nothing changed"));
}

void ConfigurationFilesTest::saveKeepsTheOldFileWhenItFails()
{
    auto fixture = Connected(Instrument(BoardSet::mainOnly(), 0), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    const QString path = folder->filePath("kept.json");
    QVERIFY(WriteFile(path, "the old file"));
    // A disk that takes no more than 64 bytes a file, as a full disk does;
    // the limit binds root too.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{64, limit.rlim_max};
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    // The tool ignores the signal the limit sends, so the save fails with
    // its reason instead of ending the tool.
    fixture->boxes.answerTitled("Save Configuration", MessageBoxAnswerer::Escape);
    const bool saved = Files(*fixture).Save(path);
    setrlimit(RLIMIT_FSIZE, &limit);
    QVERIFY(!saved);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the old file"));
    QVERIFY(Files(*fixture).LastReport().startsWith("Configuration not saved"));

    // Saved for real, the file reads back as the window's configuration.
    QVERIFY(Files(*fixture).Save(path));
    QFile saved2(path);
    QVERIFY(saved2.open(QIODevice::ReadOnly));
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(saved2.readAll(), Files(*fixture).View().FieldCatalogue());
    QVERIFY(reading.configuration);
    Configuration shown = Shown(*fixture);
    QCOMPARE(reading.configuration->boards.keys(), QStringList{"main"});
    QVERIFY(reading.configuration->boards["main"].settings == shown.boards["main"].settings);
    QCOMPARE(reading.configuration->boards["main"].identifier, fixture->form().zybIDBox->text());
    QVERIFY(reading.configuration->readAt.isValid());

    // A name without a suffix is saved with the one the Load dialog lists.
    QVERIFY(Files(*fixture).Save(folder->filePath("plain")));
    QVERIFY(QFileInfo(folder->filePath("plain.json")).isFile());
}

void ConfigurationFilesTest::fileMovesOnlyWhatItSets_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<quint32>("seed");       // 0: A's file holds what A read
    QTest::addColumn<QString>("passedOver"); // in B's load message; empty: nothing passed over

    QTest::newRow("A lacks SEN55, SGP41, SFA30, AS3, pump D")
        << "full L3 -SEN55 -SGP41 -SFA30 -AS3 -pumpD"
        << "full L3 B-ids" << 11u << "";
    QTest::newRow("B lacks SEN55, SGP41, SFA30, AS3, pump D")
        << "full L3"
        << "full L3 B-ids -SEN55 -SGP41 -SFA30 -AS3 -pumpD" << 12u
        << "Mainboard › SEN55 › Mode: not fitted on this ZYBv2";
    QTest::newRow("A lacks SCD30, AS1, AS2, pump C, and B lacks AS4, pump A")
        << "full L1 -SCD30 -AS1 -AS2 -pumpC"
        << "full L1 B-ids -AS4 -pumpA" << 13u
        << "Pump A › Sampling Volumetric Flow [LPM]: not fitted on this ZYBv2";
    QTest::newRow("A main and gas, B fully fitted") << "mainAndGas L0"
                                                    << "full L0 B-ids" << 14u << "";
    QTest::newRow("A fully fitted, B main only")
        << "full L2"
        << "mainOnly L2 B-ids" << 15u << "Gas:\n    this ZYBv2 has no such board";
    QTest::newRow("A without pump B's board, B fully fitted") << "example L2"
                                                              << "full L2 B-ids" << 16u << "";
    QTest::newRow("level 3 file into level 0")
        << "full L3"
        << "full L0 B-ids" << 17u
        << "Gas › Gas Housing Fan › Enable: needs feature level 3; this ZYBv2 has 0";
    QTest::newRow("level 0 file into level 3") << "full L0"
                                               << "full L3 B-ids" << 18u << "";
    QTest::newRow("level 1 file into level 3, B lacks AS2")
        << "full L1"
        << "full L3 B-ids -AS2" << 19u << "not fitted on this ZYBv2";
    QTest::newRow("level 3 file into level 1")
        << "full L3"
        << "full L1 B-ids" << 20u << "Pump A › Start Pumping: needs feature level 2";
    QTest::newRow("A holds codes no widget shows")
        << "full L3 held"
        << "full L3 B-ids" << 0u
        << "Gas › SCD30 › Compensation: code 7, which the pages cannot show";
    // What B holds past its boxes does not hide the file's values.
    QTest::newRow("B holds codes no widget shows, A's file sets them")
        << "full L3"
        << "full L3 B-ids held" << 21u << "";
}

void ConfigurationFilesTest::fileMovesOnlyWhatItSets()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(quint32, seed);
    QFETCH(QString, passedOver);

    const QString fileOfA = folder->filePath("a.json");
    {
        auto fixture = Connected(Described(a), InstrumentFixture::SteppedClock);
        QVERIFY(fixture);
        if (seed != 0) {
            // A's own configuration, edited in the window and saved unwritten.
            const Catalogue &catalogue = Files(*fixture).View().FieldCatalogue();
            const QString edits = folder->filePath("edits.json");
            QVERIFY(WriteFile(
                edits, ConfigurationFile::ToJson(Edited(Shown(*fixture), catalogue, seed),
                                                 QDateTime::currentDateTimeUtc(), catalogue)));
            QVERIFY(LoadFile(*fixture, edits, MessageBoxAnswerer::Yes));
        }
        QVERIFY(Files(*fixture).Save(fileOfA));
    }
    QFile saved(fileOfA);
    QVERIFY(saved.open(QIODevice::ReadOnly));

    auto fixture = Connected(Described(b), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    const Catalogue &catalogue = Files(*fixture).View().FieldCatalogue();
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(saved.readAll(), catalogue);
    QVERIFY2(reading.configuration, qPrintable(reading.problems.join('\n')));
    const Configuration file = *reading.configuration;
    const Configuration before = Shown(*fixture);
    const QMap<quint16, QByteArray> storeBefore = fixture->store();

    QVERIFY2(LoadFile(*fixture, fileOfA, MessageBoxAnswerer::No),
             qPrintable(Files(*fixture).LastReport()));
    QString message;
    for (const AnsweredBox &box : fixture->boxes.boxes) {
        if (box.title == loadTitle)
            message += box.text + '\n' + box.detailedText;
    }
    if (passedOver.isEmpty())
        QVERIFY2(!message.contains("passed over"), qPrintable(message));
    else
        QVERIFY2(message.contains(passedOver), qPrintable(message));
    QVERIFY2(message.contains("edited but not yet written") == (seed != 0), qPrintable(message));
    // The edits the file's instrument never got are named as their pages
    // name them, never by the file's keys.
    const QString edited = message.section("Edited and not written:\n", 1);
    for (const QString &setting : edited.split('\n', Qt::SkipEmptyParts))
        QVERIFY2(setting.startsWith("    ") && setting.contains(" › "), qPrintable(setting));

    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    const Configuration after = Shown(*fixture);
    const QMap<quint16, QByteArray> storeAfter = fixture->store();

    // A value B held in a code no widget shows stays held where the pages
    // show the file's value for it already; the load names each.
    QSet<QString> notTaken;
    // The load names a setting as its page does.
    QMap<QString, QPair<QString, QString>> settingOfName;
    const int level = ZybTestAccess::featureLevel(*fixture->window);
    for (const BoardDefinition &definition : catalogue) {
        for (const FieldDefinition &field : definition.fields)
            settingOfName.insert(
                Files(*fixture).View().SettingName(definition.board, field.key, level),
                {definition.board, field.key});
    }
    static const QRegularExpression notTakenLine(
        QStringLiteral("^(.+): the pages show .* instead$"), QRegularExpression::MultilineOption);
    for (auto match = notTakenLine.globalMatch(message); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        QVERIFY2(settingOfName.contains(line.captured(1)), qPrintable(line.captured(0)));
        const auto [board, key] = settingOfName.value(line.captured(1));
        const FieldDefinition *field = FindBoard(catalogue, board)->Find(key);
        QVERIFY2(!ConfigurationFile::ShownProblem(*field, before.boards[board].settings.value(key))
                      .isEmpty(),
                 qPrintable(line.captured(0)));
        notTaken.insert(board + " " + key);
    }

    // Each setting of B is the file's where the file sets one B can take,
    // and B's own everywhere else.
    int taken = 0;
    for (const QString &board : before.boards.keys()) {
        const BoardDefinition *definition = FindBoard(catalogue, board);
        QStringList keys =
            before.boards[board].settings.keys() + after.boards[board].settings.keys();
        keys.removeDuplicates();
        for (const QString &key : keys) {
            const FieldDefinition *field = definition->Find(key);
            const QJsonValue fromFile = FileValue(file, board, key);
            const bool takes = !fromFile.isUndefined() && !field->identifiesCartridge &&
                               ConfigurationFile::ShownProblem(*field, fromFile).isEmpty() &&
                               !notTaken.contains(board + " " + key);
            QJsonValue expected =
                takes ? fromFile
                      : before.boards[board].settings.value(key, QJsonValue(QJsonValue::Undefined));
            // A time or span counts only under its option: one the file
            // switched to without it is not sent.
            const QString option = OptionOf(key);
            if (!takes && !option.isEmpty() && !FileValue(file, board, option).isUndefined() &&
                !SameValue(FileValue(file, board, option),
                           before.boards[board].settings.value(option)))
                expected = QJsonValue(QJsonValue::Undefined);
            const QJsonValue now =
                after.boards[board].settings.value(key, QJsonValue(QJsonValue::Undefined));
            QVERIFY2(SameValue(now, expected),
                     qPrintable(board + " " + key + ": " + ValueText(now, QString()) +
                                ", expected " + ValueText(expected, QString())));
            taken += takes && !SameValue(fromFile, before.boards[board].settings.value(key));
        }
    }
    if (seed != 0)
        QVERIFY(taken >= 10);
    // What is no setting stays B's, byte for byte.
    QSet<quint16> settingIds;
    for (const Region &region : ConfigurationRegions())
        settingIds.insert(region.id);
    // The Alphasense modes are also kept in each sensor's status word.
    for (int number = 1; number <= 4; ++number)
        settingIds.insert(Sim::alphasenseSensor(number));
    for (auto entry = storeBefore.begin(); entry != storeBefore.end(); ++entry) {
        if (entry.key() == Sim::RealTimeClock || settingIds.contains(entry.key()))
            continue;
        QVERIFY2(storeAfter.value(entry.key()) == entry.value(),
                 qPrintable(QString::number(entry.key(), 16) + ": " +
                            storeAfter.value(entry.key()).toHex() + ", was " +
                            entry.value().toHex()));
    }
}

void ConfigurationFilesTest::ownFileChangesNothing_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::newRow("fully fitted, level 3, holding codes no widget shows") << "full L3 held";
    QTest::newRow("partly fitted, level 0, holding codes") << "full L0 held -SGP41 -AS2 -pumpC";
    QTest::newRow("without pump B's board, level 1") << "example L1 -SEN55 -AS4";
}

void ConfigurationFilesTest::ownFileChangesNothing()
{
    QFETCH(QString, instrument);
    auto fixture = Connected(Described(instrument), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    const QString path = folder->filePath("own.json");
    QVERIFY(Files(*fixture).Save(path));
    // Each board is saved under its own identifier.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(saved.readAll(), Files(*fixture).View().FieldCatalogue());
    QVERIFY(reading.configuration);
    const std::pair<QString, int> boardSlots[] = {{"main", BoardSet::MainSlot},
                                                  {"gas", BoardSet::GasSlot},
                                                  {"pumpA", BoardSet::PumpASlot},
                                                  {"pumpB", BoardSet::PumpBSlot},
                                                  {"sorbent", BoardSet::SorbentSlot}};
    for (const auto &boardSlot : boardSlots) {
        QString identifier;
        fixture->instrument([&](SimulatedInstrument &sim) {
            if (sim.boards().isFitted(boardSlot.second))
                identifier = sim.boards().slot(boardSlot.second).identifier;
        });
        QCOMPARE(reading.configuration->boards.value(boardSlot.first).identifier, identifier);
    }
    const QMap<quint16, QByteArray> storeBefore = fixture->store();
    const Configuration before = Shown(*fixture);
    // An unchanged write; it clears only the logging of sensors that are
    // not fitted, which a sensor that is not fitted never does.
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    const QMap<quint16, QByteArray> storeWritten = fixture->store();
    if (!instrument.contains(" -"))
        QCOMPARE(StoreDifferences(storeBefore, storeWritten), QString());
    QVERIFY(LoadFile(*fixture, path, MessageBoxAnswerer::Yes));
    // Nothing to say about an identical instrument: no box at all.
    QCOMPARE(fixture->boxes.titles(), QStringList());
    QVERIFY(Shown(*fixture) == before);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    const QMap<quint16, QByteArray> storeAfter = fixture->store();
    QCOMPARE(StoreDifferences(storeWritten, storeAfter), QString());
}

void ConfigurationFilesTest::loadsPassOverWhatTheWidgetsCannotTake()
{
    // One session; each part's file sets one thing B cannot take beside one
    // it can, which loads.
    auto fixture = Connected(Described("full L3 -SCD30"), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const int compensation = form.scd30Compensation->currentIndex();
    const bool scd30Checked = form.scd30Mode->isChecked();
    Configuration file = Shown(*fixture);
    file.boards["pumpA"].settings["pumpA.flowRate"] = form.pumpAFlowRate->maximum() + 0.001;
    file.boards["gas"].settings["scd30.compensation"] = "oneHour";
    file.boards["gas"].settings["scd30.enabled"] = !scd30Checked;
    file.boards["main"].settings["sampleId"] = "<b>bold</b>";
    const QString path = folder->filePath("<i>named<i>.json");
    QVERIFY(WriteFile(path, ConfigurationFile::ToJson(file, QDateTime::currentDateTimeUtc(),
                                                      Files(*fixture).View().FieldCatalogue())));
    QVERIFY(LoadFile(*fixture, path, MessageBoxAnswerer::No));
    QCOMPARE(form.sampleID->text(), "<b>bold</b>");
    QCOMPARE(fixture->boxes.titles(), QStringList{loadTitle});
    const QString text =
        fixture->boxes.boxes.first().text + '\n' + fixture->boxes.boxes.first().detailedText;
    QVERIFY2(text.contains("Pump A:\n    Pump A › Sampling Volumetric Flow [LPM]: " +
                           QString::number(form.pumpAFlowRate->maximum() + 0.001) +
                           " is outside what this ZYBv2 takes"),
             qPrintable(text));
    // A sensor the instrument lacks: named, and its disabled widgets untouched.
    QVERIFY2(text.contains("Gas:\n    Gas › SCD30 › Enable: not fitted on this ZYBv2\n    "
                           "Gas › SCD30 › Compensation: not fitted on this ZYBv2"),
             qPrintable(text));
    QCOMPARE(form.scd30Compensation->currentIndex(), compensation);
    QCOMPARE(form.scd30Mode->isChecked(), scd30Checked);
    // The file's name and texts are plain text, never markup.
    QVERIFY(text.contains("<i>named<i>.json"));
    QCOMPARE(fixture->boxes.boxes.first().textFormat, Qt::PlainText);
}

void ConfigurationFilesTest::startTimesStayInUtc()
{
    // In a zone of UTC+05:30, a start time in a file stays that UTC time
    // when loaded and written.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Kolkata");
    tzset();
    auto fixture = Connected(Described("full L3"), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    Configuration file;
    file.boards["main"].settings["sampleStart"] = "specificTime";
    file.boards["main"].settings["sampleStartTime"] = "2031-04-02T06:30Z";
    file.boards["pumpA"].settings["pumpA.start"] = "specificTime";
    file.boards["pumpA"].settings["pumpA.startTime"] = "2031-04-02T07:45Z";
    file.featureLevel = 3;
    const QString path = folder->filePath("times.json");
    QVERIFY(WriteFile(path, ConfigurationFile::ToJson(file, QDateTime::currentDateTimeUtc(),
                                                      Files(*fixture).View().FieldCatalogue())));
    QVERIFY(LoadFile(*fixture, path, MessageBoxAnswerer::No));
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    const Configuration shown = Shown(*fixture);
    QCOMPARE(shown.boards["main"].settings["sampleStartTime"].toString(), "2031-04-02T06:30Z");
    QCOMPARE(shown.boards["pumpA"].settings["pumpA.startTime"].toString(), "2031-04-02T07:45Z");
    // The facts the instrument stamped in local time carry their zone.
    const QString installed =
        shown.boards["pumpA"].facts["pumpA.installed"].toObject()["value"].toString();
    QVERIFY2(installed == "none" || installed.endsWith("+05:30"), qPrintable(installed));
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

// The installation, run time and volume read describe the cartridge read:
// a new cartridge, written or to be written, is saved without them until a
// read brings its own.
void ConfigurationFilesTest::aNewCartridgeSavesNoFactsOfTheOld()
{
    auto fixture = Connected(Described("full L3"), InstrumentFixture::SteppedClock);
    QVERIFY(fixture);
    const QStringList cartridgeFacts = {"pumpA.installed", "pumpA.runTime", "pumpA.volume"};
    for (const QString &fact : cartridgeFacts)
        QVERIFY2(Shown(*fixture).boards["pumpA"].facts.contains(fact), qPrintable(fact));
    fixture->form().pumpACartID->setText("NEW-A");
    for (int written = 0; written < 2; ++written) {
        const Configuration shown = Shown(*fixture);
        QCOMPARE(shown.boards["pumpA"].settings["pumpA.cartridgeId"].toString(), "NEW-A");
        for (const QString &fact : cartridgeFacts)
            QVERIFY2(!shown.boards["pumpA"].facts.contains(fact), qPrintable(fact));
        QVERIFY(shown.boards["pumpA"].facts.contains("pumpA.flowMaximum"));
        QVERIFY(shown.boards["pumpB"].facts.contains("pumpB.installed"));
        if (written == 0) {
            fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
            QVERIFY(runJob(*fixture, fixture->form().zybWrite));
        }
    }
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    const Configuration read = Shown(*fixture);
    QCOMPARE(read.boards["pumpA"].settings["pumpA.cartridgeId"].toString(), "NEW-A");
    QCOMPARE(read.boards["pumpA"].facts["pumpA.runTime"].toObject()["value"].toString(), "0");
}

QTEST_MAIN(ConfigurationFilesTest)
#include "tst_configuration_files.moc"
