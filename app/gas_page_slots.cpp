// The window's slots of the gas board page, which hand on to the page, and
// the forced calibration's start.
#include "app/zyb_configurator.h"

#include "pages/gas_page.h"
#include "ui_zyb_configurator.h"

#include "sequencer/stages.h"
#include <QSpinBox>

// Starts the SCD30's forced calibration after a confirmation and hands the sensors' mode switches
// on to the gas page. The calibration slot sends nothing itself: it disables the buttons and sets
// the sequencer's stage.
void ZYB_Configurator::SCD30CalButtonPressed()
{
    const QString question =
        tr("This operation will force the SCD30 into a calibration mode assuming it is "
           "being exposed to a known concentration of CO2.  Are you sure you wish to "
           "proceed?");
    // The question names the value now in the spin box, so the user confirms the number too.
    const QString numbers =
        tr("The SCD30 is calibrated to %1 ppm CO2.").arg(form->scd30CalValue->value());
    if (!Confirm(tr("SCD30 CO2 Forced Calibration."),
                 question + QStringLiteral("\n\n") + numbers)) {
        ShowNothingWritten();
        return;
    }
    // Asked after the confirmation, since the box may have stood open for a while; on a refusal
    // the stage stays unchanged.
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageCalibrate;
}

void ZYB_Configurator::SCD30ModeChanged(bool NewState)
{
    gasPage->SensorModeChanged(GasPage::Scd30, NewState);
}

void ZYB_Configurator::SGP41ModeChanged(bool NewState)
{
    gasPage->SensorModeChanged(GasPage::Sgp41, NewState);
}

void ZYB_Configurator::SFA30ModeChanged(bool NewState)
{
    gasPage->SensorModeChanged(GasPage::Sfa30, NewState);
}
