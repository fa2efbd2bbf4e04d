// Faults of a real instrument's answers, during the read and during the
// write of the main board: a late answer, a reply of another parameter, a
// repeated reply, an answer split anywhere, a flood of text, a busy line.
// Whatever the fault, every widget shows the instrument's value and the
// instrument stores the widgets' values, or the link closes.
#include "sim/wire_bytes.h"
#include "support/instrument_fixture.h"
#include "support/page_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>

using Fault = SimulatedInstrument::Fault;
using wire::u16;
using wire::u32;

namespace {

// A fault armed on the instrument: on one ParamId, or on every answer.
struct ArmedFault
{
    Fault fault;
    int count;
    // The meaning follows the fault: milliseconds for ReplyDelayMs and LateAnswer, a byte position
    // for SplitAnswerAt. For DuplicateReply, 0 keeps the repeat in the same burst.
    int value;
    int paramId; // -1: every answer
};

constexpr int everyAnswer = -1;
// The UTC offset comes third in readChain and first in writeChain, so a read that fails on it has
// already had two replies, while a write that fails on it has stored nothing yet.
constexpr int faulty = SimulatedInstrument::UtcOffset;

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// fromHex skips characters that are not hex digits, so the spaces in the literals only group the
// bytes.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// Every main board parameter holds a value of its own, so that a reply read
// for the wrong parameter shows in some widget.
constexpr quint32 storedMask = 0x00012889;

SimulatedInstrument TrueInstrument()
{
    SimulatedInstrument instrument(BoardSet::mainOnly());
    instrument.setClock([] { return utc(2031, 2, 3, 4, 5, 6); });
    // The offset is stored in hundredths of an hour, shifted up by 32768 so that negative zones
    // fit an unsigned field: 32768 + 575 shows as 5.75, and the write's -3.5 becomes 32768 - 350.
    instrument.setParameter(SimulatedInstrument::UtcOffset, u16(32768 + 575));
    instrument.setParameter(SimulatedInstrument::SampleId, QByteArray("TRUE-ID-7") + '\0');
    // The last fields can be read against trueValuesShown: 000c is 12 days, 05 is 5 hours, 1e is
    // 30 minutes and 0f is the log interval of 15. A change here needs the matching change there.
    instrument.setParameter(SimulatedInstrument::Schedule, hex("0000 219f 0405 000c 05 1e 0f 01"));
    instrument.setParameter(SimulatedInstrument::Sen55, u16(2) + u32(1234) + u32(87) + u32(168));
    instrument.setParameter(SimulatedInstrument::LoggingMask, u32(storedMask));
    return instrument;
}

// Each key is a widget's object name, a dot and the property to read, which Mismatches takes
// apart. TrueInstrument does not set the SEN55 ID, so that value is the simulated instrument's
// own.
const QVariantMap trueValuesShown = {
    {"utcText.text", "02/03/2031 04:05:06"},
    {"tzOffset.value", 5.75},
    {"sampleID.text", "TRUE-ID-7"},
    {"specificTime.checked", true},
    {"startDateTime.dateTime", utc(2031, 2, 3, 4, 5)},
    {"durationDays.value", 12},
    {"durationHours.value", 5},
    {"durationMinutes.value", 30},
    {"logInterval.currentText", "15"},
    {"stopState.currentText", "Shutdown"},
    {"sen55Mode.currentText", "RH/T/Gas"},
    {"sen55Run.text", "1234"},
    {"sen55Fan.text", "87"},
    {"sen55Interval.value", 168},
    {"sen55ID.text", "A1B2C3D4E5F60718"},
};

const QStringList readChain = {"0070", "0010", "0020", "0030", "0040", "0060", "0050", "0000"};
const QStringList writeChain = {"0020", "0030", "0040", "0060", "0000"};

// What the write below sends, as the instrument then holds it.
constexpr quint32 writtenMask = 0x00015A5A;
// The stored form is not always what the form is given: mode index 2 is stored as 3, and the nine
// characters of the sample ID are padded with NULs to 32 bytes. The SEN55 values 1234 and 87 are
// not edited, so they must come back as they were read.
const QMap<quint16, QByteArray> writtenStore = {
    {SimulatedInstrument::UtcOffset, u16(32768 - 350)},
    {SimulatedInstrument::SampleId, QByteArray("WRITTEN-3").leftJustified(32, '\0')},
    {SimulatedInstrument::Schedule, hex("0000 532c 0708 0003 04 05 1e 00")},
    {SimulatedInstrument::Sen55, u16(3) + u32(1234) + u32(87) + u32(500)},
    {SimulatedInstrument::LoggingMask, u32(writtenMask)},
};

void EditEveryValue(InstrumentFixture &fixture)
{
    ConfiguratorForm &form = fixture.form();
    form.tzOffset->setValue(-3.5);
    form.sampleID->setText("WRITTEN-3");
    form.specificTime->click();
    form.startDateTime->setDateTime(utc(2044, 5, 6, 7, 8));
    form.durationDays->setValue(3);
    form.durationHours->setValue(4);
    form.durationMinutes->setValue(5);
    form.logInterval->setCurrentIndex(2);
    form.stopState->setCurrentIndex(0);
    // The mode presets the SEN55 boxes, so it goes before them.
    form.sen55Mode->setCurrentIndex(2);
    form.sen55Interval->setValue(500);
    // Bit n belongs to the nth name in mainLogBoxes, so that order must match the mask. Boxes are
    // cleared as well as set: box 0 is on in storedMask and off in writtenMask.
    for (int bit = 0; bit < mainLogBoxes().size(); ++bit)
        fixture.window->findChild<QCheckBox *>(mainLogBoxes()[bit])
            ->setChecked(writtenMask >> bit & 1);
}

QStringList Mismatches(const InstrumentFixture &fixture, const QVariantMap &expected)
{
    // Differences are gathered rather than stopping at the first, so one run lists every wrong
    // widget; an empty list means that all of them match.
    QStringList differences;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QWidget *widget = fixture.window->findChild<QWidget *>(it.key().section('.', 0, 0));
        const QVariant shown = widget->property(qPrintable(it.key().section('.', 1)));
        if (shown != it.value())
            differences.append(it.key() + " is " + shown.toString());
    }
    return differences;
}

QStringList CheckedBoxes(const InstrumentFixture &fixture)
{
    QStringList checked;
    for (const QString &name : mainLogBoxes()) {
        if (fixture.window->findChild<QCheckBox *>(name)->isChecked())
            checked.append(name);
    }
    return checked;
}

// Gives the names in the order of mainLogBoxes, as CheckedBoxes does, so the two lists compare
// directly. For storedMask these are the boxes at bits 0, 3, 7, 11, 13 and 16; a bit past the last
// box adds no name.
QStringList BoxesOf(quint32 mask)
{
    QStringList names;
    for (int bit = 0; bit < mainLogBoxes().size(); ++bit) {
        if (mask >> bit & 1)
            names.append(mainLogBoxes()[bit]);
    }
    return names;
}

// The ParamIds in the order they were first asked for; resends of the same
// request follow it directly and are counted apart.
QStringList Collapsed(const QStringList &requests)
{
    // Only neighbours are merged: 0010, 0020, 0020, 0030 becomes 0010, 0020, 0030. A parameter
    // asked for again after another one stays in the list, and the comparison with the chain
    // fails.
    QStringList order;
    for (const QString &id : requests) {
        if (order.isEmpty() || order.last() != id)
            order.append(id);
    }
    return order;
}

void Arm(InstrumentFixture &fixture, const QList<ArmedFault> &faults)
{
    fixture.instrument([&](SimulatedInstrument &instrument) {
        for (const ArmedFault &armed : faults) {
            // This test must come before the cast, because -1 as a quint16 would be the ParamId
            // 0xffff.
            if (armed.paramId == everyAnswer)
                instrument.setFault(armed.fault, armed.count, armed.value);
            else
                instrument.setFaultOnParameter(quint16(armed.paramId), armed.fault, armed.count,
                                               armed.value);
        }
    });
}

// Ends a row's connection at once, without the orderly second of "menu".
struct QuickClose
{
    InstrumentFixture &fixture;
    // Runs on every way out of a test, a failed check included. It uses the fixture, so it must be
    // declared after it and is then destroyed first. A window that never opened or a link already
    // closed needs nothing.
    ~QuickClose()
    {
        if (!fixture.window || !ZybTestAccess::portOpen(*fixture.window))
            return;
        ZybTestAccess::closeLink(*fixture.window);
        (void)QTest::qWaitFor([this] { return fixture.disconnected(); }, 2000);
    }
};

} // namespace

// Qt Test carries the faults column in a QVariant, which needs this declaration, and the macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(QList<ArmedFault>)

class ReplyIntegrityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faultDuringRead_data() { faultRows(); }
    void faultDuringRead();
    void faultDuringWrite_data() { faultRows(); }
    void faultDuringWrite();

private:
    void faultRows();
    // Checks the request log of one job: the chain in order, every request
    // sent once but the faulty one, which is sent at most `sendings` times.
    static void CheckRequests(const QStringList &requests, const QStringList &chain, int sendings);
};

void ReplyIntegrityTest::initTestCase()
{
    qRegisterMetaType<QList<ArmedFault>>();
}

// Fills the table for both tests. In a row that goes through, "sendings" is an upper limit for the
// faulty request; in a row that closes it is the exact count, because the tests build the expected
// log from it.
void ReplyIntegrityTest::faultRows()
{
    QTest::addColumn<QList<ArmedFault>>("faults");
    QTest::addColumn<int>("sendings"); // of the faulty request, at most
    QTest::addColumn<bool>("closes");
    // Every answer takes this long, so that a late or repeated answer meets
    // the wait for the next request rather than the gap between two.
    const ArmedFault slowInstrument{Fault::ReplyDelayMs, SimulatedInstrument::Always, 100,
                                    everyAnswer};
    QTest::newRow("late answer, the resend's answer behind it")
        << QList<ArmedFault>{{Fault::ReplyDelayMs, 1, 600, faulty}} << 2 << false;
    QTest::newRow("late answer overtaken by the resend's answer")
        << QList<ArmedFault>{{Fault::LateAnswer, 1, 600, faulty}} << 2 << false;
    QTest::newRow("late answer meeting the next request")
        << QList<ArmedFault>{slowInstrument, {Fault::LateAnswer, 1, 610, faulty}} << 2 << false;
    QTest::newRow("reply of another parameter")
        << QList<ArmedFault>{{Fault::ForeignParamId, 1, 0, faulty}} << 2 << false;
    // With no good reply ever coming, the tool has to give up after the fourth sending and close
    // the link, without taking a foreign value.
    QTest::newRow("only replies of another parameter")
        << QList<ArmedFault>{{Fault::ForeignParamId, SimulatedInstrument::Always, 0, faulty}} << 4
        << true;
    QTest::newRow("reply repeated in the same burst")
        << QList<ArmedFault>{{Fault::DuplicateReply, 1, 0, faulty}} << 1 << false;
    QTest::newRow("reply repeated during the next request")
        << QList<ArmedFault>{slowInstrument, {Fault::DuplicateReply, 1, 100, faulty}} << 1 << false;
    // One sending is allowed although every answer arrives in pieces: the tool has to join them,
    // and a resend would mean that it took a part for a bad reply.
    for (int at : {14, -5, -1}) {
        QTest::addRow("every answer split before byte %d", at)
            << QList<ArmedFault>{{Fault::SplitAnswerAt, SimulatedInstrument::Always, at,
                                  everyAnswer}}
            << 1 << false;
    }
    QTest::newRow("flood of text without a prompt before the answer")
        << QList<ArmedFault>{{Fault::FloodWithoutPrompt, 1, 0, faulty}} << 2 << false;
    QTest::newRow("busy line and no prompt")
        << QList<ArmedFault>{{Fault::TextWithoutPrompt, 1, 0, faulty}} << 2 << false;
}

void ReplyIntegrityTest::CheckRequests(const QStringList &requests, const QStringList &chain,
                                       int sendings)
{
    // A failed check returns from this helper only, not from the test that called it, so both
    // tests call it as their last step.
    QCOMPARE(Collapsed(requests), chain);
    for (const QString &id : chain) {
        // The log names parameters by four hex digits padded with zeros, so 0x20 has to become
        // "0020" to match.
        const bool isFaulty = id == QString("%1").arg(faulty, 4, 16, QLatin1Char('0'));
        QVERIFY2(requests.count(id) >= 1 && requests.count(id) <= (isFaulty ? sendings : 1),
                 qPrintable(id + " sent " + QString::number(requests.count(id)) + " times"));
    }
}

void ReplyIntegrityTest::faultDuringRead()
{
    QFETCH(QList<ArmedFault>, faults);
    QFETCH(int, sendings);
    QFETCH(bool, closes);
    InstrumentFixture fixture{TrueInstrument(), InstrumentFixture::SteppedClock};
    QuickClose quickClose{fixture};
    // The first read starts with the connection, so the faults have to be armed before Connect is
    // pressed.
    Arm(fixture, faults);
    QVERIFY(fixture.start());
    QVERIFY(fixture.pressConnect());

    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 10000);
        // The expected log is 0070 and 0010 once each, then 0020 four times, and nothing of the
        // chain after it.
        QCOMPARE(fixture.requests("cfg_get"), readChain.mid(0, 2) + QStringList(sendings, "0020"));
        QCOMPARE(fixture.form().configuratorTabs->count(), 1);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected() && fixture.form().zybRead->isEnabled(),
                             15000);
    QCOMPARE(Mismatches(fixture, trueValuesShown), QStringList());
    QCOMPARE(CheckedBoxes(fixture), BoxesOf(storedMask));
    CheckRequests(fixture.requests("cfg_get"), readChain, sendings);
}

void ReplyIntegrityTest::faultDuringWrite()
{
    QFETCH(QList<ArmedFault>, faults);
    QFETCH(int, sendings);
    QFETCH(bool, closes);
    InstrumentFixture fixture{TrueInstrument(), InstrumentFixture::SteppedClock};
    QuickClose quickClose{fixture};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    EditEveryValue(fixture);
    // The connection and its first read are over by now. Clearing the log leaves only the write's
    // requests to be counted, and arming after the read keeps a fault that strikes once from being
    // used up by it.
    fixture.instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
    Arm(fixture, faults);
    fixture.boxes.setStanding(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(fixture.form().zybWrite);

    // Copies the value out of the instrument and returns it as spaced hex, so that a failed
    // comparison prints readable bytes.
    auto stored = [&fixture](quint16 id) {
        QByteArray value;
        fixture.instrument(
            [&](SimulatedInstrument &instrument) { value = instrument.parameter(id); });
        return value.toHex(' ');
    };
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(fixture.disconnected(), 10000);
        QCOMPARE(fixture.requests("cfg_set"), QStringList(sendings, "0020"));
        // The edited offset would be 32768 - 350. The instrument must still hold the old value,
        // since the tool gave up on the very first parameter of the write.
        QCOMPARE(stored(SimulatedInstrument::UtcOffset), u16(32768 + 575).toHex(' '));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(fixture.idleAndConnected() && fixture.form().zybWrite->isEnabled(),
                             15000);
    // The store is compared as well as the log, because a request sent in the right order could
    // still carry wrong bytes.
    for (auto it = writtenStore.begin(); it != writtenStore.end(); ++it)
        QCOMPARE(stored(it.key()), it.value().toHex(' '));
    CheckRequests(fixture.requests("cfg_set"), writeChain, sendings);
}

QTEST_MAIN(ReplyIntegrityTest)
#include "tst_reply_integrity.moc"
