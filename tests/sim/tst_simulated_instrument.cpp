// Tests of the simulated ZYBv2: its command line, parameter store and faults,
// and one exchange through its pseudo-terminal.
#include "sim/modbus_crc.h"
#include "sim/pty_transport.h"
#include "sim/simulated_instrument.h"
#include "sim/wire_bytes.h"

#include <QFile>
#include <QSerialPort>
#include <QtTest>

#include <algorithm>

using Fault = SimulatedInstrument::Fault;
using wire::u16;
// Needed for test data columns of these types. The macro specialises a Qt template and so has to
// stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(BoardSet)

namespace {

// Escape, c, carriage return. The literal is split because c is a hex digit: written in one piece,
// \x1bc would be read as a single escape.
const QByteArray wakeBytes("\x1b"
                           "c\r");

// Turns a frame into decimal 16-bit words, high byte first. The bytes 80 12 00 64 give "32786,100"
// in reply order and "100 32786" with lastFirst, the order of a request.
QByteArray words(const QByteArray &frame, bool lastFirst)
{
    QList<QByteArray> list;
    // Stops before an unpaired last byte, so callers pad odd frames first. The quint8 casts keep
    // bytes from 0x80 up from turning negative.
    for (int i = 0; i + 1 < frame.size(); i += 2)
        list.append(QByteArray::number((quint8(frame[i]) << 8) | quint8(frame[i + 1])));
    if (lastFirst)
        std::reverse(list.begin(), list.end());
    return list.join(lastFirst ? ' ' : ',');
}

// The request line as the tool writes it, without its CR.
QByteArray requestLine(const QByteArray &frame, const char *command)
{
    // The checksum covers the frame in its own byte order, although the words are written last
    // first. Frame 80120064 with cfg_set gives "2696 100 32786 4 cfg_set".
    return QByteArray::number(modbusCrc(frame)) + ' ' + words(frame, true) + ' ' +
           QByteArray::number(frame.size()) + ' ' + command;
}

// Byte count, words in frame order, then checksum: frame 00700003 gives "4,112,3,65089".
QByteArray replyLine(const QByteArray &frame)
{
    return QByteArray::number(frame.size()) + ',' + words(frame, false) + ',' +
           QByteArray::number(modbusCrc(frame));
}

// What a healthy instrument sends for one line: the echo, the reply and the prompt. No line end
// follows the prompt, so comparisons with this text are exact to the last byte.
QByteArray answer(const QByteArray &line, const QByteArray &reply)
{
    return line + "\r\n" + reply + "\r\ncli> ";
}

// fromHex skips characters that are not hex digits, so the spaces in the frames below merely
// separate fields.
QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

// An instrument that has been woken and whose prompt has been taken.
struct Awake
{
    explicit Awake(const BoardSet &boards = BoardSet::example()) : instrument(boards)
    {
        // Fixes the value behind the "4,112,3,65089" that many tests expect; another level here
        // changes both the word 3 and the checksum.
        instrument.setFeatureLevel(3);
        instrument.receive(wakeBytes, 0);
        // Discards the prompt that answers the wake. Left in place, it would stand before the
        // first answer that exchange() returns.
        instrument.takeOutput(0);
    }
    // Adds the CR and takes only what is due at that same moment. An answer that a fault delays
    // needs a further takeOutput() with a later time.
    QByteArray exchange(const QByteArray &line, qint64 nowMs = 0)
    {
        instrument.receive(line + '\r', nowMs);
        return instrument.takeOutput(nowMs);
    }
    SimulatedInstrument instrument;
};

} // namespace

// Most tests hand bytes and a time in milliseconds to receive() and collect with takeOutput() what
// is due by a later time, so delays are checked without waiting. No instrument outlives the
// function call or data row that made it, so faults and stored values do not leak between rows.
// The last test goes through a real pseudo-terminal and serial port instead.
class tst_SimulatedInstrument : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void wakesOnlyOnWakeBytes();
    void menuLeavesCommandLine();
    void boardList_data();
    void boardList();
    void getAnswersStoredValue();
    void setIsEchoedAndLogged();
    void setThenGet_data();
    void setThenGet();
    void clockRuns();
    void sen55SerialOnlyWithSen55();
    void parameterIdsAreThoseItAnswers();
    void pumpVariants_data();
    void pumpVariants();
    void rejectsBadRequests_data();
    void rejectsBadRequests();
    void replyFaults_data();
    void replyFaults();
    void setEchoDiffersLeavesStoreUnchanged();
    void faultOnOneParameter();
    void silentFaults_data();
    void silentFaults();
    void boardListFieldCount_data();
    void boardListFieldCount();
    void splitAnswer();
    void answerTimingFaults_data();
    void answerTimingFaults();
    void lateAnswerIsOvertaken();
    void floodWithoutPrompt_data();
    void floodWithoutPrompt();
    void foreignParamIdOnSetStoresNothing();
    void replyDelay();
    void nulBytes();
    void textWithoutPromptRepeats();
    void throughPseudoTerminal();
};

void tst_SimulatedInstrument::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
    // With no bytes to work on, the checksum is its starting value.
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("feature level reply") << hex("00700003") << 65089;
    QTest::newRow("pump A flow set") << hex("80120064") << 2696;
}

void tst_SimulatedInstrument::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(modbusCrc(bytes)), crc);
}

void tst_SimulatedInstrument::wakesOnlyOnWakeBytes()
{
    SimulatedInstrument instrument(BoardSet::example());
    // Neither a command before the wake nor an escape sequence with the wrong letter may wake it.
    // The literal is split here too, since d is a hex digit.
    instrument.receive("show_boards_cal\r\x1b"
                       "d\r",
                       0);
    // Asked for at 1000 ms, so an answer that was merely late would show up as well.
    QCOMPARE(instrument.takeOutput(1000), QByteArray());
    QVERIFY(!instrument.isAwake());
    QVERIFY(instrument.log().isEmpty());

    // The wake bytes may arrive in pieces.
    instrument.receive("\x1b", 10);
    instrument.receive("c\r", 11);
    QCOMPARE(instrument.takeOutput(11), QByteArray("cli> "));
    QCOMPARE(instrument.wakeCount(), 1);

    // The instrument is already awake here: a second wake is answered and counted again, now with
    // the banner on a line before the prompt.
    instrument.setBanner("ZYBv2 command line");
    instrument.receive(wakeBytes, 20);
    QCOMPARE(instrument.takeOutput(20), QByteArray("ZYBv2 command line\r\ncli> "));
    QCOMPARE(instrument.wakeCount(), 2);
}

void tst_SimulatedInstrument::menuLeavesCommandLine()
{
    Awake awake;
    // The command is echoed, but no prompt follows, since the command line has been left.
    QCOMPARE(awake.exchange("menu"), QByteArray("menu\r\n"));
    QVERIFY(!awake.instrument.isAwake());
    QCOMPARE(awake.exchange("show_boards_cal"), QByteArray());

    awake.instrument.receive(wakeBytes, 0);
    QCOMPARE(awake.instrument.takeOutput(0), QByteArray("cli> "));
    // The line sent while asleep was neither answered nor counted, whereas menu itself was
    // counted.
    QCOMPARE(awake.instrument.count("show_boards_cal"), 0);
    QCOMPARE(awake.instrument.count("menu"), 1);
}

void tst_SimulatedInstrument::boardList_data()
{
    QTest::addColumn<BoardSet>("boards");
    QTest::addColumn<QByteArray>("list");
    // Seven slots of three fields each, 21 in all. An empty slot keeps its commas, so later slots
    // hold their places; the fifth slot here has the number 0 and nothing else.
    QTest::newRow("example") << BoardSet::example()
                             << QByteArray("0,Main,M1,1,Sorbent,S7,2,Filter,F2,,,,0,,,,,,6,Gas,G4");
    QTest::newRow("main only") << BoardSet::mainOnly() << QByteArray("0,Main,M1,,,,,,,,,,,,,,,,,,");
    QTest::newRow("fully fitted")
        << BoardSet::fullyFitted()
        << QByteArray("0,Main,M1,1,Sorbent,S1,2,Filter,F1,,,,4,Filter,F2,,,,6,Gas,G1");
    QTest::newRow("name in capitals")
        << BoardSet::example().setSlot(2, "2", "FILTER", "F2")
        << QByteArray("0,Main,M1,1,Sorbent,S7,2,FILTER,F2,,,,0,,,,,,6,"
                      "Gas,G4");
}

void tst_SimulatedInstrument::boardList()
{
    QFETCH(BoardSet, boards);
    QFETCH(QByteArray, list);
    Awake awake(boards);
    QCOMPARE(awake.exchange("show_boards_cal"), answer("show_boards_cal", list));
    // Checks the row's own text, so a comma miscounted in the table is noticed.
    QCOMPARE(list.split(',').size(), 21);
}

void tst_SimulatedInstrument::getAnswersStoredValue()
{
    Awake awake;
    // A get sends the ParamId alone. The reply carries id and value: 4 bytes, 112 for 0x0070, the
    // level 3 and the checksum.
    const QByteArray line = requestLine(hex("0070"), "cfg_get");
    QCOMPARE(awake.exchange(line), answer(line, "4,112,3,65089"));
}

void tst_SimulatedInstrument::setIsEchoedAndLogged()
{
    Awake awake;
    // The reply to a set repeats the frame with its words in the opposite order to the request,
    // and so with the same checksum, 2696.
    QCOMPARE(awake.exchange("2696 100 32786 4 cfg_set", 50),
             QByteArray("2696 100 32786 4 cfg_set\r\n4,32786,100,2696\r\ncli> "));

    const QList<ReceivedLine> log = awake.instrument.log();
    // The wake sent by Awake is logged too, so the set is the second entry.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].command, SimulatedInstrument::wakeCommand);
    const ReceivedLine &set = log[1];
    QCOMPARE(set.text, QString("2696 100 32786 4 cfg_set"));
    QCOMPARE(set.command, QString("cfg_set"));
    QVERIFY(set.isParameter);
    QCOMPARE(set.paramId, quint16(0x8012));
    // The data leaves out the ParamId, which the log keeps in paramId.
    QCOMPARE(set.data, hex("0064"));
    QVERIFY(set.crcOk);
    QCOMPARE(set.receivedMs, qint64(50));
    QCOMPARE(awake.instrument.parameterRequests("cfg_set"), QList<quint16>{0x8012});
    QCOMPARE(awake.instrument.parameterRequests("cfg_get"), QList<quint16>{});
}

// setFrame starts with the ParamId, while readValue does not. readId may name another parameter
// than the one set, which shows what a set changes beside its own value.
void tst_SimulatedInstrument::setThenGet_data()
{
    QTest::addColumn<QByteArray>("setFrame");
    QTest::addColumn<int>("readId");
    QTest::addColumn<QByteArray>("readValue");

    const QByteArray sampleId = QByteArray("RIVER-7").leftJustified(32, '\0');
    QTest::newRow("sample ID") << hex("0030") + sampleId << 0x0030 << sampleId;
    QTest::newRow("schedule") << hex("0040 0000 33980905 0002 03 04 1e 00") << 0x0040
                              << hex("0000 33980905 0002 03 04 1e 00");
    // A SEN55 set carries mode and cleaning interval; run and fan hours stay.
    QTest::newRow("SEN55") << hex("0060 0002 00000064") << 0x0060
                           << hex("0002 000004d2 00000057 00000064");
    // A flow set carries the setting only; the pump flag and maximum stay.
    QTest::newRow("pump A flow") << hex("8012 0064") << 0x8012 << hex("01 0064 1388");
    // Four bytes and a 16-byte text, sent in one set. The rows below find it spread over several
    // parameters: the text under 0x8022, the four bytes under 0x8032, and a run time put back to
    // zero under 0x8042.
    const QByteArray cartridge = hex("33980905") + QByteArray("F-123").leftJustified(16, '\0');
    // Of the 16 text bytes sent, 15 are read back.
    QTest::newRow("cartridge ID") << hex("8022") + cartridge << 0x8022
                                  << QByteArray("F-123").leftJustified(15, '\0');
    QTest::newRow("cartridge installed") << hex("8022") + cartridge << 0x8032 << hex("33980905");
    // A new cartridge has not been pumped through yet.
    QTest::newRow("new cartridge's run time")
        << hex("8022") + cartridge << 0x8042 << hex("00000000");
    QTest::newRow("new sorbent's volume") << hex("c211") + cartridge << 0xC241 << hex("00000000");
    // 0x2710 is both the setting and the maximum, 10000, so the limit itself is still accepted.
    QTest::newRow("pump D flow at its maximum")
        << hex("c101 2710") << 0xC101 << hex("01 2710 2710");
}

void tst_SimulatedInstrument::setThenGet()
{
    QFETCH(QByteArray, setFrame);
    QFETCH(int, readId);
    QFETCH(QByteArray, readValue);
    Awake awake;
    const QByteArray set = requestLine(setFrame, "cfg_set");
    // The reply repeats the frame as sent, even where the instrument stores it in another form.
    QCOMPARE(awake.exchange(set), answer(set, replyLine(setFrame)));

    // Looks into the store first and then asks by cfg_get, so a failure tells whether storing or
    // answering went wrong.
    QCOMPARE(awake.instrument.parameter(quint16(readId)), readValue);
    // Takes the high byte of the id from the set frame. This holds as long as both ids in a row
    // share it, as 0x8022 and 0x8042 do.
    QByteArray readFrame = setFrame.left(1) + char(readId & 0xFF) + readValue;
    // Replies consist of whole words. The 15-byte cartridge text makes a frame of 17 bytes, which
    // is filled up to 18 with a zero.
    if (readFrame.size() % 2)
        readFrame.append('\0');
    const QByteArray get = requestLine(readFrame.left(2), "cfg_get");
    QCOMPARE(awake.exchange(get), answer(get, replyLine(readFrame)));
}

void tst_SimulatedInstrument::clockRuns()
{
    Awake awake;
    QDateTime wallClock(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The lambda refers to the variable, so assigning to wallClock below moves the instrument's
    // time without waiting.
    awake.instrument.setClock([&wallClock] { return wallClock; });
    // The bytes are month, day, year from 2000, hour, minute and second: 01 01 1e is 1 January
    // 2030.
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::RealTimeClock), hex("01011e000000"));

    const QByteArray set = requestLine(hex("0010 0307 1809 051e"), "cfg_set");
    QCOMPARE(awake.exchange(set), answer(set, replyLine(hex("0010 0307 1809 051e"))));
    // The clock was set to 09:05:30, so 65 seconds later it must read 09:06:35, which is 06 23 in
    // the last two bytes. A clock that merely stored the set value would fail here.
    wallClock = wallClock.addSecs(65);
    const QByteArray get = requestLine(hex("0010"), "cfg_get");
    QCOMPARE(awake.exchange(get), answer(get, replyLine(hex("0010 0307 1809 0623"))));
    QCOMPARE(awake.instrument.realTimeClock(),
             QDateTime(QDate(2024, 3, 7), QTime(9, 6, 35), QTimeZone::utc()));
}

void tst_SimulatedInstrument::sen55SerialOnlyWithSen55()
{
    Awake awake(BoardSet::mainOnly());
    const QByteArray serial = requestLine(hex("0050"), "cfg_get");
    // The 16 characters are padded to 18 bytes, which makes a frame of 20 with the id.
    const QByteArray serialFrame =
        hex("0050") + QByteArray("A1B2C3D4E5F60718").leftJustified(18, '\0');
    QCOMPARE(awake.exchange(serial), answer(serial, replyLine(serialFrame)));

    awake.instrument.setSen55Fitted(false);
    QCOMPARE(awake.exchange(serial), answer(serial, "ERROR: unknown parameter"));
    const QByteArray sen55 = requestLine(hex("0060"), "cfg_get");
    // Without the sensor its serial number is unknown, yet 0x0060 is still answered, with its 14
    // bytes all zero.
    QCOMPARE(awake.exchange(sen55), answer(sen55, replyLine(hex("0060") + QByteArray(14, '\0'))));
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::LoggingMask), hex("000100f3"));
}

// The suites copy the instrument's store by the ids it lists: exactly those
// it answers, not what it stores beside them.
void tst_SimulatedInstrument::parameterIdsAreThoseItAnswers()
{
    Awake awake(BoardSet::fullyFitted());
    // The low level and the missing SEN55 make some stored parameters unavailable, which is the
    // difference between stored and answered that this test needs.
    awake.instrument.setFeatureLevel(1);
    awake.instrument.setSen55Fitted(false);
    QList<quint16> answered;
    // The counter is an int because a quint16 would wrap from 0xFFFF to 0 and the loop would not
    // end. The ids are gathered in ascending order, so parameterIds() has to list them that way
    // too.
    for (int id = 0; id <= 0xFFFF; ++id) {
        if (awake.instrument.hasParameter(quint16(id)))
            answered.append(quint16(id));
    }
    QCOMPARE(awake.instrument.parameterIds(), answered);
    const quint16 pumpStart =
        SimulatedInstrument::pumpParameterId('A', SimulatedInstrument::PumpParameter::Start);
    QVERIFY(!answered.contains(pumpStart));
    QVERIFY(!answered.contains(SimulatedInstrument::Sen55Serial));
    QVERIFY(answered.contains(SimulatedInstrument::Sen55));
}

void tst_SimulatedInstrument::pumpVariants_data()
{
    QTest::addColumn<QChar>("pump");
    QTest::addColumn<quint16>("flowId");
    QTest::addColumn<quint16>("startId");
    QTest::addColumn<quint16>("maskId");
    QTest::newRow("A") << QChar('A') << quint16(0x8012) << quint16(0x8062) << quint16(0x8002);
    QTest::newRow("B") << QChar('B') << quint16(0x8014) << quint16(0x8064) << quint16(0x8004);
    // C and D have flow and start ids of their own but share one logging mask, 0xC001.
    QTest::newRow("C") << QChar('C') << quint16(0xC201) << quint16(0xC251) << quint16(0xC001);
    QTest::newRow("D") << QChar('D') << quint16(0xC101) << quint16(0xC151) << quint16(0xC001);
}

void tst_SimulatedInstrument::pumpVariants()
{
    QFETCH(QChar, pump);
    QFETCH(quint16, flowId);
    QFETCH(quint16, startId);
    QFETCH(quint16, maskId);
    using Parameter = SimulatedInstrument::PumpParameter;
    QCOMPARE(SimulatedInstrument::pumpParameterId(pump, Parameter::Flow), flowId);
    QCOMPARE(SimulatedInstrument::pumpParameterId(pump, Parameter::Start), startId);
    QCOMPARE(SimulatedInstrument::pumpParameterId(pump, Parameter::LoggingMask), maskId);

    // All boards are fitted because the example set has no pump B, whose ids would be unknown
    // whatever the feature level.
    Awake awake(BoardSet::fullyFitted());
    QVERIFY(awake.instrument.hasParameter(startId));
    // Timed and delayed pumping are unknown below feature level 2.
    awake.instrument.setFeatureLevel(1);
    const QByteArray get = requestLine(u16(startId), "cfg_get");
    QCOMPARE(awake.exchange(get), answer(get, "ERROR: unknown parameter"));
    QVERIFY(awake.instrument.hasParameter(flowId));

    const QByteArray flow = awake.instrument.parameter(flowId);
    // The first byte of a flow value tells whether the pump is fitted. Taking the pump out clears
    // that byte and leaves the setting and the maximum as they were.
    QCOMPARE(flow.at(0), char(1));
    awake.instrument.setPumpFitted(pump, false);
    QCOMPARE(awake.instrument.parameter(flowId), char(0) + flow.mid(1));
}

// crcOk is what the log records about the line, apart from the error that is answered: a wrong
// length may come with a right checksum, while a line with an unreadable word counts as not
// matching.
void tst_SimulatedInstrument::rejectsBadRequests_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<bool>("crcOk");
    QTest::newRow("checksum") << QByteArray("2697 100 32786 4 cfg_set")
                              << QByteArray("bad checksum") << false;
    QTest::newRow("odd length") << QByteArray("2696 100 32786 3 cfg_set")
                                << QByteArray("bad length") << true;
    QTest::newRow("length not the word count")
        << QByteArray("2696 100 32786 6 cfg_set") << QByteArray("bad length") << true;
    QTest::newRow("word not a number")
        << QByteArray("2696 1x0 32786 4 cfg_set") << QByteArray("bad argument") << false;
    // Cut down to 16 bits, 65636 would become 100, the very word that fits checksum 2696. Only a
    // range check refuses this line.
    QTest::newRow("word above 65535")
        << QByteArray("2696 65636 32786 4 cfg_set") << QByteArray("bad argument") << false;
    QTest::newRow("unknown parameter")
        << requestLine(hex("00f00001"), "cfg_set") << QByteArray("unknown parameter") << true;
    QTest::newRow("pump B not fitted")
        << requestLine(hex("8014"), "cfg_get") << QByteArray("unknown parameter") << true;
    // 0x0d is month 13; the checksum is right, so the value alone is at fault.
    QTest::newRow("clock month 13") << requestLine(hex("0010 0d07 1809 051e"), "cfg_set")
                                    << QByteArray("invalid value") << true;
    // 0x1389 is 5001, one above pump A's maximum of 5000.
    QTest::newRow("flow above the pump's maximum")
        << requestLine(hex("8012 1389"), "cfg_set") << QByteArray("invalid value") << true;
}

void tst_SimulatedInstrument::rejectsBadRequests()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, error);
    QFETCH(bool, crcOk);
    Awake awake;
    // Taken before the request, since a refused line must leave both flow and clock alone.
    const QByteArray flowBefore = awake.instrument.parameter(0x8012);
    const QDateTime clockBefore = awake.instrument.realTimeClock();

    const QByteArray output = awake.exchange(line);
    QCOMPARE(output, answer(line, "ERROR: " + error));
    // Reply lines separate their fields by commas, so an error text without one cannot be read as
    // a reply.
    QVERIFY(!output.contains(','));
    QCOMPARE(awake.instrument.log().last().crcOk, crcOk);
    QCOMPARE(awake.instrument.parameter(0x8012), flowBefore);
    // The instrument's clock goes on running during the test, hence a few seconds of tolerance
    // instead of equality.
    QVERIFY(qAbs(awake.instrument.realTimeClock().secsTo(clockBefore)) < 5);
}

// Each row spoils the good reply "4,112,3,65089" in one way. A value of 0 leaves the choice to the
// fault, such as the word 70000; another value replaces it, such as 65536, the first that does not
// fit 16 bits.
void tst_SimulatedInstrument::replyFaults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("faultyReply");
    QTest::newRow("wrong checksum") << Fault::WrongChecksum << 0 << QByteArray("4,112,3,65090");
    QTest::newRow("odd length") << Fault::OddLength << 0 << QByteArray("3,112,3,65089");
    QTest::newRow("inconsistent length")
        << Fault::InconsistentLength << 0 << QByteArray("6,112,3,65089");
    QTest::newRow("word 70000") << Fault::WordAbove65535 << 0 << QByteArray("4,112,70000,65089");
    QTest::newRow("word chosen") << Fault::WordAbove65535 << 65536
                                 << QByteArray("4,112,65536,65089");
    QTest::newRow("error text") << Fault::ErrorText << 0 << QByteArray("ERROR: not ready");
    // The reply is sound in itself, with the neighbour's stored value and a matching checksum;
    // only the id 0x0060 shows that it does not answer 0x0070.
    QTest::newRow("another ParamId, the neighbouring index")
        << Fault::ForeignParamId << 0 << replyLine(hex("0060 0003 000004d2 00000057 000000a8"));
    QTest::newRow("another ParamId chosen")
        << Fault::ForeignParamId << 0x0020 << replyLine(hex("0020 8000"));
    // With no stored value to send for 0x00F0, the reply keeps the 3 of the parameter that was
    // asked for.
    QTest::newRow("another ParamId the instrument does not hold")
        << Fault::ForeignParamId << 0x00F0 << replyLine(hex("00f0 0003"));
}

void tst_SimulatedInstrument::replyFaults()
{
    QFETCH(Fault, fault);
    QFETCH(int, value);
    QFETCH(QByteArray, faultyReply);
    Awake awake;
    // Armed for two replies: faultsLeft() goes from 2 to 1 to 0, and the third get is answered
    // properly.
    awake.instrument.setFault(fault, 2, value);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    QCOMPARE(awake.exchange(get), answer(get, faultyReply));
    QCOMPARE(awake.instrument.faultsLeft(fault), 1);
    QCOMPARE(awake.exchange(get), answer(get, faultyReply));
    QCOMPARE(awake.exchange(get), answer(get, "4,112,3,65089"));
    QCOMPARE(awake.instrument.faultsLeft(fault), 0);
}

void tst_SimulatedInstrument::setEchoDiffersLeavesStoreUnchanged()
{
    Awake awake;
    awake.instrument.setFault(Fault::SetEchoDiffers);
    // A get does not use up a fault that concerns sets.
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    QCOMPARE(awake.exchange(get), answer(get, "4,112,3,65089"));

    const QByteArray set = requestLine(hex("00700005"), "cfg_set");
    // Asked to store 5, the instrument echoes 4 and keeps its 3. The checksum fits the 4, so only
    // comparing the echo with the request shows the difference. The next set finds the fault used
    // up and is stored.
    QCOMPARE(awake.exchange(set), answer(set, replyLine(hex("00700004"))));
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::FeatureLevel), hex("0003"));
    QCOMPARE(awake.exchange(set), answer(set, replyLine(hex("00700005"))));
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::FeatureLevel), hex("0005"));
}

void tst_SimulatedInstrument::faultOnOneParameter()
{
    Awake awake;
    // The count of 4 is spent on this parameter alone. The get of the UTC offset between the two
    // pairs is answered and uses up nothing.
    awake.instrument.setFaultOnParameter(SimulatedInstrument::FeatureLevel, Fault::ErrorText, 4);
    const QByteArray featureLevel = requestLine(hex("0070"), "cfg_get");
    const QByteArray utcOffset = requestLine(hex("0020"), "cfg_get");
    for (int i = 0; i < 2; ++i)
        QCOMPARE(awake.exchange(featureLevel), answer(featureLevel, "ERROR: not ready"));
    QCOMPARE(awake.exchange(utcOffset), answer(utcOffset, "4,32,32768,11872"));
    for (int i = 0; i < 2; ++i)
        QCOMPARE(awake.exchange(featureLevel), answer(featureLevel, "ERROR: not ready"));
    QCOMPARE(awake.exchange(featureLevel), answer(featureLevel, "4,112,3,65089"));
}

void tst_SimulatedInstrument::silentFaults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("command");
    // The log files a wake under wakeCommand, so count() works for this row as it does for
    // ordinary commands.
    QTest::newRow("after wake") << Fault::SilentAfterWake << wakeBytes
                                << SimulatedInstrument::wakeCommand;
    QTest::newRow("to board query") << Fault::SilentToBoardQuery << QByteArray("show_boards_cal\r")
                                    << QString("show_boards_cal");
    QTest::newRow("to parameter") << Fault::Silent << requestLine(hex("0070"), "cfg_get") + '\r'
                                  << QString("cfg_get");
}

void tst_SimulatedInstrument::silentFaults()
{
    QFETCH(Fault, fault);
    QFETCH(QByteArray, sent);
    QFETCH(QString, command);
    Awake awake;
    // Awake has already sent one wake, so the test looks at the increase and not at the total.
    const int before = awake.instrument.count(command);
    awake.instrument.setFault(fault);
    awake.instrument.receive(sent, 0);
    // Ten seconds on there is still nothing, which tells silence from a late answer; the line is
    // counted all the same.
    QCOMPARE(awake.instrument.takeOutput(10000), QByteArray());
    QCOMPARE(awake.instrument.count(command), before + 1);

    awake.instrument.receive(sent, 10000);
    // The fault was armed once, so the same bytes now get an answer. The prompt is the part common
    // to all three rows.
    QVERIFY(awake.instrument.takeOutput(10000).endsWith("cli> "));
}

void tst_SimulatedInstrument::boardListFieldCount_data()
{
    QTest::addColumn<int>("fields");
    // One field fewer and one more than the regular 21.
    QTest::newRow("20") << 20;
    QTest::newRow("22") << 22;
}

void tst_SimulatedInstrument::boardListFieldCount()
{
    QFETCH(int, fields);
    Awake awake;
    awake.instrument.setFault(Fault::BoardListFieldCount, 1, fields);
    // Splitting at the line feeds gives the echo, the list and the prompt. The CR left at the end
    // of the list does not matter when counting commas.
    const QList<QByteArray> lines = awake.exchange("show_boards_cal").split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1].split(',').size(), fields);
    QCOMPARE(lines[2], QByteArray("cli> "));
}

void tst_SimulatedInstrument::splitAnswer()
{
    Awake awake;
    awake.instrument.setFault(Fault::SplitAnswer);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    awake.instrument.receive(get + '\r', 100);
    QByteArray received;
    // The line arrived at 100, and these times lie just around 40 and 80 ms later. The prompt must
    // not come before 180, so until then the answer is recognisably unfinished.
    for (qint64 nowMs : {100, 139, 140, 179}) {
        received += awake.instrument.takeOutput(nowMs);
        QVERIFY(!received.isEmpty());
        QVERIFY(!received.contains("cli> "));
    }
    // takeOutput() hands over each piece once, so the pieces are added up before the comparison.
    received += awake.instrument.takeOutput(180);
    QCOMPARE(received, answer(get, "4,112,3,65089"));
}

void tst_SimulatedInstrument::answerTimingFaults_data()
{
    // After the line arrives at 1000 ms, what takeOutput gives at each time.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QByteArrayList>("outputs");
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    const QByteArray whole = answer(get, "4,112,3,65089");
    QTest::newRow("late answer") << Fault::LateAnswer << 750 << QList<int>{1000, 1749, 1750}
                                 << QByteArrayList{"", "", whole};
    QTest::newRow("late answer, by default 600 ms")
        << Fault::LateAnswer << 0 << QList<int>{1599, 1600} << QByteArrayList{"", whole};
    QTest::newRow("duplicate reply in the same burst")
        << Fault::DuplicateReply << 0 << QList<int>{1000} << QByteArrayList{whole + whole};
    // The value is the gap between the two copies: the second is due at 1060, and 1059 still gives
    // nothing.
    QTest::newRow("duplicate reply a tick later")
        << Fault::DuplicateReply << 60 << QList<int>{1000, 1059, 1060}
        << QByteArrayList{whole, "", whole};
    // Tries each possible cut, counted from the start or, when negative, from the end. At -5 the
    // second part is exactly the prompt "cli> ". At 0 the first part is empty, and at the full
    // size the second.
    for (int at = -int(whole.size()); at <= int(whole.size()); ++at) {
        const qsizetype cut = at < 0 ? whole.size() + at : at;
        QTest::addRow("split before byte %d", at)
            << Fault::SplitAnswerAt << at << QList<int>{1000, 1039, 1040}
            << QByteArrayList{whole.left(cut), "", whole.mid(cut)};
    }
}

void tst_SimulatedInstrument::answerTimingFaults()
{
    QFETCH(Fault, fault);
    QFETCH(int, value);
    QFETCH(QList<int>, times);
    QFETCH(QByteArrayList, outputs);
    Awake awake;
    awake.instrument.setFault(fault, 1, value);
    awake.instrument.receive(requestLine(hex("0070"), "cfg_get") + '\r', 1000);
    // One instrument serves the whole row, so times must ascend and outputs needs an entry for
    // each of them.
    for (int i = 0; i < times.size(); ++i)
        QCOMPARE(awake.instrument.takeOutput(times[i]), outputs[i]);
    QCOMPARE(awake.instrument.faultsLeft(fault), 0);
}

void tst_SimulatedInstrument::lateAnswerIsOvertaken()
{
    // A late answer does not hold back the answers to the lines after it, as
    // a slow instrument does not; it meets whatever the tool asks next.
    Awake awake;
    // Delays the first answer alone, from 1000 to 1600. The same question at 1520 finds the fault
    // used up and is answered at once.
    awake.instrument.setFaultOnParameter(SimulatedInstrument::UtcOffset, Fault::LateAnswer, 1, 600);
    const QByteArray utcOffset = requestLine(hex("0020"), "cfg_get");
    const QByteArray sampleId = requestLine(hex("0030"), "cfg_get");
    awake.instrument.receive(utcOffset + '\r', 1000);
    QCOMPARE(awake.exchange(utcOffset, 1520), answer(utcOffset, "4,32,32768,11872"));
    const QByteArray sampleIdAnswer = awake.exchange(sampleId, 1580);
    // 34 bytes are the id and the 32-byte sample ID, and 48 is 0x0030. The start is enough to tell
    // whose answer this is.
    QVERIFY(sampleIdAnswer.startsWith(sampleId + "\r\n34,48,"));
    QCOMPARE(awake.instrument.takeOutput(1599), QByteArray());
    QCOMPARE(awake.instrument.takeOutput(1600), answer(utcOffset, "4,32,32768,11872"));
}

void tst_SimulatedInstrument::foreignParamIdOnSetStoresNothing()
{
    Awake awake;
    awake.instrument.setFault(Fault::ForeignParamId);
    const QByteArray set = requestLine(hex("00208123"), "cfg_set");
    // The reply repeats the value under the neighbouring id 0x0030, with a fitting checksum. The
    // offset keeps its 8000 until the set is sent again without the fault.
    QCOMPARE(awake.exchange(set), answer(set, replyLine(hex("00308123"))));
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::UtcOffset), hex("8000"));
    QCOMPARE(awake.exchange(set), answer(set, replyLine(hex("00208123"))));
    QCOMPARE(awake.instrument.parameter(SimulatedInstrument::UtcOffset), hex("8123"));
}

void tst_SimulatedInstrument::floodWithoutPrompt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("characters");
    QTest::newRow("chosen size") << 5000 << 5000;
    // A value of 0 selects the fault's own size of 300000 characters.
    QTest::newRow("by default more than the tool keeps") << 0 << 300000;
}

void tst_SimulatedInstrument::floodWithoutPrompt()
{
    QFETCH(int, value);
    QFETCH(int, characters);
    Awake awake;
    awake.instrument.setFault(Fault::FloodWithoutPrompt, 1, value);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    const QByteArray output = awake.exchange(get);
    const QByteArray whole = answer(get, "4,112,3,65089");
    // The flood comes in front of the complete answer, in the same burst and in addition to it.
    QCOMPARE(output.size(), characters + whole.size());
    QVERIFY(output.endsWith(whole));
    // A prompt inside the flood would end the answer early for a reader that waits for one, and
    // the flood would no longer test what its name says.
    QVERIFY(!output.left(characters).contains("cli> "));
    QVERIFY(!output.left(characters).contains('\0'));
    QCOMPARE(awake.exchange(get), whole);
}

void tst_SimulatedInstrument::replyDelay()
{
    Awake awake;
    // For this fault the value is the delay in milliseconds. With Always it does not run out,
    // which the second round at 2000 confirms.
    awake.instrument.setFault(Fault::ReplyDelayMs, SimulatedInstrument::Always, 300);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    for (qint64 sentMs : {1000, 2000}) {
        awake.instrument.receive(get + '\r', sentMs);
        QCOMPARE(awake.instrument.takeOutput(sentMs + 299), QByteArray());
        QCOMPARE(awake.instrument.takeOutput(sentMs + 300), answer(get, "4,112,3,65089"));
    }
}

void tst_SimulatedInstrument::nulBytes()
{
    Awake awake;
    awake.instrument.setFault(Fault::NulBytes);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    QByteArray output = awake.exchange(get);
    // Counted first, because replace() below removes the NULs from output itself. What is left
    // must be the untouched answer.
    QCOMPARE(output.count('\0'), 2);
    QCOMPARE(output.replace('\0', QByteArray()), answer(get, "4,112,3,65089"));
}

void tst_SimulatedInstrument::textWithoutPromptRepeats()
{
    Awake awake;
    // The value is the interval at which the text repeats. Sent at 0, it is due again at 200 and
    // 400, so the call at 400 returns two copies, and none of them brings a prompt.
    awake.instrument.setFault(Fault::TextWithoutPrompt, 1, 200);
    const QByteArray get = requestLine(hex("0070"), "cfg_get");
    QCOMPARE(awake.exchange(get, 0), get + "\r\nbusy: measuring\r\n");
    QCOMPARE(awake.instrument.takeOutput(199), QByteArray());
    QCOMPARE(awake.instrument.takeOutput(400),
             QByteArray("busy: measuring\r\nbusy: measuring\r\n"));

    // A new command ends the chatter and is answered.
    QCOMPARE(awake.exchange(get, 450), answer(get, "4,112,3,65089"));
    // Long after the answer nothing more arrives, so the repeating has stopped and was not just
    // interrupted.
    QCOMPARE(awake.instrument.takeOutput(5000), QByteArray());
}

void tst_SimulatedInstrument::throughPseudoTerminal()
{
    // Declared outside the block so that the path can still be checked after the instrument has
    // been destroyed.
    QString path;
    {
        PtyInstrument instrument{SimulatedInstrument(BoardSet::example())};
        QVERIFY2(instrument.open(), qPrintable(instrument.errorString()));
        path = instrument.portName();
        QVERIFY(QFile::exists(path));

        // The tool closes and reopens the port between connections.
        const QList<QByteArray> sent{wakeBytes, "show_boards_cal\r"};
        for (const QByteArray &bytes : sent) {
            // A new port object for each round: its destructor closes the port, so the second
            // round is a real reopening. The instrument has to stay awake meanwhile, as the board
            // query is sent without another wake.
            QSerialPort port;
            port.setPortName(path);
            QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
            port.setBaudRate(QSerialPort::Baud115200);
            port.write(bytes);
            QByteArray received;
            // The macro repeats the whole expression while events are processed, so each attempt
            // appends what has arrived since the last one.
            QTRY_VERIFY((received += port.readAll()).endsWith("cli> "));
            if (bytes == wakeBytes)
                QCOMPARE(received, QByteArray("cli> "));
            else
                QVERIFY(received.contains("\r\n0,Main,M1,1,Sorbent,S7,"));
        }
        QCOMPARE(instrument.wakeCount(), 1);
        QCOMPARE(instrument.count("show_boards_cal"), 1);
        instrument.withInstrument([](SimulatedInstrument &simulated) { simulated.clearLog(); });
        QVERIFY(instrument.log().isEmpty());
    }
    // Destroying the instrument has to take its port out of the file system.
    QVERIFY(!QFile::exists(path));
}

// The serial port needs an event loop but no display, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_SimulatedInstrument)
#include "tst_simulated_instrument.moc"
