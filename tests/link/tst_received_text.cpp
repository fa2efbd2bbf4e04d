// The receive step's text: bytes become characters of rxText without line
// feeds and NUL bytes, the prompt marks a whole answer, and text that never
// reaches a prompt is bounded without losing an answer that has begun.
#include "link/received_text.h"
#include "link/reply_selection.h"

#include <QTest>

class ReceivedTextTest : public QObject
{
    Q_OBJECT

private slots:
    void appendsAndFindsThePrompt_data();
    void appendsAndFindsThePrompt();
    void floodStaysBounded();
    void cutKeepsAnAnswerThatHasBegun_data();
    void cutKeepsAnAnswerThatHasBegun();
};

void ReceivedTextTest::appendsAndFindsThePrompt_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("nul");
    QTest::addColumn<bool>("prompt");
    QTest::newRow("answer in one burst")
        << "" << QByteArray("abc\r\ncli> ") << "abc\rcli> " << false << true;
    QTest::newRow("line feeds and NUL bytes dropped")
        << "" << QByteArray("a\0b\n\0c\r\n", 8) << "ab" + QString("c\r") << true << false;
    QTest::newRow("high bytes keep their code")
        << "" << QByteArray("\x80\xff") << QString(QChar(0x80)) + QChar(0xFF) << false << false;
    QTest::newRow("prompt completed by this step")
        << "x cfg_get\r4,1\rcl" << QByteArray("i> ") << "x cfg_get\r4,1\rcli> " << false << true;
    QTest::newRow("prompt without its blank")
        << "" << QByteArray("cli>") << "cli>" << false << false;
    QTest::newRow("prompt in capitals") << "" << QByteArray("CLI> ") << "CLI> " << false << false;
    QTest::newRow("no bytes, no prompt yet") << "abc" << QByteArray() << "abc" << false << false;
    const QString full(consoleCharacterLimit, 'x');
    QTest::newRow("at the limit nothing is cut") << full << QByteArray() << full << false << false;
    QTest::newRow("past the limit with a prompt nothing is cut")
        << full << QByteArray("cli> ") << full + "cli> " << false << true;
}

void ReceivedTextTest::appendsAndFindsThePrompt()
{
    QFETCH(QString, before);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, after);
    QFETCH(bool, nul);
    QFETCH(bool, prompt);
    QString rxText = before;
    const ReceivedText received = AppendReceivedBytes(rxText, bytes);
    QCOMPARE(rxText, after);
    QCOMPARE(received.nulArrived, nul);
    QCOMPARE(received.promptArrived, prompt);
}

void ReceivedTextTest::floodStaysBounded()
{
    // A wrong baud rate: bytes without end and never a prompt.
    QString rxText;
    QByteArray burst(4096, '\0');
    for (int i = 0; i < burst.size(); ++i)
        burst[i] = char(' ' + i % 90);
    qsizetype longest = 0;
    for (int tick = 0; tick < 200; ++tick) {
        QVERIFY(!AppendReceivedBytes(rxText, burst).promptArrived);
        longest = std::max(longest, rxText.size());
    }
    QVERIFY(longest <= consoleCharacterLimit);
    QVERIFY(longest > consoleCharacterLimit - burst.size());
    // What stays is the newest text.
    QVERIFY(QString::fromLatin1(burst).endsWith(rxText.right(64)));
}

void ReceivedTextTest::cutKeepsAnAnswerThatHasBegun_data()
{
    QTest::addColumn<int>("splitAt");
    const QByteArray answer = "11872 32 2 cfg_get\r\n4,32,32768,11872\r\ncli> ";
    for (int at = 1; at < answer.size(); at += 3)
        QTest::addRow("answer begun by %d bytes", at) << at;
}

void ReceivedTextTest::cutKeepsAnAnswerThatHasBegun()
{
    // The instrument dumps text up to the limit and then answers; the answer
    // is split at every few bytes across the step that cuts the dump.
    QFETCH(int, splitAt);
    const QByteArray answer = "11872 32 2 cfg_get\r\n4,32,32768,11872\r\ncli> ";
    QString rxText(consoleCharacterLimit - 10, 'd');
    QVERIFY(!AppendReceivedBytes(rxText, "dump line\r\n" + answer.left(splitAt)).promptArrived);
    QVERIFY(rxText.size() <= rxTextKeptAtCut);
    QVERIFY(AppendReceivedBytes(rxText, answer.mid(splitAt)).promptArrived);

    ParamFrame request;
    request.start({0x00, 0x20});
    SealRequest(request);
    ParamFrame reply;
    QCOMPARE(SelectReply(rxText, "cfg_get", request, reply), ReplyVerdict::Accepted);
    QCOMPARE(int(reply.length), 4);
    QCOMPARE(int(reply.bytes[2]), 0x80);
}

QTEST_APPLESS_MAIN(ReceivedTextTest)
#include "tst_received_text.moc"
