// The gas board's sets byte for byte: for random stores of the simulated
// instrument at feature levels 0 to 3, the window reads on a stepped clock
// and writes, unchanged and after edits made through its widgets; an
// instrument configuration fed with the same replies, given the same edits,
// must send the same gas sets. The pages' logging tables and the
// description's channels agree bit by bit.
#include "core/gas_fields.h"
#include "core/instrument_configuration.h"
#include "pages/alphasense_page.h"
#include "pages/gas_bindings.h"
#include "sequencer/stages.h"
#include "support/gas_decoder_before.h"
#include "support/stepped_window.h"
#include "support/store_generator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

namespace {

using Sim = SimulatedInstrument;

const QString gasBoard = QStringLiteral("gas");

QByteArray U16(quint32 value)
{
    return QByteArray::fromHex(QByteArray::number(value & 0xFFFF, 16).rightJustified(4, '0'));
}

QByteArray U32(quint32 value)
{
    return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
}

bool IsGas(quint16 id)
{
    return (id >> 8) == 0x40;
}

// A reply as the link takes it: the ParamId, the stored bytes, padded to
// whole 16-bit words.
ParamFrame Reply(quint16 id, QByteArray data)
{
    if (data.size() % 2)
        data.append('\0');
    ParamFrame frame;
    frame.bytes[0] = uint8_t(id >> 8);
    frame.bytes[1] = uint8_t(id);
    frame.length = uint16_t(std::min<qsizetype>(2 + data.size(), ParamFrame::capacity));
    std::copy(data.begin(), data.begin() + (frame.length - 2), frame.bytes + 2);
    return frame;
}

QString Hex(const ParamFrame &frame)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(frame.bytes), frame.length).toHex());
}

// A gas board's store; with `odd`, now and then what no page can show:
// unknown modes and codes, algorithms past the list, bits without a box.
class GasStores
{
public:
    explicit GasStores(quint32 seed) : random(seed) {}

    QMap<quint16, QByteArray> Store(int level, bool odd)
    {
        oddValues = odd;
        QMap<quint16, QByteArray> store;
        store[Sim::Sgp41] = U16(SensorMode()) + Bytes(6);
        store[Sim::Sfa30] = U16(SensorMode()) + Bytes(4) + QByteArray("F3A0C81B\0", 9);
        const quint32 scd30Mode = SensorMode();
        const quint32 compensation = Odd() ? Between(0, 0xFFFF) : Between(0, 3);
        store[Sim::Scd30] =
            U16(scd30Mode) + Bytes(4) + U16(compensation) + Bytes(4) + QByteArray("0815AF\0", 7);
        for (int number = 1; number <= 4; ++number)
            store[Sim::alphasenseSensor(number)] =
                U16(AlphasenseStatus()) + Bytes(4) + QByteArray("16203\0", 6);
        store[Sim::AlphasenseModes] = Bytes(4);
        if (level >= 3)
            store[Sim::HousingFan] = U16(Odd() ? Between(2, 0xFFFF) : Between(0, 1));
        // The instrument logs nothing of what is not fitted.
        quint32 gasMask = Odd() ? random.generate() : random.generate() & 0xFFFC3;
        quint32 alphasenseMask = Odd() ? random.generate() : random.generate() & 0xFFFFF;
        const std::pair<quint16, quint32> sensorBits[] = {
            {Sim::Sgp41, 0x1800}, {Sim::Sfa30, 0xE000}, {Sim::Scd30, 0x0700}};
        for (const auto &[id, bits] : sensorBits) {
            if (Word(store[id]) == 0)
                gasMask &= ~bits;
        }
        for (int number = 1; number <= 4; ++number) {
            const quint32 status = Word(store[Sim::alphasenseSensor(number)]);
            const int first = 5 * (number - 1);
            if ((status & 0x3) == 0) {
                gasMask &= ~(1u << (15 + number));
                alphasenseMask &= ~(0x1Fu << first);
            } else if (level >= 1 && !(status & 0x4)) {
                alphasenseMask &= ~(1u << (first + 2));
            }
        }
        store[Sim::GasLoggingMask] = U32(gasMask);
        store[Sim::AlphasenseLoggingMask] = U32(alphasenseMask);
        return store;
    }

    quint32 Between(quint32 lowest, quint32 highest)
    {
        return lowest + random.bounded(highest - lowest + 1);
    }
    bool Chance(int percent) { return int(random.bounded(100)) < percent; }

private:
    static quint32 Word(const QByteArray &bytes)
    {
        return quint32(quint8(bytes[0]) << 8 | quint8(bytes[1]));
    }
    bool Odd() { return oddValues && Chance(25); }
    QByteArray Bytes(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes.append(char(random.bounded(256)));
        return bytes;
    }
    quint32 SensorMode()
    {
        if (!Chance(80))
            return 0;
        return Odd() ? Between(3, 0xFFFF) : Between(1, 2);
    }
    // Bits 2 and 3, the type (an OX-B431 often), the partner, the NO2
    // algorithm and the mode.
    quint32 AlphasenseStatus()
    {
        if (!Chance(80))
            return Odd() ? random.bounded(0x10000) & ~0x3u : 0;
        const quint32 type = Chance(40) ? 3 : Between(0, 6);
        const quint32 partner = Chance(70) ? Between(1, 4) : Odd() ? Between(5, 15) : 0;
        const quint32 algorithm = Odd() ? Between(0, 15) : Between(0, 4);
        const quint32 mode = Odd() ? 3 : Between(1, 2);
        return algorithm << 12 | partner << 8 | type << 4 | Between(0, 1) << 3 |
               Between(0, 1) << 2 | mode;
    }

    QRandomGenerator random;
    bool oddValues = false;
};

// The window connected to an instrument holding `store`, with the gas
// board's settings read, and an instrument configuration fed the same
// replies in the order it asks for them.
struct Bench
{
    Bench(const BoardSet &boards, int level, const QMap<quint16, QByteArray> &store)
        : stepped(boards), configuration({GasFields()}, level), level(level)
    {
        stepped.instrument->setFeatureLevel(quint16(level));
        for (auto value = store.begin(); value != store.end(); ++value)
            stepped.instrument->setParameter(value.key(), value.value());
        ReadCore(store.keys());
    }

    // A store of the round trips' generator; an instrument that answers its
    // feature level with an error is met at level 0.
    explicit Bench(const GeneratedStore &store)
        : stepped(store.structure.boards), configuration({GasFields()}, store.structure.levelMet()),
          level(store.structure.levelMet())
    {
        *stepped.instrument = instrumentFor(store);
        ReadCore(store.values.keys());
    }

    void ReadCore(const QList<quint16> &stored)
    {
        std::optional<ParamId> next = configuration.NextRead({});
        for (; next; next = configuration.NextRead(next)) {
            const quint16 id = quint16((next->group << 8) | next->index);
            coreReads.append(id);
            configuration.TakeReply(Reply(id, stepped.instrument->parameter(id)));
        }
        for (quint16 id : stored) {
            if (IsGas(id))
                asRead[id] = stepped.instrument->parameter(id);
        }
        for (BoardPage *page : ZybTestAccess::boardPages(*stepped.window)) {
            if (auto *found = dynamic_cast<AlphasensePage *>(page))
                alphasense = found;
        }
        bindings =
            GasBindings(stepped.form(), ZybTestAccess::gasPage(*stepped.window), *alphasense);
    }

    bool Read()
    {
        if (!stepped.connectAndRead())
            return false;
        for (quint16 id : stepped.instrument->parameterRequests(QStringLiteral("cfg_get"))) {
            if (IsGas(id))
                windowReads.append(id);
        }
        shownAfterRead = Shown();
        return true;
    }

    // The gas sets of the window's write job.
    QStringList WindowWrite()
    {
        stepped.instrument->clearLog();
        ZybTestAccess::startJob(*stepped.window, StageWriteStart);
        if (!stepped.tickUntil([this] {
                return ZybTestAccess::sequencerStage(*stepped.window) == StageIdle &&
                       stepped.form().zybRead->isEnabled();
            }))
            return {QStringLiteral("the write did not end")};
        QStringList sets;
        for (const ReceivedLine &line : stepped.instrument->log()) {
            if (line.command == QLatin1String("cfg_set") && IsGas(line.paramId))
                sets.append(QString::fromLatin1((U16(line.paramId) + line.data).toHex()));
        }
        return sets;
    }

    QStringList CoreWrite() const
    {
        QStringList sets;
        for (const ParamFrame &frame : configuration.WriteFrames())
            sets.append(Hex(frame));
        return sets;
    }

    // What the widgets show of each setting the configuration has: a box's
    // state, a list's choice by its text.
    FieldValues Shown() const
    {
        FieldValues shown;
        const BoardFields *gas = configuration.Description(gasBoard);
        for (const SettingBinding &binding : bindings) {
            if (!configuration.Has(gasBoard, binding.key))
                continue;
            QWidget *widget = binding.widgets(level).value(0);
            if (auto *box = qobject_cast<QCheckBox *>(widget)) {
                shown[binding.key] = box->isChecked();
            } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
                const FieldDefinition field = *gas->Setting(binding.key, level);
                const int index = int(field.choiceTexts.indexOf(list->currentText()));
                shown[binding.key] = index < 0 ? QJsonValue() : QJsonValue(field.choices[index]);
            }
        }
        return shown;
    }

    // The widgets the user may change: enabled boxes and lists of settings
    // the configuration has.
    QList<QWidget *> Editable() const
    {
        QList<QWidget *> widgets;
        for (const SettingBinding &binding : bindings) {
            if (!configuration.Has(gasBoard, binding.key))
                continue;
            QWidget *widget = binding.widgets(level).value(0);
            if (widget && widget->isEnabled() && !widgets.contains(widget))
                widgets.append(widget);
        }
        return widgets;
    }

    // What changed on the widgets since the read, as edits of the
    // configuration; the problems of edits it refuses.
    QStringList EditAsTheWidgets()
    {
        QStringList problems;
        const FieldValues now = Shown();
        for (auto value = now.begin(); value != now.end(); ++value) {
            if (value.value() == shownAfterRead.value(value.key()))
                continue;
            const QString problem = configuration.Edit(gasBoard, value.key(), value.value());
            if (!problem.isEmpty())
                problems.append(value.key() + QStringLiteral(": ") + problem);
        }
        return problems;
    }

    SteppedWindow stepped;
    InstrumentConfiguration configuration;
    int level;
    AlphasensePage *alphasense = nullptr;
    SettingBindings bindings;
    QList<quint16> coreReads;
    QList<quint16> windowReads;
    QMap<quint16, QByteArray> asRead;
    FieldValues shownAfterRead;
};

QString Diff(const QStringList &window, const QStringList &core)
{
    return QStringLiteral("\nwindow: %1\ncore:   %2").arg(window.join(' '), core.join(' '));
}

} // namespace

class TestGasBytes : public QObject
{
    Q_OBJECT

private slots:
    void sameSetsAsTheWindow_data();
    void sameSetsAsTheWindow();
    void switchedOnKeepsACompensationTheListLacks();
    void heldWhereTheListShowsNoChange();
    void pagesTablesAgreeWithTheDescription();
};

void TestGasBytes::sameSetsAsTheWindow_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("odd");
    QTest::addColumn<bool>("allBoards");
    QTest::addColumn<bool>("generated");
    for (quint32 seed = 1; seed <= 40; ++seed) {
        const int level = int(seed % 4);
        const bool odd = seed % 3 != 0;
        QTest::addRow("level %d, store %u%s", level, seed, odd ? ", odd" : "")
            << level << seed << odd << (seed % 5 == 0) << false;
    }
    // The round trips' stores, of every board set with the gas board.
    for (quint32 seed = 1, rows = 0; rows < 24; ++seed) {
        const bool odd = seed % 2 == 1;
        StoreGenerator generator(seed, odd);
        const StoreStructure structure = generator.structure();
        if (!structure.hasGasBoard())
            continue;
        ++rows;
        QTest::addRow("generated store %u, level %d%s", seed, int(structure.levelMet()),
                      odd ? ", odd" : "")
            << int(structure.levelMet()) << seed << odd << false << true;
    }
}

// Unchanged, the core sends exactly the window's sets, and the store stays as
// it was; after a few edits on the widgets the same edits of the core send
// the window's sets again.
void TestGasBytes::sameSetsAsTheWindow()
{
    QFETCH(int, level);
    QFETCH(quint32, seed);
    QFETCH(bool, odd);
    QFETCH(bool, allBoards);
    QFETCH(bool, generated);
    GasStores stores(seed);
    std::unique_ptr<Bench> made;
    if (generated) {
        StoreGenerator generator(seed, odd);
        made = std::make_unique<Bench>(generator.configuration(generator.structure()));
    } else {
        made = std::make_unique<Bench>(allBoards ? BoardSet::fullyFitted() : BoardSet::mainAndGas(),
                                       level, stores.Store(level, odd));
    }
    Bench &bench = *made;
    QCOMPARE(bench.level, level);
    QVERIFY(bench.Read());
    QCOMPARE(bench.coreReads, bench.windowReads);

    const QStringList unchanged = bench.WindowWrite();
    QVERIFY2(unchanged == bench.CoreWrite(), qPrintable(Diff(unchanged, bench.CoreWrite())));
    // The settings as read by their places are those the hand decoder found
    // in the window's sets, save where the window or that decoder was wrong.
    FieldValues before;
    for (const QString &set : unchanged) {
        const QByteArray bytes = QByteArray::fromHex(set.toLatin1());
        GasDecoderBefore::Decode(
            Reply(quint16(quint8(bytes[0]) << 8 | quint8(bytes[1])), bytes.mid(2)), level, before);
    }
    const FieldValues placed =
        bench.configuration.ToConfiguration().boards.value(gasBoard).settings;
    const bool modesSent = unchanged.join(' ').contains(QStringLiteral("4086"));
    const BoardFields gas = GasFields();
    for (const QString &key : placed.keys() + before.keys()) {
        const std::optional<FieldDefinition> field = gas.Setting(key, level);
        const QString what =
            key + QStringLiteral(": ") +
            QString::fromUtf8(QJsonDocument(QJsonArray{placed.value(key)}).toJson()) +
            QStringLiteral(" placed, before ") +
            QString::fromUtf8(QJsonDocument(QJsonArray{before.value(key)}).toJson());
        if (!before.contains(key)) {
            // The window leaves the modes out while a sensor holds what no
            // mode byte carries, and saved none of the four sensors.
            QVERIFY2(!modesSent && key.startsWith(QStringLiteral("alphasense")) &&
                         !key.startsWith(QStringLiteral("alphasenseLogging")),
                     qPrintable(what));
        } else if (!placed.contains(key)) {
            // What is not fitted is no setting; the gas word's raw Alphasense
            // bits are none from level 1 on.
            QVERIFY2(!field || !bench.configuration.Fitted(gasBoard, field->part),
                     qPrintable(what));
        } else if (key == QStringLiteral("housingFan") && placed.value(key).isDouble()) {
            // A fan code other than 0 and 1 was saved as off.
            QCOMPARE(before.value(key), QJsonValue(false));
        } else {
            QVERIFY2(placed.value(key) == before.value(key), qPrintable(what));
        }
    }

    // The modes are never read: the store keeps what the last set carried.
    bench.asRead.remove(Sim::AlphasenseModes);
    for (auto value = bench.asRead.begin(); value != bench.asRead.end(); ++value)
        QCOMPARE(bench.stepped.instrument->parameter(value.key()).toHex(), value.value().toHex());

    auto *scd30Mode = bench.stepped.form().scd30Mode;
    QList<QWidget *> editable = bench.Editable();
    for (int edit = 0; edit < 6 && !editable.isEmpty(); ++edit) {
        QWidget *widget = editable.takeAt(int(stores.Between(0, quint32(editable.size() - 1))));
        if (auto *box = qobject_cast<QCheckBox *>(widget)) {
            box->click();
        } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
            // A disabled SCD30 sends no compensation of its list.
            const bool compensation = list == bench.stepped.form().scd30Compensation;
            if (compensation && !scd30Mode->isChecked())
                continue;
            // "None" picked on a list without a current item, or on the list
            // of an SCD30 off at the read: the window sends the value held
            // (heldWhereTheListShowsNoChange).
            const bool offAtRead =
                !bench.shownAfterRead.value(QStringLiteral("scd30.enabled")).toBool();
            const int lowest = list->currentIndex() < 0 || (compensation && offAtRead) ? 1 : 0;
            list->setCurrentIndex(int(stores.Between(lowest, quint32(list->count() - 1))));
        }
    }
    const QStringList problems = bench.EditAsTheWidgets();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    const QStringList edited = bench.WindowWrite();
    QVERIFY2(edited == bench.CoreWrite(), qPrintable(Diff(edited, bench.CoreWrite())));
}

// An SCD30 switched on over a compensation its list lacks keeps that
// compensation: the window sends the configuration's set, no longer 65535,
// the index of no item.
void TestGasBytes::switchedOnKeepsACompensationTheListLacks()
{
    QMap<quint16, QByteArray> store;
    store[Sim::Scd30] = U16(1) + U32(678) + U16(7) + U32(0) + QByteArray("AB\0", 3);
    Bench bench(BoardSet::mainAndGas(), 1, store);
    QVERIFY(bench.Read());
    bench.stepped.form().scd30Mode->click();
    QVERIFY(bench.EditAsTheWidgets().isEmpty());
    QVERIFY(bench.WindowWrite().contains(QStringLiteral("403600020007")));
    QVERIFY(bench.CoreWrite().contains(QStringLiteral("403600020007")));
}

// Where "None" is picked on a list whose code was already 0 as the window
// shows it, the window takes it for no change and sends the value held, as
// its recorded bytes do (write_bytes seeds 9046 and 9022); a configuration
// given "none" as an edit sends none.
void TestGasBytes::heldWhereTheListShowsNoChange()
{
    // An SCD30 off at the read with compensation 1, switched on and "None"
    // picked: a disabled SCD30 shows code 0, "None" too.
    {
        QMap<quint16, QByteArray> store;
        store[Sim::Scd30] = U16(1) + U32(678) + U16(1) + U32(0) + QByteArray("AB\0", 3);
        Bench bench(BoardSet::mainAndGas(), 0, store);
        QVERIFY(bench.Read());
        bench.stepped.form().scd30Mode->click();
        bench.stepped.form().scd30Compensation->setCurrentIndex(0);
        QVERIFY(bench.EditAsTheWidgets().isEmpty());
        QVERIFY(bench.WindowWrite().contains(QStringLiteral("403600020001")));
        QVERIFY(bench.CoreWrite().contains(QStringLiteral("403600020000")));
    }
    // "None" picked on an OX-B431's list that shows no item for the
    // algorithm 5 held: a list without an item shows algorithm 0.
    {
        QMap<quint16, QByteArray> store;
        store[Sim::alphasenseSensor(1)] = U16(0x523E) + U32(9) + QByteArray("1\0", 2);
        Bench bench(BoardSet::mainAndGas(), 2, store);
        QVERIFY(bench.Read());
        QComboBox *list = bench.stepped.form().Tab_Alphasense->findChild<QComboBox *>(
            QStringLiteral("as1_NO2_Algorithm"));
        QCOMPARE(list->currentIndex(), -1);
        list->setCurrentIndex(0);
        QVERIFY(bench.EditAsTheWidgets().isEmpty());
        QVERIFY(bench.WindowWrite().join(' ').contains(QStringLiteral(" 40860b")));
        QVERIFY(bench.CoreWrite().join(' ').contains(QStringLiteral(" 408601")));
    }
}

void TestGasBytes::pagesTablesAgreeWithTheDescription()
{
    Bench bench(BoardSet::mainAndGas(), 1, {});
    auto agree = [](const LogTable &table, const QList<ChannelName> &channels,
                    const QString &prefix) {
        QCOMPARE(table.size(), channels.size());
        for (int row = 0; row < table.size(); ++row) {
            QCOMPARE(table[row].bit, channels[row].bit);
            QCOMPARE(table[row].box->objectName(), prefix + channels[row].name);
        }
    };
    agree(ZybTestAccess::gasPage(*bench.stepped.window).LoggingTable(), GasLoggingChannels(),
          QStringLiteral("gasLog"));
    agree(bench.alphasense->LoggingTable(), AlphasenseLoggingChannels(),
          QStringLiteral("alphasenseLog"));
}

QTEST_MAIN(TestGasBytes)
#include "tst_gas_bytes.moc"
