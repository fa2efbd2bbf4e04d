// A step of the wall clock (an NTP correction, the user setting the time)
// changes no wait: the link's time-outs, the second after "menu" and the
// window's closing wait all run on the monotonic clock. The window's view of
// the wall clock is stepped, and it does date the write checks.
#include "support/instrument_fixture.h"

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <memory>

namespace {

constexpr qint64 hourMs = 3600 * 1000;
constexpr qint64 dayMs = 24 * hourMs;

// The computer's clock, stepped by `stepMs` once `stepped` is set.
struct SteppedWallClock
{
    explicit SteppedWallClock(qint64 step) : stepMs(step) {}

    std::shared_ptr<std::atomic_bool> stepped = std::make_shared<std::atomic_bool>(false);
    qint64 stepMs = 0;

    LinkClock::WallClock clock() const
    {
        return [stepped = stepped, stepMs = stepMs] {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            return *stepped ? now.addMSecs(stepMs) : now;
        };
    }
};

qint64 ReceivedMs(const InstrumentFixture &fixture, const QString &command, int index)
{
    QList<qint64> times;
    for (const ReceivedLine &line : fixture.log()) {
        if (line.command == command)
            times.append(line.receivedMs);
    }
    return index < times.size() ? times[index] : -1;
}

void AddStepRows()
{
    QTest::addColumn<qint64>("stepMs");
    QTest::newRow("an hour back") << -hourMs;
    QTest::newRow("a day ahead") << dayMs;
}

} // namespace

class ClockStepTest : public QObject
{
    Q_OBJECT

private slots:
    void timeOutIgnoresTheStep_data() { AddStepRows(); }
    void timeOutIgnoresTheStep();
    void menuWaitIgnoresTheStep_data() { AddStepRows(); }
    void menuWaitIgnoresTheStep();
    void closingWaitIgnoresTheStep();
    void writeChecksAreDatedByTheWallClock();
};

void ClockStepTest::timeOutIgnoresTheStep()
{
    QFETCH(qint64, stepMs);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    SteppedWallClock wall(stepMs);
    QVERIFY(fixture.start());
    ZybTestAccess::setWallClock(*fixture.window, wall.clock());
    QVERIFY(fixture.connectAndRead());
    fixture.instrument([](SimulatedInstrument &instrument) {
        instrument.clearLog();
        instrument.setFault(SimulatedInstrument::Fault::Silent);
    });
    InstrumentFixture::press(fixture.form().readRTC);
    QVERIFY(fixture.waitFor([&] { return fixture.requests("cfg_get").size() == 1; }, 2000));
    *wall.stepped = true;

    // The lost request is sent again after half a second of silence, as
    // without the step.
    QVERIFY(fixture.waitFor([&] { return fixture.requests("cfg_get").size() == 2; }, 2000));
    const qint64 silenceMs = ReceivedMs(fixture, "cfg_get", 1) - ReceivedMs(fixture, "cfg_get", 0);
    QVERIFY2(silenceMs >= 480 && silenceMs <= 900, qPrintable(QString::number(silenceMs)));
    QTRY_VERIFY(fixture.idleAndConnected() && fixture.form().readRTC->isEnabled());
}

void ClockStepTest::menuWaitIgnoresTheStep()
{
    QFETCH(qint64, stepMs);
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    SteppedWallClock wall(stepMs);
    QVERIFY(fixture.start());
    ZybTestAccess::setWallClock(*fixture.window, wall.clock());
    QVERIFY(fixture.connectAndRead());
    fixture.boxes.queue(MessageBoxAnswerer::Yes);
    InstrumentFixture::press(fixture.form().zybDisconnect);
    QVERIFY(fixture.waitFor([&] { return fixture.count("menu") == 1; }, 5000));
    *wall.stepped = true;
    const qint64 menuSentMs = fixture.nowMs();
    QVERIFY(fixture.waitFor([&] { return fixture.disconnected(); }, 3000));
    const qint64 waitedMs = fixture.nowMs() - menuSentMs;
    QVERIFY2(waitedMs >= 900 && waitedMs <= 1600, qPrintable(QString::number(waitedMs)));
}

void ClockStepTest::closingWaitIgnoresTheStep()
{
    // Ten seconds back is enough: a wait on the wall clock would block the
    // closing window for eleven.
    // The closing window waits in real time, so this runs on the real port.
    constexpr qint64 stepMs = -10000;
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::PseudoTerminal};
    QVERIFY(fixture.start());
    QVERIFY(fixture.connectAndRead());
    // The step comes while the window waits for the instrument to leave its
    // command line: every reading after the first is stepped.
    auto readings = std::make_shared<int>(0);
    ZybTestAccess::setWallClock(*fixture.window, [readings] {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return (*readings)++ == 0 ? now : now.addMSecs(stepMs);
    });
    QElapsedTimer closing;
    closing.start();
    fixture.window.reset();
    QVERIFY2(closing.elapsed() >= 950 && closing.elapsed() <= 2000,
             qPrintable(QString::number(closing.elapsed())));
    QTRY_COMPARE(fixture.count("menu"), 1);
}

void ClockStepTest::writeChecksAreDatedByTheWallClock()
{
    // The view the steps above move is the one that dates what the window
    // checks: a century ahead, a start in 2091 lies in the past.
    InstrumentFixture fixture{SimulatedInstrument(BoardSet::mainOnly()),
                              InstrumentFixture::SteppedClock};
    SteppedWallClock wall(100 * 366 * dayMs);
    QVERIFY(fixture.start());
    ZybTestAccess::setWallClock(*fixture.window, wall.clock());
    QVERIFY(fixture.connectAndRead());
    ConfiguratorForm &form = fixture.form();
    form.specificTime->click();
    form.startDateTime->setDateTime(QDateTime(QDate(2091, 5, 6), QTime(7, 8), QTimeZone::utc()));
    *wall.stepped = true;
    fixture.boxes.queue(MessageBoxAnswerer::Yes);
    fixture.boxes.queue(MessageBoxAnswerer::No);
    InstrumentFixture::press(form.zybWrite);
    QCOMPARE(fixture.boxes.titles(), (QStringList{"Write configuration data to the ZYBv2.",
                                                  "Start Date and Time In Past"}));
    QCOMPARE(fixture.stage(), 0);
}

QTEST_MAIN(ClockStepTest)
#include "tst_clock_steps.moc"
