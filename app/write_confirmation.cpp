// Write Configuration: the confirmation and the schedule warnings, then the
// write chain.
#include "app/zyb_configurator.h"

#include "app/status_line.h"
#include "config/configuration_files.h"
#include "core/write_checks.h"
#include "pages/alphasense_page.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QDateTime>

// Asks the user the questions a write needs and then starts it by setting SequencerStage; the
// ticks carry the write out from there. The first question lists what would change, and each
// schedule warning follows with a question of its own. A No to any of them ends in
// ShowNothingWritten with the stage untouched.
void ZYB_Configurator::ZYBWriteButtonPressed()
{
    const WriteWarning confirmation = WriteConfirmation();
    const int changes = configurationFiles->UnwrittenChangeCount();
    const QString changeLine =
        changes == 0 ? tr("No setting differs from what was read; every setting is written as "
                          "the window shows it.")
                     : tr("%n settings differ from what was read and change in the ZYBv2.", nullptr,
                          changes);
    // What the write changes, then what it must replace although the user
    // changed nothing there.
    QStringList details = {configurationFiles->ChangeReview()};
    details += alphasensePage->ReplacedAlgorithms();
    // An empty entry would leave a blank line in the joined details.
    details.removeAll(QString());
    if (!Confirm(confirmation.title, confirmation.text + QStringLiteral("\n\n") + changeLine,
                 details.join(QLatin1Char('\n')))) {
        ShowNothingWritten();
        return;
    }

    SampleSchedule sample;
    sample.specificTime = form->specificTime->isChecked();
    // Converted to UTC so that it is on the same scale as the wall clock passed to
    // ScheduleWarnings.
    sample.start = form->startDateTime->dateTime().toUTC();
    sample.durationDays = form->durationDays->value();
    sample.durationHours = form->durationHours->value();
    sample.durationMinutes = form->durationMinutes->value();

    QList<PumpSchedule> pumpSchedules;
    for (const std::unique_ptr<PumpPage> &pump : pumpPages)
        pumpSchedules.append(pump->Schedule());

    // The warnings are worked out once, against the time at this point; the time the user spends
    // on the boxes below does not change them.
    const QList<WriteWarning> warnings =
        ScheduleWarnings(sample, pumpSchedules, link.linkClock.WallClockUtc());
    for (const WriteWarning &warning : warnings) {
        const QString text = warning.numbers.isEmpty()
                                 ? warning.text
                                 : warning.text + QStringLiteral("\n\n") + warning.numbers;
        if (!Confirm(warning.title, text)) {
            ShowNothingWritten();
            return;
        }
    }
    // The ticks go on while a question is open, so the link may have closed or another job begun
    // since the button was pressed. The write is then dropped without a message.
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    configurationFiles->WriteStarting();
    SequencerStage = StageWriteStart;
}

void ZYB_Configurator::ShowNothingWritten()
{
    statusLine->ShowMessage(tr("Nothing written: the question was answered No."));
}
