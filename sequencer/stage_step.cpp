// The steps a board stage hands back, and the dispatch over the pages.
#include "sequencer/stage_step.h"

// Builds the steps that stages return and offers a stage number to the pages in list order; only
// Get touches the request frame, so a Set stage must have filled it beforehand.
StageStep StageStep::Get(ParamFrame &request, ParamId id, int nextStage)
{
    request.start(id);
    return {Transaction::Get, nextStage};
}

StageStep StageStep::Set(int nextStage)
{
    return {Transaction::Set, nextStage};
}

StageStep StageStep::GoTo(int nextStage)
{
    return {Transaction::None, nextStage};
}

std::optional<StageStep> RunBoardStage(const std::vector<BoardPage *> &pages, int stage,
                                       const StageFrames &frames)
{
    // Pages after the first that answers are not asked, so list order settles a stage number two
    // pages share.
    for (BoardPage *page : pages) {
        if (std::optional<StageStep> step = page->RunStage(stage, frames))
            return step;
    }
    return std::nullopt;
}
