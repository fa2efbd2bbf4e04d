// The configuration engine sends what the window sends: two identical
// simulated instruments, one connected, read and written unchanged by a
// stepped window, the other by an engine on the boards' descriptions; every
// line each instrument received compared, and the engine's store left as it
// was. In-process, on stepped clocks.
#include "app/confirmation.h"
#include "core/board_descriptions.h"
#include "core/configuration_engine.h"
#include "sim/fleet.h"
#include "support/stepped_window.h"

#include <QtTest>

namespace {

struct Quiet : EngineClient
{
    void ReadDone(bool) override { ++readsDone; }
    void LinkClosed(const LinkCloseReason &reason) override { closed = reason; }
    int readsDone = 0;
    std::optional<LinkCloseReason> closed;
};

QStringList Lines(const SimulatedInstrument &instrument)
{
    QStringList lines;
    for (const ReceivedLine &line : instrument.log())
        lines.append(line.text);
    return lines;
}

// What the instrument holds of every parameter the read asked for but its
// clock. A parameter never read (the Alphasense modes, a set built from the
// sensors' status words) has nothing as read to keep.
QMap<quint16, QByteArray> Store(const SimulatedInstrument &instrument)
{
    QMap<quint16, QByteArray> store;
    for (quint16 id : instrument.parameterRequests(QStringLiteral("cfg_get"))) {
        if (instrument.hasParameter(id) && id != SimulatedInstrument::RealTimeClock)
            store.insert(id, instrument.parameter(id));
    }
    return store;
}

} // namespace

class TestEngineAndWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameTransactions_data();
    void sameTransactions();
};

void TestEngineAndWindow::initTestCase()
{
    // The write's confirmation and every schedule check answered Yes.
    SetQuestionPolicy([](QWidget *, const QString &, const QString &,
                         const QString &) -> std::optional<bool> { return true; });
}

void TestEngineAndWindow::cleanupTestCase()
{
    SetQuestionPolicy(nullptr);
}

namespace {

struct Case
{
    QString name;
    SimulatedInstrument instrument;
};

QList<Case> Cases()
{
    QList<Case> cases;
    const std::pair<const char *, BoardSet> sets[] = {{"main", BoardSet::mainOnly()},
                                                      {"main and gas", BoardSet::mainAndGas()},
                                                      {"example", BoardSet::example()},
                                                      {"full", BoardSet::fullyFitted()}};
    for (const auto &[name, boards] : sets) {
        for (int level = 0; level <= 3; ++level) {
            SimulatedInstrument instrument(boards);
            instrument.setFeatureLevel(quint16(level));
            cases.append(
                {QStringLiteral("%1, level %2").arg(QLatin1String(name)).arg(level), instrument});
        }
    }
    // Stores drawn at random: sensors and pumps missing, odd codes held.
    const QList<FleetMember> fleet = SimulatedFleet(12, 28);
    for (int member = 0; member < fleet.size(); ++member)
        cases.append({QStringLiteral("fleet %1: %2").arg(member).arg(fleet[member].description),
                      fleet[member].instrument});
    return cases;
}

} // namespace

void TestEngineAndWindow::sameTransactions_data()
{
    QTest::addColumn<int>("row");
    const QList<Case> cases = Cases();
    for (int row = 0; row < cases.size(); ++row)
        QTest::newRow(qPrintable(cases[row].name)) << row;
}

void TestEngineAndWindow::sameTransactions()
{
    QFETCH(int, row);
    const SimulatedInstrument instrument = Cases()[row].instrument;

    SteppedWindow window;
    *window.instrument = instrument;
    QVERIFY(window.connectAndRead());
    window.form().zybWrite->click();
    QVERIFY(window.tickUntil([&] {
        return ZybTestAccess::sequencerStage(*window.window) == 0 &&
               ZybTestAccess::linkState(*window.window) == LinkIdle;
    }));
    const QStringList byWindow = Lines(*window.instrument);
    const qint64 windowMs = window.clock->nowMs;

    auto engineInstrument = std::make_shared<SimulatedInstrument>(instrument);
    auto clock = std::make_shared<SteppedClock>();
    Quiet client;
    ConfigurationEngine engine(client,
                               std::make_unique<SimulatedTransport>(engineInstrument, clock),
                               AllBoardDescriptions());
    engine.Link().linkClock.SetMonotonicClock([clock] { return clock->nowMs; });
    const auto tickUntil = [&](auto done) {
        for (int ticks = 0; ticks < 2000; ++ticks) {
            engine.Step();
            clock->nowMs += 20;
            if (done())
                return true;
        }
        return false;
    };
    engine.Connect(QStringLiteral("/dev/ttyACM0"));
    QVERIFY(tickUntil([&] { return client.readsDone == 1 || client.closed; }));
    const QMap<quint16, QByteArray> before = Store(*engineInstrument);
    QVERIFY(!before.isEmpty());
    QVERIFY(engine.Write());
    QVERIFY(tickUntil([&] { return engine.Idle() || client.closed; }));
    QVERIFY(!client.closed);
    const QStringList byEngine = Lines(*engineInstrument);

    QVERIFY(!byWindow.filter(QStringLiteral("cfg_set")).isEmpty());
    QCOMPARE(byEngine, byWindow);
    QCOMPARE(Store(*engineInstrument), before);
    // No slower than the window: the read and the write at their tick floor.
    QVERIFY2(
        clock->nowMs <= windowMs,
        qPrintable(QStringLiteral("engine %1 ms, window %2 ms").arg(clock->nowMs).arg(windowMs)));
}

QTEST_MAIN(TestEngineAndWindow)
#include "tst_engine_and_window.moc"
