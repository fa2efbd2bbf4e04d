// Picking the reply to the current request out of received text that may
// also hold late, repeated or foreign answers: the request's own reply or
// none, never another parameter's bytes.
#include "link/received_text.h"
#include "link/reply_selection.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

ParamFrame Frame(const QByteArray &bytes)
{
    ParamFrame frame;
    for (const char byte : bytes)
        frame.bytes[frame.length++] = uint8_t(byte);
    frame.crc = Crc16(frame.bytes, frame.length);
    return frame;
}

QByteArray Bytes(const ParamFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.bytes), frame.length);
}

// The instrument's reply line to a frame: length, words first to last, crc.
QString ReplyLine(const QByteArray &bytes)
{
    const ParamFrame frame = Frame(bytes);
    QStringList fields{QString::number(frame.length)};
    for (int i = 0; i + 1 < frame.length; i += 2)
        fields.append(QString::number((frame.bytes[i] << 8) | frame.bytes[i + 1]));
    fields.append(QString::number(frame.crc));
    return fields.join(',');
}

// One whole answer as rxText holds it: echo, reply line, prompt. A checksum
// off by `crcError` makes the reply unsound.
QString Answer(const char *command, const QByteArray &bytes, int crcError = 0)
{
    QString line = ReplyLine(bytes);
    const QString crc = line.section(',', -1);
    line = line.section(',', 0, -2) + ',' + QString::number(crc.toInt() ^ crcError);
    return QString("99 %1 %2\r").arg(bytes.size()).arg(command) + line + "\rcli> ";
}

QString Get(const char *hex, int crcError = 0)
{
    return Answer("cfg_get", QByteArray::fromHex(hex), crcError);
}

QString Set(const char *hex)
{
    return Answer("cfg_set", QByteArray::fromHex(hex));
}

const char *const offset = "0020823f"; // the request's parameter, 5.75 h
const char *const otherOffset = "00208000";
const char *const realTimeClock = "00100307180905 1e";
const char *const sampleId = "00305a5942000000";

} // namespace

class ReplySelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void selectsTheRequestsReply_data();
    void selectsTheRequestsReply();
    void splitAnswerIsReadOnceWhole_data();
    void splitAnswerIsReadOnceWhole();
    void neverAnotherParametersBytes();
};

void ReplySelectionTest::selectsTheRequestsReply_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("received");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QByteArray>("reply"); // empty: the reply frame is left as it was
    const QByteArray get = QByteArray::fromHex("0020");
    const QByteArray set = QByteArray::fromHex(offset);
    const QByteArray value = QByteArray::fromHex(offset);
    const int accepted = int(ReplyVerdict::Accepted);

    QTest::newRow("the reply alone") << "cfg_get" << get << Get(offset) << accepted << value;
    QTest::newRow("another parameter's late reply alone")
        << "cfg_get" << get << Get(realTimeClock) << int(ReplyVerdict::OtherParameter)
        << QByteArray();
    QTest::newRow("a late reply in front of the reply")
        << "cfg_get" << get << Get(realTimeClock) + Get(offset) << accepted << value;
    QTest::newRow("a late reply after the reply")
        << "cfg_get" << get << Get(offset) + Get(sampleId) << accepted << value;
    QTest::newRow("the reply twice")
        << "cfg_get" << get << Get(offset) + Get(offset) << accepted << value;
    QTest::newRow("an earlier answer of the parameter: the newer wins")
        << "cfg_get" << get << Get(otherOffset) + Get(offset) << accepted << value;
    QTest::newRow("an echo left without its answer before the echo")
        << "cfg_get" << get << "99 32 2 cfg_get\r" + Get(offset) << accepted << value;
    QTest::newRow("text and a foreign echo before the echo")
        << "cfg_get" << get << "busy: measuring\r99 16 2 cfg_get\r" + Get(offset) << accepted
        << value;
    QTest::newRow("a rejected answer after a late reply")
        << "cfg_get" << get << Get(realTimeClock) + Get(offset, 1) << int(ReplyVerdict::BadChecksum)
        << QByteArray();
    QTest::newRow("a late reply after a rejected answer")
        << "cfg_get" << get << Get(offset, 1) + Get(realTimeClock) << int(ReplyVerdict::BadChecksum)
        << QByteArray();
    QTest::newRow("a late reply and the reply still arriving")
        << "cfg_get" << get << Get(realTimeClock) + Get(offset).left(20)
        << int(ReplyVerdict::OtherParameter) << QByteArray();
    QTest::newRow("an error text") << "cfg_get" << get << "99 32 2 cfg_get\rERROR: busy\rcli> "
                                   << int(ReplyVerdict::TooFewFields) << QByteArray();
    QTest::newRow("a prompt without any echo") << "cfg_get" << get << "busy: measuring\rcli> "
                                               << int(ReplyVerdict::NoAnswer) << QByteArray();
    QTest::newRow("the reply before its prompt") << "cfg_get" << get << Get(offset).chopped(5)
                                                 << int(ReplyVerdict::NoAnswer) << QByteArray();
    QTest::newRow("a get's answer while setting")
        << "cfg_set" << set << Get(otherOffset) << int(ReplyVerdict::NoAnswer) << QByteArray();
    QTest::newRow("a get's late answer before the set's echo")
        << "cfg_set" << set << Get(otherOffset) + Set(offset) << accepted << value;
    QTest::newRow("a set echoed under another ParamId")
        << "cfg_set" << set << Set("0030823f") << int(ReplyVerdict::OtherParameter) << QByteArray();
    QTest::newRow("a set echoed with another value")
        << "cfg_set" << set << Set(otherOffset) << int(ReplyVerdict::EchoDiffers) << QByteArray();
}

void ReplySelectionTest::selectsTheRequestsReply()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, request);
    QFETCH(QString, received);
    QFETCH(int, verdict);
    QFETCH(QByteArray, reply);
    ParamFrame requestFrame = Frame(request);
    SealRequest(requestFrame);
    const QByteArray untouched = QByteArray::fromHex("00fe");
    ParamFrame replyFrame = Frame(untouched);
    QCOMPARE(int(SelectReply(received, command, requestFrame, replyFrame)), verdict);
    QCOMPARE(Bytes(replyFrame).toHex(), (reply.isEmpty() ? untouched : reply).toHex());
}

void ReplySelectionTest::splitAnswerIsReadOnceWhole_data()
{
    QTest::addColumn<QString>("lead");
    QTest::newRow("the answer alone") << QString();
    QTest::newRow("after another parameter's late reply") << Get(realTimeClock);
}

void ReplySelectionTest::splitAnswerIsReadOnceWhole()
{
    // Ticks as the window runs them: append what arrived, look at a whole
    // answer once, then drop it. The request's answer is split before every
    // one of its bytes.
    QFETCH(QString, lead);
    const QByteArray answer = Get(offset).toLatin1();
    const qsizetype echoAt = answer.indexOf("cfg_get");
    ParamFrame request = Frame(QByteArray::fromHex("0020"));
    SealRequest(request);
    for (int at = 0; at <= answer.size(); ++at) {
        const QList<QByteArray> ticks{lead.toLatin1() + answer.left(at), answer.mid(at)};
        QString rxText;
        QList<QByteArray> accepted;
        for (const QByteArray &bytes : ticks) {
            if (!AppendReceivedBytes(rxText, bytes).promptArrived)
                continue;
            ParamFrame reply;
            if (SelectReply(rxText, "cfg_get", request, reply) == ReplyVerdict::Accepted)
                accepted.append(Bytes(reply));
            rxText.clear();
        }
        // The part of the answer that arrives with the late reply's prompt is
        // dropped with it; without its echo the rest is no answer, and the
        // time-out sends the request again. It is never read twice, and the
        // late reply never.
        const bool readable = lead.isEmpty() || at <= echoAt || at == answer.size();
        QCOMPARE(accepted.size(), readable ? 1 : 0);
        for (const QByteArray &reply : accepted)
            QCOMPARE(reply.toHex(), QByteArray(offset));
    }
}

void ReplySelectionTest::neverAnotherParametersBytes()
{
    // Whatever mixture of sound answers to other parameters, broken pieces
    // and text arrives, an accepted reply is one the instrument sent for the
    // request's ParamId.
    const QStringList pieces{Get(realTimeClock),
                             Get(sampleId),
                             Get(otherOffset),
                             Set(offset),
                             Get(offset),
                             "cli> ",
                             "cfg_get",
                             "\r",
                             ",",
                             "4,32,",
                             "busy\r",
                             Get("0070 0003"),
                             Get("00200000")};
    const QSet<QByteArray> genuine{QByteArray(offset), QByteArray(otherOffset), "00200000"};
    ParamFrame request = Frame(QByteArray::fromHex("0020"));
    SealRequest(request);
    QRandomGenerator random(7);
    int acceptedCount = 0;
    for (int round = 0; round < 20000; ++round) {
        QString received;
        const int count = int(random.bounded(1, 8));
        for (int i = 0; i < count; ++i) {
            QString piece = pieces[random.bounded(int(pieces.size()))];
            // Some pieces lose their head or tail on the way.
            if (random.bounded(4) == 0)
                piece = random.bounded(2) ? piece.left(random.bounded(int(piece.size())))
                                          : piece.mid(random.bounded(int(piece.size())));
            received += piece;
        }
        ParamFrame reply;
        if (SelectReply(received, "cfg_get", request, reply) != ReplyVerdict::Accepted)
            continue;
        ++acceptedCount;
        QVERIFY2(genuine.contains(Bytes(reply).toHex()), qPrintable(received));
    }
    QVERIFY(acceptedCount > 1000);
}

QTEST_APPLESS_MAIN(ReplySelectionTest)
#include "tst_reply_selection.moc"
