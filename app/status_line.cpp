// The status line's texts and when they change.
#include "app/status_line.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "link/link_states.h"
#include "sequencer/stages.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>

namespace {

// Compares positions in the list of link states, so the states of making a connection must stay
// together between these two.
bool Connecting(int linkState)
{
    return linkState >= LinkOpenPort && linkState <= LinkAwaitBoardList;
}

bool Leaving(int linkState)
{
    return linkState == LinkSendMenu || linkState == LinkWaitMenu;
}

} // namespace

// Fits the message again whenever the line's width changes.
class StatusLine::Resizes : public QObject
{
public:
    explicit Resizes(StatusLine &line) : line(line) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the resize is noted. Returning false lets the label handle the event as usual.
        if (event->type() == QEvent::Resize)
            line.Fit();
        return false;
    }

private:
    StatusLine &line;
};

// The labels and the button are children of the bar, which owns them; the resize filter belongs to
// this object.
StatusLine::StatusLine(QStatusBar *bar, WallClock clock)
    : connection(new QLabel(bar)), message(new QLabel(bar)), details(new QToolButton(bar)),
      resizes(std::make_unique<Resizes>(*this)), wallClock(std::move(clock))
{
    connection->setObjectName(QStringLiteral("statusConnection"));
    message->setObjectName(QStringLiteral("statusMessage"));
    // Plain text keeps a port or file name that happens to contain markup from being interpreted.
    message->setTextFormat(Qt::PlainText);
    // A long message must not widen the window beyond the screen.
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connection->setTextFormat(Qt::PlainText);
    details->setObjectName(QStringLiteral("statusDetails"));
    details->setText(QCoreApplication::translate("ZYB_Configurator", "Details…"));
    details->setAutoRaise(true);
    details->hide();
    QObject::connect(details, &QToolButton::clicked, details, [this] { ShowDetails(); });
    // The stretch gives the message the spare width, which it needs because its size policy asks
    // for none.
    bar->addWidget(message, 1);
    bar->addWidget(details);
    bar->addPermanentWidget(connection);
    connection->setText(QCoreApplication::translate("ZYB_Configurator", "Not connected"));
    message->installEventFilter(resizes.get());
}

StatusLine::~StatusLine()
{
    // The label belongs to the bar and can live on after this object, while the filter goes with
    // it. The label must still exist here.
    message->removeEventFilter(resizes.get());
}

QString StatusLine::FirstSentence(const QString &text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        const bool ends = c == QLatin1Char('.') || c == QLatin1Char('?') || c == QLatin1Char('!');
        // The mark must be followed by a space, so the dot in "a.json" ends nothing. "Saved to
        // a.json. Read it back." gives "Saved to a.json."; a text with no such place comes back
        // whole.
        if (ends && at + 1 < text.size() && text[at + 1] == QLatin1Char(' '))
            return text.left(at + 1);
    }
    return text;
}

// Tries the whole message, then its first sentence on one line, then that sentence on two lines
// with the second cut. fullMessage is never changed, so a wider window brings the text back.
void StatusLine::Fit()
{
    const int width = message->contentsRect().width();
    const QFontMetrics metrics = message->fontMetrics();
    QString shown = fullMessage;
    if (metrics.horizontalAdvance(shown) > width) {
        shown = FirstSentence(fullMessage);
        // A narrow window wraps the first sentence, the consequence, onto a
        // second line, and cuts only what does not fit there.
        if (metrics.horizontalAdvance(shown) > width) {
            const QStringList words = shown.split(QLatin1Char(' '));
            QString first;
            int next = 0;
            for (; next < words.size(); ++next) {
                const QString longer =
                    first.isEmpty() ? words[next] : first + QLatin1Char(' ') + words[next];
                // The first word is taken even when it is too wide, so the first line is never
                // left empty for want of room.
                if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
                    break;
                first = longer;
            }
            const QString rest = words.mid(next).join(QLatin1Char(' '));
            // The rest is empty when a single word is wider than the line; then that word itself
            // is cut.
            shown = rest.isEmpty() ? metrics.elidedText(first, Qt::ElideRight, width)
                                   : first + QLatin1Char('\n') +
                                         metrics.elidedText(rest, Qt::ElideRight, width);
        }
    }
    // Setting an unchanged text would only cause needless layout work at each resize.
    if (message->text() != shown)
        message->setText(shown);
    const bool cut = shown != fullMessage;
    // isVisibleTo asks for the button's own state, even while the window is hidden. Showing the
    // button narrows the message and brings Fit round again, so it is touched only at a change.
    if (details->isVisibleTo(details->parentWidget()) != cut)
        details->setVisible(cut);
}

void StatusLine::ShowDetails() const
{
    QMessageBox::information(
        message->window(), QCoreApplication::translate("ZYB_Configurator", "Status"), fullMessage);
}

void StatusLine::AddCancelButton(QAction *cancel)
{
    auto *bar = qobject_cast<QStatusBar *>(message->parentWidget());
    auto *button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("cancelButton"));
    // The action supplies text, enabled state and click, so the button needs no slot of its own.
    button->setDefaultAction(cancel);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Sets the state at the start; the signal below reports only later changes.
    button->setVisible(cancel->isEnabled());
    QObject::connect(cancel, &QAction::changed, button,
                     [button, cancel] { button->setVisible(cancel->isEnabled()); });
    // Index 0 places the button to the left of the message.
    bar->insertWidget(0, button);
}

QString StatusLine::ConnectionText() const
{
    return connection->text();
}

QString StatusLine::MessageText() const
{
    // Gives the whole text, not the shortened one the label may be showing.
    return fullMessage;
}

QString StatusLine::TimeOfDay() const
{
    return wallClock().toLocalTime().time().toString(QStringLiteral("HH:mm:ss"));
}

void StatusLine::ShowConnection(const QString &text)
{
    // Leaves shownConnection as it is, so the text stays until FollowConnection sees a different
    // state.
    connection->setText(text);
}

void StatusLine::ShowJobProgress(const QString &job, int done, int total)
{
    ShowMessage(QCoreApplication::translate("ZYB_Configurator", "%1: %2 of %3")
                    .arg(job)
                    .arg(done)
                    .arg(total));
}

void StatusLine::ShowOutcome(const QString &outcome)
{
    // The time of day ends the outcome's last sentence, so that it reads
    // "…saved to a.json, 04:15:22", never "…a.json., 04:15:22".
    QString sentence = outcome;
    // A single closing full stop goes, but a text ending in ".." or "..." keeps its dots.
    if (sentence.endsWith(QLatin1Char('.')) && !sentence.endsWith(QStringLiteral("..")))
        sentence.chop(1);
    // Passing both values in one arg call matters: a "%2" inside the outcome, in a file name say,
    // is not taken for the time's place.
    ShowMessage(
        QCoreApplication::translate("ZYB_Configurator", "%1, %2").arg(sentence, TimeOfDay()));
}

void StatusLine::ShowMessage(const QString &text)
{
    // Stored first, because Fit works from fullMessage.
    fullMessage = text;
    message->setToolTip(text);
    Fit();
}

void StatusLine::ConnectionEnded(const QString &reason, bool jobCancelled)
{
    // Nothing is shown yet: ShowEnd uses both values when Observe first sees the link
    // disconnected, so this must be called before that tick.
    endReason = reason;
    endJobCancelled = jobCancelled;
}

void StatusLine::JobCancelled(const QString &note)
{
    // Prepares for a job that stops while the link stays open. Observe shows the note once the
    // watch reports the job as abandoned.
    watch.ExpectStop();
    jobCancelled = true;
    cancelNote = note;
}

QString StatusLine::ProgressText(const JobStatus &status)
{
    switch (status.kind) {
    case JobKind::Read:
        return QCoreApplication::translate("ZYB_Configurator", "Reading configuration: %1 of %2")
            .arg(status.done)
            .arg(status.planned);
    case JobKind::Write:
        return QCoreApplication::translate("ZYB_Configurator", "Writing configuration: %1 of %2")
            .arg(status.done)
            .arg(status.planned);
    case JobKind::SetClock:
        return QCoreApplication::translate("ZYB_Configurator", "Setting the clock: %1 of %2")
            .arg(status.done)
            .arg(status.planned);
    case JobKind::ReadClock:
        return QCoreApplication::translate("ZYB_Configurator", "Reading the clock");
    case JobKind::Calibrate:
        return QCoreApplication::translate("ZYB_Configurator", "Starting the SCD30 calibration");
    case JobKind::None:
        break;
    }
    // With no job the text is empty.
    return QString();
}

QString StatusLine::FinishedText(const JobStatus &status)
{
    switch (status.kind) {
    case JobKind::Read:
        // Gives the count actually done, not the planned one.
        return QCoreApplication::translate("ZYB_Configurator", "Configuration read: %1 parameters")
            .arg(status.done);
    case JobKind::Write:
        return QCoreApplication::translate("ZYB_Configurator",
                                           "Configuration written: %1 parameters")
            .arg(status.done);
    case JobKind::SetClock:
        return QCoreApplication::translate("ZYB_Configurator", "Clock set and read back");
    case JobKind::ReadClock:
        return QCoreApplication::translate("ZYB_Configurator", "Clock read");
    case JobKind::Calibrate:
        return QCoreApplication::translate("ZYB_Configurator", "SCD30 calibration started");
    case JobKind::None:
        break;
    }
    return QString();
}

QString StatusLine::AbandonedText(const JobStatus &status, bool cancelled)
{
    // Only a set that went out can have changed the instrument.
    if (status.kind == JobKind::Write && status.sent == 0)
        return cancelled ? QCoreApplication::translate(
                               "ZYB_Configurator",
                               "Nothing written: the write was cancelled before its first "
                               "parameter was sent.")
                         : QCoreApplication::translate(
                               "ZYB_Configurator",
                               "Nothing written: the write stopped before its first parameter "
                               "was sent.");
    // Only reads and writes have wording of their own for a cancel; the other jobs leave this
    // switch and get the "stopped" texts below. A write cancelled at 40 of 120 says so and warns
    // of a partly written configuration.
    if (cancelled) {
        switch (status.kind) {
        case JobKind::Read:
            return QCoreApplication::translate("ZYB_Configurator",
                                               "Reading cancelled after %1 of %2 parameters.")
                .arg(status.done)
                .arg(status.planned);
        case JobKind::Write:
            return QCoreApplication::translate(
                       "ZYB_Configurator",
                       "Writing cancelled after %1 of %2 parameters: the instrument now holds a "
                       "partly written configuration.")
                .arg(status.done)
                .arg(status.planned);
        default:
            break;
        }
    }
    switch (status.kind) {
    case JobKind::Read:
        return QCoreApplication::translate("ZYB_Configurator",
                                           "Reading stopped after %1 of %2 parameters.")
            .arg(status.done)
            .arg(status.planned);
    case JobKind::Write:
        return QCoreApplication::translate(
                   "ZYB_Configurator",
                   "Writing stopped after %1 of %2 parameters: the instrument now holds a partly "
                   "written configuration.")
            .arg(status.done)
            .arg(status.planned);
    case JobKind::SetClock:
        return QCoreApplication::translate(
            "ZYB_Configurator", "Setting the clock stopped before the clock was read back.");
    case JobKind::ReadClock:
        return QCoreApplication::translate("ZYB_Configurator", "Reading the clock stopped.");
    case JobKind::Calibrate:
        return QCoreApplication::translate("ZYB_Configurator",
                                           "The SCD30 calibration may not have started.");
    case JobKind::None:
        break;
    }
    return QString();
}

void StatusLine::Observe(const TickSnapshot &tick, const QString &portName)
{
    // The watch gets each tick, before any return below, so that it misses no change of the job.
    const bool changed = watch.Observe(tick);
    const JobStatus &status = watch.Status();

    if (tick.linkState == LinkDisconnected) {
        // The end is announced once, on the tick that leaves another state. The abandoned job is
        // named only if the watch reported it on this very tick.
        if (lastLinkState != LinkDisconnected)
            ShowEnd(changed && status.phase == JobStatus::Phase::Abandoned);
        lastLinkState = tick.linkState;
        return;
    }
    if (Connecting(tick.linkState)) {
        FollowConnection({ConnectionShown::Connecting, portName, 0});
        // Said only on the first connecting tick, so the message is not written again at each step
        // of the connection.
        if (!Connecting(lastLinkState))
            ShowMessage(
                QCoreApplication::translate("ZYB_Configurator", "Connecting to %1…").arg(portName));
    } else if (tick.linkState == LinkClose ||
               (Leaving(tick.linkState) && shownConnection.kind != ConnectionShown::LevelKnown)) {
        // A connection cancelled or failed while being made never was one,
        // and one closing at once is no longer one.
        FollowConnection({ConnectionShown::Leaving, portName, 0});
    } else if (tick.stage == StageReadFeatureLevel || tick.stage == StageAddPages) {
        // The feature level is still being fetched at these stages, so the text goes without it.
        FollowConnection({ConnectionShown::Connected, portName, 0});
    } else {
        FollowConnection({ConnectionShown::LevelKnown, portName, tick.featureLevel});
    }
    // Compares with the previous tick's state, so this is said once, and not over the progress of
    // a job that is still running.
    if (Leaving(tick.linkState) && !Leaving(lastLinkState) &&
        status.phase != JobStatus::Phase::Running)
        ShowMessage(QCoreApplication::translate("ZYB_Configurator", "Disconnecting…"));
    lastLinkState = tick.linkState;

    // Without a change the message is left alone; otherwise the last progress or outcome would
    // overwrite other messages on each tick.
    if (!changed)
        return;
    switch (status.phase) {
    case JobStatus::Phase::Running:
        ShowMessage(ProgressText(status));
        break;
    case JobStatus::Phase::Finished:
        ShowOutcome(FinishedText(status));
        break;
    case JobStatus::Phase::Abandoned:
        // Only a job cancelled with the link kept open is reported here. One that falls with its
        // connection is told by ShowEnd, together with the reason.
        if (jobCancelled) {
            jobCancelled = false;
            ShowMessage(
                QCoreApplication::translate("ZYB_Configurator", "%1  %2")
                    .arg(TimeOfDay(), AbandonedText(status, true) + QLatin1Char(' ') + cancelNote));
        }
        break;
    case JobStatus::Phase::Idle:
        break;
    }
}

void StatusLine::FollowConnection(const ConnectionShown &state)
{
    // Rewritten only when the state changes, so that a text another feature
    // shows stays until then.
    if (state.kind == shownConnection.kind && state.port == shownConnection.port &&
        state.featureLevel == shownConnection.featureLevel)
        return;
    // Kept for the comparison above, and read by Observe to tell a connection that was fully made
    // from one that fails on the way.
    shownConnection = state;
    switch (state.kind) {
    case ConnectionShown::NotConnected:
        connection->setText(QCoreApplication::translate("ZYB_Configurator", "Not connected"));
        break;
    case ConnectionShown::Connecting:
        connection->setText(
            QCoreApplication::translate("ZYB_Configurator", "%1: connecting").arg(state.port));
        break;
    case ConnectionShown::Connected:
        connection->setText(
            QCoreApplication::translate("ZYB_Configurator", "%1: connected").arg(state.port));
        break;
    case ConnectionShown::Leaving:
        connection->setText(
            QCoreApplication::translate("ZYB_Configurator", "%1: disconnecting").arg(state.port));
        break;
    case ConnectionShown::LevelKnown:
        connection->setText(
            QCoreApplication::translate("ZYB_Configurator", "%1: connected, feature level %2")
                .arg(state.port)
                .arg(state.featureLevel));
        break;
    }
}

void StatusLine::ShowEnd(bool jobAbandoned)
{
    // Also resets the remembered state, so the next connection is shown from its start even on the
    // same port.
    FollowConnection({ConnectionShown::NotConnected, QString(), 0});
    QString text = endReason.isEmpty()
                       ? QCoreApplication::translate("ZYB_Configurator", "Connection closed.")
                       : endReason;
    // What the stopped job leaves in the instrument matters most: it comes
    // first, before the reason.
    if (jobAbandoned)
        text = AbandonedText(watch.Status(), endJobCancelled) + QLatin1Char(' ') + text;
    // Reason and flags serve one end only; left in place, they would colour the next disconnect.
    endReason.clear();
    endJobCancelled = false;
    jobCancelled = false;
    // The time comes first here, while ShowOutcome puts it last: "04:15:22  Connection closed."
    ShowMessage(QCoreApplication::translate("ZYB_Configurator", "%1  %2").arg(TimeOfDay(), text));
}
