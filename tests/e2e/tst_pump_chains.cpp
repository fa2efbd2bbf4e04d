// The pump boards' read and write chains against the simulated instrument
// through the real serial port: exactly the transactions each board set,
// feature level and missing pump calls for; an instrument without a main
// board; the whole read of a fully fitted instrument; and a sorbent board
// with only pump D, through its read, its write and the reset at disconnect.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using wire::u32;

namespace {

// These lists are compared whole, so the order counts as much as the content: 0050 is expected
// after 0060. Of the seven ids read here, 0010 and 0050 are not written back, which leaves the
// five of mainWrite.
const QStringList mainRead = {"0010", "0020", "0030", "0040", "0060", "0050", "0000"};
const QStringList mainWrite = {"0020", "0030", "0040", "0060", "0000"};
// The gas block's chain, from stage 200 to 298, at feature level 3.
const QStringList gasRead = {"4016", "4036", "4026", "4046", "4056",
                             "4066", "4076", "40B6", "4006", "40A6"};

// Pumps A and B take the same eight steps, told apart by the last digit, and close with their own
// 8002 or 8004. Pumps C and D have seven steps and no closing id of their own: they share C001,
// which the tests append once after both.
const QStringList pumpARead = {"8012", "8032", "8042", "8052", "8022", "8062", "8072", "8002"};
const QStringList pumpBRead = {"8014", "8034", "8044", "8054", "8024", "8064", "8074", "8004"};
const QStringList pumpCRead = {"C201", "C221", "C231", "C241", "C211", "C251", "C261"};
const QStringList pumpDRead = {"C101", "C121", "C131", "C141", "C111", "C151", "C161"};

BoardSet MainWith(int slot, const char *type, const char *name)
{
    return BoardSet::mainOnly().setSlot(slot, type, name, "X1");
}

// The start and duration settings of the four pumps.
const QStringList schedules = {"8062", "8072", "8064", "8074", "C251", "C261", "C151", "C161"};

// Keeps the order of what remains, which the list comparisons need: pumpARead becomes 8012, 8032,
// 8042, 8052, 8022, 8002. The level 1 rows use it, where schedules are neither read nor written.
QStringList WithoutSchedules(const QStringList &ids)
{
    QStringList kept;
    for (const QString &id : ids) {
        if (!schedules.contains(id))
            kept.append(id);
    }
    return kept;
}

// The first digit decides: 80xx belongs to pumps A and B, C0xx to C2xx to the sorbent board. The
// main board's 00xx and the gas block's 40xx fall outside.
bool IsPumpId(const QString &id)
{
    return id.startsWith('8') || id.startsWith('C');
}

QStringList PumpIds(const QStringList &ids)
{
    QStringList pumps;
    for (const QString &id : ids) {
        if (IsPumpId(id))
            pumps.append(id);
    }
    return pumps;
}

QStringList TabTexts(const ConfiguratorForm &form)
{
    QStringList texts;
    // count() includes hidden tabs too, so a tab has to be taken out of the widget, not just
    // hidden, to be missing from this list.
    for (int i = 0; i < form.configuratorTabs->count(); ++i)
        texts.append(form.configuratorTabs->tabText(i));
    return texts;
}

// Presses a job's button with every question answered Yes and waits for the
// job's end; returns the ParamIds the job sent with `command`.
QStringList RunJob(InstrumentFixture &fixture, QPushButton *button, const QString &command)
{
    // The log has to be emptied before the press, or the ids of the connection's read would be
    // returned along with the job's own.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(button);
    const bool ended =
        fixture.waitFor([&] { return fixture.idleAndConnected() && button->isEnabled(); }, 15000);
    // Cleared whether or not the job ended, so that a later question is not answered Yes
    // unnoticed.
    fixture.boxes.clearStanding();
    // After a timeout the single text matches no id, so the caller's comparison fails and prints
    // the reason.
    return ended ? fixture.requests(command) : QStringList{"the job did not end"};
}

QStringList EnabledLogBoxes(QWidget *page)
{
    QStringList names;
    for (const QCheckBox *box : page->findChildren<QCheckBox *>()) {
        // isEnabledTo() leaves the page's own state out and asks whether the box would be enabled
        // if the page were. That is what lets the boxes be checked after a disconnect, when the
        // page itself is disabled. The names come in the order of the object tree, and the
        // comparisons rely on it.
        if (box->isEnabledTo(page))
            names.append(box->objectName());
    }
    return names;
}

QStringList CheckedLogBoxes(QWidget *page)
{
    QStringList names;
    for (const QCheckBox *box : page->findChildren<QCheckBox *>()) {
        if (box->isChecked())
            names.append(box->objectName());
    }
    return names;
}

} // namespace

// Needed before BoardSet can be a test data column, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(BoardSet)

class PumpChainsTest : public QObject
{
    Q_OBJECT

private slots:
    void chains_data();
    // Qt Test runs this once for each row of chains_data(), which it finds by the name. The tests
    // in this class build their own fixture, so none depends on what another left in the
    // instrument.
    void chains();
    void withoutMainBoard();
    void fullyFittedReadAtLevel3();
    void onlyPumpDFitted();
};

void PumpChainsTest::chains_data()
{
    QTest::addColumn<BoardSet>("boards");
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<QString>("pumpsNotFitted");
    QTest::addColumn<QStringList>("pumpReads");
    QTest::addColumn<QStringList>("pumpWrites");

    // The boards differ in slot and type only; the main board is present in each, so chains() can
    // put mainRead and mainWrite in front of the pump part.
    const BoardSet pumpA = MainWith(BoardSet::PumpASlot, "2", "Filter");
    const BoardSet pumpB = MainWith(BoardSet::PumpBSlot, "4", "Filter");
    const BoardSet sorbent = MainWith(BoardSet::SorbentSlot, "1", "Sorbent");
    QTest::newRow("pump A, level 1")
        << pumpA << 1 << "" << WithoutSchedules(pumpARead) << QStringList{"8012", "8002"};
    QTest::newRow("pump A, level 3")
        << pumpA << 3 << "" << pumpARead << QStringList{"8012", "8062", "8072", "8002"};
    QTest::newRow("pump B, level 1")
        << pumpB << 1 << "" << WithoutSchedules(pumpBRead) << QStringList{"8014", "8004"};
    QTest::newRow("pump B, level 3")
        << pumpB << 3 << "" << pumpBRead << QStringList{"8014", "8064", "8074", "8004"};
    // A missing pump is still asked for its first id, 8012, and the rest of its settings are
    // skipped. Its closing 8002 is both read and written, but 8012 is not written.
    QTest::newRow("pump A not fitted, level 3")
        << pumpA << 3 << "A" << QStringList{"8012", "8002"} << QStringList{"8002"};
    QTest::newRow("sorbent board, level 1")
        << sorbent << 1 << "" << WithoutSchedules(pumpCRead + pumpDRead) + QStringList{"C001"}
        << QStringList{"C201", "C101", "C001"};
    QTest::newRow("sorbent board, level 3")
        << sorbent << 3 << "" << pumpCRead + pumpDRead + QStringList{"C001"}
        << QStringList{"C201", "C251", "C261", "C101", "C151", "C161", "C001"};
    // Level 2 already includes the schedules, as pump D's C151 and C161 show. Pump C shrinks to
    // C201 in the read and to nothing in the write, while the shared C001 stays in both.
    QTest::newRow("pump C not fitted, level 2")
        << sorbent << 2 << "C" << QStringList{"C201"} + pumpDRead + QStringList{"C001"}
        << QStringList{"C101", "C151", "C161", "C001"};
    QTest::newRow("pump D not fitted, level 3")
        << sorbent << 3 << "D" << pumpCRead + QStringList{"C101", "C001"}
        << QStringList{"C201", "C251", "C261", "C001"};
    // With both pumps missing the read still probes C201 and C101, and the write still sends C001,
    // since it belongs to the board rather than to a pump.
    QTest::newRow("neither sorbent pump fitted, level 2")
        << sorbent << 2 << "CD" << QStringList{"C201", "C101", "C001"} << QStringList{"C001"};
}

void PumpChainsTest::chains()
{
    QFETCH(BoardSet, boards);
    QFETCH(int, featureLevel);
    QFETCH(QString, pumpsNotFitted);
    QFETCH(QStringList, pumpReads);
    QFETCH(QStringList, pumpWrites);
    InstrumentFixture fixture{SimulatedInstrument(boards), InstrumentFixture::SteppedClock};
    // The level and the missing pumps must be set before the connection, because the first read
    // already follows them.
    fixture.instrument([&](SimulatedInstrument &instrument) {
        instrument.setFeatureLevel(quint16(featureLevel));
        for (QChar pump : pumpsNotFitted)
            instrument.setPumpFitted(pump, false);
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    // The log has not been cleared since the start, so it also holds 0070, the feature level asked
    // for on connecting. The next check shows that connecting and reading write nothing.
    QCOMPARE(fixture.requests("cfg_get"), QStringList{"0070"} + mainRead + pumpReads);
    QCOMPARE(fixture.requests("cfg_set"), QStringList());

    QCOMPARE(RunJob(fixture, fixture.form().zybWrite, "cfg_set"), mainWrite + pumpWrites);
}

void PumpChainsTest::withoutMainBoard()
{
    BoardSet boards = BoardSet::fullyFitted();
    // Type "0" with no name stands for an empty slot here. The gas and pump boards stay fitted, so
    // their tabs and transactions must appear without the main board's.
    boards.setSlot(BoardSet::MainSlot, "0", "", "");
    InstrumentFixture fixture{SimulatedInstrument(boards), InstrumentFixture::SteppedClock};
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.setFeatureLevel(2); });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    QCOMPARE(TabTexts(form),
             (QStringList{"ZYB", "Gas", "Alphasense", "Pump A", "Pump B", "Pump C", "Pump D"}));

    const QStringList pumpRead =
        pumpARead + pumpBRead + pumpCRead + pumpDRead + QStringList{"C001"};
    const QStringList pumpWrite = {"8012", "8062", "8072", "8002", "8014", "8064", "8074", "8004",
                                   "C201", "C251", "C261", "C101", "C151", "C161", "C001"};
    // Nothing of the main board; the gas board's parameters come first.
    auto startsAtGasBlock = [](const QStringList &sent, const QStringList &pumpPart) {
        // Splits the ids at the first pump id. The part before it must not be empty, since
        // all_of() accepts an empty range and a missing gas block would pass. If no pump id was
        // sent, the second part is empty and does not equal pumpPart.
        const auto firstPump = std::find_if(sent.begin(), sent.end(), IsPumpId);
        const bool gasFirst = firstPump != sent.begin() &&
                              std::all_of(sent.begin(), firstPump,
                                          [](const QString &id) { return id.startsWith("40"); });
        return gasFirst && QStringList(firstPump, sent.end()) == pumpPart;
    };
    const QStringList read = fixture.requests("cfg_get");
    QVERIFY2(read.first() == "0070" && startsAtGasBlock(read.mid(1), pumpRead),
             qPrintable(read.join(' ')));
    const QStringList written = RunJob(fixture, form.zybWrite, "cfg_set");
    QVERIFY2(startsAtGasBlock(written, pumpWrite), qPrintable(written.join(' ')));
}

void PumpChainsTest::fullyFittedReadAtLevel3()
{
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::fullyFitted()),
                              InstrumentFixture::SteppedClock};
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.setFeatureLevel(3); });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    // The read that follows the connection, after the feature level.
    const QStringList read = fixture.requests("cfg_get").mid(1);

    const QStringList pumps = pumpARead + pumpBRead + pumpCRead + pumpDRead + QStringList{"C001"};
    QCOMPARE(read.mid(0, mainRead.size()), mainRead);
    QCOMPARE(PumpIds(read), pumps);
    QCOMPARE(read.mid(read.size() - pumps.size()), pumps);
    QCOMPARE(read.mid(mainRead.size(), gasRead.size()), gasRead);
    // 7 main, 10 gas and 31 pump ids (8 + 8 + 7 + 7 + 1) make 48. As the checks above fix the main
    // and gas ids at the front and the pumps at the end, the total shows that nothing else lies
    // between them.
    QCOMPARE(read.size(), 48);
}

void PumpChainsTest::onlyPumpDFitted()
{
    InstrumentFixture fixture{SimulatedInstrument(MainWith(BoardSet::SorbentSlot, "1", "Sorbent")),
                              InstrumentFixture::SteppedClock};
    fixture.instrument([](SimulatedInstrument &instrument) {
        instrument.setFeatureLevel(2);
        instrument.setPumpFitted('C', false);
        // Every channel logged, pump C's own included.
        instrument.setParameter(0xC001, u32(0x07FFFFFF));
    });
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();

    const QStringList shared = {"pumpCLogVSUPPLY", "pumpCLog3V3", "pumpCLogBMP390P",
                                "pumpCLogBMP390T", "pumpCLogAtmo"};
    QCOMPARE(EnabledLogBoxes(form.Tab_PumpC), shared);
    QCOMPARE(CheckedLogBoxes(form.Tab_PumpC), shared);
    // Each sorbent page has 16 boxes: the five shared channels and eleven of its own. Pump C's
    // eleven are disabled and unchecked although the instrument has them logged.
    QCOMPARE(EnabledLogBoxes(form.Tab_PumpD).size(), 16);
    QCOMPARE(CheckedLogBoxes(form.Tab_PumpD).size(), 16);
    for (QWidget *widget : QList<QWidget *>{form.pumpCFlowRate, form.pumpCCartID, form.pumpCStart,
                                            form.pumpCDuration})
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
    QVERIFY(form.pumpDFlowRate->isEnabled() && form.pumpDStart->isEnabled());
    QCOMPARE(form.pumpDFlowRate->value(), 25.5);
    QCOMPARE(form.pumpDCartID->text(), QString("SORB-D001"));

    // Pump C's channels are not logged, however its boxes stand.
    form.pumpCLogRDAC->setChecked(true);
    const QStringList pumpDWrite = {"C101", "C151", "C161", "C001"};
    QCOMPARE(RunJob(fixture, form.zybWrite, "cfg_set"), mainWrite + pumpDWrite);
    // The instrument started with 0x07FFFFFF, 27 bits: 5 shared, 11 for C and 11 for D. The
    // written value keeps 16 of them, bit 26 and bits 0 to 14, as many as pump D's page has boxes.
    // Bits 15 to 25 are cleared, even though a box of pump C was checked just before.
    QCOMPARE(fixture.lastData("cfg_set", 0xC001).toHex(), u32(0x04007FFF).toHex());

    // A second read leaves pump C's part disabled even with the pump back.
    fixture.instrument(
        [](SimulatedInstrument &instrument) { instrument.setPumpFitted('C', true); });
    // C211 lies beyond the probe C201, so its presence proves that pump C was found and read in
    // full this time. The page stays disabled all the same until the disconnect.
    QVERIFY(RunJob(fixture, form.zybRead, "cfg_get").contains("C211"));
    QCOMPARE(EnabledLogBoxes(form.Tab_PumpC), shared);
    QVERIFY(!form.pumpCFlowRate->isEnabled() && !form.pumpCStart->isEnabled());

    QVERIFY(fixture.disconnect());
    QCOMPARE(TabTexts(form), QStringList{"ZYB"});
    // The reset disables the pages but enables what is inside them again, so that a pump missing
    // on this instrument does not leave its fields disabled for the next one. Hence 16 boxes
    // enabled relative to the page, and none checked.
    for (QWidget *page : {form.Tab_PumpC, form.Tab_PumpD}) {
        QVERIFY(!page->isEnabled());
        QCOMPARE(EnabledLogBoxes(page).size(), 16);
        QCOMPARE(CheckedLogBoxes(page), QStringList());
    }
    for (QWidget *widget : QList<QWidget *>{form.pumpCFlowRate, form.pumpCCartID, form.pumpCStart,
                                            form.pumpCDuration, form.pumpCDelayDays})
        QVERIFY2(widget->isEnabledTo(form.Tab_PumpC), qPrintable(widget->objectName()));
    QCOMPARE(form.pumpDCartID->text(), QString());
    QCOMPARE(form.pumpDFlowRate->value(), 0.0);
    QCOMPARE(form.pumpDRun->text(), QString());
}

// The main() made here creates the QApplication that the widgets need. The moc file has to be
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(PumpChainsTest)
#include "tst_pump_chains.moc"
