// The job watch on its own, fed the states a window would show it tick by
// tick: which job runs, how many of its transactions were answered, and
// what it may still send.
#include "app/job_watch.h"

#include <QTest>

namespace {

constexpr int Idle = 0, StartGet = 6, StartSet = 7, Send = 8, Await = 9, Menu = 997,
              Disconnected = 1000;

struct Feed
{
    JobWatch watch;
    TickSnapshot tick;

    explicit Feed(BlockPlan plan)
    {
        watch.SetPlanner([plan](JobKind) { return plan; });
        tick.linkState = Idle;
        tick.stage = 0;
    }
    void at(int linkState, int stage)
    {
        tick.linkState = linkState;
        tick.stage = stage;
        watch.Observe(tick);
    }
    // One transaction as the link runs it: started by `stage`, which moves
    // on to `stage + 1` and waits there for the answer.
    void transaction(int stage, bool set = false)
    {
        at(set ? StartSet : StartGet, stage + 1);
        at(Send, stage + 1);
        at(Await, stage + 1);
    }
    const JobStatus &status() const { return watch.Status(); }
};

} // namespace

class JobWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void readPlanShrinksAtABlocksEnd();
    void clockJobs_data();
    void clockJobs();
    void abandonedWriteCountsOnlyAnsweredSets();
    void blockStartingInItsFirstTick_data();
    void blockStartingInItsFirstTick();
};

void JobWatchTest::readPlanShrinksAtABlocksEnd()
{
    Feed feed({7, 0, 8, 0, 0});
    // Main board with its SEN55 (7) and pump A at level 3 (8): 15 planned.
    feed.transaction(100);
    QCOMPARE(feed.status().phase, JobStatus::Phase::Running);
    QCOMPARE(feed.status().kind, JobKind::Read);
    QCOMPARE(feed.status().done, 0);
    QCOMPARE(feed.status().planned, 15);
    for (int stage = 101; stage <= 105; ++stage)
        feed.transaction(stage);
    // The SEN55 is gone since the last read: its serial number is not asked
    // for, six of seven, and pump A still as planned.
    feed.at(Idle, 200);
    feed.at(Idle, 300);
    QCOMPARE(feed.status().done, 6);
    QCOMPARE(feed.status().planned, 6 + 8);
    // Pump A's pump is gone: two of its eight.
    feed.transaction(300);
    feed.transaction(398);
    feed.at(Idle, 400);
    QCOMPARE(feed.status().planned, 8);
    feed.at(Idle, 1100);
    QCOMPARE(feed.status().done, 8);
    QCOMPARE(feed.status().planned, 8);
    feed.at(Idle, 0);
    QCOMPARE(feed.status().phase, JobStatus::Phase::Finished);
    QCOMPARE(feed.status().done, 8);
}

void JobWatchTest::clockJobs_data()
{
    QTest::addColumn<int>("entryStage");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answered");
    QTest::newRow("set and read back") << 197 << int(JobKind::SetClock) << 2;
    QTest::newRow("read") << 198 << int(JobKind::ReadClock) << 1;
}

void JobWatchTest::clockJobs()
{
    QFETCH(int, entryStage);
    QFETCH(int, kind);
    QFETCH(int, answered);
    Feed feed({7, 10, 8, 8, 15});
    // The stage the button set runs in the next tick and issues at once.
    feed.transaction(entryStage, entryStage == 197);
    QCOMPARE(int(feed.status().kind), kind);
    if (entryStage == 197)
        feed.transaction(198);
    // Stage 199 reads the reply and ends the job in the same step.
    feed.at(Idle, 0);
    QCOMPARE(feed.status().phase, JobStatus::Phase::Finished);
    QCOMPARE(feed.status().done, answered);
}

void JobWatchTest::abandonedWriteCountsOnlyAnsweredSets()
{
    Feed feed({5, 0, 0, 0, 0});
    feed.transaction(600, true);
    feed.transaction(601, true);
    // The user leaves while the third set waits for its answer.
    feed.transaction(602, true);
    feed.at(Menu, 603);
    feed.at(Menu, 603);
    // The close step sets the welcome stage, which moves on at once.
    feed.at(Disconnected, 2);
    QCOMPARE(feed.status().phase, JobStatus::Phase::Abandoned);
    QCOMPARE(feed.status().kind, JobKind::Write);
    QCOMPARE(feed.status().done, 2);
    // The third went out: the instrument may hold it.
    QCOMPARE(feed.status().sent, 3);
    QCOMPARE(feed.status().planned, 5);
}

void JobWatchTest::blockStartingInItsFirstTick_data()
{
    QTest::addColumn<int>("firstStage");
    QTest::addColumn<bool>("set");
    QTest::newRow("read, pump A after the main board") << 300 << false;
    QTest::newRow("write, pump A after the main board") << 800 << true;
}

void JobWatchTest::blockStartingInItsFirstTick()
{
    QFETCH(int, firstStage);
    QFETCH(bool, set);
    Feed feed({3, 0, 4, 0, 0});
    const int mainStage = set ? 600 : 100;
    for (int stage = mainStage; stage < mainStage + 3; ++stage)
        feed.transaction(stage, set);
    // The main board's last answer is taken and pump A's first request
    // started in one and the same tick: that start is pump A's, not one
    // more of the main board's.
    feed.transaction(firstStage, set);
    QCOMPARE(feed.status().done, 3);
    QCOMPARE(feed.status().planned, 3 + 4);
    for (int stage = firstStage + 1; stage < firstStage + 4; ++stage) {
        feed.transaction(stage, set);
        QCOMPARE(feed.status().planned, 3 + 4);
    }
}

QTEST_MAIN(JobWatchTest)
#include "tst_job_watch.moc"
