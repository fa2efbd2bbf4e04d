// The end-to-end fixture.
#include "instrument_fixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

// Runs the configurator window against a simulated instrument, over a pseudo-terminal in real time
// or in the same thread on a stepped clock. start() must succeed before the calls that use the
// window. On the stepped clock, time moves in Tick() alone, which is called by waitFor() and by
// the bursts of a 1 ms timer. The flags `ticking` and `waiting` keep these two from running into
// each other. The queries read from whichever instrument is in use.
constexpr int tickMs = 20;
const QString steppedPortName = QStringLiteral("/dev/ttyACM0");

QString HexId(quint16 id)
{
    return QString("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

InstrumentFixture::InstrumentFixture(const SimulatedInstrument &instrument, Line line)
    : pty(instrument), line(line)
{
    // The instrument is copied into shared ownership, because the transport and the fixture both
    // hold it: the link talks to it while a test reads its log.
    if (line == SteppedClock) {
        simulated = std::make_shared<SimulatedInstrument>(instrument);
        clock = std::make_shared<::SteppedClock>();
        // Far from 0, as a monotonic clock is after a machine's start.
        clock->nowMs = 1000000;
    }
}

InstrumentFixture::~InstrumentFixture()
{
    // Close without the orderly second of "menu", which no test looks at
    // any more, so the window's destructor does not wait either.
    if (window && ZybTestAccess::portOpen(*window)) {
        ZybTestAccess::closeLink(*window);
        // A link still open after the wait is closed by the window's destructor.
        (void)waitFor([&] { return disconnected(); }, 1000);
    }
    // The ticker goes before the window, so no burst can tick a window that is being destroyed.
    delete ticker;
    ticker = nullptr;
    window.reset();
    pty.close();
}

bool InstrumentFixture::start()
{
    if (line == PseudoTerminal) {
        if (!pty.open())
            return false;
        ports.set({pty.portName()});
        window = std::make_unique<ZYB_Configurator>(ports.source());
    } else {
        ports.set({steppedPortName});
        window = std::make_unique<ZYB_Configurator>(
            ports.source(), std::make_unique<SimulatedTransport>(simulated, clock));
        // The window's own ticker would add ticks that do not move the clock. With it stopped and
        // the clock replaced, the window's sense of time comes from Tick() alone.
        ZybTestAccess::stopTicker(*window);
        ZybTestAccess::setMonotonicClock(*window, [shared = clock] { return shared->nowMs; });
        ticker = new QTimer;
        ticker->setTimerType(Qt::PreciseTimer);
        QObject::connect(ticker, &QTimer::timeout, ticker, [this] { TickBurst(); });
        ticker->start(1);
    }
    ZybTestAccess::detailNoPorts(*window);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

void InstrumentFixture::Tick()
{
    // A box opened from within a tick holds the tick until it is answered,
    // as it holds the window's own ticker.
    if (ticking)
        return;
    ticking = true;
    ZybTestAccess::tick(*window);
    // The clock moves after the window's tick, so the whole tick sees one time and the next one
    // sees 20 ms more.
    clock->nowMs += tickMs;
    ticking = false;
}

void InstrumentFixture::TickBurst()
{
    // While waitFor() runs it does the ticking itself and looks after each tick; a burst in
    // between would skip past states it waits for.
    if (ticking || waiting || !window)
        return;
    QElapsedTimer burst;
    burst.start();
    // A burst ends after 2000 ticks, which is 40 s of instrument time, or after 20 ms of real
    // time. The test for rest comes after the tick, so a resting window still gets one tick a
    // burst and its time goes on.
    for (int ticks = 0; ticks < 2000 && burst.elapsed() < 20; ++ticks) {
        Tick();
        if (idleAndConnected() || disconnected())
            break;
    }
}

bool InstrumentFixture::waitFor(const std::function<bool()> &done, int ms)
{
    if (line == PseudoTerminal)
        return QTest::qWaitFor(done, ms);
    // A condition that already holds costs no instrument time.
    if (done())
        return true;
    // A wait can start inside another one, from a slot run by the events below. The outermost wait
    // alone clears the flag, or bursts would start again under a wait still going on.
    const bool outer = !waiting;
    waiting = true;
    bool held = false;
    // 5000 ms make 250 ticks; a wait shorter than 20 ms makes none.
    for (int ticks = 0; ticks < ms / tickMs && !held; ++ticks) {
        Tick();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents() leaves objects given to deleteLater() alive when no event loop takes
        // over, so their deletion is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        held = done();
    }
    if (outer)
        waiting = false;
    return held || done();
}

void InstrumentFixture::press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

bool InstrumentFixture::pressConnect()
{
    QPushButton *connectButton = form().zybConnect;
    if (!waitFor([&] { return connectButton->isEnabled(); }, 2000))
        return false;
    form().zybComList->setCurrentText(portName());
    press(connectButton);
    // 1000 is the link state that disconnected() looks for, so any other one means that the click
    // started a connection.
    return linkState() != 1000;
}

bool InstrumentFixture::connectAndRead()
{
    return pressConnect() &&
           waitFor([&] { return idleAndConnected() && form().zybRead->isEnabled(); }, 10000);
}

bool InstrumentFixture::disconnect()
{
    // The answer is queued before the click, since a modal box may hold the click until it is
    // answered. An answer that no box takes stays in the queue for a later one.
    boxes.queue(MessageBoxAnswerer::Yes);
    press(form().zybDisconnect);
    return waitFor([&] { return disconnected(); }, 5000);
}

QString InstrumentFixture::portName() const
{
    return line == PseudoTerminal ? pty.portName() : steppedPortName;
}

QList<ReceivedLine> InstrumentFixture::log() const
{
    return line == PseudoTerminal ? pty.log() : simulated->log();
}

int InstrumentFixture::count(const QString &command) const
{
    return line == PseudoTerminal ? pty.count(command) : simulated->count(command);
}

int InstrumentFixture::wakeCount() const
{
    return line == PseudoTerminal ? pty.wakeCount() : simulated->wakeCount();
}

QStringList InstrumentFixture::requests(const QString &command) const
{
    QStringList ids;
    const QList<quint16> received = line == PseudoTerminal ? pty.parameterRequests(command)
                                                           : simulated->parameterRequests(command);
    for (quint16 id : received)
        ids.append(HexId(id));
    return ids;
}

QByteArray InstrumentFixture::lastData(const QString &command, quint16 paramId) const
{
    // A later match replaces an earlier one. The result is empty when no request matched.
    QByteArray data;
    for (const ReceivedLine &received : log()) {
        if (received.isParameter && received.command == command && received.paramId == paramId)
            data = received.data;
    }
    return data;
}

void InstrumentFixture::instrument(const std::function<void(SimulatedInstrument &)> &action)
{
    // The pseudo-terminal's instrument is reached through withInstrument(); the stepped one lives
    // in this thread and is handed over directly.
    if (line == PseudoTerminal)
        pty.withInstrument(action);
    else
        action(*simulated);
}

QMap<quint16, QByteArray> InstrumentFixture::store()
{
    QMap<quint16, QByteArray> parameters;
    instrument([&](SimulatedInstrument &held) {
        for (quint16 id : held.parameterIds())
            parameters.insert(id, held.parameter(id));
    });
    return parameters;
}

qint64 InstrumentFixture::nowMs() const
{
    return line == PseudoTerminal ? pty.nowMs() : clock->nowMs;
}
