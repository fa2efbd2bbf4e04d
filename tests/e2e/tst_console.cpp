// The console mirror on the hidden Debug tab: whole answers only, line ends
// as lines, one marker for NUL bytes, and its size bound.
#include "support/instrument_fixture.h"

#include <QTest>

using Fault = SimulatedInstrument::Fault;

// Compares what the console box gains when the instrument answers a clock read or sends text
// unasked. init() connects a fresh main-only fixture on the stepped clock and clears the log, so
// that requests() lists only what the test itself caused; cleanup() drops the fixture. Most of the
// checks take the console's size first and look only at the text after it.
class ConsoleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void splitAnswerIsHandedOnWhole();
    void nulBytesShowOneMarker();
    void textWithoutPromptWaitsForTheNextAnswer();
    void fullConsoleIsEmptiedFirst();

private:
    // One clock read through the Read RTC button.
    void readClock();
    QString console() const { return fixture->form().zybOutputBox->toPlainText(); }

    std::unique_ptr<InstrumentFixture> fixture;
};

void ConsoleTest::init()
{
    fixture = std::make_unique<InstrumentFixture>(SimulatedInstrument(BoardSet::mainOnly()),
                                                  InstrumentFixture::SteppedClock);
    QVERIFY(fixture->start());
    QVERIFY(fixture->connectAndRead());
    fixture->instrument([](SimulatedInstrument &instrument) { instrument.clearLog(); });
}

void ConsoleTest::cleanup()
{
    fixture.reset();
}

void ConsoleTest::readClock()
{
    InstrumentFixture::press(fixture->form().readRTC);
    // The button is waited for as well as the link, since the next press needs it enabled. A
    // failed wait returns from this helper alone and the calling test runs on, already marked as
    // failed.
    QTRY_VERIFY_WITH_TIMEOUT(fixture->idleAndConnected() && fixture->form().readRTC->isEnabled(),
                             3000);
}

void ConsoleTest::splitAnswerIsHandedOnWhole()
{
    fixture->instrument(
        [](SimulatedInstrument &instrument) { instrument.setFault(Fault::SplitAnswer, 1, 3); });
    const qsizetype before = console().size();
    readClock();
    // One sending: the pieces were not taken for a broken answer.
    QCOMPARE(fixture->requests("cfg_get"), QStringList{"0010"});
    const QString added = console().mid(before);
    QVERIFY2(added.contains("cfg_get\n8,16,") && added.endsWith("\ncli> "), qPrintable(added));
}

void ConsoleTest::nulBytesShowOneMarker()
{
    fixture->instrument(
        [](SimulatedInstrument &instrument) { instrument.setFault(Fault::NulBytes); });
    const qsizetype before = console().size();
    readClock();
    // One request: the NUL bytes did not make the answer count as broken and be asked for again.
    QCOMPARE(fixture->requests("cfg_get"), QStringList{"0010"});
    const QString added = console().mid(before);
    QCOMPARE(added.count("<NUL>"), 1);
    // The marker comes after the prompt and closes its own line, so the next answer starts on a
    // fresh one.
    QVERIFY2(added.endsWith("cli> <NUL>\n"), qPrintable(added));
    QVERIFY(!added.contains(QChar(0)));
}

void ConsoleTest::textWithoutPromptWaitsForTheNextAnswer()
{
    const qsizetype before = console().size();
    fixture->instrument([this](SimulatedInstrument &instrument) {
        instrument.emitText("abc\r\n", fixture->nowMs());
    });
    // The line feed is taken out on receipt but the carriage return stays in the buffer; it
    // becomes the line end once the next prompt releases the text.
    QTRY_COMPARE(ZybTestAccess::rxText(*fixture->window), QString("abc\r"));
    QCOMPARE(console().size(), before);
    readClock();
    QVERIFY(console().mid(before).startsWith("abc\n"));
    QVERIFY(ZybTestAccess::rxText(*fixture->window).isEmpty());
}

void ConsoleTest::fullConsoleIsEmptiedFirst()
{
    QTextEdit *box = fixture->form().zybOutputBox;
    box->setPlainText(QString(262143, 'x')); // 262,144 characters with the paragraph end
    QCOMPARE(box->document()->characterCount(), 262144);
    readClock();
    // The answer has no 'x' in it, so a single one left would mean the box was trimmed and not
    // emptied.
    QVERIFY(!console().contains('x'));
    QVERIFY(console().contains("cfg_get\n8,16,"));
    QVERIFY(console().endsWith("cli> "));
}

QTEST_MAIN(ConsoleTest)
#include "tst_console.moc"
