// The window's slots of the main board page, which hand on to the page.
#include "app/zyb_configurator.h"

#include "pages/main_page.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"

// Passes the main page's choices on, either as a sequencer stage or as calls on the pages. The two
// clock slots do nothing unless JobMayStart agrees, and they disable the sequence buttons before
// naming the stage. The sample slots tell the main page first and then each pump page.
void ZYB_Configurator::ZYBSetRTCPressed()
{
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageSetClock;
}

void ZYB_Configurator::ZYBReadRTCPressed()
{
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageReadClock;
}

void ZYB_Configurator::SEN55ModeChanged(int NewMode)
{
    mainPage->Sen55ModeChanged(NewMode);
}

void ZYB_Configurator::SampleAlwaysPowerOnClicked()
{
    mainPage->SampleStartsAtPowerOn();
    for (const std::unique_ptr<PumpPage> &pump : pumpPages)
        pump->FollowSampleStart(false);
}

void ZYB_Configurator::SampleNextPowerOnClicked()
{
    SampleAlwaysPowerOnClicked();
}

void ZYB_Configurator::SampleSpecificTimeClicked()
{
    mainPage->SampleStartsAtSpecificTime();
    for (const std::unique_ptr<PumpPage> &pump : pumpPages)
        pump->FollowSampleStart(true);
}
