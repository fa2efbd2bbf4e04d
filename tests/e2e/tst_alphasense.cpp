// The Alphasense page against the simulated instrument through the real
// serial port, at feature level 1: the status words shown and their mode
// bytes written back, the user's mode edits, the logging mask both ways, and
// "Enable" with its partner sensor.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QTest>

using wire::u32;
using Sim = SimulatedInstrument;

namespace {

const QStringList outputs = {"Raw", "Algorithm1", "Algorithm2", "Algorithm3", "Algorithm4"};

// Keys name sensor `sensor`'s widgets with "#" for its number.
QVariantMap forSensor(int sensor, const QVariantMap &values)
{
    QVariantMap named;
    for (auto it = values.begin(); it != values.end(); ++it)
        named.insert(QString(it.key()).replace('#', QString::number(sensor)), it.value());
    return named;
}

QStringList logBoxes(int sensor)
{
    QStringList names;
    for (const QString &output : outputs)
        names.append(QString("alphasenseLogAS%1%2").arg(sensor).arg(output));
    return names;
}

QString modeBox(int sensor)
{
    return QString("as%1Mode_3").arg(sensor);
}

// The logging boxes in bit order: five per sensor.
QStringList allLogBoxes()
{
    QStringList names;
    for (int sensor = 1; sensor <= 4; ++sensor)
        names += logBoxes(sensor);
    return names;
}

QCheckBox *box(const InstrumentFixture &fixture, const QString &name)
{
    return fixture.window->findChild<QCheckBox *>(name);
}

// The checked boxes among the four "Enable" boxes and the twenty logging boxes.
QSet<QString> checkedBoxes(const InstrumentFixture &fixture)
{
    QSet<QString> checked;
    for (const QString &name :
         allLogBoxes() + QStringList{modeBox(1), modeBox(2), modeBox(3), modeBox(4)}) {
        if (box(fixture, name)->isChecked())
            checked.insert(name);
    }
    return checked;
}

quint32 checkedLogBits(const InstrumentFixture &fixture)
{
    const QStringList names = allLogBoxes();
    quint32 mask = 0;
    for (int bit = 0; bit < names.size(); ++bit) {
        if (box(fixture, names[bit])->isChecked())
            mask |= 1u << bit;
    }
    return mask;
}

void checkLogBits(const InstrumentFixture &fixture, quint32 mask)
{
    const QStringList names = allLogBoxes();
    for (int bit = 0; bit < names.size(); ++bit)
        box(fixture, names[bit])->setChecked(mask & (1u << bit));
}

constexpr int noModeWrite = -1;

QByteArray modesSent(const InstrumentFixture &fixture)
{
    return fixture.lastData("cfg_set", Sim::AlphasenseModes);
}

} // namespace

class AlphasenseTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void statusWords_data();
    void statusWords();
    void modeEdits_data();
    void modeEdits();
    void algorithmsHeldBesideAnEdit_data();
    void algorithmsHeldBesideAnEdit();
    void loggingMaskBothWays_data();
    void loggingMaskBothWays();
    void enableWithPartner_data();
    void enableWithPartner();

private:
    // One connected main and gas board at feature level 1, shared by every
    // test, as each connection costs a second and more. No test on it
    // reports a sensor as not fitted or without its second algorithm, which
    // would switch boxes off until the next connection; only sensor 4 comes
    // without it.
    InstrumentFixture *board();

    std::unique_ptr<InstrumentFixture> sharedBoard;
};

void AlphasenseTest::init()
{
    if (sharedBoard)
        sharedBoard->instrument([](Sim &instrument) { instrument.restoreGasBoardDefaults(); });
}

void AlphasenseTest::cleanupTestCase()
{
    sharedBoard.reset();
}

InstrumentFixture *AlphasenseTest::board()
{
    if (!sharedBoard) {
        auto fixture = std::make_unique<InstrumentFixture>(Sim(BoardSet::mainAndGas()),
                                                           InstrumentFixture::SteppedClock);
        fixture->instrument([](Sim &instrument) { instrument.setFeatureLevel(1); });
        if (!fixture->start() || !fixture->connectAndRead())
            return nullptr;
        fixture->form().configuratorTabs->setCurrentWidget(fixture->form().Tab_Alphasense);
        sharedBoard = std::move(fixture);
    }
    if (!sharedBoard->waitFor([this] { return sharedBoard->idleAndConnected(); }, 10000))
        return nullptr;
    return sharedBoard.get();
}

void AlphasenseTest::statusWords_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariantMap>("before");
    QTest::addColumn<QVariantMap>("shown");
    // The byte sensor `sensor` is written with; noModeWrite: the modes are not
    // written, as no byte carries what the sensor holds.
    QTest::addColumn<int>("modeByte");
    const QStringList allFive = {"None", "Algorithm #1", "Algorithm #2", "Algorithm #3",
                                 "Algorithm #4"};
    const QStringList withoutSecond = {"None", "Algorithm #1", "Algorithm #3", "Algorithm #4"};
    const QVariantMap listHidden = {{"as#_NO2_Label.shown", false},
                                    {"as#_NO2_Algorithm.shown", false},
                                    {"as#_NO2_Algorithm.enabled", false}};
    auto with = [](QVariantMap map, const QVariantMap &more) {
        map.insert(more);
        return map;
    };

    QTest::newRow("0x323E: OX-B431 enabled, partner 2, algorithm 3")
        << 1 << 0x323E << QVariantMap()
        << QVariantMap{{"as#Type.text", "OX-B431"},
                       {"as#Mode_3.checked", true},
                       {"as#.shown", false},
                       {"as#_NO2_Label.shown", true},
                       {"as#_NO2_Algorithm.shown", true},
                       {"as#_NO2_Algorithm.enabled", true},
                       {"as#_NO2_Algorithm.items", allFive},
                       {"as#_NO2_Algorithm.currentText", "Algorithm #3"}}
        << 0x07;
    QTest::newRow("0x3236: algorithm 2 not offered")
        << 2 << 0x3236 << QVariantMap()
        << QVariantMap{{"as#_NO2_Algorithm.items", withoutSecond},
                       {"as#_NO2_Algorithm.currentText", "Algorithm #3"}}
        << 0x07;
    // The list cannot show algorithm 2: while it stays as shown, the write
    // keeps the algorithm stored.
    QTest::newRow("0x2236: algorithm 2 selected but not offered")
        << 3 << 0x2236 << QVariantMap()
        << QVariantMap{{"as#_NO2_Algorithm.items", withoutSecond},
                       {"as#_NO2_Algorithm.currentText", "Algorithm #1"}}
        << 0x05;
    QTest::newRow("0x4236: algorithm 4 without algorithm 2")
        << 4 << 0x4236 << QVariantMap()
        << QVariantMap{{"as#_NO2_Algorithm.items", withoutSecond},
                       {"as#_NO2_Algorithm.currentText", "Algorithm #4"}}
        << 0x09;
    // The byte's three algorithm bits carry an algorithm past the list; one
    // past 7 no byte carries.
    QTest::newRow("0x723E: algorithm 7 is past the list")
        << 1 << 0x723E << QVariantMap()
        << QVariantMap{{"as#_NO2_Algorithm.items", allFive}, {"as#_NO2_Algorithm.currentIndex", -1}}
        << 0x0F;
    QTest::newRow("0x923E: algorithm 9 no byte carries")
        << 1 << 0x923E << QVariantMap()
        << QVariantMap{{"as#_NO2_Algorithm.items", allFive}, {"as#_NO2_Algorithm.currentIndex", -1}}
        << noModeWrite;
    QTest::newRow("0x0026: NO2-B43F enabled")
        << 2 << 0x0026 << QVariantMap{{"as#Type.text", "stale"}}
        << with(listHidden, {{"as#Type.text", "NO2-B43F"}, {"as#Mode_3.checked", true}}) << 0x01;
    QTest::newRow("0x0056: type 5 shows None")
        << 3 << 0x0056 << QVariantMap()
        << with(listHidden, {{"as#Type.text", "None"}, {"as#Mode_3.checked", true}}) << 0x01;
    QTest::newRow("0x0037: OX-B431 without partner, mode 3 not enabled")
        << 1 << 0x0037 << QVariantMap{{"as#Mode_3.checked", true}}
        << with(listHidden, {{"as#Type.text", "OX-B431"}, {"as#Mode_3.checked", false}})
        << noModeWrite;
    QTest::newRow("0x3016: algorithm 3 kept where no list is offered")
        << 2 << 0x3016 << QVariantMap() << with(listHidden, {{"as#Type.text", "CO-B4"}}) << 0x07;
    QTest::newRow("0x0045: NO-B4 checked by the user, reported disabled")
        << 4 << 0x0045 << QVariantMap{{"as#Mode_3.checked", true}}
        << with(listHidden, {{"as#Type.text", "NO-B4"}, {"as#Mode_3.checked", false}}) << 0x00;
}

void AlphasenseTest::statusWords()
{
    QFETCH(int, sensor);
    QFETCH(int, status);
    QFETCH(QVariantMap, before);
    QFETCH(QVariantMap, shown);
    QFETCH(int, modeByte);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    setProperties(*fixture, forSensor(sensor, before));
    fixture->instrument([&](Sim &instrument) {
        instrument.setParameter(Sim::alphasenseSensor(sensor),
                                wire::u16(quint16(status)) + u32(4321) + QByteArray("AS-77\0", 6));
    });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    QCOMPARE(mismatches(*fixture, forSensor(sensor, shown)), QStringList());
    QCOMPARE(mismatches(*fixture,
                        forSensor(sensor, {{"as#Run_3.text", "4321"}, {"as#ID_3.text", "AS-77"}})),
             QStringList());

    fixture->instrument([](Sim &instrument) { instrument.clearLog(); });
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    const QByteArray sent = modesSent(*fixture);
    if (modeByte == noModeWrite) {
        QCOMPARE(sent.size(), 0);
        return;
    }
    QCOMPARE(sent.size(), 4);
    QCOMPARE(int(quint8(sent[sensor - 1])), modeByte);
}

void AlphasenseTest::modeEdits_data()
{
    QTest::addColumn<QVariantMap>("edits");
    QTest::addColumn<QString>("sent");
    // As read: CO-B4, NO2-B43F and OX-B431 enabled, the OX-B431 with NO2
    // algorithm 3, the NO-B4 disabled.
    QTest::newRow("as read") << QVariantMap() << "01010700";
    QTest::newRow("every sensor enabled, no NO2 algorithm")
        << QVariantMap{{"as4Mode_3.checked", true}, {"as3_NO2_Algorithm.currentIndex", 0}}
        << "01010101";
    QTest::newRow("every sensor disabled, NO2 algorithm 4")
        << QVariantMap{{"as1Mode_3.checked", false},
                       {"as2Mode_3.checked", false},
                       {"as3Mode_3.checked", false},
                       {"as3_NO2_Algorithm.currentIndex", 4}}
        << "00000800";
}

void AlphasenseTest::modeEdits()
{
    QFETCH(QVariantMap, edits);
    QFETCH(QString, sent);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    setProperties(*fixture, edits);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    QCOMPARE(QString(modesSent(*fixture).toHex()), sent);
}

void AlphasenseTest::algorithmsHeldBesideAnEdit_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QVariantMap>("edits");
    QTest::addColumn<int>("modeByte");
    QTest::addColumn<QString>("note");
    // Sensor 1, an OX-B431 with partner 2, holds an algorithm past its list;
    // the user disables sensor 2.
    const QVariantMap sensor2Off = {{"as2Mode_3.checked", false}};
    QTest::newRow("algorithm 7 goes back as read") << 0x723E << sensor2Off << 0x0F << QString();
    QTest::newRow("algorithm 9 is replaced, and the question says so")
        << 0x923E << sensor2Off << 0x01
        << "Alphasense sensor 1 holds NO2 algorithm 9, which the write cannot carry: it will be "
           "replaced by algorithm 0 (0: none).";
    QTest::newRow("algorithm 9 replaced by the user's choice")
        << 0x923E
        << QVariantMap{{"as2Mode_3.checked", false}, {"as1_NO2_Algorithm.currentIndex", 2}} << 0x05
        << QString();
    QTest::newRow("algorithm 9 with nothing edited")
        << 0x923E << QVariantMap() << noModeWrite << QString();
}

void AlphasenseTest::algorithmsHeldBesideAnEdit()
{
    QFETCH(int, status);
    QFETCH(QVariantMap, edits);
    QFETCH(int, modeByte);
    QFETCH(QString, note);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->instrument(
        [&](Sim &instrument) { instrument.setAlphasenseStatus(1, quint16(status)); });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    setProperties(*fixture, edits);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));

    const QByteArray sent = modesSent(*fixture);
    if (modeByte == noModeWrite) {
        QCOMPARE(sent.size(), 0);
    } else {
        QCOMPARE(sent.size(), 4);
        QCOMPARE(int(quint8(sent[0])), modeByte);
    }
    QVERIFY(!fixture->boxes.boxes.isEmpty());
    const QString details = fixture->boxes.boxes.first().detailedText;
    QCOMPARE(details.contains("Alphasense sensor"), !note.isEmpty());
    if (!note.isEmpty())
        QVERIFY2(details.contains(note), qPrintable(details));
}

void AlphasenseTest::loggingMaskBothWays_data()
{
    QTest::addColumn<quint32>("stored");
    // Together the rows give every box its own pattern. Sensor 4 offers no
    // second algorithm, so its box (bit 17) stays off both ways.
    QTest::newRow("alternate boxes") << quint32(0x000AAAAA);
    QTest::newRow("box pairs") << quint32(0x00033333);
    QTest::newRow("box nibbles") << quint32(0x000F0F0F);
    QTest::newRow("bytes, sensor 4's second algorithm and bits without a box")
        << quint32(0xFFF2FF00);
}

void AlphasenseTest::loggingMaskBothWays()
{
    QFETCH(quint32, stored);
    const quint32 offered = 0x000FFFFF & ~(1u << 17);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    fixture->instrument(
        [&](Sim &instrument) { instrument.setParameter(Sim::AlphasenseLoggingMask, u32(stored)); });
    checkLogBits(*fixture, 0);
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    QCOMPARE(checkedLogBits(*fixture), stored & offered);
    QVERIFY(!fixture->form().alphasenseLogAS4Algorithm2->isEnabled());

    checkLogBits(*fixture, ~stored);
    QVERIFY(runJob(*fixture, fixture->form().zybWrite));
    // Bits 20 to 31 have no box: they stay as stored.
    QCOMPARE(fixture->lastData("cfg_set", Sim::AlphasenseLoggingMask).toHex(),
             u32((~stored & offered) | (stored & 0xFFF00000)).toHex());
}

void AlphasenseTest::enableWithPartner_data()
{
    QTest::addColumn<int>("sensor");
    QTest::addColumn<int>("partner");
    QTest::newRow("sensor 1 with partner 3") << 1 << 3;
    QTest::newRow("sensor 2 with partner 4") << 2 << 4;
    QTest::newRow("sensor 3 with itself as partner") << 3 << 3;
    QTest::newRow("sensor 4 with partner 1") << 4 << 1;
    QTest::newRow("sensor 2 without partner") << 2 << 0;
    QTest::newRow("sensor 1 with partner 5, no such sensor") << 1 << 5;
    // The partner field has four bits: 8 to 15 name no sensor, whatever
    // their low three bits say.
    QTest::newRow("sensor 1 with partner 11, not sensor 3") << 1 << 11;
    QTest::newRow("sensor 3 with partner 12, not sensor 4") << 3 << 12;
}

void AlphasenseTest::enableWithPartner()
{
    QFETCH(int, sensor);
    QFETCH(int, partner);
    InstrumentFixture *fixture = board();
    QVERIFY(fixture);
    // Every sensor fitted and disabled; only `sensor` names a partner.
    fixture->instrument([&](Sim &instrument) {
        for (int number = 1; number <= 4; ++number) {
            const int partnerBits = number == sensor ? partner << 8 : 0;
            instrument.setAlphasenseStatus(number, quint16(partnerBits | 0x0015));
        }
    });
    QVERIFY(runJob(*fixture, fixture->form().zybRead));
    // Some logging of every sensor on, so that changes show.
    checkLogBits(*fixture, 0x00055555 & ~(1u << 17));
    QSet<QString> expected = checkedBoxes(*fixture);
    QCheckBox *enable = box(*fixture, modeBox(sensor));

    enable->click();
    expected << modeBox(sensor) << logBoxes(sensor).first();
    if (partner >= 1 && partner <= 4)
        expected << modeBox(partner);
    QCOMPARE(checkedBoxes(*fixture), expected);

    // Off again: the sensor's logging goes, its partner stays on.
    enable->click();
    expected.remove(modeBox(sensor));
    for (const QString &name : logBoxes(sensor))
        expected.remove(name);
    if (partner == sensor)
        expected.remove(modeBox(partner));
    QCOMPARE(checkedBoxes(*fixture), expected);

    // The system setting the box runs no slot.
    box(*fixture, modeBox(sensor))->setChecked(true);
    expected << modeBox(sensor);
    QCOMPARE(checkedBoxes(*fixture), expected);
}

QTEST_MAIN(AlphasenseTest)
#include "tst_alphasense.moc"
