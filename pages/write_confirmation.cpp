// Write Configuration: the confirmation and the schedule warnings, then the
// write chain.
#include "app/zyb_configurator.h"

#include "pages/write_checks.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QDateTime>

// Asks for the user's consent to a configuration write and then hands over to the write chain by
// setting its first stage. The form is read once, after the first confirmation, and turned into
// plain schedules for ScheduleWarnings; declining any question returns with nothing changed.
void ZYB_Configurator::ZYBWriteButtonPressed()
{
    const WriteWarning confirmation = WriteConfirmation();
    if (!Confirm(confirmation.title, confirmation.text))
        return;

    SampleSchedule sample;
    sample.specificTime = form->specificTime->isChecked();
    sample.start = form->startDateTime->dateTime().toUTC();
    sample.durationDays = form->durationDays->value();
    sample.durationHours = form->durationHours->value();
    sample.durationMinutes = form->durationMinutes->value();

    QList<PumpSchedule> pumpSchedules;
    const QString letters = QStringLiteral("ABCD");
    // Pumps have to be held in the order A to D, as the index alone picks the letter shown in the
    // warnings.
    for (int index = 0; index < int(pumps.size()); ++index) {
        const PumpWidgets &pump = pumps[index];
        PumpSchedule schedule;
        schedule.letter = letters[index];
        schedule.takesPart = pump.page->isEnabled() && pump.start->isEnabled();
        schedule.specificStart = pump.specificDateTime->isChecked();
        schedule.start = pump.startDateTime->dateTime().toUTC();
        schedule.delayedStart = pump.delayedStart->isChecked();
        // Whole minutes, weighted as in DurationMinutes, because ScheduleWarnings compares this
        // directly with the sample's duration.
        schedule.delayMinutes = pump.delayDays->value() * 1440 + pump.delayHours->value() * 60 +
                                pump.delayMinutes->value();
        pumpSchedules.append(schedule);
    }

    const QList<WriteWarning> warnings =
        ScheduleWarnings(sample, pumpSchedules, linkClock.WallClockUtc());
    for (const WriteWarning &warning : warnings) {
        if (!Confirm(warning.title, warning.text))
            return;
    }
    // Checked before anything is changed, so a refusal leaves the buttons and the stage as they
    // were.
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageWriteStart;
}
