// Write Configuration: the confirmation and the schedule warnings, then the
// write chain.
#include "app/zyb_configurator.h"

#include "config/configuration_files.h"
#include "pages/alphasense_page.h"
#include "pages/pump_page.h"
#include "pages/write_checks.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QDateTime>

void ZYB_Configurator::ZYBWriteButtonPressed()
{
    const WriteWarning confirmation = WriteConfirmation();
    // What the write changes, then what it must replace although the user
    // changed nothing there.
    QStringList details = {configurationFiles->ChangeReview()};
    details += alphasensePage->ReplacedAlgorithms();
    details.removeAll(QString());
    if (!Confirm(confirmation.title, confirmation.text, details.join(QLatin1Char('\n')),
                 configurationFiles->ChangeSummary()))
        return;

    SampleSchedule sample;
    sample.specificTime = form->specificTime->isChecked();
    sample.start = form->startDateTime->dateTime().toUTC();
    sample.durationDays = form->durationDays->value();
    sample.durationHours = form->durationHours->value();
    sample.durationMinutes = form->durationMinutes->value();

    QList<PumpSchedule> pumpSchedules;
    for (const std::unique_ptr<PumpPage> &pump : pumpPages)
        pumpSchedules.append(pump->Schedule());

    const QList<WriteWarning> warnings =
        ScheduleWarnings(sample, pumpSchedules, link.linkClock.WallClockUtc());
    for (const WriteWarning &warning : warnings) {
        if (!Confirm(warning.title, warning.text))
            return;
    }
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    configurationFiles->WriteStarting();
    SequencerStage = StageWriteStart;
}
