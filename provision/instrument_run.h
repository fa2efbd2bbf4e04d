// One instrument of a provisioning run: a hidden window of its own on the
// instrument's port, with its own link and ticker, driven from tick to tick
// through the window's own actions: connect and read, load the file with the
// window's rules, write (and read back), leave. The questions the window
// would ask are answered by the run's options.
#pragma once

#include "config/configuration.h"
#include "app/job_watch.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ZYB_Configurator;
class QWidget;

struct ApplyOptions
{
    bool verify = false;
    bool cartridges = false;
    bool acceptWarnings = false;
};

// A question of the write checks and how it was answered.
struct WriteCheck
{
    QString title;
    QString text;
    bool accepted = false;
};

struct InstrumentResult
{
    enum class Outcome
    {
        Verified,
        Written,
        AlreadyAsFile,
        Saved,
        Refused,
        Failed,
    };

    QString port;
    QString identifier;
    Outcome outcome = Outcome::Failed;
    QString reason;
    QDateTime started;
    QDateTime finished;
    QStringList passedOver;
    QList<FieldChange> changes;
    QList<WriteCheck> writeChecks;
    bool verified = false;
    // Settings that came back otherwise than written: before is what was
    // written, after what the instrument holds.
    QList<FieldChange> verifyDifferences;
    // Parameters the instrument took in the write, and the most it would have.
    int written = 0;
    int planned = 0;
    bool partlyWritten = false;
    bool interrupted = false;
};

QString OutcomeText(InstrumentResult::Outcome outcome);

class InstrumentRun : public QObject
{
    Q_OBJECT

public:
    enum class Job
    {
        Apply,
        Read,
    };
    // The file to load into the instrument with `identifier`, or empty with
    // `refusal` set when the instrument is not to be written.
    using FileFor = std::function<QString(const QString &identifier, QString *refusal)>;
    using Progress = std::function<void(const QString &line)>;

    // Apply: `file` gives the file to load; Read: `savePath` is where the
    // configuration read goes.
    InstrumentRun(const QString &port, Job job, const ApplyOptions &options, FileFor file,
                  const QString &savePath, Progress progress, QObject *parent = nullptr);
    ~InstrumentRun() override;

    const InstrumentResult &Result() const { return result; }
    bool Finished() const { return state == State::Done; }
    // Leave the instrument cleanly as soon as possible; a write cut off is
    // reported as partly written.
    void Interrupt();
    // The answer to a question the window asks, when it is this run's.
    bool Owns(const QWidget *window) const;
    bool Answer(const QString &title, const QString &text);

    ZYB_Configurator &Window() const { return *window; }

signals:
    void finished();

private:
    enum class State
    {
        WaitingForPort,
        Connecting,
        Writing,
        Leaving,
        Done,
    };
    enum class Asking
    {
        Nothing,
        Load,
        Write,
    };

    void Tick();
    void FirstReadDone();
    void Apply();
    void JobDone();
    void Leave(InstrumentResult::Outcome outcome, const QString &reason = QString());
    void Failed();
    QString Label() const;
    void Report(const QString &what);
    void ReportCount(const QString &step, const JobStatus &status);

    QString port;
    Job job;
    ApplyOptions options;
    FileFor fileFor;
    QString savePath;
    Progress progress;
    std::unique_ptr<ZYB_Configurator> window;
    State state = State::WaitingForPort;
    Asking asking = Asking::Nothing;
    InstrumentResult result;
    InstrumentResult::Outcome leavingWith = InstrumentResult::Outcome::Failed;
    JobWatch watch;
    QString lastProgress;
    QString lastStep;
    QElapsedTimer sinceProgress;
    static constexpr qint64 progressIntervalMs = 1000;
    bool readBackStarted = false;
    bool writeStarted = false;
    bool writeDone = false;
    QStringList loadNotes;
    Configuration written;
};
