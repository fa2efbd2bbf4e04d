// The job watch: which job the sequencer runs, judged from its stage, and
// the transactions counted from the link's states.
#include "app/job_watch.h"

#include <QtGlobal>

#include "link/link_states.h"
#include "pages/board_chain.h"
#include "sequencer/stages.h"

#include <algorithm>

namespace {

constexpr int blockCount = int(boardChain.size());

bool IsReadStage(int stage)
{
    return IsBoardReadStage(stage) || stage == StageReadDone;
}

bool IsWriteStage(int stage)
{
    return IsBoardWriteStage(stage) || stage == StageWriteDone;
}

// The block of the board a stage belongs to, in the order of the chain; the
// end stages come after every block.
int BlockOf(JobKind kind, int stage)
{
    if (kind == JobKind::Read)
        return stage == StageReadDone ? blockCount : ReadBlockOf(stage);
    if (kind == JobKind::Write)
        return stage == StageWriteDone ? blockCount : WriteBlockOf(stage);
    return 0;
}

bool Busy(int linkState)
{
    return linkState >= LinkStartGet && linkState <= LinkAwaitReply;
}

} // namespace

bool JobWatch::Observe(const TickSnapshot &tick)
{
    const JobStatus before = status;
    JobKind kind = JobKind::None;
    if (IsReadStage(tick.stage))
        kind = JobKind::Read;
    else if (IsWriteStage(tick.stage))
        kind = JobKind::Write;
    else if (IsClockStage(tick.stage))
        kind = JobKind::ReadClock;
    else if (IsCalibrationStage(tick.stage))
        kind = JobKind::Calibrate;

    if (status.phase == JobStatus::Phase::Running) {
        const bool sameJob =
            kind == status.kind || (kind == JobKind::ReadClock && status.kind == JobKind::SetClock);
        if (!sameJob) {
            // Every job ends by setting the idle stage; the link's close
            // step sets the welcome stage instead.
            const bool finished =
                tick.stage == StageIdle && tick.linkState == LinkIdle && !stopExpected;
            stopExpected = false;
            if (finished && inFlight)
                ++status.done;
            status.phase = finished ? JobStatus::Phase::Finished : JobStatus::Phase::Abandoned;
            if (finished)
                status.planned = status.done;
            inFlight = false;
            return !(status == before);
        }
        CountTransactions(tick);
        Plan(tick);
        return !(status == before);
    }

    if (kind == JobKind::None)
        return false;
    // The clock's set stage is passed in the tick that starts the job; the
    // set it issued tells the two clock jobs apart.
    if (kind == JobKind::ReadClock &&
        (tick.stage == StageSetClock ||
         (tick.stage == StageReadClock && tick.linkState == LinkStartSet)))
        kind = JobKind::SetClock;
    Start(kind, tick);
    CountTransactions(tick);
    Plan(tick);
    return true;
}

void JobWatch::Start(JobKind kind, const TickSnapshot &tick)
{
    status = JobStatus{JobStatus::Phase::Running, kind, 0, 0, 0};
    inFlight = false;
    stopExpected = false;
    issued = 0;
    issuedBeforeBlock = 0;
    block = BlockOf(kind, tick.stage);
    plan = {};
    if ((kind == JobKind::Read || kind == JobKind::Write) && planBlocks)
        plan = planBlocks(kind);
}

void JobWatch::CountTransactions(const TickSnapshot &tick)
{
    // A stage starts its transaction only once the one before was accepted,
    // and the start lasts one tick, so each start seen is a new transaction.
    const bool started = tick.linkState == LinkStartGet || tick.linkState == LinkStartSet;
    if (inFlight && (started || tick.linkState == LinkIdle))
        ++status.done;
    if (started) {
        ++issued;
        status.sent = issued;
        inFlight = true;
    } else if (!Busy(tick.linkState)) {
        // Idle: accepted above; anything else: the leave or the close
        // abandoned the transaction unanswered.
        inFlight = false;
    }
}

void JobWatch::Plan(const TickSnapshot &tick)
{
    switch (status.kind) {
    case JobKind::SetClock:
        status.planned = 2;
        return;
    case JobKind::ReadClock:
    case JobKind::Calibrate:
        status.planned = 1;
        return;
    case JobKind::Read:
    case JobKind::Write:
        break;
    default:
        return;
    }
    const int current = std::max(block, BlockOf(status.kind, tick.stage));
    const bool startedHere = tick.linkState == LinkStartGet || tick.linkState == LinkStartSet;
    if (current != block) {
        // The transaction a stage just started belongs to its new block.
        issuedBeforeBlock = issued - (startedHere ? 1 : 0);
        block = current;
    }
    auto planOf = [&](int b) { return b < blockCount ? plan[size_t(b)] : 0; };
    int planned = issuedBeforeBlock + std::max(issued - issuedBeforeBlock, planOf(block));
    for (int later = block + 1; later < blockCount; ++later)
        planned += planOf(later);
    status.planned = planned;
}
