// The device link stepped tick by tick against the simulated instrument in
// the same thread: the wake, the discovery, the transactions with their
// faults, retries and time-outs, and the leave, counted in 20 ms ticks.
#include "link/board_list.h"
#include "link/device_link.h"
#include "support/simulated_transport.h"

#include <QTest>

namespace {

constexpr qint64 tickMs = 20;

// Keeps each callback of the link in the order of arrival, so that a test can check afterwards how
// often something was reported and also that it was not reported at all.
class RecordingClient : public LinkClient
{
public:
    void AnswerArrived(const QString &text) override { answers.append(text); }
    void BoardFound(uint32_t kind, const QString &identifier) override
    {
        boards.append({kind, identifier});
    }
    void DiscoveryDone() override { ++discoveries; }
    void LinkClosed(const LinkCloseReason &reason) override { closes.append(reason); }

    QStringList answers;
    QList<QPair<uint32_t, QString>> boards;
    int discoveries = 0;
    QList<LinkCloseReason> closes;
};

// One link on one simulated instrument; tick() runs the link's steps of one
// window tick and then moves the clock to the next tick.
struct SteppedLink
{
    explicit SteppedLink(const BoardSet &boards = BoardSet::fullyFitted())
        : instrument(std::make_shared<SimulatedInstrument>(boards)),
          clock(std::make_shared<SteppedClock>())
    {
        auto owned = std::make_unique<SimulatedTransport>(instrument, clock);
        // The link takes ownership on the next line; this pointer is kept so that a test can still
        // set a refusal or read openedAs. It is valid as long as the link holds the transport.
        transport = owned.get();
        link = std::make_unique<DeviceLink>(client, std::move(owned));
        // The link's time-outs run on the same stepped clock as the instrument, so half a second
        // passes after 25 ticks, however long the test itself takes. The lambda holds its own
        // share of the clock.
        link->linkClock.SetMonotonicClock([shared = clock] { return shared->nowMs; });
    }

    void tick()
    {
        // The tick counts expected below depend on this order of the four steps. The clock moves
        // only after them, so all four see the same time.
        link->ReceiveStep();
        link->LinkStep();
        link->ConsumeStep();
        link->TransmitStep();
        clock->nowMs += tickMs;
        ++ticks;
    }
    // Ticks until `done` holds after a tick, at most `limit` ticks; returns
    // the ticks taken, or -1.
    template <typename Done> int tickUntil(Done done, int limit = 1000)
    {
        // Ticks before it asks, so a condition that already holds still costs one tick and the
        // result is never 0. The -1 for a limit reached lets callers check for success with "> 0".
        const int start = ticks;
        while (ticks - start < limit) {
            tick();
            if (done())
                return ticks - start;
        }
        return -1;
    }
    // Ends when the discovery has left the link idle or when the link has closed again, so the
    // caller must check which of the two it was.
    int connect()
    {
        link->Connect(QStringLiteral("/dev/ttyACM0"));
        return tickUntil([this] { return link->LinkState == LinkIdle || closed(); });
    }
    bool closed() const { return link->LinkState == LinkDisconnected; }
    // Runs one whole transaction, retries included, on a link that is connected and idle. The
    // request is the id's high byte, its low byte and the data: UtcOffset is sent as 00 20. A
    // start value other than LinkStartGet is sent as a set.
    int transact(LinkStateValue start, quint16 paramId, const QByteArray &data = {})
    {
        link->request.start({uint8_t(paramId >> 8), uint8_t(paramId)});
        for (const char byte : data)
            link->request.bytes[link->request.length++] = uint8_t(byte);
        // Sealed only when the last data byte is in place, since the seal has to fit the finished
        // request.
        SealRequest(link->request);
        if (start == LinkStartGet)
            link->StartGet();
        else
            link->StartSet();
        // The limit lies far above the longest case, the 106 ticks of an instrument that stays
        // silent.
        return tickUntil([this] { return link->LinkState == LinkIdle || closed(); }, 2000);
    }

    // Members are destroyed from the last to the first, so the link goes before the client it
    // reports to and before the test's own hold on the instrument and the clock.
    RecordingClient client;
    std::shared_ptr<SimulatedInstrument> instrument;
    std::shared_ptr<SteppedClock> clock;
    SimulatedTransport *transport = nullptr;
    std::unique_ptr<DeviceLink> link;
    int ticks = 0;
};

// Ticks of a silent half-second: the time-out passes on the 25th tick.
constexpr int silentWaitTicks = 25;

} // namespace

Q_DECLARE_METATYPE(SimulatedInstrument::Fault)
Q_DECLARE_METATYPE(BoardSet)
Q_DECLARE_METATYPE(QList<uint32_t>)
Q_DECLARE_METATYPE(LinkCloseReason::Kind)
Q_DECLARE_METATYPE(LinkCloseReason::LastAnswer)

class DeviceLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void discovery_data();
    void discovery();
    void wakeSilence();
    void boardQueryHasItsOwnFourSendings_data();
    void boardQueryHasItsOwnFourSendings();
    void boardListNotUnderstoodLeaves();
    void portDidNotOpen();
    void transaction_data();
    void transaction();
    void resendBudgetIsEachTransactions_data();
    void resendBudgetIsEachTransactions();
    void featureLevelRejectedCountsAsZero();
    void nulMarkerStaysWithItsAnswer();
    void leave_data();
    void leave();
};

void DeviceLinkTest::discovery_data()
{
    QTest::addColumn<BoardSet>("boards");
    QTest::addColumn<QList<uint32_t>>("kinds");
    QTest::newRow("fully fitted") << BoardSet::fullyFitted()
                                  << QList<uint32_t>{BoardMain, BoardGas, BoardPumpA, BoardPumpB,
                                                     BoardPumpsCD};
    QTest::newRow("main board only") << BoardSet::mainOnly() << QList<uint32_t>{BoardMain};
    // A list without boards is still a list that was understood: the discovery completes and the
    // link stays open.
    QTest::newRow("no board") << BoardSet::none() << QList<uint32_t>{};
}

void DeviceLinkTest::discovery()
{
    QFETCH(BoardSet, boards);
    QFETCH(QList<uint32_t>, kinds);
    SteppedLink stepped(boards);

    // Open, wake, prompt, query, list, done: one tick each.
    QCOMPARE(stepped.connect(), 6);
    QCOMPARE(stepped.transport->openedAs, QStringLiteral("/dev/ttyACM0"));
    // Only the first boardCount entries of the array are filled, hence the list made from that
    // range.
    QCOMPARE(QList<uint32_t>(stepped.link->boardKinds,
                             stepped.link->boardKinds + stepped.link->boardCount),
             kinds);
    QCOMPARE(stepped.client.boards.size(), kinds.size());
    // The client must hear of the boards in the same order in which the link keeps them.
    for (int index = 0; index < kinds.size(); ++index)
        QCOMPARE(stepped.client.boards[index].first, kinds[index]);
    QCOMPARE(stepped.client.discoveries, 1);
    QCOMPARE(stepped.client.answers.size(), 2); // the wake's prompt and the list
    QCOMPARE(stepped.instrument->wakeCount(), 1);
    QCOMPARE(stepped.instrument->count("show_boards_cal"), 1);
    QVERIFY(stepped.client.closes.isEmpty());
}

void DeviceLinkTest::wakeSilence()
{
    SteppedLink stepped;
    stepped.instrument->setFault(SimulatedInstrument::Fault::SilentAfterWake,
                                 SimulatedInstrument::Always);
    // Open and wake, four silent half-seconds, then the close.
    QCOMPARE(stepped.connect(), 2 + 4 * silentWaitTicks + 1);
    // The silence is waited out and the wake is not sent again, unlike the board query, which is.
    QCOMPARE(stepped.instrument->wakeCount(), 1);
    QCOMPARE(stepped.instrument->count("show_boards_cal"), 0);
    // An instrument that never answered is not asked to leave: the port just closes.
    QCOMPARE(stepped.instrument->count("menu"), 0);
    QCOMPARE(stepped.client.closes.size(), 1);
    QCOMPARE(stepped.client.closes[0].kind, LinkCloseReason::Kind::NoAnswerToWake);
    QVERIFY(!stepped.link->PortOpen());
}

void DeviceLinkTest::boardQueryHasItsOwnFourSendings_data()
{
    QTest::addColumn<int>("silentWakeHalfSeconds");
    QTest::newRow("prompt at once") << 0;
    // The wait for the prompt used two of its half-seconds; the query still
    // gets its own resends.
    QTest::newRow("prompt after two silent half-seconds") << 2;
}

void DeviceLinkTest::boardQueryHasItsOwnFourSendings()
{
    QFETCH(int, silentWakeHalfSeconds);
    SteppedLink stepped;
    stepped.instrument->setFault(SimulatedInstrument::Fault::SilentToBoardQuery,
                                 SimulatedInstrument::Always);
    if (silentWakeHalfSeconds > 0)
        stepped.instrument->setFault(SimulatedInstrument::Fault::SilentAfterWake);
    stepped.link->Connect(QStringLiteral("port"));
    if (silentWakeHalfSeconds > 0) {
        // The condition never holds, so this runs exactly 2 + 2 * 25 + 5 = 57 ticks: past the
        // second silent half-second and five ticks into the third, well before the wait for the
        // prompt would give up after the fourth.
        stepped.tickUntil([] { return false; }, 2 + silentWakeHalfSeconds * silentWaitTicks + 5);
        // The fault keeps the instrument from sending its own prompt, so the test sends the late
        // one for it.
        stepped.instrument->emitText(SimulatedInstrument::prompt, stepped.clock->nowMs);
    }
    QVERIFY(stepped.tickUntil([&] { return stepped.closed(); }) > 0);

    // The times at which the instrument received each query. Neighbours must lie 26 ticks, or 520
    // ms, apart.
    QList<qint64> sent;
    for (const ReceivedLine &line : stepped.instrument->log()) {
        if (line.command == "show_boards_cal")
            sent.append(line.receivedMs);
    }
    // One sending and three resends, in both rows. If the silent half-seconds of the wake counted
    // against the query, the second row would see fewer.
    QCOMPARE(sent.size(), 4);
    // Each resend follows a silent half-second and the tick that sends it.
    for (int index = 1; index < sent.size(); ++index)
        QCOMPARE(sent[index] - sent[index - 1], (silentWaitTicks + 1) * tickMs);
    QCOMPARE(stepped.instrument->count("menu"), 0);
    QCOMPARE(stepped.client.closes.size(), 1);
    QCOMPARE(stepped.client.closes[0].kind, LinkCloseReason::Kind::NoAnswerToBoardQuery);
    QCOMPARE(stepped.client.discoveries, 0);
    QVERIFY(!stepped.link->PortOpen());
}

void DeviceLinkTest::boardListNotUnderstoodLeaves()
{
    SteppedLink stepped;
    stepped.instrument->setFault(SimulatedInstrument::Fault::BoardListFieldCount, 1, 20);
    // Only the fact that it ended is checked here; how long leaving takes is the matter of
    // leave().
    QVERIFY(stepped.connect() > 0);
    QVERIFY(stepped.closed());
    // This instrument did answer and is awake, so it gets its "menu" before the close, unlike one
    // that stayed silent.
    QCOMPARE(stepped.instrument->count("menu"), 1);
    // A list that is refused must not reach the client in part.
    QCOMPARE(stepped.client.boards.size(), 0);
    QCOMPARE(stepped.client.discoveries, 0);
    QCOMPARE(stepped.client.closes.size(), 1);
    QCOMPARE(stepped.client.closes[0].kind, LinkCloseReason::Kind::BoardListNotUnderstood);
}

void DeviceLinkTest::portDidNotOpen()
{
    SteppedLink stepped;
    stepped.transport->refusal = QStringLiteral("Permission denied");
    // The open fails within the two ticks that opening and waking would take, without a retry.
    QCOMPARE(stepped.connect(), 2);
    QCOMPARE(stepped.client.closes.size(), 1);
    QCOMPARE(stepped.client.closes[0].kind, LinkCloseReason::Kind::PortDidNotOpen);
    QCOMPARE(stepped.client.closes[0].portError, QStringLiteral("Permission denied"));
    // Nothing may have been sent through a port that did not open.
    QVERIFY(stepped.instrument->log().isEmpty());
}

void DeviceLinkTest::transaction_data()
{
    using Fault = SimulatedInstrument::Fault;
    using Answer = LinkCloseReason::LastAnswer;
    QTest::addColumn<bool>("isSet");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("accepted");
    // Compared only when the transaction fails. The accepted rows give Silence just to fill the
    // column.
    QTest::addColumn<Answer>("lastAnswer");

    constexpr int always = SimulatedInstrument::Always;
    // Start, send, answer: three ticks; each retry after a rejection two
    // more, after silence a half-second and the resend; a failure closes on
    // the tick after.
    QTest::newRow("get answered") << false << Fault::Silent << 0 << 1 << 3 << true
                                  << Answer::Silence;
    QTest::newRow("one wrong checksum")
        << false << Fault::WrongChecksum << 1 << 2 << 5 << true << Answer::Silence;
    // The third resend is the last one allowed and it succeeds: 3 + 3 * 2 = 9 ticks and four
    // requests.
    QTest::newRow("three wrong checksums")
        << false << Fault::WrongChecksum << 3 << 4 << 9 << true << Answer::Silence;
    // One rejection more than the row above: after 9 ticks no resend is left, and the link closes
    // on the 10th.
    QTest::newRow("checksum always wrong")
        << false << Fault::WrongChecksum << always << 4 << 10 << false << Answer::WrongChecksum;
    QTest::newRow("length always odd")
        << false << Fault::OddLength << always << 4 << 10 << false << Answer::BadLength;
    QTest::newRow("always an error text")
        << false << Fault::ErrorText << always << 4 << 10 << false << Answer::Rejected;
    // Start and send, 25 silent ticks, then the resend and its answer: 29 ticks.
    QTest::newRow("one silence") << false << Fault::Silent << 1 << 2 << 2 + silentWaitTicks + 2
                                 << true << Answer::Silence;
    // The start, four sendings with 25 silent ticks each, and the close: 1 + 4 * 26 + 1 = 106
    // ticks.
    QTest::newRow("always silent") << false << Fault::Silent << always << 4
                                   << 1 + 4 * (1 + silentWaitTicks) + 1 << false << Answer::Silence;
    QTest::newRow("set echoed") << true << Fault::Silent << 0 << 1 << 3 << true << Answer::Silence;
    // An echo that differs from what was sent is retried like a wrong checksum, with the same
    // counts.
    QTest::newRow("set echo always differs")
        << true << Fault::SetEchoDiffers << always << 4 << 10 << false << Answer::EchoDiffers;
}

void DeviceLinkTest::transaction()
{
    QFETCH(bool, isSet);
    QFETCH(SimulatedInstrument::Fault, fault);
    QFETCH(int, count);
    QFETCH(int, requests);
    QFETCH(int, ticks);
    QFETCH(bool, accepted);
    QFETCH(LinkCloseReason::LastAnswer, lastAnswer);

    SteppedLink stepped;
    QCOMPARE(stepped.connect(), 6);
    const quint16 id = SimulatedInstrument::UtcOffset;
    // Rows with a count of 0 want no fault at all; the fault they name is then not used.
    if (count != 0)
        stepped.instrument->setFaultOnParameter(id, fault, count);
    const QString command = isSet ? "cfg_set" : "cfg_get";
    // The length is given because the data starts with a zero byte, at which QByteArray would
    // otherwise end the string and leave the set without data.
    QCOMPARE(stepped.transact(isSet ? LinkStartSet : LinkStartGet, id,
                              isSet ? QByteArray("\x00\x3c", 2) : QByteArray()),
             ticks);

    // Counts the resends too, so it shows how often the instrument was asked.
    QCOMPARE(stepped.instrument->parameterRequests(command).size(), requests);
    QCOMPARE(stepped.link->commandName, command);
    // Resends belong to the transaction they repeat: four requests still count as one.
    QCOMPARE(stepped.link->transactionCount, 1);
    if (accepted) {
        QCOMPARE(stepped.link->LinkState, int(LinkIdle));
        // A reply starts with the id of the parameter asked for, here 00 20.
        QCOMPARE(stepped.link->reply.bytes[0], uint8_t(0x00));
        QCOMPARE(stepped.link->reply.bytes[1], uint8_t(0x20));
        QVERIFY(stepped.client.closes.isEmpty());
        return;
    }
    QVERIFY(stepped.closed());
    // A failed parameter closes the link at once, without the "menu" of an orderly leave.
    QCOMPARE(stepped.instrument->count("menu"), 0);
    QCOMPARE(stepped.client.closes.size(), 1);
    const LinkCloseReason reason = stepped.client.closes[0];
    QCOMPARE(reason.kind, LinkCloseReason::Kind::ParameterFailed);
    QCOMPARE(reason.paramId.group, uint8_t(0x00));
    QCOMPARE(reason.paramId.index, uint8_t(0x20));
    QCOMPARE(reason.lastAnswer, lastAnswer);
    QCOMPARE(reason.transactionCount, 1);
}

void DeviceLinkTest::resendBudgetIsEachTransactions_data()
{
    QTest::addColumn<quint16>("secondId");
    QTest::newRow("the same parameter again") << quint16(SimulatedInstrument::UtcOffset);
    QTest::newRow("another parameter") << quint16(SimulatedInstrument::SampleId);
}

void DeviceLinkTest::resendBudgetIsEachTransactions()
{
    // Three resends use up one transaction's budget; the next transaction on
    // the same connection starts with a budget of its own.
    QFETCH(quint16, secondId);
    using Fault = SimulatedInstrument::Fault;
    SteppedLink stepped;
    QCOMPARE(stepped.connect(), 6);
    stepped.instrument->setFaultOnParameter(SimulatedInstrument::UtcOffset, Fault::WrongChecksum,
                                            3);
    // The first request and three resends, 3 + 3 * 2 ticks, which leaves nothing of this budget.
    QCOMPARE(stepped.transact(LinkStartGet, SimulatedInstrument::UtcOffset), 9);
    QCOMPARE(stepped.link->LinkState, int(LinkIdle));
    stepped.instrument->setFaultOnParameter(secondId, Fault::WrongChecksum, 1);
    // One rejection and one resend, 3 + 2 ticks. With the spent budget carried over, this
    // rejection would close the link instead.
    QCOMPARE(stepped.transact(LinkStartGet, secondId), 5);
    QCOMPARE(stepped.link->LinkState, int(LinkIdle));
    QCOMPARE(stepped.link->reply.bytes[1], uint8_t(secondId));
    // Four requests of the first transaction and two of the second.
    QCOMPARE(stepped.instrument->parameterRequests("cfg_get").size(), 4 + 2);
    QVERIFY(stepped.client.closes.isEmpty());
}

void DeviceLinkTest::featureLevelRejectedCountsAsZero()
{
    SteppedLink stepped;
    // A level other than zero, so that the zero in the reply below cannot be the instrument's own
    // value.
    stepped.instrument->setFeatureLevel(3);
    QCOMPARE(stepped.connect(), 6);
    stepped.instrument->setFaultOnParameter(SimulatedInstrument::FeatureLevel,
                                            SimulatedInstrument::Fault::ErrorText,
                                            SimulatedInstrument::Always);
    // The resends are used up as for another parameter, but the fourth rejection ends the
    // transaction as answered. So it takes 9 ticks, not the 10 that include a close, and the
    // connection survives.
    QCOMPARE(stepped.transact(LinkStartGet, SimulatedInstrument::FeatureLevel), 9);
    QCOMPARE(stepped.instrument->parameterRequests("cfg_get").size(), 4);
    QCOMPARE(stepped.link->LinkState, int(LinkIdle));
    // Two bytes of id and two of value, as if the instrument had answered with level 0.
    QCOMPARE(stepped.link->reply.length, uint16_t(4));
    QCOMPARE(stepped.link->reply.bytes[2], uint8_t(0));
    QCOMPARE(stepped.link->reply.bytes[3], uint8_t(0));
}

void DeviceLinkTest::nulMarkerStaysWithItsAnswer()
{
    SteppedLink stepped;
    QCOMPARE(stepped.connect(), 6);
    stepped.instrument->setFault(SimulatedInstrument::Fault::NulBytes);
    QCOMPARE(stepped.transact(LinkStartGet, SimulatedInstrument::UtcOffset), 3);
    QCOMPARE(stepped.transact(LinkStartGet, SimulatedInstrument::UtcOffset), 3);
    // Skips the wake's prompt and the board list, which the client received while connecting.
    const QStringList answers = stepped.client.answers.mid(2);
    QCOMPARE(answers.size(), 2);
    QVERIFY(answers[0].endsWith("<NUL>\r\n"));
    // The mark belongs to one answer only: if it were kept, the next answer would show it without
    // having had a NUL.
    QVERIFY(!answers[1].contains("<NUL>"));
}

void DeviceLinkTest::leave_data()
{
    QTest::addColumn<int>("chatterEveryTicks");
    QTest::addColumn<int>("chatterTicks");
    // Counted from Leave(), with the tick that closes the link included.
    QTest::addColumn<int>("ticksToClose");

    // "menu" goes out on the first tick and its echo comes on the second;
    // the second without a byte passes on the 50th tick after the last byte,
    // and the close comes on the tick after.
    QTest::newRow("quiet instrument") << 0 << 0 << 2 + 50 + 1;
    // The last text arrives on the 51st tick.
    QTest::newRow("talks for a while, then one quiet second") << 10 << 60 << 51 + 50 + 1;
    // Three seconds from "menu" pass on the 151st tick after it.
    QTest::newRow("never stops talking: the bound closes") << 10 << 1000 << 1 + 151 + 1;
    // Closes after 153 ticks like the row above, so the bound does not depend on how densely the
    // instrument talks.
    QTest::newRow("talks on every tick") << 1 << 1000 << 1 + 151 + 1;
}

void DeviceLinkTest::leave()
{
    QFETCH(int, chatterEveryTicks);
    QFETCH(int, chatterTicks);
    QFETCH(int, ticksToClose);

    SteppedLink stepped;
    QCOMPARE(stepped.connect(), 6);
    stepped.link->Leave();
    // Leaving shows at once, before a tick has sent anything.
    QVERIFY(stepped.link->Leaving());
    int ticks = 0;
    // The bound only keeps a link that never closes from hanging the test; the tick count below
    // then fails.
    while (!stepped.closed() && ticks < 1000) {
        // The text is read on the next tick, as the instrument's own would be.
        if (chatterEveryTicks > 0 && ticks < chatterTicks && ticks % chatterEveryTicks == 0)
            stepped.instrument->emitText(SimulatedInstrument::busyText + "\r\n",
                                         stepped.clock->nowMs);
        stepped.tick();
        ++ticks;
    }
    QCOMPARE(ticks, ticksToClose);
    // However much the instrument talks meanwhile, "menu" is sent once and not repeated.
    QCOMPARE(stepped.instrument->count("menu"), 1);
    QCOMPARE(stepped.client.closes.size(), 1);
    // Reaching the three-second bound is still an orderly leave and is reported as one, not as a
    // failure.
    QCOMPARE(stepped.client.closes[0].kind, LinkCloseReason::Kind::Left);
    QVERIFY(!stepped.link->PortOpen());
}

QTEST_MAIN(DeviceLinkTest)
#include "tst_device_link.moc"
