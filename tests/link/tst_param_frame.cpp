// The parameter frame: checksum, sealing, the request line and the checks of
// the instrument's reply.
#include "link/param_frame.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Checks the parameter frame code through its free functions, using hand-computed frames. Bytes
// pass through Crc16 and SealRequest to RequestLine on the way out, and through AnswerAfterEcho
// and ParseReply on the way back. This helper builds the expected frames: it appends the bytes to
// an empty frame and then sets the checksum over exactly those bytes, without padding. It does no
// bounds check, so callers must pass at most ParamFrame::capacity bytes. The tests share no state,
// and the last one feeds both reply functions random text.
ParamFrame Frame(std::initializer_list<uint8_t> bytes)
{
    ParamFrame frame;
    for (uint8_t byte : bytes)
        frame.bytes[frame.length++] = byte;
    frame.crc = Crc16(frame.bytes, frame.length);
    return frame;
}

} // namespace

// Holds no fields: each test builds its own frames, so any slot can be run alone or moved.
class ParamFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once per
    // row, so both must be renamed together.
    void checksum_data();
    void checksum();
    void sealPadsToWholeWords_data();
    void sealPadsToWholeWords();
    void requestLine();
    void replyVerdict_data();
    void replyVerdict();
    void replyRebuildsFrame();
    void answerAfterEcho_data();
    void answerAfterEcho();
    void malformedAnswersStayInsideTheFrame();
};

void ParamFrameTest::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
    // With no bytes to process, the result is the starting value, 0xFFFF. The "sound frame without
    // a ParamId" row below relies on this.
    QTest::newRow("empty frame") << QByteArray() << 0xFFFF;
    // The explicit size 4 is needed because the literal holds a zero byte; without it QByteArray
    // would stop after 0x80 0x12.
    QTest::newRow("set 0x80 0x12 to 100") << QByteArray("\x80\x12\x00\x64", 4) << 2696;
    QTest::newRow("feature level 3") << QByteArray("\x00\x70\x00\x03", 4) << 65089;
}

void ParamFrameTest::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, crc);
    QCOMPARE(int(Crc16(reinterpret_cast<const uint8_t *>(bytes.constData()), int(bytes.size()))),
             crc);
}

// Odd lengths grow by one byte because the frame travels as 16-bit words. 63 is the tightest case:
// its padding takes the last of the 64 bytes.
void ParamFrameTest::sealPadsToWholeWords_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("sealedLength");
    QTest::newRow("odd 3") << 3 << 4;
    QTest::newRow("even 4") << 4 << 4;
    QTest::newRow("odd 33") << 33 << 34;
    QTest::newRow("odd 63") << 63 << 64;
    QTest::newRow("full 64") << 64 << 64;
}

void ParamFrameTest::sealPadsToWholeWords()
{
    QFETCH(int, length);
    QFETCH(int, sealedLength);
    ParamFrame request;
    for (int i = 0; i < length; ++i)
        request.bytes[i] = uint8_t(i + 1);
    request.length = uint16_t(length);
    SealRequest(request);
    QCOMPARE(int(request.length), sealedLength);
    if (sealedLength > length)
        QCOMPARE(int(request.bytes[length]), 0);
    // The checksum has to cover the padding too, so it must be computed after the length is
    // rounded up.
    QCOMPARE(request.crc, Crc16(request.bytes, request.length));
}

void ParamFrameTest::requestLine()
{
    ParamFrame request;
    request.start({0x80, 0x12});
    request.bytes[request.length++] = 0x00;
    request.bytes[request.length++] = 0x64;
    SealRequest(request);
    // The line starts with the checksum, then carries the words from last to first, then the
    // length in bytes and the command. Here 0x0064 gives 100 and 0x8012 gives 32786, high byte
    // first.
    QCOMPARE(RequestLine(request, "cfg_set"), QByteArray("2696 100 32786 4 cfg_set\r"));

    ParamFrame full;
    for (int i = 0; i < ParamFrame::capacity; ++i)
        full.bytes[full.length++] = uint8_t(i);
    SealRequest(full);
    const QList<QByteArray> fields = RequestLine(full, "cfg_get").trimmed().split(' ');
    // One checksum, 32 words from 64 bytes, then length and command: 35 fields. trimmed() has
    // removed the closing carriage return.
    QCOMPARE(fields.size(), 1 + 32 + 2);
    // The last byte pair, 62 and 63, comes first as 15935, and the first pair, 0 and 1, comes last
    // as 1.
    QCOMPARE(fields[1], QByteArray::number((62 << 8) | 63));
    QCOMPARE(fields[32], QByteArray::number((0 << 8) | 1));
    QCOMPARE(fields[33], QByteArray("64"));
}

// A reply runs length, words in frame order, checksum, so its words are in the opposite order to
// the request line. All rows are judged against the request 80 12 00 64.
void ParamFrameTest::replyVerdict_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("verdict");
    const ParamFrame written = Frame({0x80, 0x12, 0x00, 0x64});
    QTest::newRow("get accepted") << "cfg_get"
                                  << "4,32786,100,2696" << int(ReplyVerdict::Accepted);
    QTest::newRow("get answered by another parameter")
        << "cfg_get"
        << "4,112,3,65089" << int(ReplyVerdict::OtherParameter);
    // 18 is 0x0012 and differs from the requested 0x8012 only in the top bit, so the whole first
    // word must be compared. The checksum is computed for this frame so that it cannot be the
    // reason for the rejection.
    QTest::newRow("get answered by the same index of another board")
        << "cfg_get" << QString("4,18,100,%1").arg(Crc16(Frame({0x00, 0x12, 0x00, 0x64}).bytes, 4))
        << int(ReplyVerdict::OtherParameter);
    // 65535 is the checksum of an empty frame, so this reply gets past the checksum and fails only
    // for want of a ParamId.
    QTest::newRow("sound frame without a ParamId")
        << "cfg_get"
        << "2,70000,65535" << int(ReplyVerdict::OtherParameter);
    // The checksum is one off and the parameter is also the wrong one; BadChecksum shows that the
    // checksum is judged first.
    QTest::newRow("wrong checksum") << "cfg_get"
                                    << "4,112,3,65088" << int(ReplyVerdict::BadChecksum);
    // Length 4 calls for two words and a checksum after it, but only two fields follow. With fewer
    // than three fields in all, the verdict is TooFewFields instead.
    QTest::newRow("missing word") << "cfg_get"
                                  << "4,112,3" << int(ReplyVerdict::BadLength);
    QTest::newRow("odd length") << "cfg_get"
                                << "3,112,3,65089" << int(ReplyVerdict::BadLength);
    QTest::newRow("length not a number") << "cfg_get"
                                         << "x,112,3,65089" << int(ReplyVerdict::BadLength);
    QTest::newRow("word above 65535") << "cfg_get"
                                      << "4,112,70000,65089" << int(ReplyVerdict::BadChecksum);
    QTest::newRow("error text") << "cfg_get"
                                << "ERROR: unknown parameter" << int(ReplyVerdict::TooFewFields);
    QTest::newRow("two fields") << "cfg_get"
                                << "4,112" << int(ReplyVerdict::TooFewFields);
    QTest::newRow("empty") << "cfg_get"
                           << "" << int(ReplyVerdict::TooFewFields);
    QTest::newRow("set echoed") << "cfg_set"
                                << "4,32786,100,2696" << int(ReplyVerdict::Accepted);
    // The checksum matches the changed value, so only the comparison with the request can reject
    // this reply.
    QTest::newRow("set answered with another value")
        << "cfg_set"
        << QString("4,32786,101,%1").arg(Crc16(Frame({0x80, 0x12, 0x00, 0x65}).bytes, 4))
        << int(ReplyVerdict::EchoDiffers);
    // 32788 is 0x8014. The echo differs as well, but the ParamId is compared first and decides the
    // verdict.
    QTest::newRow("set echoed under another ParamId")
        << "cfg_set"
        << QString("4,32788,100,%1").arg(Crc16(Frame({0x80, 0x14, 0x00, 0x64}).bytes, 4))
        << int(ReplyVerdict::OtherParameter);
    QTest::newRow("set answered with a shorter frame")
        << "cfg_set" << QString("2,32786,%1").arg(Crc16(written.bytes, 2))
        << int(ReplyVerdict::EchoDiffers);
}

void ParamFrameTest::replyVerdict()
{
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(int, verdict);
    const ParamFrame request = Frame({0x80, 0x12, 0x00, 0x64});
    ParamFrame reply;
    QCOMPARE(int(ParseReply(answer, command, request, reply)), verdict);
}

void ParamFrameTest::replyRebuildsFrame()
{
    ParamFrame reply;
    // The request holds only the ParamId and the reply adds a value: a get needs just the first
    // word to match, not the whole frame.
    QCOMPARE(ParseReply("4,112,3,65089", "cfg_get", Frame({0x00, 0x70}), reply),
             ReplyVerdict::Accepted);
    QCOMPARE(int(reply.length), 4);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(reply.bytes), 4),
             QByteArray("\x00\x70\x00\x03", 4));

    // More words than the frame holds: the surplus is dropped, never written
    // past the frame, and the checksum then rejects the reply.
    QStringList fields{"80"};
    // 40 words are 80 bytes, which agrees with the announced length, so the reply passes the
    // length check and reaches the code that fills the frame. Only 32 of the words fit.
    for (int i = 0; i < 40; ++i)
        fields.append("257");
    fields.append("0");
    QCOMPARE(ParseReply(fields.join(','), "cfg_get", Frame({0x00, 0x70}), reply),
             ReplyVerdict::BadChecksum);
    QCOMPARE(int(reply.length), ParamFrame::capacity);
}

void ParamFrameTest::answerAfterEcho_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("answer");
    QTest::newRow("echo, reply, prompt") << "4 112 2 cfg_get\r4,112,3,65089\rcli> "
                                         << "4,112,3,65089";
    // A prompt also stands before the echo, so the search for the closing prompt must begin after
    // the command.
    QTest::newRow("text in front of the echo") << "junk\rcli> x cfg_get\rA,B\rcli> "
                                               << "A,B";
    QTest::newRow("prompt right after the echo") << "cfg_get\rcli> "
                                                 << "";
    // The character after the command is dropped whatever it is, here X, which leaves the prompt
    // at position 0 and an empty answer.
    QTest::newRow("prompt at the very start of the rest") << "cfg_getXcli> "
                                                          << "";
    // Nothing follows the command, not even the character to be dropped, and the answer must still
    // come out empty.
    QTest::newRow("echo at the very end") << "cli> cfg_get"
                                          << "";
    QTest::newRow("no prompt after the echo") << "cfg_get\r1,2,3"
                                              << "1,2,3";
}

void ParamFrameTest::answerAfterEcho()
{
    QFETCH(QString, received);
    QFETCH(QString, answer);
    QCOMPARE(AnswerAfterEcho(received, "cfg_get"), answer);
}

void ParamFrameTest::malformedAnswersStayInsideTheFrame()
{
    // Whatever the line carries, the reply never grows past its 64 bytes and
    // no position taken from the text is used unchecked.
    const QStringList pieces{"0",  "1",     "65535", "70000",   "4294967296", ",",
                             ",,", "cli> ", "cli>",  "cfg_get", "cfg_set",    "\r",
                             "-",  " ",     "x",     "128"};
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    QRandomGenerator random(20261220);
    const ParamFrame request = Frame({0x00, 0x70, 0x00, 0x03});
    for (int round = 0; round < 20000; ++round) {
        QString received;
        const int count = int(random.bounded(1, 160));
        for (int i = 0; i < count; ++i)
            received += pieces[random.bounded(int(pieces.size()))];
        const QString command = random.bounded(2) ? "cfg_get" : "cfg_set";
        ParamFrame reply;
        // The verdict is ignored on purpose: random text may earn any of them, and only the bound
        // on the length is checked.
        ParseReply(AnswerAfterEcho(received, command), command, request, reply);
        QVERIFY(reply.length <= ParamFrame::capacity);
    }
}

// Creates no application object, which is enough while the tests use only plain values and no
// event loop.
QTEST_APPLESS_MAIN(ParamFrameTest)
#include "tst_param_frame.moc"
