// Follows the sequencer and the link from tick to tick and tells which job
// runs, how far it has come and how it ended. It sees only the states the
// window hands it once per tick, after the sequencer's step.
#pragma once

#include "pages/board_chain.h"

#include <array>
#include <functional>

enum class JobKind
{
    None,
    Read,
    Write,
    SetClock,
    ReadClock,
    Calibrate
};

// The transactions each board's block of a read or write job sends, as the
// pages tell them when the job starts, in the order of the blocks: main,
// gas, pump A, pump B, pumps C and D; 0 for a board not in use.
using BlockPlan = std::array<int, boardChain.size()>;

struct TickSnapshot
{
    int linkState = 1000;
    int stage = 1;
    int featureLevel = 0;
};

struct JobStatus
{
    enum class Phase
    {
        Idle,
        Running,
        Finished,
        Abandoned
    };

    Phase phase = Phase::Idle;
    JobKind kind = JobKind::None;
    // Transactions the instrument has answered and the link accepted.
    int done = 0;
    // Transactions whose request went out, answered or not: a set sent
    // unanswered may still have been stored.
    int sent = 0;
    // The transactions the job sends: those sent so far, and the rest of
    // the current block and the blocks ahead as the pages planned them. A
    // reply that finds a sensor or pump gone since the last read changes
    // its block's share when the block ends. At the end: those sent.
    int planned = 0;

    bool operator==(const JobStatus &other) const
    {
        return phase == other.phase && kind == other.kind && done == other.done &&
               sent == other.sent && planned == other.planned;
    }
};

class JobWatch
{
public:
    // Asked once when a read or write job starts.
    using Planner = std::function<BlockPlan(JobKind kind)>;

    void SetPlanner(Planner planner) { planBlocks = std::move(planner); }
    // True when the status differs from the one before this tick.
    bool Observe(const TickSnapshot &tick);
    const JobStatus &Status() const { return status; }
    // The running job is being stopped short of its end: its next idle
    // stage ends it abandoned, not finished.
    void ExpectStop() { stopExpected = true; }

private:
    void Start(JobKind kind, const TickSnapshot &tick);
    void CountTransactions(const TickSnapshot &tick);
    void Plan(const TickSnapshot &tick);

    Planner planBlocks;
    BlockPlan plan = {};
    JobStatus status;
    bool inFlight = false;
    bool stopExpected = false;
    int issued = 0;
    int block = -1;
    int issuedBeforeBlock = 0;
};
