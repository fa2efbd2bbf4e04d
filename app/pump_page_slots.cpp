// The window's slots of the pump pages, which hand on to the pages: the
// start and duration options of pumps A to D, and the sorbent board's
// channels that pumps C and D share.
#include "app/zyb_configurator.h"

#include "pages/pump_board_page.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

namespace {

// Indexes into the window's pump pages and pump boards.
enum Pump
{
    // The values 0 to 3 are used directly as indexes, so this order must match the one in which
    // pumpPages is filled. AddPages relies on the same order with plain numbers: 0 for A, 1 for B,
    // 2 and 3 for C and D.
    PumpA,
    PumpB,
    PumpC,
    PumpD
};
// Indexes pumpBoards, not pumpPages: pumps C and D have a page each but one board between them.
// That it equals PumpC is no rule to build on.
constexpr int sorbentBoard = 2;

} // namespace

// This slot and the other start and duration slots keep no state and take no decision; they differ
// only in the page index and the method called. The page pointer is used unchecked, so the pages
// must exist before a click can arrive.
void ZYB_Configurator::PumpASampleStartClicked()
{
    pumpPages[PumpA]->SampleStartClicked();
}

void ZYB_Configurator::PumpADelayedStartClicked()
{
    pumpPages[PumpA]->DelayedStartClicked();
}

void ZYB_Configurator::PumpASpecificDateTimeClicked()
{
    pumpPages[PumpA]->SpecificDateTimeClicked();
}

void ZYB_Configurator::PumpAFullSampleTimeClicked()
{
    pumpPages[PumpA]->FullSampleClicked();
}

void ZYB_Configurator::PumpAPartialSampleTimeClicked()
{
    pumpPages[PumpA]->PartialSampleClicked();
}

// From here the same five options repeat for pump B, so a change in how a click is handled belongs
// in the page, where one edit serves the four pumps.
void ZYB_Configurator::PumpBSampleStartClicked()
{
    pumpPages[PumpB]->SampleStartClicked();
}

void ZYB_Configurator::PumpBDelayedStartClicked()
{
    pumpPages[PumpB]->DelayedStartClicked();
}

void ZYB_Configurator::PumpBSpecificDateTimeClicked()
{
    pumpPages[PumpB]->SpecificDateTimeClicked();
}

void ZYB_Configurator::PumpBFullSampleTimeClicked()
{
    pumpPages[PumpB]->FullSampleClicked();
}

void ZYB_Configurator::PumpBPartialSampleTimeClicked()
{
    pumpPages[PumpB]->PartialSampleClicked();
}

void ZYB_Configurator::PumpCSampleStartClicked()
{
    pumpPages[PumpC]->SampleStartClicked();
}

void ZYB_Configurator::PumpCDelayedStartClicked()
{
    pumpPages[PumpC]->DelayedStartClicked();
}

void ZYB_Configurator::PumpCSpecificDateTimeClicked()
{
    pumpPages[PumpC]->SpecificDateTimeClicked();
}

void ZYB_Configurator::PumpCFullSampleTimeClicked()
{
    pumpPages[PumpC]->FullSampleClicked();
}

void ZYB_Configurator::PumpCPartialSampleTimeClicked()
{
    pumpPages[PumpC]->PartialSampleClicked();
}

void ZYB_Configurator::PumpDSampleStartClicked()
{
    pumpPages[PumpD]->SampleStartClicked();
}

void ZYB_Configurator::PumpDDelayedStartClicked()
{
    pumpPages[PumpD]->DelayedStartClicked();
}

void ZYB_Configurator::PumpDSpecificDateTimeClicked()
{
    pumpPages[PumpD]->SpecificDateTimeClicked();
}

void ZYB_Configurator::PumpDFullSampleTimeClicked()
{
    pumpPages[PumpD]->FullSampleClicked();
}

void ZYB_Configurator::PumpDPartialSampleTimeClicked()
{
    pumpPages[PumpD]->PartialSampleClicked();
}

// The clicked box goes along with its new state, because both pumps' slots reach the same board
// object and the box is what tells it where the click came from.
void ZYB_Configurator::PumpCLogVSUPPLYChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpCLogVSUPPLY, NewState);
}

void ZYB_Configurator::PumpCLog3V3Changed(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpCLog3V3, NewState);
}

void ZYB_Configurator::PumpCLogBMP390PChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpCLogBMP390P, NewState);
}

void ZYB_Configurator::PumpCLogBMP390TChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpCLogBMP390T, NewState);
}

void ZYB_Configurator::PumpCLogAtmoChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpCLogAtmo, NewState);
}

// Pump D's boxes use the same board index as pump C's, 2 and not 3; indexing with PumpD would miss
// the object that shares the channels.
void ZYB_Configurator::PumpDLogVSUPPLYChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpDLogVSUPPLY, NewState);
}

void ZYB_Configurator::PumpDLog3V3Changed(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpDLog3V3, NewState);
}

void ZYB_Configurator::PumpDLogBMP390PChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpDLogBMP390P, NewState);
}

void ZYB_Configurator::PumpDLogBMP390TChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpDLogBMP390T, NewState);
}

void ZYB_Configurator::PumpDLogAtmoChanged(bool NewState)
{
    pumpBoards[sorbentBoard]->SharedBoxClicked(form->pumpDLogAtmo, NewState);
}
