// One instrument of a provisioning run, driven from tick to tick.
#include "provision/instrument_run.h"

#include "pages/write_checks.h"
#include "provision/provision_access.h"
#include "sequencer/stages.h"

#include <QAction>

QString OutcomeText(InstrumentResult::Outcome outcome)
{
    switch (outcome) {
    case InstrumentResult::Outcome::Verified:
        return QStringLiteral("verified");
    case InstrumentResult::Outcome::Written:
        return QStringLiteral("written");
    case InstrumentResult::Outcome::AlreadyAsFile:
        return QStringLiteral("already as the file");
    case InstrumentResult::Outcome::Saved:
        return QStringLiteral("saved");
    case InstrumentResult::Outcome::Refused:
        return QStringLiteral("refused");
    case InstrumentResult::Outcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

InstrumentRun::InstrumentRun(const QString &port, Job job, const ApplyOptions &options,
                             FileFor file, const QString &savePath, Progress progress,
                             QObject *parent)
    : QObject(parent), port(port), job(job), options(options), fileFor(std::move(file)),
      savePath(savePath), progress(std::move(progress))
{
    result.port = port;
    result.started = QDateTime::currentDateTimeUtc();
    // The window lists exactly this port; a port that does not open fails
    // at Connect with the platform's reason, as in the window.
    window = std::make_unique<ZYB_Configurator>(PortSource([port] { return QStringList{port}; }));
    watch.SetPlanner([this](JobKind kind) { return ProvisionAccess::planBlocks(*window, kind); });
    ProvisionAccess::files(*window).SetNoticeSink(
        [this](const QString &, const QString &, const QStringList &lines) {
            if (asking == Asking::Load)
                loadNotes += lines;
        });
    ProvisionAccess::setAfterTick(*window, [this] { Tick(); });
}

InstrumentRun::~InstrumentRun()
{
    if (window)
        ProvisionAccess::setAfterTick(*window, nullptr);
}

bool InstrumentRun::Owns(const QWidget *asker) const
{
    return asker == window.get();
}

bool InstrumentRun::Answer(const QString &title, const QString &text)
{
    switch (asking) {
    case Asking::Load:
        // The load's only question: take the file's cartridge and sorbent IDs.
        return options.cartridges;
    case Asking::Write:
        if (title == WriteConfirmation().title)
            return true;
        result.writeChecks.append({title, text, options.acceptWarnings});
        return options.acceptWarnings;
    case Asking::Nothing:
        break;
    }
    // A question nobody expects here (a port gone, changes to put back)
    // gets the answer that changes nothing.
    return false;
}

QString InstrumentRun::Label() const
{
    return result.identifier.isEmpty() ? port
                                       : QStringLiteral("%1 ZYB %2").arg(port, result.identifier);
}

void InstrumentRun::Report(const QString &what)
{
    if (what == lastProgress)
        return;
    lastProgress = what;
    lastStep.clear();
    if (progress)
        progress(QStringLiteral("%1: %2").arg(Label(), what));
}

void InstrumentRun::ReportCount(const QString &step, const JobStatus &status)
{
    // A count goes out at most once a second, and its last one always; a
    // new step at once.
    const bool last = status.done == status.planned;
    if (step == lastStep && !last && sinceProgress.elapsed() < progressIntervalMs)
        return;
    Report(QStringLiteral("%1 %2 of %3").arg(step).arg(status.done).arg(status.planned));
    lastStep = step;
    sinceProgress.start();
}

void InstrumentRun::Tick()
{
    ZYB_Configurator &w = *window;
    const int link = ProvisionAccess::linkState(w);
    const int stage = ProvisionAccess::sequencerStage(w);
    watch.Observe(ProvisionAccess::tick(w));
    const JobStatus &status = watch.Status();

    switch (state) {
    case State::WaitingForPort:
        if (ProvisionAccess::portListed(w)) {
            state = State::Connecting;
            Report(QStringLiteral("connecting"));
            ProvisionAccess::pressConnect(w);
        }
        return;
    case State::Connecting:
        if (link == LinkDisconnected) {
            Failed();
            return;
        }
        if (status.phase == JobStatus::Phase::Running && status.kind == JobKind::Read)
            ReportCount(QStringLiteral("reading"), status);
        // Save is offered exactly while the connection is idle after its
        // first read.
        if (ProvisionAccess::files(w).SaveAction()->isEnabled())
            FirstReadDone();
        return;
    case State::Writing:
        if (status.kind == JobKind::Write) {
            result.written = status.done;
            result.planned = status.planned;
            if (status.phase == JobStatus::Phase::Running)
                ReportCount(QStringLiteral("writing"), status);
            else if (status.phase == JobStatus::Phase::Finished)
                writeDone = true;
        } else if (writeStarted && status.kind == JobKind::Read) {
            writeDone = true;
            readBackStarted = true;
            if (status.phase == JobStatus::Phase::Running)
                ReportCount(QStringLiteral("reading back"), status);
        }
        if (stage >= StageWriteStart)
            writeStarted = true;
        if (link == LinkDisconnected) {
            Failed();
            return;
        }
        if (writeStarted && stage == StageIdle && link == LinkIdle &&
            (!options.verify || readBackStarted))
            JobDone();
        return;
    case State::Leaving:
        if (link == LinkDisconnected) {
            state = State::Done;
            result.finished = QDateTime::currentDateTimeUtc();
            Report(OutcomeText(result.outcome));
            emit finished();
        }
        return;
    case State::Done:
        return;
    }
}

void InstrumentRun::FirstReadDone()
{
    ConfigurationFiles &files = ProvisionAccess::files(*window);
    result.identifier = files.View().BoardsInUse().value(QStringLiteral("main"));
    if (job == Job::Read) {
        if (files.Save(savePath))
            Leave(InstrumentResult::Outcome::Saved, files.LastReport());
        else
            Leave(InstrumentResult::Outcome::Failed, files.LastReport());
        return;
    }
    Apply();
}

void InstrumentRun::Apply()
{
    ZYB_Configurator &w = *window;
    ConfigurationFiles &files = ProvisionAccess::files(w);
    QString refusal;
    const QString path = fileFor(result.identifier, &refusal);
    if (path.isEmpty()) {
        Leave(InstrumentResult::Outcome::Refused, refusal);
        return;
    }

    asking = Asking::Load;
    loadNotes.clear();
    const bool loaded = files.Load(path);
    asking = Asking::Nothing;
    if (!loaded) {
        QString reason = files.LastReport();
        if (!loadNotes.isEmpty())
            reason += QLatin1Char(' ') + loadNotes.join(QStringLiteral("; "));
        Leave(InstrumentResult::Outcome::Refused, reason);
        return;
    }
    result.passedOver = loadNotes;
    result.changes = files.Changes();
    if (result.changes.isEmpty()) {
        // Nothing differs from what was read: nothing is written at all.
        Leave(InstrumentResult::Outcome::AlreadyAsFile,
              QStringLiteral("the instrument holds every setting of the file"));
        return;
    }

    written = files.View().Capture(ProvisionAccess::featureLevel(w));
    asking = Asking::Write;
    if (options.verify)
        files.WriteAndVerify();
    else
        ProvisionAccess::pressWrite(w);
    asking = Asking::Nothing;
    if (ProvisionAccess::sequencerStage(w) != StageWriteStart) {
        QStringList stopped;
        for (const WriteCheck &check : result.writeChecks) {
            if (!check.accepted)
                stopped.append(check.title);
        }
        Leave(InstrumentResult::Outcome::Refused,
              stopped.isEmpty()
                  ? QStringLiteral("the write did not start")
                  : QStringLiteral("stopped by the write checks (--accept-warnings writes "
                                   "anyway): %1")
                        .arg(stopped.join(QStringLiteral("; "))));
        return;
    }
    state = State::Writing;
}

void InstrumentRun::JobDone()
{
    if (!options.verify) {
        Leave(InstrumentResult::Outcome::Written);
        return;
    }
    ConfigurationFiles &files = ProvisionAccess::files(*window);
    result.verified = true;
    const int level = ProvisionAccess::featureLevel(*window);
    result.verifyDifferences = files.View().WithNames(
        Differences(written, files.View().Capture(level), files.View().FieldCatalogue()), level);
    if (result.verifyDifferences.isEmpty()) {
        Leave(InstrumentResult::Outcome::Verified);
        return;
    }
    QStringList lines;
    for (const FieldChange &difference : result.verifyDifferences)
        lines.append(VerifyText(difference));
    Leave(InstrumentResult::Outcome::Failed,
          QStringLiteral("verify failed: %1").arg(lines.join(QStringLiteral("; "))));
}

void InstrumentRun::Leave(InstrumentResult::Outcome outcome, const QString &reason)
{
    result.outcome = outcome;
    result.reason = reason;
    state = State::Leaving;
    Report(QStringLiteral("leaving"));
    ProvisionAccess::leave(*window);
}

void InstrumentRun::Failed()
{
    // The status line's message starts with the time of day.
    const QString message = ProvisionAccess::statusMessage(*window);
    const int cut = int(message.indexOf(QStringLiteral("  ")));
    result.reason = cut >= 0 ? message.mid(cut + 2) : message;
    result.outcome = InstrumentResult::Outcome::Failed;
    if (state == State::Writing && writeStarted && !writeDone) {
        result.partlyWritten = true;
        result.reason += QStringLiteral(" Partly written: %1 of %2 parameters.")
                             .arg(result.written)
                             .arg(result.planned);
    }
    state = State::Done;
    result.finished = QDateTime::currentDateTimeUtc();
    Report(QStringLiteral("failed"));
    emit finished();
}

void InstrumentRun::Interrupt()
{
    if (state == State::Done || state == State::Leaving)
        return;
    result.interrupted = true;
    if (state == State::WaitingForPort) {
        result.outcome = InstrumentResult::Outcome::Failed;
        result.reason = QStringLiteral("interrupted before connecting");
        state = State::Done;
        result.finished = QDateTime::currentDateTimeUtc();
        emit finished();
        return;
    }
    if (state == State::Writing && writeStarted && !writeDone) {
        result.partlyWritten = true;
        Leave(InstrumentResult::Outcome::Failed,
              QStringLiteral("interrupted in the middle of the write: partly written, %1 of %2 "
                             "parameters")
                  .arg(result.written)
                  .arg(result.planned));
        return;
    }
    Leave(InstrumentResult::Outcome::Failed,
          state == State::Writing ? QStringLiteral("interrupted during the read-back; the write "
                                                   "was complete")
                                  : QStringLiteral("interrupted before anything was written"));
}
