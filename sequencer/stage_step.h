// The sequencer's vocabulary: the frames a stage works on, the step it hands
// back, and the interface the sequencer dispatches its board stages through.
#pragma once

#include "link/param_frame.h"

#include <optional>
#include <vector>

class InstrumentConfiguration;

// A stage reads the reply to the request its predecessor issued and may fill
// the request of its own transaction.
struct StageFrames
{
    const ParamFrame &reply;
    ParamFrame &request;
    int featureLevel = 0;
    // The configuration a write stage sends: the frames as read with what
    // the user changed laid over them; none where no write is laid out.
    const InstrumentConfiguration *configuration = nullptr;
};

// What the sequencer does after a stage: start the transaction the stage
// prepared, if any, and go on at `nextStage`.
struct StageStep
{
    enum class Transaction
    {
        None,
        Get,
        Set
    };

    Transaction transaction = Transaction::None;
    int nextStage = 0;

    // Starts `request` afresh with `id`: a get carries no values.
    static StageStep Get(ParamFrame &request, ParamId id, int nextStage);
    // The stage has filled the request.
    static StageStep Set(int nextStage);
    static StageStep GoTo(int nextStage);
};

class BoardPage
{
public:
    virtual ~BoardPage() = default;

    // Runs `stage` if it is one of this page's read or write stages; the
    // sequencer calls it only once the link is idle.
    virtual std::optional<StageStep> RunStage(int stage, const StageFrames &frames) = 0;
};

// The step of the first page in `pages` that runs `stage`; none when no page
// claims it.
std::optional<StageStep> RunBoardStage(const std::vector<BoardPage *> &pages, int stage,
                                       const StageFrames &frames);
