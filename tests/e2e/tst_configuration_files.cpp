// Configuration files end to end, through the real serial port and the
// simulated instrument: a configuration read from one instrument, saved,
// loaded into a session with another and written; bad files refused with
// the window unchanged; a save that fails keeps the old file.
#include "config/configuration_file.h"
#include "support/configuration_session.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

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

QMap<quint16, QByteArray> Store(InstrumentFixture &fixture)
{
    QMap<quint16, QByteArray> store;
    fixture.instrument([&](SimulatedInstrument &instrument) {
        for (quint16 id = 0; id < 0xFFFF; ++id) {
            if (instrument.hasParameter(id))
                store.insert(id, instrument.parameter(id));
        }
    });
    return store;
}

QByteArray Part(const QByteArray &value, const Region &region)
{
    return region.length < 0 ? value : value.mid(region.from, region.length);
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

private:
    std::unique_ptr<InstrumentFixture> shared;
    std::unique_ptr<QTemporaryDir> folder;
};

void ConfigurationFilesTest::init()
{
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
        auto a = Connected(Instrument(Boards(boardsOfA), levelOfA));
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
        storeOfA = Store(*a);
    }

    // Instrument B, with boards of its own identifiers and its own
    // configuration, takes the file but keeps its cartridge IDs.
    auto b = Connected(Instrument(OtherIdentifiers(Boards(boardsOfB)), levelOfB));
    QVERIFY(b);
    const QMap<quint16, QByteArray> storeOfBBefore = Store(*b);
    QVERIFY(LoadFile(*b, fileOfA, MessageBoxAnswerer::No));
    const QStringList passedOver =
        b->boxes.boxes.isEmpty()
            ? QStringList()
            : QStringList{b->boxes.boxes.last().text, b->boxes.boxes.last().detailedText};
    if (boardsOfB != boardsOfA)
        QVERIFY2(passedOver.join("").contains("Pump B: this ZYBv2 has no such board"),
                 qPrintable(passedOver.join("")));
    if (levelOfB < levelOfA)
        QVERIFY2(passedOver.join("").contains("Gas › Gas Housing Fan › Enable: needs feature "
                                              "level 3; this ZYBv2 has 1") &&
                     passedOver.join("").contains(
                         "Pump A › Start Pumping: needs feature level 2; this ZYBv2 has 1"),
                 qPrintable(passedOver.join("")));
    QVERIFY(runJob(*b, b->form().zybWrite));
    const QMap<quint16, QByteArray> storeOfB = Store(*b);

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
    QTest::newRow("flow above the pump's maximum")
        << "{flow}"
        << "Pump A › Sampling Volumetric Flow [LPM]: 5.001 "
           "is outside";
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
        shared = Connected(Instrument(BoardSet::fullyFitted(), 3));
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
        if (content == "{flow}" || content == "{unknown}" || content == "{huge}") {
            // A sound file but for one value: every other setting differs
            // from the window, so a partial load would show.
            file = Edited(before, catalogue, 7);
            if (content == "{flow}")
                file.boards["pumpA"].settings["pumpA.flowRate"] =
                    fixture->form().pumpAFlowRate->maximum() + 0.001;
            if (content == "{unknown}")
                file.boards["main"].settings["colour"] = 1;
            bytes = ConfigurationFile::ToJson(file, QDateTime::currentDateTimeUtc(), catalogue);
            if (content == "{huge}")
                bytes.append(QByteArray(ConfigurationFile::maximumBytes, ' '));
        }
        QVERIFY(WriteFile(path, bytes));
    }
    QVERIFY(!LoadFile(*fixture, path, MessageBoxAnswerer::Yes));
    QCOMPARE(fixture->boxes.titles(), QStringList{loadTitle});
    QVERIFY2(fixture->boxes.boxes.first().text.contains(problem),
             qPrintable(fixture->boxes.boxes.first().text));
    QVERIFY(Shown(*fixture) == before);
    QCOMPARE(fixture->form().sampleID->text(), "by hand");
    QVERIFY(Files(*fixture).LastReport().contains("nothing changed"));
}

void ConfigurationFilesTest::saveKeepsTheOldFileWhenItFails()
{
    auto fixture = Connected(Instrument(BoardSet::mainOnly(), 0));
    QVERIFY(fixture);
    const QString path = folder->filePath("kept.json");
    QVERIFY(WriteFile(path, "the old file"));
    // A disk that takes no more than 64 bytes a file, as a full disk does;
    // the limit binds root too.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{64, limit.rlim_max};
    signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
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
}

QTEST_MAIN(ConfigurationFilesTest)
#include "tst_configuration_files.moc"
