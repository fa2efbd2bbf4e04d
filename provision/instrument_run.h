// One instrument of a provisioning run: a configuration engine of its own on
// the instrument's port, with its own link and ticker: connect and read, load
// the file by the loading rules, write (and read back), leave. The write
// checks the window would ask are answered by the run's options.
#pragma once

#include "core/configuration.h"
#include "core/configuration_engine.h"
#include "core/load_rules.h"
#include "provision/setting_values.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

struct ApplyOptions
{
    bool verify = false;
    bool cartridges = false;
    bool acceptWarnings = false;
    // Connect, read and load only: what would change is reported and no
    // set request is sent.
    bool check = false;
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
        // --check: the instrument differs from the file; nothing was sent.
        WouldChange,
        // identify: read and left; nothing written.
        Identified,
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
    // Parameters the instrument took in the write (their echo confirmed),
    // those sent to it, and all the write would have sent.
    int written = 0;
    int sent = 0;
    int planned = 0;
    bool partlyWritten = false;
    bool interrupted = false;
    // As the read found them: the boards in use and the feature level.
    QStringList boards;
    int featureLevel = -1;
};

// The outcome as one stable word: verified, written, unchanged, saved,
// refused, failed or interrupted (--check: differs; identify: identified).
QString OutcomeToken(const InstrumentResult &result);

class InstrumentRun : public QObject, private EngineClient
{
    Q_OBJECT

public:
    enum class Job
    {
        Apply,
        Read,
        Identify,
    };
    // The file to load into the instrument with `identifier`, or empty with
    // `refusal` set when the instrument is not to be written.
    using FileFor = std::function<QString(const QString &identifier, QString *refusal)>;
    using Progress = std::function<void(const QString &line)>;
    // The values given for the instrument with `identifier` by name (--set,
    // the table's row): each one is applied or the instrument is refused.
    using GivenFor = std::function<SettingValues(const QString &identifier)>;

    // Apply: `file` gives the file to load; Read: `savePath` is where the
    // configuration read goes. `transport`: the serial port's unless given.
    InstrumentRun(const QString &port, Job job, const ApplyOptions &options, FileFor file,
                  const QString &savePath, Progress progress, QObject *parent = nullptr,
                  std::unique_ptr<LinkTransport> transport = nullptr);
    ~InstrumentRun() override;

    const InstrumentResult &Result() const { return result; }
    bool Finished() const { return state == State::Done; }
    // Leave the instrument cleanly as soon as possible; a write cut off is
    // reported as partly written.
    void Interrupt();
    // One tick: the engine's step, then the run's. The run's own timer
    // calls it every 20 ms; a test stops the timer and steps it.
    void Tick();
    void StopTicker() { ticker.stop(); }
    void SetGivenValues(GivenFor given) { givenFor = std::move(given); }

    ConfigurationEngine &Engine() { return engine; }

signals:
    void finished();

private:
    enum class State
    {
        WaitingForPort,
        Connecting,
        Writing,
        ReadingBack,
        Leaving,
        Done,
    };

    // EngineClient
    void ReadProgress(const JobCounts &counts) override;
    void ReadDone(bool readBack) override;
    void WriteProgress(const JobCounts &counts) override;
    void WriteDone() override;
    void LinkClosed(const LinkCloseReason &reason) override;

    void FirstReadDone();
    void Save();
    void Apply();
    bool WriteChecksPass();
    // The first value given that `passedOver` names, as a refusal; empty
    // when every value given can be applied.
    QString GivenRefusal(const SettingValues &given, const QList<PassedOver> &passedOver) const;
    void Verify();
    void Leave(InstrumentResult::Outcome outcome, const QString &reason = QString());
    void Failed(const LinkCloseReason &reason);
    QString PartlyWritten() const;
    QString Label() const;
    void Report(const QString &what);
    void ReportCount(const QString &step, const JobCounts &counts);

    QString port;
    Job job;
    ApplyOptions options;
    FileFor fileFor;
    GivenFor givenFor;
    QString savePath;
    Progress progress;
    Catalogue catalogue;
    ConfigurationEngine engine;
    QTimer ticker;
    State state = State::WaitingForPort;
    InstrumentResult result;
    QString lastProgress;
    QString lastStep;
    QElapsedTimer sinceProgress;
    static constexpr qint64 progressIntervalMs = 1000;
    bool writeDone = false;
};
