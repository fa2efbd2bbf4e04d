// The window's status line: a permanent part that names the connection, and
// a message part that shows the job in progress, how the last one ended, or
// why the connection ended, until the next action replaces it.
#pragma once

#include "app/job_watch.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;

class StatusLine
{
public:
    using WallClock = std::function<QDateTime()>;

    StatusLine(QStatusBar *bar, WallClock wallClock);
    ~StatusLine();

    // Follows the link and the sequencer; the window calls it once per tick,
    // after the sequencer's step, with the port the link uses.
    void Observe(const TickSnapshot &tick, const QString &portName);

    // Where the read and write jobs learn their transactions per board.
    void SetJobPlanner(JobWatch::Planner planner) { watch.SetPlanner(std::move(planner)); }

    // Why the connection is ending; shown when the link has closed, after
    // what the running job had done by then. `jobCancelled`: the user
    // stopped the job.
    void ConnectionEnded(const QString &reason, bool jobCancelled = false);
    // The user stopped the running job, and the connection stays: `note`
    // follows what the job had done by then.
    void JobCancelled(const QString &note);

    // For other window features: a job of their own and how it ended. A
    // connection text stays until the connection's state changes.
    void ShowConnection(const QString &text);
    void ShowJobProgress(const QString &job, int done, int total);
    // `outcome` followed by the time of day.
    void ShowOutcome(const QString &outcome);
    void ShowMessage(const QString &text);

    // A button for `cancel` at the line's start, before the progress, shown
    // while the action is enabled.
    void AddCancelButton(QAction *cancel);

    QString ConnectionText() const;
    // The whole message; the line shows its first sentence and a Details
    // button when it does not fit.
    QString MessageText() const;
    // The first sentence of `text`, the time before it included.
    static QString FirstSentence(const QString &text);

    static QString ProgressText(const JobStatus &status);
    static QString FinishedText(const JobStatus &status);
    static QString AbandonedText(const JobStatus &status, bool cancelled = false);

private:
    struct ConnectionShown
    {
        enum Kind
        {
            NotConnected,
            Connecting,
            Connected,
            LevelKnown,
            Leaving
        };
        Kind kind = NotConnected;
        QString port;
        int featureLevel = 0;
    };

    void FollowConnection(const ConnectionShown &state);
    QString TimeOfDay() const;
    void ShowEnd(bool jobAbandoned);
    void Fit();
    void ShowDetails() const;

    class Resizes;
    QLabel *connection = nullptr;
    QLabel *message = nullptr;
    QToolButton *details = nullptr;
    std::unique_ptr<Resizes> resizes;
    QString fullMessage;
    bool endJobCancelled = false;
    WallClock wallClock;
    JobWatch watch;
    int lastLinkState = 1000;
    ConnectionShown shownConnection;
    QString endReason;
    QString cancelNote;
    bool jobCancelled = false;
};
