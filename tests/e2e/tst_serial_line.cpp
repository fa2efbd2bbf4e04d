// One read and one write of each board set through the window's real
// QSerialPort on a pseudo-terminal, at the real 20 ms tick: the instrument
// receives, line for line, what it receives over the in-process line on the
// stepped clock that the other suites use, and a write of what was read
// leaves its store as it was.
#include "support/page_checks.h"

#include <QSet>
#include <QTest>

namespace {

// What one connection did: the lines of the first read, then those of a
// write of what it read, and whether the write left the store alone.
struct Session
{
    QStringList read;
    QStringList write;
    QString storeChanges;
    QString failure;
};

// The parameters whose bytes differ, the running clock aside.
QString Differences(const QMap<quint16, QByteArray> &was, const QMap<quint16, QByteArray> &now)
{
    QStringList differences;
    for (quint16 id : QSet<quint16>(was.keyBegin(), was.keyEnd()) +
                          QSet<quint16>(now.keyBegin(), now.keyEnd())) {
        if (id != SimulatedInstrument::RealTimeClock && was.value(id) != now.value(id))
            differences.append(QString::number(id, 16) + ": " + now.value(id).toHex() + ", was " +
                               was.value(id).toHex());
    }
    differences.sort();
    return differences.join('\n');
}

// Every line the instrument received, the parameter lines with their data;
// a set of the clock carries the time it was sent and is named only.
QStringList Lines(const InstrumentFixture &fixture)
{
    QStringList lines;
    for (const ReceivedLine &line : fixture.log()) {
        if (line.isParameter && line.paramId == SimulatedInstrument::RealTimeClock)
            lines.append(line.command + " clock");
        else
            lines.append(line.text);
    }
    return lines;
}

Session Run(const BoardSet &boards, int level, InstrumentFixture::Line line)
{
    SimulatedInstrument instrument(boards);
    instrument.setFeatureLevel(quint16(level));
    InstrumentFixture fixture(instrument, line);
    Session session;
    if (!fixture.start() || !fixture.connectAndRead()) {
        session.failure = "no connection";
        return session;
    }
    session.read = Lines(fixture);
    const QMap<quint16, QByteArray> before = fixture.store();
    if (!runJob(fixture, fixture.form().zybWrite)) {
        session.failure = "the write did not end";
        return session;
    }
    session.write = Lines(fixture);
    session.storeChanges = Differences(before, fixture.store());
    return session;
}

} // namespace

Q_DECLARE_METATYPE(BoardSet)

class SerialLineTest : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteAsInProcess_data();
    void readAndWriteAsInProcess();
};

void SerialLineTest::readAndWriteAsInProcess_data()
{
    QTest::addColumn<BoardSet>("boards");
    QTest::addColumn<int>("level");
    QTest::newRow("main board, level 0") << BoardSet::mainOnly() << 0;
    QTest::newRow("main and gas boards, level 1") << BoardSet::mainAndGas() << 1;
    QTest::newRow("the example's boards, level 2") << BoardSet::example() << 2;
    QTest::newRow("fully fitted, level 3") << BoardSet::fullyFitted() << 3;
}

void SerialLineTest::readAndWriteAsInProcess()
{
    QFETCH(BoardSet, boards);
    QFETCH(int, level);
    const Session overPort = Run(boards, level, InstrumentFixture::PseudoTerminal);
    QVERIFY2(overPort.failure.isEmpty(), qPrintable(overPort.failure));
    const Session inProcess = Run(boards, level, InstrumentFixture::SteppedClock);
    QVERIFY2(inProcess.failure.isEmpty(), qPrintable(inProcess.failure));

    QVERIFY(overPort.read.filter("cfg_get").size() > 1);
    QVERIFY(!overPort.write.filter("cfg_set").isEmpty());
    QCOMPARE(overPort.read, inProcess.read);
    QCOMPARE(overPort.write, inProcess.write);
    QCOMPARE(overPort.storeChanges, QString());
    QCOMPARE(inProcess.storeChanges, QString());
}

QTEST_MAIN(SerialLineTest)
#include "tst_serial_line.moc"
