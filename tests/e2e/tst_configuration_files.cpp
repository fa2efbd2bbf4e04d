// Configuration files and change review end to end, through the real serial
// port and the simulated instrument: a configuration read from one
// instrument, saved, loaded into a session with another and written; bad
// files refused with the window unchanged; the write question's change list
// and the marks; Write and Verify; and the changes kept across a lost
// connection.
#include "app/configuration_file.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <functional>
#include <memory>

namespace {

using Sim = SimulatedInstrument;
using Pump = SimulatedInstrument::PumpParameter;

const QString writeQuestion = QStringLiteral("Write configuration data to the ZYBv2.");
const QString loadTitle = QStringLiteral("Load Configuration");
const QString cartridgeQuestion = QStringLiteral("Load cartridge and sorbent IDs?");
const QString restoreQuestion = QStringLiteral("Put back unwritten changes?");
const QString verifyTitle = QStringLiteral("Write and Verify");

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

SimulatedInstrument Instrument(const BoardSet &boards, int featureLevel)
{
    SimulatedInstrument instrument(boards);
    instrument.setFeatureLevel(quint16(featureLevel));
    return instrument;
}

ConfigurationFiles &Files(const InstrumentFixture &fixture)
{
    return ZybTestAccess::configurationFiles(*fixture.window);
}

int Level(const InstrumentFixture &fixture)
{
    return ZybTestAccess::featureLevel(*fixture.window);
}

Configuration Shown(const InstrumentFixture &fixture)
{
    return Files(fixture).View().Capture(Level(fixture));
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

// New values for every setting shown, each within what the pages take.
Configuration Edited(const Configuration &shown, const Catalogue &catalogue, quint32 seed)
{
    QRandomGenerator random(seed);
    Configuration edited;
    for (auto board = shown.boards.begin(); board != shown.boards.end(); ++board) {
        const BoardSpec *spec = FindBoard(catalogue, board.key());
        for (auto value = board->settings.begin(); value != board->settings.end(); ++value) {
            const FieldSpec *field = spec->Find(value.key());
            const QString key = value.key();
            QJsonValue next = value.value();
            switch (field->kind) {
            case FieldKind::Flag:
                next = random.bounded(2) == 1;
                break;
            case FieldKind::Number:
                if (key == "utcOffset") {
                    next = -12 + 0.25 * random.bounded(105);
                } else {
                    const QString pump = key.left(5);
                    const double maximum = board->facts.value(pump + ".flowMaximum")
                                               .toObject()
                                               .value("value")
                                               .toDouble();
                    const double steps = std::pow(10.0, field->decimals);
                    next = std::floor(random.bounded(maximum) * steps) / steps;
                }
                break;
            case FieldKind::Integer:
                if (!field->allowed.isEmpty())
                    next = field->allowed[random.bounded(int(field->allowed.size()))];
                else if (key.endsWith(".days"))
                    next = random.bounded(301);
                else if (key.endsWith(".hours"))
                    next = random.bounded(24);
                else if (key.endsWith(".minutes"))
                    next = random.bounded(60);
                else if (key == "sen55.cleaningInterval")
                    next = random.bounded(1001);
                else if (key == "scd30.compensation")
                    next = random.bounded(4);
                break;
            case FieldKind::Text: {
                QString text;
                const int length = 1 + random.bounded(field->maxLength);
                for (int i = 0; i < length; ++i)
                    text += QChar("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_ "[random.bounded(39)]);
                next = text.trimmed().isEmpty() ? QStringLiteral("X") : text;
                break;
            }
            case FieldKind::Choice:
                next = field->choices[random.bounded(int(field->choices.size()))];
                break;
            case FieldKind::DateTime:
                next = QDateTime(QDate(2035, 1 + random.bounded(12), 1 + random.bounded(28)),
                                 QTime(random.bounded(24), random.bounded(60)), QTimeZone::utc())
                           .toString("yyyy-MM-ddTHH:mmZ");
                break;
            }
            edited.boards[board.key()].settings[key] = next;
        }
    }
    edited.featureLevel = shown.featureLevel;
    return edited;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WaitIdle(InstrumentFixture &fixture)
{
    return QTest::qWaitFor(
        [&] { return fixture.idleAndConnected() && fixture.form().zybWrite->isEnabled(); }, 15000);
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
    void changeReviewListsExactlyTheEditedSettings();
    void writeAndVerify_data();
    void writeAndVerify();
    void keepsUnwrittenChangesAcrossALostConnection_data();
    void keepsUnwrittenChangesAcrossALostConnection();

private:
    std::unique_ptr<InstrumentFixture> Connected(const SimulatedInstrument &instrument);
    bool Load(InstrumentFixture &fixture, const QString &path, MessageBoxAnswerer::Answer ids);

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
}

std::unique_ptr<InstrumentFixture>
ConfigurationFilesTest::Connected(const SimulatedInstrument &instrument)
{
    auto fixture = std::make_unique<InstrumentFixture>(instrument);
    if (!fixture->start() || !fixture->connectAndRead())
        return nullptr;
    return fixture;
}

bool ConfigurationFilesTest::Load(InstrumentFixture &fixture, const QString &path,
                                  MessageBoxAnswerer::Answer ids)
{
    fixture.boxes.boxes.clear();
    fixture.boxes.answerTitled(cartridgeQuestion, ids);
    fixture.boxes.answerTitled(loadTitle, MessageBoxAnswerer::Escape);
    Files(fixture).SetFilePicker([path](bool, const QString &) { return path; });
    Files(fixture).LoadAction()->trigger();
    return Files(fixture).LastReport().startsWith("Configuration loaded");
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
    QTest::newRow("fully fitted, level 2") << "full"
                                           << "full" << 2 << 2 << 2u;
    QTest::newRow("example boards, level 1") << "example"
                                             << "example" << 1 << 1 << 3u;
    QTest::newRow("main and gas, level 0") << "main and gas"
                                           << "main and gas" << 0 << 0 << 4u;
    QTest::newRow("a board B lacks") << "full"
                                     << "example" << 3 << 3 << 5u;
    QTest::newRow("level 3 file, level 1 instrument") << "full"
                                                      << "full" << 3 << 1 << 6u;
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
        QVERIFY(Load(*a, edits, MessageBoxAnswerer::Yes));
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
    QVERIFY(Load(*b, fileOfA, MessageBoxAnswerer::No));
    const QStringList passedOver =
        b->boxes.boxes.isEmpty() ? QStringList() : QStringList{b->boxes.boxes.last().text};
    if (boardsOfB != boardsOfA)
        QVERIFY2(passedOver.join("").contains("pumpB: this ZYBv2 has no such board"),
                 qPrintable(passedOver.join("")));
    if (levelOfB < levelOfA)
        QVERIFY2(passedOver.join("").contains("needs feature level 3; this ZYBv2 has 1"),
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
    QTest::newRow("flow above the pump's maximum") << "{flow}"
                                                   << "pumpA pumpA.flowRate";
    QTest::newRow("unknown setting") << "{unknown}"
                                     << "main colour: not a setting";
    QTest::newRow("huge") << "{huge}"
                          << "larger than";
}

void ConfigurationFilesTest::refusesBadFilesWithTheWindowUnchanged()
{
    QFETCH(QString, content);
    QFETCH(QString, problem);

    auto fixture = Connected(Instrument(BoardSet::fullyFitted(), 3));
    QVERIFY(fixture);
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
    QVERIFY(!Load(*fixture, path, MessageBoxAnswerer::Yes));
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
    // A folder that cannot take the new file beside the old one.
    QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner));
    fixture->boxes.answerTitled("Save Configuration", MessageBoxAnswerer::Escape);
    const bool saved = Files(*fixture).Save(path);
    QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved)
        QSKIP("The folder stays writable (tests run as root)");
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

void ConfigurationFilesTest::changeReviewListsExactlyTheEditedSettings()
{
    auto fixture = Connected(Instrument(BoardSet::fullyFitted(), 3));
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    QWidget *window = fixture->window.get();

    // Edits through the widgets that move no other setting, each with the
    // setting it changes.
    struct Edit
    {
        QString setting;
        std::function<void()> apply;
    };
    auto spin = [window](const char *name) {
        return [window, name] {
            auto *box = window->findChild<QSpinBox *>(name);
            box->setValue(box->value() == box->minimum() ? box->minimum() + 1 : box->minimum());
        };
    };
    auto box = [window](const char *name) {
        return [window, name] { window->findChild<QCheckBox *>(name)->click(); };
    };
    const QList<Edit> edits = {
        {"main utcOffset", [&] { form.tzOffset->setValue(form.tzOffset->value() + 0.25); }},
        {"main sampleId", [&] { form.sampleID->setText(form.sampleID->text() + "x"); }},
        {"main sampleDuration.hours", spin("durationHours")},
        {"main logInterval",
         [&] { form.logInterval->setCurrentIndex((form.logInterval->currentIndex() + 1) % 4); }},
        {"main stopState",
         [&] { form.stopState->setCurrentIndex(1 - form.stopState->currentIndex()); }},
        {"main sen55.cleaningInterval", spin("sen55Interval")},
        {"main logging.VBUS", box("mainLogVBUS")},
        {"main logging.Accelerometer", box("mainLogAccelerometer")},
        {"gas scd30.compensation",
         [&] {
             form.scd30Compensation->setCurrentIndex((form.scd30Compensation->currentIndex() + 1) %
                                                     4);
         }},
        {"gas logging.BMP581P", box("gasLogBMP581P")},
        {"gas alphasenseLogging.AS3Raw", box("alphasenseLogAS3Raw")},
        {"gas housingFan", box("gasFanState")},
        {"pumpA pumpA.flowRate",
         [&] { form.pumpAFlowRate->setValue(form.pumpAFlowRate->value() == 0 ? 0.5 : 0); }},
        {"pumpA pumpA.cartridgeId", [&] { form.pumpACartID->setText("NEW-A"); }},
        {"pumpA logging.VSUPPLY", box("pumpALogVSUPPLY")},
        {"pumpB pumpB.logging.VFLOW", box("pumpBLogVFLOW")},
        {"sorbent pumpC.flowRate",
         [&] { form.pumpCFlowRate->setValue(form.pumpCFlowRate->value() == 0 ? 0.5 : 0); }},
        {"sorbent pumpD.logging.FlowM", box("pumpDLogFlowM")},
        // One bit for the box on each of the sorbent board's pages.
        {"sorbent logging.Atmo", box("pumpCLogAtmo")},
        {"sorbent pumpD.cartridgeId", [&] { form.pumpDCartID->setText("NEW-D"); }},
    };

    const Configuration read = Shown(*fixture);
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (quint32 seed = 0; seed < 12; ++seed) {
        QRandomGenerator random(seed);
        QSet<QString> edited;
        for (const Edit &edit : edits) {
            if (seed == 0 || random.bounded(3) != 0)
                continue;
            edit.apply();
            edited.insert(edit.setting);
            // An edit taken back is no change.
            if (random.bounded(4) == 0) {
                edit.apply();
                if (Shown(*fixture) != read)
                    edit.apply();
                edited.remove(edit.setting);
            }
        }
        QMap<QWidget *, bool> enabled;
        for (QWidget *widget : widgets)
            enabled[widget] = widget->isEnabled();
        const Configuration beforeMarks = Shown(*fixture);
        QTest::qWait(1);
        QCoreApplication::processEvents();

        fixture->boxes.boxes.clear();
        fixture->boxes.queue(MessageBoxAnswerer::No);
        InstrumentFixture::press(form.zybWrite);
        QTRY_COMPARE(fixture->boxes.titles(), QStringList{writeQuestion});
        const QString details = fixture->boxes.boxes.first().detailedText;
        QSet<QString> listed;
        if (edited.isEmpty()) {
            QCOMPARE(details, "No change: the window shows what was last read from the ZYBv2.");
        } else {
            for (const QString &line : details.split('\n'))
                listed.insert(line.section(':', 0, 0));
        }
        QCOMPARE(listed, edited);

        // The marks sit on the edited settings' widgets only and change no
        // value and no enabled state.
        QVERIFY(Shown(*fixture) == beforeMarks);
        for (QWidget *widget : widgets)
            QCOMPARE(widget->isEnabled(), enabled[widget]);
        QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID), edited.contains("main sampleId"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpCLogAtmo),
                 edited.contains("sorbent logging.Atmo"));
        QCOMPARE(Files(*fixture).View().IsMarked(form.pumpDLogAtmo),
                 edited.contains("sorbent logging.Atmo"));
        QCOMPARE(Files(*fixture).View().HasMarks(), !edited.isEmpty());

        // A read gives every edit up again, and the marks with them.
        QVERIFY(runJob(*fixture, form.zybRead));
        QVERIFY(!Files(*fixture).View().HasMarks());
        QVERIFY(Shown(*fixture) == read);
    }
}

void ConfigurationFilesTest::writeAndVerify_data()
{
    QTest::addColumn<bool>("storesOtherValue");
    QTest::newRow("stored as written") << false;
    QTest::newRow("stored otherwise") << true;
}

void ConfigurationFilesTest::writeAndVerify()
{
    QFETCH(bool, storesOtherValue);
    auto fixture = Connected(Instrument(BoardSet::mainAndGas(), 3));
    QVERIFY(fixture);
    fixture->form().tzOffset->setValue(2.5);
    if (storesOtherValue)
        fixture->instrument([](SimulatedInstrument &instrument) {
            instrument.setFaultOnParameter(Sim::UtcOffset, Sim::Fault::StoresOtherValue);
        });
    clearLog(*fixture);
    fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
    fixture->boxes.answerTitled(verifyTitle, MessageBoxAnswerer::Escape);
    QVERIFY(Files(*fixture).WriteAndVerifyAction()->isEnabled());
    Files(*fixture).WriteAndVerifyAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(
        Files(*fixture).LastReport().startsWith(
            storesOtherValue ? "Verify failed" : "Configuration written and verified"),
        15000);
    QVERIFY(WaitIdle(*fixture));
    // The specified write, then the specified read.
    const QStringList sent = transactions(*fixture);
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.first(), "set 0020");
    QVERIFY(sent.contains("get 0010"));
    QVERIFY(sent.indexOf("get 0010") > sent.lastIndexOf(QRegularExpression("^set ")));
    const QStringList warnings = fixture->boxes.titles().filter(verifyTitle);
    if (!storesOtherValue) {
        QVERIFY(warnings.isEmpty());
        QCOMPARE(Files(*fixture).LastReport(),
                 "Configuration written and verified: the ZYBv2 holds every setting as written.");
        return;
    }
    QCOMPARE(warnings.size(), 1);
    const QString text = fixture->boxes.boxes.last().text;
    QVERIFY2(text.contains("main utcOffset: written 2.5 h, the ZYBv2 holds 2.51 h"),
             qPrintable(text));
    QCOMPARE(text.count("written"), 2); // the box's sentence and the one setting
    QCOMPARE(fixture->form().tzOffset->value(), 2.51);
}

void ConfigurationFilesTest::keepsUnwrittenChangesAcrossALostConnection_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("sameInstrument");
    QTest::addColumn<MessageBoxAnswerer::Answer>("answer");
    QTest::addColumn<bool>("restored");

    QTest::newRow("lost, put back") << "lost" << true << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, declined") << "lost" << true << MessageBoxAnswerer::No << false;
    QTest::newRow("lost during the write")
        << "lost in write" << true << MessageBoxAnswerer::Yes << true;
    QTest::newRow("lost, another instrument")
        << "lost" << false << MessageBoxAnswerer::Yes << false;
    QTest::newRow("disconnected by the user")
        << "disconnect" << true << MessageBoxAnswerer::Yes << false;
}

void ConfigurationFilesTest::keepsUnwrittenChangesAcrossALostConnection()
{
    QFETCH(QString, ending);
    QFETCH(bool, sameInstrument);
    QFETCH(MessageBoxAnswerer::Answer, answer);
    QFETCH(bool, restored);

    auto fixture = Connected(Instrument(BoardSet::fullyFitted(), 2));
    QVERIFY(fixture);
    ConfiguratorForm &form = fixture->form();
    const double flowRead = form.pumpBFlowRate->value();
    const QString idRead = form.sampleID->text();
    form.pumpBFlowRate->setValue(flowRead == 0.25 ? 0.5 : 0.25);
    const double flowEdited = form.pumpBFlowRate->value();
    form.sampleID->setText("kept across");
    form.pumpCLogAtmo->click();
    const bool atmoEdited = form.pumpCLogAtmo->isChecked();

    if (ending == "disconnect") {
        QVERIFY(fixture->disconnect());
    } else {
        if (ending == "lost in write") {
            // The instrument stops answering in the middle of the write.
            fixture->instrument([](SimulatedInstrument &instrument) {
                instrument.setFaultOnParameter(Sim::pumpParameterId('A', Pump::Flow),
                                               Sim::Fault::Silent, Sim::Always);
            });
            fixture->boxes.setStanding(MessageBoxAnswerer::Yes);
            InstrumentFixture::press(form.zybWrite);
            QTRY_VERIFY_WITH_TIMEOUT(fixture->disconnected(), 15000);
            fixture->boxes.clearStanding();
            fixture->instrument([](SimulatedInstrument &instrument) { instrument.clearFaults(); });
        } else {
            ZybTestAccess::closeLink(*fixture->window);
            QTRY_VERIFY(fixture->disconnected());
        }
        QVERIFY2(Files(*fixture).LastReport().contains("3 unwritten change(s)"),
                 qPrintable(Files(*fixture).LastReport()));
    }
    if (!sameInstrument)
        fixture->instrument([](SimulatedInstrument &instrument) {
            BoardSlot main = instrument.boards().slot(BoardSet::MainSlot);
            instrument.boards().setSlot(BoardSet::MainSlot, main.type, main.name, "OTHER");
        });

    fixture->boxes.boxes.clear();
    fixture->boxes.answerTitle(restoreQuestion, answer);
    QVERIFY(fixture->connectAndRead());
    const bool offered = sameInstrument && ending != "disconnect";
    QTRY_COMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    QTest::qWait(100);
    QCOMPARE(fixture->boxes.titles().count(restoreQuestion), offered ? 1 : 0);
    if (offered) {
        const AnsweredBox &box = fixture->boxes.boxes.first();
        QVERIFY(box.text.contains("3 change(s)"));
        QVERIFY(box.detailedText.contains("main sampleId: \"" + idRead + "\" → \"kept across\""));
    }
    if (ending == "lost in write" && restored) {
        // The write had reached pump A: the main board holds the new ID.
        QCOMPARE(fixture->lastData("cfg_set", Sim::SampleId).left(11), QByteArray("kept across"));
    }
    QCOMPARE(form.pumpBFlowRate->value(), restored ? flowEdited : flowRead);
    QCOMPARE(form.sampleID->text(), restored ? QString("kept across") : idRead);
    QCOMPARE(form.pumpCLogAtmo->isChecked(), restored ? atmoEdited : !atmoEdited);
    QCOMPARE(form.pumpDLogAtmo->isChecked(), form.pumpCLogAtmo->isChecked());
    QCOMPARE(Files(*fixture).View().IsMarked(form.sampleID), restored);
    // Nothing of it was written.
    QVERIFY(!fixture->requests("cfg_set").contains("8014") || ending == "lost in write");
    fixture->boxes.answerTitled(restoreQuestion, MessageBoxAnswerer::No);
}

QTEST_MAIN(ConfigurationFilesTest)
#include "tst_configuration_files.moc"
