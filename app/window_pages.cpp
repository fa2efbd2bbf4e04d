// The window's board pages: creating them, and resetting the pages in use
// when the link closes.
#include "app/zyb_configurator.h"

#include "pages/alphasense_page.h"
#include "pages/board_chain.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "pages/pump_board_page.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

// Creates the page objects over the form's widgets, hands them the window's clock, and resets the
// pages in use when the link closes. The window's constructor calls CreatePages before
// CreateWindowFeatures, which takes references to these pages. The unique_ptr members own the
// pages; the pump boards and boardPages hold plain pointers to them, so the pages must live as
// long as those are used.
void ZYB_Configurator::CreatePages()
{
    mainPage = std::make_unique<MainPage>(*form, instrumentConfiguration);
    alphasensePage = std::make_unique<AlphasensePage>(*form, instrumentConfiguration);
    // The gas page takes the Alphasense page by reference, so that one must exist first.
    gasPage = std::make_unique<GasPage>(*form, *alphasensePage, instrumentConfiguration);
    pumpPages = {std::make_unique<PumpPage>(*form, PumpATable()),
                 std::make_unique<PumpPage>(*form, PumpBTable()),
                 std::make_unique<PumpPage>(*form, PumpCTable()),
                 std::make_unique<PumpPage>(*form, PumpDTable())};
    // The third board gets the pages of two pumps, C and D, where the others get one each.
    pumpBoards = {
        std::make_unique<PumpBoardPage>(PumpABoardTable(), QList<PumpPage *>{pumpPages[0].get()}),
        std::make_unique<PumpBoardPage>(PumpBBoardTable(), QList<PumpPage *>{pumpPages[1].get()}),
        std::make_unique<PumpBoardPage>(SorbentBoardTable(),
                                        QList<PumpPage *>{pumpPages[2].get(), pumpPages[3].get()})};
    // Every page dates what it sends by the window's one wall clock.
    const PageClock wallClock = [this] { return link.linkClock.WallClockUtc(); };
    mainPage->SetWallClock(wallClock);
    for (const std::unique_ptr<PumpPage> &pump : pumpPages)
        pump->SetWallClock(wallClock);
    // The gas page is given local time, while the main and pump pages get UTC. The lambda holds
    // its own copy of wallClock, because the local one ends with this method.
    gasPage->SetLocalClock([wallClock] { return wallClock().toLocalTime(); });
    boardPages = {mainPage.get(),      gasPage.get(),       alphasensePage.get(),
                  pumpBoards[0].get(), pumpBoards[1].get(), pumpBoards[2].get()};
}

void ZYB_Configurator::ResetPagesInUse()
{
    if (InUse(*form, Board::Main))
        mainPage->Reset();
    if (InUse(*form, Board::Gas))
        gasPage->Reset();
    // Nothing disables the Alphasense page, so it is reset every time.
    if (form->Tab_Alphasense->isEnabled())
        alphasensePage->Reset();
    for (const std::unique_ptr<PumpBoardPage> &board : pumpBoards) {
        if (board->InUse())
            board->Reset();
    }
}
