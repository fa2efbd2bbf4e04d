// Write and Verify: the write's hooks, the read that follows it, the
// settings the instrument holds otherwise than written, and writing them
// again.
#include "config/configuration_files.h"

#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

void ConfigurationFiles::WriteStarting()
{
    beforeWrite = Shown();
    sentSets.clear();
    verifyWrite = verifyAsked;
    verifyReading = false;
}

void ConfigurationFiles::ReadStopped()
{
    verifyReading = false;
    beforeWrite.reset();
}

void ConfigurationFiles::SetSent(const ParamFrame &request)
{
    sentSets.append(request);
}

bool ConfigurationFiles::JobEnded(int stage)
{
    // The status line tells how the write and the read went; the verify's
    // outcome follows the read.
    if (stage == StageWriteDone) {
        TakeBaseline();
        if (!verifyWrite)
            return false;
        verifyWrite = false;
        verifyReading = true;
        return true;
    }
    if (stage != StageReadDone)
        return false;
    readAt = state.wallClockUtc();
    TakeBaseline();
    if (verifyReading) {
        verifyReading = false;
        // The box waits until the tick that ended the job is over.
        QTimer::singleShot(0, this, &ConfigurationFiles::FinishVerify);
    } else if (firstReadPending) {
        firstReadPending = false;
        if (kept && kept->boards == view.BoardsInUse())
            QTimer::singleShot(0, this, &ConfigurationFiles::OfferKeptChanges);
    }
    return false;
}

void ConfigurationFiles::FinishVerify()
{
    if (!beforeWrite || !baseline)
        return;
    // The model holds what the write sent, not what the boxes showed (a
    // text cut to its width, a flow in whole steps), and what the instrument
    // changes by itself on a write (a new cartridge's installation time, run
    // time and volume) are facts, never settings; so no setting is known to
    // come back otherwise, and every difference is reported.
    const QList<FieldChange> differences = NamedDifferences(*beforeWrite, *baseline);
    beforeWrite.reset();
    if (differences.isEmpty()) {
        Report(QCoreApplication::translate(
            "ZYB_Configurator",
            "Configuration written and verified: the ZYBv2 holds every setting as "
            "written."));
        return;
    }
    QStringList lines;
    for (const FieldChange &difference : differences)
        lines.append(VerifyText(difference));
    const int count = int(differences.size());
    Report(QCoreApplication::translate("ZYB_Configurator",
                                       "Verify failed: %n settings differ from what was written.",
                                       nullptr, count));
    // The pages show what the instrument holds; what the user meant to
    // write is not lost with it.
    mismatches = differences;
    RefreshMarks();
    if (!Ask(
            QCoreApplication::translate("ZYB_Configurator", "Write and Verify"),
            QCoreApplication::translate(
                "ZYB_Configurator",
                "The ZYBv2 does not hold what was written. The window now shows what the "
                "ZYBv2 holds.") +
                QStringLiteral("\n\n") +
                QCoreApplication::translate(
                    "ZYB_Configurator",
                    "Put the values you wrote back into the pages and write them again? "
                    "No keeps what the ZYBv2 holds; the settings that differ stay marked."),
            lines.join(QLatin1Char('\n')),
            QCoreApplication::translate("ZYB_Configurator", "%n settings differ:", nullptr, count)))
        return;
    WriteAgain(differences);
}

void ConfigurationFiles::WriteAgain(const QList<FieldChange> &differences)
{
    if (!baseline || state.sequencerStage() != StageIdle)
        return;
    PutBack(differences, &FieldChange::before);
    // The write asks its own questions; No leaves the values in the pages,
    // marked, and only then is there anything left to press Write for.
    WriteAndVerify();
    if (state.sequencerStage() == StageIdle)
        Report(QCoreApplication::translate(
            "ZYB_Configurator", "Written values put back: %n settings; press Write to send them.",
            nullptr, int(differences.size())));
}

void ConfigurationFiles::WriteAndVerify()
{
    if (!verifyAction->isEnabled())
        return;
    // The write button's own slot asks the write's questions and starts
    // the job; the verify rides along when it does.
    verifyAsked = true;
    pages.form.zybWrite->click();
    verifyAsked = false;
}
