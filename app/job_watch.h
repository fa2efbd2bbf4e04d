// Follows the sequencer and the link from tick to tick and tells which job
// runs, how far it has come and how it ended. It sees only the states the
// window hands it once per tick, after the sequencer's step.
#pragma once

enum class JobKind
{
    None,
    Read,
    Write,
    SetClock,
    ReadClock,
    Calibrate
};

// The board pages in use, in the order of the jobs' blocks.
struct BoardsInUse
{
    bool main = false;
    bool gas = false;
    bool pumpA = false;
    bool pumpB = false;
    bool pumpsCD = false;
};

struct TickSnapshot
{
    int linkState = 1000;
    int stage = 1;
    int featureLevel = 0;
    BoardsInUse boards;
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
    // The transactions the job sends at most: those sent so far, and the
    // rest of the current block and the blocks ahead at their most, since a
    // reply may make a stage pass a request over. At the end: those sent.
    int planned = 0;

    bool operator==(const JobStatus &other) const
    {
        return phase == other.phase && kind == other.kind && done == other.done &&
               planned == other.planned;
    }
};

class JobWatch
{
public:
    // True when the status differs from the one before this tick.
    bool Observe(const TickSnapshot &tick);
    const JobStatus &Status() const { return status; }

    // The most transactions one board's block of the read or write job sends.
    static int ReadBlockMaximum(int block, int featureLevel);
    static int WriteBlockMaximum(int block, int featureLevel);

private:
    void Start(JobKind kind, const TickSnapshot &tick);
    void CountTransactions(const TickSnapshot &tick);
    void Plan(const TickSnapshot &tick);

    JobStatus status;
    bool inFlight = false;
    int issued = 0;
    int block = -1;
    int issuedBeforeBlock = 0;
};
