// The configuration engine on the in-process simulated instrument, on a
// clock the test steps: what it sends to connect, read, write and leave, and
// what it tells its client, with no widget, no pseudo-terminal and no real
// wait. A small main board of the test's own keeps the cases apart from the
// boards' real descriptions.
#include "core/codecs.h"
#include "core/configuration_engine.h"
#include "core/main_parameters.h"
#include "link/board_list.h"
#include "support/simulated_transport.h"

#include <QtTest>

namespace {

using Fault = SimulatedInstrument::Fault;

// Packs a parameter's group into the high byte and its index into the low byte, so group 2, index
// 3 gives 0x0203. The instrument's store, its fault settings and its request log are all addressed
// by this number here. An index above 255 would run into the group's bits.
quint16 Key(ParamId id)
{
    return quint16((id.group << 8) | id.index);
}

// Works on its own copy of the field, so the definition passed in can be a temporary. The offset
// counts from the start of the parameter's frame, where two bytes come ahead of the value: the
// stored bytes 81 34 are found at offset 2 with width 2.
FieldDefinition Placed(FieldDefinition field, ParamId id, int offset, int width)
{
    field.place = {id, offset, width, WirePlace::Encoding::Unsigned};
    return field;
}

// The clock and the SEN55's serial number are read and never written; the
// serial number only of a fitted SEN55.
BoardFields TestMain()
{
    using namespace MainParameter;
    BoardFields main;
    main.board = Board::Main;
    main.settings.board = BoardKey(Board::Main);
    // The field for sen55.mode has a place here but its parameter is not in the write order below,
    // so it can be read and decoded without ever being set.
    main.settings.fields << Placed(Fields::Integer(QStringLiteral("utcOffset"), {}, 0, 65535),
                                   utcOffset, 2, 2)
                         << Placed(Fields::Integer(QStringLiteral("logging"), {}, 0, 4294967295.0),
                                   loggingMask, 2, 4)
                         << Placed(Fields::Integer(QStringLiteral("sen55.mode"), {}, 0, 65535),
                                   sen55Settings, 2, 2);
    // The order of this table is the order of the gets that connectAndRead expects. The SEN55's
    // settings must stand before its serial number, since their frame decides whether the serial
    // number is asked for. The second entry is the lowest feature level that has the parameter, 1
    // for the logging word. For the two written parameters the last entry equals the field's
    // offset plus its width: 2 + 2 = 4 and 2 + 4 = 6.
    main.parameters = {{realTimeClock, 0, INT_MAX, {}, 0},
                       {utcOffset, 0, INT_MAX, {}, 4},
                       {sen55Settings, 0, INT_MAX, QStringLiteral("sen55"), 0},
                       {sen55SerialNumber, 0, INT_MAX, QStringLiteral("sen55"), 0},
                       {loggingMask, 1, INT_MAX, {}, 6}};
    // The reverse of the read order on purpose of the checks: a write that followed the parameter
    // table instead would send utcOffset first and fail the comparison of the sets.
    main.writeOrder = {loggingMask, utcOffset};
    // The SEN55 counts as fitted when the 16-bit word after the frame's first two bytes is not
    // zero.
    main.parts = {{QStringLiteral("sen55"), sen55Settings,
                   [](const ParamFrame &frame, int) { return ReadU16(frame, 2) != 0; }}};
    return main;
}

// Keeps what the engine reports, in order, so that a test can compare it after the ticks. Progress
// and finished reads go into lists because their sequence matters; the rest keeps a count or the
// latest value.
struct Recorder : EngineClient
{
    void BoardFound(uint32_t kind, const QString &) override { kinds.append(kind); }
    void Connected(int level) override { featureLevel = level; }
    void ReadProgress(const JobCounts &counts) override { reads.append(counts); }
    void ReadDone(bool readBack) override { readsDone.append(readBack); }
    void WriteProgress(const JobCounts &counts) override { writes.append(counts); }
    void WriteDone() override { ++writesDone; }
    void LinkClosed(const LinkCloseReason &reason) override { closed = reason; }

    QList<uint32_t> kinds;
    // No real level is negative, so -1 tells "never connected" from a connection at level 0.
    int featureLevel = -1;
    QList<JobCounts> reads;
    QList<bool> readsDone;
    QList<JobCounts> writes;
    int writesDone = 0;
    // Empty until the link closes, which is what the waiting helpers below test for.
    std::optional<LinkCloseReason> closed;
};

// Joins the engine, the simulated instrument and the stepped clock. Members are built in the order
// they are declared, so recorder, instrument and clock must stay above the engine, whose
// constructor takes all three; being last, the engine is also destroyed before the recorder it
// reports to.
struct EngineFixture
{
    explicit EngineFixture(int featureLevel = 1)
        : instrument(std::make_shared<SimulatedInstrument>(BoardSet::mainOnly())),
          clock(std::make_shared<SteppedClock>()),
          engine(recorder, std::make_unique<SimulatedTransport>(instrument, clock), {TestMain()})
    {
        instrument->setFeatureLevel(quint16(featureLevel));
        // The link must read the same clock as the transport, or its timeouts would not follow the
        // ticks. The lambda holds its own share of the clock, so the clock lives as long as the
        // link can ask for the time.
        engine.Link().linkClock.SetMonotonicClock([shared = clock] { return shared->nowMs; });
    }

    // The engine steps first and the time moves afterwards, so the first step runs at the clock's
    // starting time.
    void Tick()
    {
        engine.Step();
        clock->nowMs += 20;
    }
    // The condition is asked only after a tick, so at least one step runs even if it already
    // holds. The default limit covers 2000 x 20 ms = 40 s of simulated time; reaching it returns
    // false, so a stuck engine fails the test instead of hanging it.
    template <typename Done> bool TickUntil(Done done, int limit = 2000)
    {
        for (int ticks = 0; ticks < limit; ++ticks) {
            Tick();
            if (done())
                return true;
        }
        return false;
    }
    // Also returns true when the link closes before the read is done, so that a failure ends the
    // wait early. It suits only the first read of a fixture, since readsDone is never emptied.
    bool ConnectAndRead()
    {
        engine.Connect(QStringLiteral("/dev/ttyACM0"));
        return TickUntil([this] { return !recorder.readsDone.isEmpty() || recorder.closed; });
    }
    // True does not mean the job succeeded: the callers check afterwards that the link has not
    // closed.
    bool UntilIdleOrClosed()
    {
        return TickUntil([this] { return engine.Idle() || recorder.closed; });
    }
    bool UntilClosed()
    {
        return TickUntil([this] { return recorder.closed.has_value(); });
    }
    QList<quint16> Requests(const QString &command) const
    {
        return instrument->parameterRequests(command);
    }
    QStringList Commands() const
    {
        QStringList commands;
        for (const ReceivedLine &line : instrument->log())
            commands.append(line.command);
        return commands;
    }
    // A snapshot for comparing the instrument before and after a write. It includes
    // samplingSchedule, which the test's board does not describe, and the SEN55's settings, which
    // are described but not in the write order, so a stray set to either would show.
    QMap<quint16, QByteArray> Store() const
    {
        QMap<quint16, QByteArray> store;
        for (ParamId id : {MainParameter::utcOffset, MainParameter::loggingMask,
                           MainParameter::sen55Settings, MainParameter::samplingSchedule})
            store.insert(Key(id), instrument->parameter(Key(id)));
        return store;
    }

    Recorder recorder;
    std::shared_ptr<SimulatedInstrument> instrument;
    std::shared_ptr<SteppedClock> clock;
    ConfigurationEngine engine;
};

QList<quint16> Keys(std::initializer_list<ParamId> ids)
{
    QList<quint16> keys;
    for (ParamId id : ids)
        keys.append(Key(id));
    return keys;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// and _data. Every test builds its own EngineFixture, so no state passes from one test or row to
// the next.
class TestConfigurationEngine : public QObject
{
    Q_OBJECT

private slots:
    void connectAndRead_data();
    void connectAndRead();
    void unchangedWriteLeavesTheStore();
    void editWritten();
    void writeAndReadBack();
    void failingParameter_data();
    void failingParameter();
    void cancel_data();
    void cancel();
    void jobsRefusedWhileBusy();
};

void TestConfigurationEngine::connectAndRead_data()
{
    QTest::addColumn<int>("featureLevel");
    QTest::addColumn<bool>("sen55Fitted");
    QTest::addColumn<QList<quint16>>("gets");

    using namespace MainParameter;
    // The feature level first; the SEN55's serial number only where its
    // settings say one is fitted; the logging word only from level 1.
    QTest::newRow("level 1, SEN55") << 1 << true
                                    << Keys({featureLevel, realTimeClock, utcOffset, sen55Settings,
                                             sen55SerialNumber, loggingMask});
    QTest::newRow("level 1, no SEN55")
        << 1 << false << Keys({featureLevel, realTimeClock, utcOffset, sen55Settings, loggingMask});
    QTest::newRow("level 0, SEN55")
        << 0 << true
        << Keys({featureLevel, realTimeClock, utcOffset, sen55Settings, sen55SerialNumber});
}

void TestConfigurationEngine::connectAndRead()
{
    QFETCH(int, featureLevel);
    QFETCH(bool, sen55Fitted);
    QFETCH(QList<quint16>, gets);

    EngineFixture fixture(featureLevel);
    fixture.instrument->setSen55Fitted(sen55Fitted);
    // The top bit is set, so this also checks the unsigned decoding: 0x8134 must come back as
    // 33076, where a signed reading would give -32460.
    fixture.instrument->setParameter(Key(MainParameter::utcOffset), QByteArray::fromHex("8134"));
    QVERIFY(fixture.ConnectAndRead());

    QCOMPARE(fixture.Commands().mid(0, 2),
             QStringList({SimulatedInstrument::wakeCommand, QStringLiteral("show_boards_cal")}));
    QCOMPARE(fixture.Requests(QStringLiteral("cfg_get")), gets);
    // Connecting and reading must not change the instrument.
    QCOMPARE(fixture.Requests(QStringLiteral("cfg_set")), QList<quint16>());
    QCOMPARE(fixture.recorder.kinds, QList<uint32_t>({BoardMain}));
    QCOMPARE(fixture.recorder.featureLevel, featureLevel);
    // One finished read, and false because it was not the read-back of a write.
    QCOMPARE(fixture.recorder.readsDone, QList<bool>({false}));
    QVERIFY(fixture.engine.ReadComplete());
    QVERIFY(fixture.engine.Idle());
    QCOMPARE(fixture.engine.Identifiers().keys(), QStringList({QStringLiteral("main")}));

    // The count runs one by one up to the gets of the read, the feature
    // level's aside, and never plans fewer than it has sent.
    const int readGets = int(gets.size()) - 1;
    const QList<JobCounts> &counts = fixture.recorder.reads;
    // At level 1 with a SEN55 there are six gets, so the last report must show 5 sent, 5 confirmed
    // and 5 planned; the other two rows end at 4.
    QCOMPARE(counts.last().sent, readGets);
    QCOMPARE(counts.last().confirmed, readGets);
    QCOMPARE(counts.last().planned, readGets);
    // The planned count is not held constant from report to report, only never below what was
    // sent. The confirmed count must rise by exactly one each time, so no report is skipped or
    // repeated.
    for (int at = 0; at < counts.size(); ++at) {
        QVERIFY(counts[at].sent <= counts[at].planned);
        QVERIFY(counts[at].confirmed <= counts[at].sent);
        if (at > 0)
            QVERIFY(counts[at].confirmed == counts[at - 1].confirmed + 1);
    }

    const InstrumentConfiguration &read = fixture.engine.Configuration();
    QCOMPARE(read.FeatureLevel(), featureLevel);
    QCOMPARE(read.Value(QStringLiteral("main"), QStringLiteral("utcOffset")).value.toInt(), 0x8134);
    QCOMPARE(read.Fitted(QStringLiteral("main"), QStringLiteral("sen55")), sen55Fitted);
}

void TestConfigurationEngine::unchangedWriteLeavesTheStore()
{
    EngineFixture fixture;
    // 0x8000000a does not fit a signed 32-bit number, so a value that lost its top bit on the way
    // through the configuration would change the stored bytes.
    fixture.instrument->setParameter(Key(MainParameter::loggingMask),
                                     QByteArray::fromHex("8000000a"));
    QVERIFY(fixture.ConnectAndRead());
    const QMap<quint16, QByteArray> before = fixture.Store();
    // Drops the connection's own commands; without this the gets of the first read would fail the
    // check below that a write sends none.
    fixture.instrument->clearLog();

    QVERIFY(fixture.engine.Write());
    QVERIFY(fixture.UntilIdleOrClosed());
    QVERIFY(!fixture.recorder.closed);
    QCOMPARE(fixture.Store(), before);
    // Both parameters of the write order are set although nothing was edited: a write sends the
    // whole order, not just the differences.
    QCOMPARE(fixture.Requests(QStringLiteral("cfg_set")),
             Keys({MainParameter::loggingMask, MainParameter::utcOffset}));
    QCOMPARE(fixture.Requests(QStringLiteral("cfg_get")), QList<quint16>());
    const QList<ReceivedLine> lines = fixture.instrument->log();
    // The first line logged since the clearing is the logging word's set, and it carries the very
    // bytes that were stored.
    QCOMPARE(lines[0].data, before.value(Key(MainParameter::loggingMask)));
    QCOMPARE(fixture.recorder.writesDone, 1);
    const JobCounts last = fixture.recorder.writes.last();
    QCOMPARE(last.sent, 2);
    QCOMPARE(last.confirmed, 2);
    QCOMPARE(last.planned, 2);
}

void TestConfigurationEngine::editWritten()
{
    EngineFixture fixture;
    QVERIFY(fixture.ConnectAndRead());
    const QMap<quint16, QByteArray> before = fixture.Store();
    QCOMPARE(fixture.engine.Configuration().Edit(QStringLiteral("main"),
                                                 QStringLiteral("utcOffset"), 0x8100),
             QString());

    QVERIFY(fixture.engine.Write());
    QVERIFY(fixture.UntilIdleOrClosed());
    QVERIFY(!fixture.recorder.closed);
    QMap<quint16, QByteArray> expected = before;
    // Only this entry may differ. The logging word is sent too, but with its old value.
    expected[Key(MainParameter::utcOffset)] = QByteArray::fromHex("8100");
    QCOMPARE(fixture.Store(), expected);
}

void TestConfigurationEngine::writeAndReadBack()
{
    EngineFixture fixture;
    QVERIFY(fixture.ConnectAndRead());
    fixture.engine.Configuration().Edit(QStringLiteral("main"), QStringLiteral("logging"), 5);
    fixture.instrument->clearLog();

    QVERIFY(fixture.engine.Write(true));
    // Two entries are awaited because the first came from connecting; the second arrives when the
    // read-back ends.
    QVERIFY(fixture.TickUntil([&] { return fixture.recorder.readsDone.size() == 2; }));
    QCOMPARE(fixture.recorder.readsDone, QList<bool>({false, true}));
    QCOMPARE(fixture.recorder.writesDone, 1);
    // The read-back is the read without the feature level.
    using namespace MainParameter;
    QCOMPARE(fixture.Requests(QStringLiteral("cfg_get")),
             Keys({realTimeClock, utcOffset, sen55Settings, sen55SerialNumber, loggingMask}));
    const QString main = QStringLiteral("main");
    const QString logging = QStringLiteral("logging");
    // After the read-back there are two configurations: Written() keeps what was sent, with the
    // field still marked as edited, while Configuration() holds the fresh read, where the same 5
    // is now the instrument's own value and no longer an edit.
    QCOMPARE(fixture.engine.Written().Value(main, logging).value.toInt(), 5);
    QVERIFY(fixture.engine.Written().Edited(main, logging));
    QCOMPARE(fixture.engine.Configuration().Value(main, logging).value.toInt(), 5);
    QVERIFY(!fixture.engine.Configuration().Edited(main, logging));
}

void TestConfigurationEngine::failingParameter_data()
{
    // The enum values travel through the rows as int; the test casts the fault back and compares
    // the answer as int.
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("lastAnswer");

    QTest::newRow("error text") << int(Fault::ErrorText)
                                << int(LinkCloseReason::LastAnswer::Rejected);
    QTest::newRow("echo differs") << int(Fault::SetEchoDiffers)
                                  << int(LinkCloseReason::LastAnswer::EchoDiffers);
    QTest::newRow("silent") << int(Fault::Silent) << int(LinkCloseReason::LastAnswer::Silence);
}

void TestConfigurationEngine::failingParameter()
{
    QFETCH(int, fault);
    QFETCH(int, lastAnswer);

    EngineFixture fixture;
    QVERIFY(fixture.ConnectAndRead());
    fixture.engine.Configuration().Edit(QStringLiteral("main"), QStringLiteral("logging"), 5);
    // utcOffset is second in the write order, so the logging word goes through before the fault is
    // met.
    fixture.engine.Configuration().Edit(QStringLiteral("main"), QStringLiteral("utcOffset"), 7);
    // The second set of the write fails after its retries.
    fixture.instrument->setFaultOnParameter(Key(MainParameter::utcOffset), Fault(fault),
                                            SimulatedInstrument::Always);
    // Taken after the connection's read, so that the check below counts the write's transactions
    // alone.
    const int transactionsBefore = fixture.engine.Link().transactionCount;

    QVERIFY(fixture.engine.Write());
    QVERIFY(fixture.UntilClosed());
    const LinkCloseReason reason = *fixture.recorder.closed;
    QCOMPARE(int(reason.kind), int(LinkCloseReason::Kind::ParameterFailed));
    QCOMPARE(Key(reason.paramId), Key(MainParameter::utcOffset));
    QCOMPARE(int(reason.lastAnswer), lastAnswer);
    // One transaction for the logging word and one for utcOffset: the retries of the failing set
    // belong to its single transaction and do not raise the count.
    QCOMPARE(reason.transactionCount, transactionsBefore + 2);
    QCOMPARE(fixture.recorder.writesDone, 0);
    // The counts stay readable after the link has closed. They show how far the write came: both
    // sets sent, only the logging word confirmed.
    const JobCounts counts = fixture.engine.WriteCounts();
    QCOMPARE(counts.sent, 2);
    QCOMPARE(counts.confirmed, 1);
    QCOMPARE(counts.planned, 2);
    QVERIFY(!fixture.engine.Connected());
    QCOMPARE(fixture.engine.CurrentJob(), ConfigurationEngine::Job::None);
}

void TestConfigurationEngine::cancel_data()
{
    // The highest number in each group is the whole job: five gets after the feature level's for a
    // read at level 1 with the SEN55, two sets for a write.
    QTest::addColumn<bool>("inWrite");
    QTest::addColumn<int>("sentBeforeCancel");

    QTest::newRow("read, after the first get") << false << 1;
    QTest::newRow("read, after three gets") << false << 3;
    QTest::newRow("read, during its last get") << false << 5;
    QTest::newRow("write, after the first set") << true << 1;
    QTest::newRow("write, during its last set") << true << 2;
}

void TestConfigurationEngine::cancel()
{
    QFETCH(bool, inWrite);
    QFETCH(int, sentBeforeCancel);

    EngineFixture fixture;
    // Reads the live count of whichever job the row cancels, both to time the cancel and to check
    // afterwards that it did not move on.
    const auto sent = [&] {
        return inWrite ? fixture.engine.WriteCounts().sent : fixture.engine.ReadCounts().sent;
    };
    // A write needs a finished read first, so its cancel comes in the middle of a second job; for
    // a read, the one that follows connecting is cancelled.
    if (inWrite) {
        QVERIFY(fixture.ConnectAndRead());
        fixture.engine.Configuration().Edit(QStringLiteral("main"), QStringLiteral("logging"), 5);
        QVERIFY(fixture.engine.Write());
    } else {
        fixture.engine.Connect(QStringLiteral("/dev/ttyACM0"));
    }
    // Stops on the tick in which the wanted request is counted as sent, when its answer can still
    // be outstanding. The later check that confirmed equals sent is what shows the answer was
    // awaited.
    QVERIFY(fixture.TickUntil([&] { return sent() == sentBeforeCancel; }));
    fixture.engine.Cancel();

    QVERIFY(fixture.UntilClosed());
    QCOMPARE(int(fixture.recorder.closed->kind), int(LinkCloseReason::Kind::Left));
    // The transaction in flight was let finish, and nothing followed it but
    // the leave.
    // (The read's gets follow the feature level's.)
    QCOMPARE(
        fixture.Requests(inWrite ? QStringLiteral("cfg_set") : QStringLiteral("cfg_get")).size(),
        inWrite ? sentBeforeCancel : sentBeforeCancel + 1);
    QCOMPARE(fixture.Commands().last(), QStringLiteral("menu"));
    QCOMPARE(sent(), sentBeforeCancel);
    const JobCounts counts = inWrite ? fixture.engine.WriteCounts() : fixture.engine.ReadCounts();
    QCOMPARE(counts.confirmed, sentBeforeCancel);
    // A job whose last transaction was in flight has ended whole.
    const int whole = inWrite ? 2 : 5;
    // The condition groups as (inWrite and sent equals whole), so the read rows expect 0 and only
    // the write row with 2 sent expects 1.
    QCOMPARE(fixture.recorder.writesDone, inWrite && sentBeforeCancel == whole ? 1 : 0);
    // Left out for the write rows, where the read made while connecting has already put an entry
    // in readsDone.
    if (!inWrite)
        QCOMPARE(fixture.recorder.readsDone.size(), sentBeforeCancel == whole ? 1 : 0);
}

// Walks the engine through its states: not connected, connecting, idle, reading and left. A job is
// accepted only in the idle one.
void TestConfigurationEngine::jobsRefusedWhileBusy()
{
    EngineFixture fixture;
    QVERIFY(!fixture.engine.Read());
    QVERIFY(!fixture.engine.Write());
    fixture.engine.Connect(QStringLiteral("/dev/ttyACM0"));
    fixture.Tick();
    QVERIFY(!fixture.engine.Read());
    QVERIFY(!fixture.engine.Write());
    QVERIFY(fixture.TickUntil([&] { return !fixture.recorder.readsDone.isEmpty(); }));
    QVERIFY(fixture.engine.Read());
    // No tick lies between the two calls, so an accepted job must make the engine busy at once,
    // not at its next step.
    QVERIFY(!fixture.engine.Write());
    QVERIFY(fixture.UntilIdleOrClosed());

    fixture.engine.Leave();
    QVERIFY(fixture.UntilClosed());
    QCOMPARE(fixture.Commands().last(), QStringLiteral("menu"));
}

// Runs the tests on a core application, with no display needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestConfigurationEngine)
#include "tst_configuration_engine.moc"
