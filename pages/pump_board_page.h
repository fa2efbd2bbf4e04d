// A pump board's pages: a filter pump board with its one pump, or the sorbent
// board with pumps C and D. The board chains its pumps' parts of the read and
// write chains, owns the logging word whose board channels appear on the page
// of each of its pumps, keeps those shared boxes in step and resets its pages.
#pragma once

#include "pages/board_page.h"
#include "pages/pump_page.h"
#include "pages/pump_table.h"

#include <QList>

class QCheckBox;

class PumpBoardPage : public BoardPage
{
public:
    // `pumps` in the order of the chains; they outlive the board.
    PumpBoardPage(const PumpBoardTable &table, const QList<PumpPage *> &pumps);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;

    // The board counts as in use while any of its pages is.
    bool InUse() const;
    // The transactions of the board's read and write blocks: its pumps'
    // parts and the logging word.
    int ReadTransactions(int featureLevel) const;
    int WriteTransactions(int featureLevel) const;
    void Reset();

    // A board channel clicked on one page shows the same state on the others.
    void SharedBoxClicked(const QCheckBox *clicked, bool newState);

private:
    // One bit of the logging word and its boxes: one on each page for a
    // board channel, one for a pump's own channel.
    struct LogRow
    {
        int bit;
        QList<QCheckBox *> boxes;
    };

    PumpChainExit ExitAfter(int pumpIndex) const;
    void ShowLoggingMask(uint32_t mask) const;

    PumpBoardTable table;
    QList<PumpPage *> pumps;
    QList<LogRow> logRows;
};
