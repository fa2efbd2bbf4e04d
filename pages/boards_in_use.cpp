// Which boards are in use, by their pages, and the stages passed over
// without them.
#include "pages/board_chain.h"

#include "ui_zyb_configurator.h"

QWidget *InUsePage(const ConfiguratorForm &form, Board board)
{
    switch (board) {
    case Board::Main:
        return form.Tab_Main;
    case Board::Gas:
        return form.Tab_Gas;
    case Board::PumpA:
        return form.Tab_PumpA;
    case Board::PumpB:
        return form.Tab_PumpB;
    case Board::Sorbent:
        return form.Tab_PumpC;
    }
    return nullptr;
}

bool InUse(const ConfiguratorForm &form, Board board)
{
    return InUsePage(form, board)->isEnabled();
}

QLineEdit *IdentifierBox(const ConfiguratorForm &form, Board board)
{
    switch (board) {
    case Board::Main:
        return form.zybIDBox;
    case Board::Gas:
        return form.gasIDBox;
    case Board::PumpA:
        return form.pumpAIDBox;
    case Board::PumpB:
        return form.pumpBIDBox;
    case Board::Sorbent:
        return form.pumpsCDIDBox;
    }
    return nullptr;
}

QList<StageSkip> StageSkips(const ConfiguratorForm &form)
{
    QList<StageSkip> skips;
    for (const BoardBlocks &blocks : boardChain) {
        const QWidget *page = InUsePage(form, blocks.board);
        skips.append({blocks.readStart, page, blocks.readNext});
        skips.append({blocks.writeStart, page, blocks.writeNext});
    }
    // A main board without its SEN55 writes no SEN55 settings and goes on to
    // its logging word.
    skips.append({603, form.sen55, 698});
    return skips;
}
