// A pump board's pages: the chain around its pumps, its logging word, its
// shared boxes and its reset.
#include "pages/pump_board_page.h"

#include "core/codecs.h"
#include "pages/board_bindings.h"

#include <QCheckBox>
#include <algorithm>

// Turns the tables into rows of bit and boxes, which the reset, the mask display and the click
// handling all walk. On the sorbent board a board channel's row holds C's box and D's box, while a
// pump's own channel has a row with a single box.
PumpBoardPage::PumpBoardPage(const PumpBoardTable &table, const QList<PumpPage *> &pumps)
    : table(table), pumps(pumps)
{
    for (const LogChannel &channel : table.boardChannels) {
        LogRow row{channel.bit, {}};
        for (const PumpPage *pump : pumps)
            row.boxes.append(pump->LogBox(channel.suffix));
        logRows.append(row);
    }
    for (const PumpPage *pump : pumps) {
        for (const LogChannel &channel : pump->Table().ownChannels)
            logRows.append({channel.bit, {pump->LogBox(channel.suffix)}});
    }
}

// Handles the logging word's stages itself and offers the rest to the pumps in turn. nullopt means
// that the stage belongs to neither the board nor its pumps.
std::optional<StageStep> PumpBoardPage::RunStage(int stage, const StageFrames &frames)
{
    ParamFrame &request = frames.request;
    // Starts the chain by asking for the first pump's flow; the reply is handled by that pump's
    // own stage. The list of pumps must not be empty.
    if (stage == table.readStart) {
        const PumpTable &first = pumps.first()->Table();
        return StageStep::Get(request, first.ids.flow, first.flowReplyStage);
    }
    if (stage == table.readMaskStage)
        return StageStep::Get(request, table.loggingMask, stage + 1);
    if (stage == table.readMaskStage + 1) {
        // The reply to the request of the stage before; the 32-bit word starts at byte 2.
        const uint32_t mask = ReadU32(frames.reply, 2);
        ShowLoggingMask(mask);
        for (PumpPage *pump : pumps)
            pump->RememberLoggingMask(mask);
        return StageStep::GoTo(table.nextReadBlock);
    }
    if (stage == table.writeMaskStage) {
        // With no configuration there is nothing to send, so the chain steps over the write. Both
        // ways lead to the next stage, which leaves for the next block.
        if (!frames.configuration)
            return StageStep::GoTo(stage + 1);
        return WriteFromModel(*frames.configuration, table.loggingMask, request, stage + 1);
    }
    if (stage == table.writeMaskStage + 1)
        return StageStep::GoTo(table.nextWriteBlock);
    // The first pump that knows the stage answers. It is told where to go when its part is done,
    // so a pump need not know its place in the chain.
    for (int index = 0; index < pumps.size(); ++index) {
        if (std::optional<StageStep> step = pumps[index]->RunStage(stage, frames, ExitAfter(index)))
            return step;
    }
    return std::nullopt;
}

// For pumps C and D, index 0 leads to D's flow and index 1 to the logging word. The next pump
// starts at its flow reply stage, so the request for that flow must go along with the exit; the
// mask stage makes its own request, hence nullopt.
PumpChainExit PumpBoardPage::ExitAfter(int pumpIndex) const
{
    if (pumpIndex + 1 < pumps.size()) {
        const PumpTable &next = pumps[pumpIndex + 1]->Table();
        return {next.ids.flow, next.flowReplyStage, next.firstWriteStage};
    }
    return {std::nullopt, table.readMaskStage, table.writeMaskStage};
}

bool PumpBoardPage::InUse() const
{
    return std::any_of(pumps.begin(), pumps.end(),
                       [](const PumpPage *pump) { return pump->InUse(); });
}

int PumpBoardPage::ReadTransactions(int featureLevel) const
{
    // The one counted up front is the logging word, sent once per board however many pumps it has.
    int gets = 1;
    for (const PumpPage *pump : pumps)
        gets += pump->ReadTransactions(featureLevel);
    return gets;
}

int PumpBoardPage::WriteTransactions(int featureLevel) const
{
    int sets = 1;
    for (const PumpPage *pump : pumps)
        sets += pump->WriteTransactions(featureLevel);
    return sets;
}

// Clears every page before removing any. Disabled boxes are enabled too, because ShowLoggingMask
// passes over a row with no enabled box.
void PumpBoardPage::Reset()
{
    for (const LogRow &row : logRows) {
        for (QCheckBox *box : row.boxes) {
            box->setEnabled(true);
            box->setChecked(false);
        }
    }
    for (PumpPage *pump : pumps)
        pump->ResetValues();
    for (PumpPage *pump : pumps)
        pump->ResetStartAndDuration();
    for (PumpPage *pump : pumps)
        pump->RemovePage();
}

void PumpBoardPage::SharedBoxClicked(const QCheckBox *clicked, bool newState)
{
    for (const LogRow &row : logRows) {
        // A pump's own channel has only the clicked box in its row, so the loop below changes
        // nothing for it.
        if (!row.boxes.contains(clicked))
            continue;
        // Set from here, a box emits no click, so its partner's slot does not
        // answer back.
        for (QCheckBox *box : row.boxes) {
            if (box != clicked && box->isChecked() != newState)
                box->setChecked(newState);
        }
    }
}

void PumpBoardPage::ShowLoggingMask(uint32_t mask) const
{
    // A board channel is one bit for all its boxes: while any of them can
    // show it, all of them do. A box no longer in use keeps its state.
    for (const LogRow &row : logRows) {
        const bool inUse = std::any_of(row.boxes.begin(), row.boxes.end(),
                                       [](const QCheckBox *box) { return box->isEnabled(); });
        if (!inUse)
            continue;
        // With mask 5 (binary 101), bit 2 gives 1 and checks its boxes, and bit 1 gives 0 and
        // clears them.
        for (QCheckBox *box : row.boxes)
            box->setChecked((mask >> row.bit) & 1);
    }
}
