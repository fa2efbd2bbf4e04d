// zyb-sim's --fault option: the names, counts and values it takes and the
// texts it refuses.
#include "sim/fault_option.h"

#include <QTest>

using Fault = SimulatedInstrument::Fault;

// Feeds option texts to ParseFaultOption and checks both outcomes: an accepted text gives fault,
// count and value, a refused one gives no option but a message. Qt Test runs a test once for each
// row its _data slot adds, so column names and types must match the QFETCH lines.
class FaultOptionTest : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
};

void FaultOptionTest::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("value");
    // Parts left out take defaults: a count of 1 and a value of 0.
    QTest::newRow("name alone") << "silent" << int(Fault::Silent) << 1 << 0;
    QTest::newRow("count") << "wrong-checksum:4" << int(Fault::WrongChecksum) << 4 << 0;
    QTest::newRow("always, value")
        << "text-without-prompt:always:200" << int(Fault::TextWithoutPrompt)
        << int(SimulatedInstrument::Always) << 200;
    // The enumerator's own spelling is taken as well as the hyphenated one.
    QTest::newRow("enum's spelling") << "SilentAfterWake" << int(Fault::SilentAfterWake) << 1 << 0;
    QTest::newRow("last of the list")
        << "stores-other-value:2" << int(Fault::StoresOtherValue) << 2 << 0;
}

void FaultOptionTest::parses()
{
    QFETCH(QString, text);
    QFETCH(int, fault);
    QFETCH(int, count);
    QFETCH(int, value);
    QString problem;
    const std::optional<FaultOption> option = ParseFaultOption(text, &problem);
    // Must stand before option is dereferenced: on failure it leaves the test and prints the
    // parser's message.
    QVERIFY2(option, qPrintable(problem));
    QCOMPARE(int(option->fault), fault);
    QCOMPARE(option->count, count);
    QCOMPARE(option->value, value);
}

void FaultOptionTest::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown") << "gremlins"
                             << "unknown fault: gremlins";
    // The message quotes the offending part alone, here 0, while too many parts quotes the whole
    // text.
    QTest::newRow("count zero") << "silent:0"
                                << "the count is a number from 1 on, or always: 0";
    QTest::newRow("value not a number") << "split-answer:1:x"
                                        << "the value is a number: x";
    QTest::newRow("too many parts") << "silent:1:2:3"
                                    << "a fault is NAME[:COUNT[:VALUE]]: silent:1:2:3";
}

void FaultOptionTest::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    QString said;
    QVERIFY(!ParseFaultOption(text, &said));
    // Compared word for word, so rewording a message means changing its row.
    QCOMPARE(said, problem);
}

QTEST_MAIN(FaultOptionTest)
#include "tst_fault_option.moc"
