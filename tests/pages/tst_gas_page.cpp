// The gas page and the Alphasense sensors fed with frames, without the
// window: what a second read, a reconnection at another feature level and
// the status words the instrument may report do to the boxes.
#include "core/gas_fields.h"
#include "pages/alphasense_page.h"
#include "pages/gas_bindings.h"
#include "pages/gas_page.h"
#include "ui_zyb_configurator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QtTest>

namespace {

quint16 IdValue(const ParamFrame &frame)
{
    return quint16(frame.bytes[0] << 8 | frame.bytes[1]);
}

// A fully fitted gas board with every sensor enabled and everything logged,
// as an instrument at `featureLevel` reports it.
QMap<quint16, QByteArray> FittedGasBoard(int featureLevel)
{
    // From level 1 on the status word is a bit field: enabled, "Algorithm #2"
    // logged, an NO2-B43F.
    const QByteArray alphasenseStatus = featureLevel == 0 ? "0002" : "0026";
    QMap<quint16, QByteArray> store = {
        {0x4016, "0002010203040506"},
        {0x4036, "00020000001000010000000053434400"},
        {0x4026, "00020000002053464100"},
        {0x40B6, "0001"},
        {0x4006, "000FFFC3"},
        {0x40A6, "000FFFFF"},
    };
    for (quint16 id : {0x4046, 0x4056, 0x4066, 0x4076})
        store.insert(id, alphasenseStatus + "0000003041533100");
    for (QByteArray &value : store)
        value = QByteArray::fromHex(value);
    return store;
}

// The gas board with a setting no stage of the page names: one byte of
// 0x40 0xB8 from `fromLevel` on, then a pad byte. The instrument stores 0 to
// 255; the page's box shows 0 to 100.
BoardFields WithExampleByte(int fromLevel = 3)
{
    BoardFields gas = GasFields();
    const ParamId id{0x40, 0xB8};
    FieldDefinition field =
        Fields::FromLevel(Fields::Integer("exampleByte", "", 0, 255), fromLevel);
    field.place = {id, 2, 1, WirePlace::Encoding::Unsigned};
    field.shownMinimum = 0;
    field.shownMaximum = 100;
    gas.settings.fields.append(field);
    // Read after the housing fan, where the page asks for it; written last.
    for (int index = 0; index < gas.parameters.size(); ++index) {
        if (gas.parameters[index].id.index == 0xB6)
            gas.parameters.insert(index + 1, Fields::ParameterOf(field, 4));
    }
    gas.writeOrder.append(id);
    return gas;
}

// The gas page and the Alphasense page on a form of their own, read and
// written through their stages as the sequencer runs them.
class GasPages
{
public:
    GasPages()
    {
        form.setupUi(&window);
        alphasense = std::make_unique<AlphasensePage>(form, configuration);
        gas = std::make_unique<GasPage>(form, *alphasense, configuration);
        PutInUse();
    }

    template <typename Widget> Widget *find(const QString &name) const
    {
        return window.findChild<Widget *>(name);
    }

    // Runs the read stages from 200 until the pump block, answering every get
    // from `store`; a ParamId it does not hold gets a reply without data.
    // As the window does, the configuration keeps every reply.
    bool read(int level)
    {
        configuration = InstrumentConfiguration({description}, level);
        gets.clear();
        return run(200, 300, level, [this](const ParamFrame &request, ParamFrame &reply) {
            gets.append(IdValue(request));
            reply.start({request.bytes[0], request.bytes[1]});
            for (char byte : store.value(IdValue(request)))
                reply.bytes[reply.length++] = uint8_t(byte);
            configuration.TakeReply(reply);
        });
    }

    // Runs the write stages from 700 until the pump block, from the
    // configuration with what the user changed on the widgets laid over it,
    // as the window's write starts; the data of every set, by ParamId.
    // With `laidOver` false the configuration stays as read, as when the
    // window takes what it shows from the write stages.
    QMap<quint16, QByteArray> write(int level, bool laidOver = true)
    {
        InstrumentConfiguration shown = configuration;
        for (const SettingBinding &binding : GasBindings(form, *gas, *alphasense)) {
            if (!laidOver || !binding.fitted(level) || !shown.Has(binding.board, binding.key))
                continue;
            if (const std::optional<QJsonValue> value = binding.edited(level))
                shown.Edit(binding.board, binding.key, *value);
        }
        configuration = shown;
        QMap<quint16, QByteArray> sets;
        const bool ended = run(700, 800, level, [&sets](const ParamFrame &request, ParamFrame &) {
            sets.insert(
                IdValue(request),
                QByteArray(reinterpret_cast<const char *>(request.bytes) + 2, request.length - 2));
        });
        if (!ended)
            sets.insert(0, "the write did not end");
        return sets;
    }

    // The close step's reset, and the next connection putting the pages back
    // in use.
    void reconnect()
    {
        gas->Reset();
        alphasense->Reset();
        PutInUse();
    }

    // The ParamIds the read asked for.
    QList<quint16> gets;
    // The ParamIds the core's read asks the same store for, in its order.
    QList<quint16> describedGets(int level) const
    {
        InstrumentConfiguration core({description}, level);
        QList<quint16> ids;
        for (std::optional<ParamId> next = core.NextRead({}); next; next = core.NextRead(next)) {
            ParamFrame reply;
            reply.start(*next);
            for (char byte : store.value(IdValue(reply)))
                reply.bytes[reply.length++] = uint8_t(byte);
            core.TakeReply(reply);
            ids.append(IdValue(reply));
        }
        return ids;
    }

    QMap<quint16, QByteArray> store = FittedGasBoard(0);
    // The board's description the configuration is built from.
    BoardFields description = GasFields();
    // The window's configuration, which the pages send from.
    InstrumentConfiguration configuration;
    QMainWindow window;
    ConfiguratorForm form;
    std::unique_ptr<AlphasensePage> alphasense;
    std::unique_ptr<GasPage> gas;

private:
    void PutInUse()
    {
        form.Tab_Gas->setEnabled(true);
        form.Tab_Alphasense->setEnabled(true);
    }

    template <typename Answer> bool run(int stage, int end, int level, Answer answer)
    {
        ParamFrame request;
        ParamFrame reply;
        const std::vector<BoardPage *> pages = {gas.get(), alphasense.get()};
        // A write sends what the widgets hold, as the window takes it at
        // the write's start.
        const InstrumentConfiguration sending =
            WithWidgetEdits(configuration, GasBindings(form, *gas, *alphasense), level);
        for (int steps = 0; steps < 100 && stage != end; ++steps) {
            const std::optional<StageStep> step =
                RunBoardStage(pages, stage, {reply, request, level, &sending});
            if (!step)
                return false;
            if (step->transaction != StageStep::Transaction::None)
                answer(request, reply);
            stage = step->nextStage;
        }
        return stage == end;
    }
};

} // namespace

class TestGasPage : public QObject
{
    Q_OBJECT

private slots:
    void notFittedOnSecondReadClearsEnable_data();
    void notFittedOnSecondReadClearsEnable();
    void runHoursPastSixteenBits_data();
    void runHoursPastSixteenBits();
    void levelZeroAfterHigherLevelShowsGasPageSensors_data();
    void levelZeroAfterHigherLevelShowsGasPageSensors();
    void plainModeAtLevelZero_data();
    void plainModeAtLevelZero();
    void enableChecksOnlyARealPartner_data();
    void enableChecksOnlyARealPartner();
    void sensorTypeTexts_data();
    void sensorTypeTexts();
    void secondAlgorithmNotLoggedUnchecksItsBox();
    void editsSinceTheRead_data();
    void editsSinceTheRead();
    void plainSetting_data();
    void plainSetting();
    void countsFollowTheDescription_data();
    void countsFollowTheDescription();
};

void TestGasPage::notFittedOnSecondReadClearsEnable_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint16>("paramId");
    QTest::addColumn<QByteArray>("notFitted");
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("group");
    const QByteArray notFitted = QByteArray::fromHex("0000000000000000");
    QTest::newRow("SGP41") << 0 << quint16(0x4016) << notFitted << "sgp41Mode"
                           << "sgp41";
    QTest::newRow("SCD30") << 0 << quint16(0x4036) << notFitted << "scd30Mode"
                           << "scd30";
    QTest::newRow("SFA30") << 3 << quint16(0x4026) << notFitted << "sfa30Mode"
                           << "sfa30";
    QTest::newRow("Alphasense 2, level 0") << 0 << quint16(0x4056) << notFitted << "as2Mode"
                                           << "as2";
    QTest::newRow("Alphasense 2, level 1") << 1 << quint16(0x4056) << notFitted << "as2Mode_3"
                                           << "as2_3";
    // Mode bits 0 with the other fields set still mean not fitted.
    QTest::newRow("Alphasense 4, level 3, mode bits 0")
        << 3 << quint16(0x4076) << QByteArray::fromHex("32BC") << "as4Mode_3"
        << "as4_3";
    QTest::newRow("Alphasense 3, level 2, short reply")
        << 2 << quint16(0x4066) << QByteArray() << "as3Mode_3"
        << "as3_3";
}

void TestGasPage::notFittedOnSecondReadClearsEnable()
{
    QFETCH(int, level);
    QFETCH(quint16, paramId);
    QFETCH(QByteArray, notFitted);
    QFETCH(QString, enable);
    QFETCH(QString, group);
    GasPages pages;
    pages.store = FittedGasBoard(level);
    QVERIFY(pages.read(level));
    QCheckBox *box = pages.find<QCheckBox>(enable);
    QVERIFY(box->isChecked());
    QVERIFY(pages.find<QGroupBox>(group)->isEnabled());

    pages.store[paramId] = notFitted;
    QVERIFY(pages.read(level));
    QVERIFY(!box->isChecked());
    QVERIFY(!pages.find<QGroupBox>(group)->isEnabled());
}

void TestGasPage::runHoursPastSixteenBits_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<quint16>("paramId");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("SFA30") << 0 << quint16(0x4026) << QByteArray::fromHex("00020001234553464100")
                           << "sfa30Run"
                           << "74565";
    QTest::newRow("SFA30, top bit")
        << 0 << quint16(0x4026) << QByteArray::fromHex("00028000000053464100") << "sfa30Run"
        << "2147483648";
    QTest::newRow("SCD30") << 0 << quint16(0x4036)
                           << QByteArray::fromHex("00020001234500000000000053434400") << "scd30Run"
                           << "74565";
    QTest::newRow("Alphasense 1, level 0")
        << 0 << quint16(0x4046) << QByteArray::fromHex("00020001234541533100") << "as1Run"
        << "74565";
    QTest::newRow("Alphasense 4, level 1")
        << 1 << quint16(0x4076) << QByteArray::fromHex("0026FFFFFFFF41533100") << "as4Run_3"
        << "4294967295";
    QTest::newRow("Alphasense 2, level 3")
        << 3 << quint16(0x4056) << QByteArray::fromHex("00260001000041533100") << "as2Run_3"
        << "65536";
}

void TestGasPage::runHoursPastSixteenBits()
{
    QFETCH(int, level);
    QFETCH(quint16, paramId);
    QFETCH(QByteArray, reply);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    GasPages pages;
    pages.store = FittedGasBoard(level);
    pages.store[paramId] = reply;
    QVERIFY(pages.read(level));
    QCOMPARE(pages.find<QLineEdit>(field)->text(), shown);
}

void TestGasPage::levelZeroAfterHigherLevelShowsGasPageSensors_data()
{
    QTest::addColumn<int>("earlierLevel");
    QTest::newRow("after level 1") << 1;
    QTest::newRow("after level 3") << 3;
}

// The close resets the pages; the next connection, at level 0, must offer the
// gas page's sensor groups and their logging boxes again.
void TestGasPage::levelZeroAfterHigherLevelShowsGasPageSensors()
{
    QFETCH(int, earlierLevel);
    GasPages pages;
    pages.store = FittedGasBoard(earlierLevel);
    QVERIFY(pages.read(earlierLevel));
    for (int number = 1; number <= 4; ++number) {
        QVERIFY(pages.find<QGroupBox>(QString("as%1").arg(number))->isHidden());
        QVERIFY(pages.find<QCheckBox>(QString("gasLogAS%1Raw").arg(number))->isHidden());
    }
    pages.reconnect();

    pages.store = FittedGasBoard(0);
    QVERIFY(pages.read(0));
    for (int number = 1; number <= 4; ++number) {
        QGroupBox *group = pages.find<QGroupBox>(QString("as%1").arg(number));
        QCheckBox *logRaw = pages.find<QCheckBox>(QString("gasLogAS%1Raw").arg(number));
        QVERIFY2(!group->isHidden(), qPrintable(group->objectName()));
        QVERIFY2(group->isEnabled(), qPrintable(group->objectName()));
        QVERIFY2(!logRaw->isHidden() && logRaw->isEnabled(), qPrintable(logRaw->objectName()));
        QVERIFY2(logRaw->isChecked(), qPrintable(logRaw->objectName()));
        QVERIFY(pages.find<QCheckBox>(QString("as%1Mode").arg(number))->isChecked());
    }
    const QMap<quint16, QByteArray> sets = pages.write(0);
    QCOMPARE(sets.value(0x4006).toHex(), QByteArray("000fffc3"));
    QCOMPARE(sets.value(0x4086).toHex(), QByteArray("01010101"));
    QVERIFY(!sets.contains(0x40A6));
}

void TestGasPage::plainModeAtLevelZero_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("0 not fitted") << QByteArray("0000") << false << false;
    QTest::newRow("1 disabled") << QByteArray("0001") << true << false;
    QTest::newRow("2 enabled") << QByteArray("0002") << true << true;
    // Before level 1 the word is no bit field: only 2 is enabled.
    QTest::newRow("3 disabled") << QByteArray("0003") << true << false;
    QTest::newRow("0x26 disabled") << QByteArray("0026") << true << false;
}

// The user had checked the sensor; the read shows what the instrument holds.
void TestGasPage::plainModeAtLevelZero()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, fitted);
    QFETCH(bool, enabled);
    GasPages pages;
    pages.form.as3Mode->setChecked(true);
    pages.store[0x4066] = QByteArray::fromHex(status + "0000003041533100");
    QVERIFY(pages.read(0));
    QCOMPARE(pages.form.as3Mode->isChecked(), enabled);
    QCOMPARE(pages.form.as3->isEnabled(), fitted);
    QCOMPARE(pages.form.gasLogAS3Raw->isEnabled(), fitted);
}

void TestGasPage::enableChecksOnlyARealPartner_data()
{
    QTest::addColumn<int>("partner");
    QTest::addColumn<QString>("checked");
    QTest::newRow("none") << 0 << "";
    QTest::newRow("sensor 3") << 3 << "as3Mode_3";
    QTest::newRow("itself") << 1 << "as1Mode_3";
    QTest::newRow("9, no such sensor") << 9 << "";
    QTest::newRow("15, no such sensor") << 15 << "";
}

void TestGasPage::enableChecksOnlyARealPartner()
{
    QFETCH(int, partner);
    QFETCH(QString, checked);
    GasPages pages;
    pages.store = FittedGasBoard(1);
    // Every sensor fitted and disabled, sensor 1 an OX-B431 with the partner.
    for (quint16 id : {0x4046, 0x4056, 0x4066, 0x4076})
        pages.store[id] = QByteArray::fromHex("0005000000304100");
    pages.store[0x40A6] = QByteArray(4, '\0');
    pages.store[0x4046] = QByteArray::fromHex(
        QByteArray::number(0x0035 | partner << 8, 16).rightJustified(4, '0') + "000000304100");
    QVERIFY(pages.read(1));
    pages.form.as1Mode_3->setChecked(true);
    pages.alphasense->ModeChanged(1, true);

    QVERIFY(pages.form.alphasenseLogAS1Raw->isChecked());
    for (int number = 1; number <= 4; ++number) {
        const QString name = QString("as%1Mode_3").arg(number);
        if (name == "as1Mode_3")
            continue;
        QCOMPARE(pages.find<QCheckBox>(name)->isChecked(), name == checked);
    }
    // The partner's box is set, not clicked: its own logging stays.
    QVERIFY(!pages.form.alphasenseLogAS3Raw->isChecked());
}

void TestGasPage::sensorTypeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "None";
    QTest::newRow("1") << 1 << "CO-B4";
    QTest::newRow("2") << 2 << "NO2-B43F";
    QTest::newRow("3") << 3 << "OX-B431";
    QTest::newRow("4") << 4 << "NO-B4";
    QTest::newRow("5") << 5 << "None";
    QTest::newRow("15") << 15 << "None";
}

void TestGasPage::sensorTypeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    GasPages pages;
    pages.store = FittedGasBoard(2);
    pages.form.as2Type->setText("stale");
    const QByteArray status = QByteArray::number(0x0002 | type << 4, 16).rightJustified(4, '0');
    pages.store[0x4056] = QByteArray::fromHex(status + "000000304100");
    QVERIFY(pages.read(2));
    QCOMPARE(pages.form.as2Type->text(), text);
}

// Read once with the second algorithm logged, then with bit 2 clear while
// the mask still has the bit: the box goes off and its bit is written as 0.
void TestGasPage::secondAlgorithmNotLoggedUnchecksItsBox()
{
    GasPages pages;
    pages.store = FittedGasBoard(1);
    QVERIFY(pages.read(1));
    QCheckBox *second = pages.form.alphasenseLogAS2Algorithm2;
    QVERIFY(second->isEnabled() && second->isChecked());

    pages.store[0x4056] = QByteArray::fromHex("0022000000304100");
    QVERIFY(pages.read(1));
    QVERIFY(!second->isEnabled());
    QVERIFY(!second->isChecked());
    QVERIFY(pages.form.alphasenseLogAS2Algorithm1->isChecked());
    QCOMPARE(pages.write(1).value(0x40A6).toHex(), QByteArray("000fff7f"));
}

void TestGasPage::editsSinceTheRead_data()
{
    QTest::addColumn<quint16>("id");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("sent");
    // A re-click leaves the code as the read showed it: the mode held goes back.
    QTest::newRow("SGP41 mode 9 re-clicked") << quint16(0x4016) << QByteArray("0009010203040506")
                                             << "sgp41Mode" << 2 << QByteArray("0009");
    QTest::newRow("SGP41 mode 9 switched on") << quint16(0x4016) << QByteArray("0009010203040506")
                                              << "sgp41Mode" << 1 << QByteArray("0002");
    QTest::newRow("fan code 2 re-clicked")
        << quint16(0x40B6) << QByteArray("0002") << "gasFanState" << 2 << QByteArray("0002");
    QTest::newRow("fan switched on")
        << quint16(0x40B6) << QByteArray("0000") << "gasFanState" << 1 << QByteArray("0001");
    QTest::newRow("a logging box unchecked") << quint16(0x4006) << QByteArray("000FFFC3")
                                             << "gasLogSCD30T" << 1 << QByteArray("000ffdc3");
}

// What the page sends after clicks since the read, whether the window laid
// the edits over its configuration at the write's start or takes what it
// shows from the write stages.
void TestGasPage::editsSinceTheRead()
{
    QFETCH(quint16, id);
    QFETCH(QByteArray, stored);
    QFETCH(QString, box);
    QFETCH(int, clicks);
    QFETCH(QByteArray, sent);
    for (const bool laidOver : {true, false}) {
        GasPages pages;
        pages.store = FittedGasBoard(3);
        pages.store[id] = QByteArray::fromHex(stored);
        QVERIFY(pages.read(3));
        for (int click = 0; click < clicks; ++click)
            pages.find<QCheckBox>(box)->click();
        QCOMPARE(pages.write(3, laidOver).value(id).toHex(), sent);
    }
}

void TestGasPage::plainSetting_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QByteArray>("sent");
    // The pad byte goes back as read.
    QTest::newRow("unchanged") << 3 << 3 << QByteArray("07A5") << -1 << 7 << QByteArray("07a5");
    QTest::newRow("edited") << 3 << 3 << QByteArray("07A5") << 42 << 7 << QByteArray("2aa5");
    QTest::newRow("past the box, unchanged")
        << 3 << 3 << QByteArray("FF00") << -1 << 100 << QByteArray("ff00");
    // Set to what it shows: no edit, the value held stays.
    QTest::newRow("past the box, set to its end")
        << 3 << 3 << QByteArray("FF00") << 100 << 100 << QByteArray("ff00");
    QTest::newRow("past the box, edited")
        << 3 << 3 << QByteArray("FF00") << 0 << 100 << QByteArray("0000");
    QTest::newRow("below its level") << 3 << 2 << QByteArray("07A5") << 42 << -1 << QByteArray();
    // Reached below level 3, where the read passes the fan by and the write
    // ends after the gas logging word, or at level 0 after the only one.
    QTest::newRow("from level 0, at level 0")
        << 0 << 0 << QByteArray("07A5") << 42 << 7 << QByteArray("2aa5");
    QTest::newRow("from level 1, at level 2")
        << 1 << 2 << QByteArray("FF00") << -1 << 100 << QByteArray("ff00");
}

// A setting the page's stages do not name, in a widget only the test binds:
// read after the housing fan, shown, and written back as read or as edited.
void TestGasPage::plainSetting()
{
    QFETCH(int, from);
    QFETCH(int, level);
    QFETCH(QByteArray, stored);
    QFETCH(int, edit);
    QFETCH(int, shown);
    QFETCH(QByteArray, sent);
    GasPages pages;
    pages.description = WithExampleByte(from);
    auto *box = new QSpinBox(&pages.window);
    box->setRange(0, 100);
    pages.gas->BindPlain(Bindings::PlainSpin("exampleByte", box));
    pages.store = FittedGasBoard(level);
    pages.store[0x40B8] = QByteArray::fromHex(stored);
    QVERIFY(pages.read(level));
    QCOMPARE(pages.gets, pages.describedGets(level));
    QCOMPARE(pages.gets.contains(0x40B8), shown >= 0);
    QCOMPARE(box->isEnabled(), shown >= 0);
    if (shown >= 0)
        QCOMPARE(box->value(), shown);
    // Bound at the description's level, whatever the widget.
    const SettingBindings bindings = GasBindings(pages.form, *pages.gas, *pages.alphasense);
    const auto binding =
        std::find_if(bindings.begin(), bindings.end(),
                     [](const SettingBinding &bound) { return bound.key == "exampleByte"; });
    QVERIFY(binding != bindings.end());
    QCOMPARE(binding->fitted(level), shown >= 0);
    if (from > 0)
        QVERIFY(!binding->fitted(from - 1));
    if (edit >= 0)
        box->setValue(edit);

    const QMap<quint16, QByteArray> sets = pages.write(level);
    QCOMPARE(sets.contains(0x40B8), !sent.isEmpty());
    QCOMPARE(sets.value(0x40B8).toHex(), sent);
    // The settings the page's stages name go as they did.
    QCOMPARE(sets.value(0x40B6).toHex(), level >= 3 ? QByteArray("0001") : QByteArray());
    QCOMPARE(sets.value(0x4006).toHex(), QByteArray("000fffc3"));
}

void TestGasPage::countsFollowTheDescription_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("exampleByte");
    for (int level = 0; level <= 3; ++level) {
        QTest::addRow("level %d", level) << level << false;
        QTest::addRow("level %d, a plain setting", level) << level << true;
    }
}

// The progress the window plans is what the blocks send, a plain
// parameter's get and set included at its level.
void TestGasPage::countsFollowTheDescription()
{
    QFETCH(int, level);
    QFETCH(bool, exampleByte);
    GasPages pages;
    if (exampleByte)
        pages.description = WithExampleByte();
    pages.store = FittedGasBoard(level);
    pages.store[0x40B8] = QByteArray::fromHex("0700");
    const int plainGets = exampleByte && level >= 3 ? 1 : 0;
    // Planned as the window plans, before the read.
    pages.configuration = InstrumentConfiguration({pages.description}, level);
    const int plannedGets = pages.gas->ReadTransactions(level);
    QVERIFY(pages.read(level));
    QCOMPARE(pages.gets.size(), plannedGets);
    QCOMPARE(pages.gets.contains(0x40B8), plainGets == 1);
    const int planned = pages.gas->WriteTransactions(level);
    const QMap<quint16, QByteArray> sets = pages.write(level);
    QCOMPARE(sets.size(), planned);
    QCOMPARE(sets.contains(0x40B8), plainGets == 1);
}

QTEST_MAIN(TestGasPage)
#include "tst_gas_page.moc"
