// ConfigurationEngine: one instrument's configuration over its device link,
// without a widget. It owns the link and the instrument's configuration and
// walks the boards' descriptions: it connects (the boards found say which
// descriptions are in use), reads the feature level, reads every parameter
// the descriptions ask for one get at a time, writes the write frames one set
// at a time (a set counts as confirmed once the link accepts its echo),
// optionally reads back, and leaves with "menu". The owner calls Step() every
// tick (20 ms); what happens is told to an EngineClient at the point of the
// tick where it happens.
#pragma once

#include "core/board_fields.h"
#include "core/instrument_configuration.h"
#include "link/device_link.h"
#include "link/link_client.h"
#include "link/link_transport.h"

#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

// How far a job has come, in transactions.
struct JobCounts
{
    // Requests handed to the link.
    int sent = 0;
    // Requests the instrument answered and the link accepted: a get's reply,
    // a set's echo.
    int confirmed = 0;
    // The transactions the job sends: for a read, those of the parameters
    // read so far and those still to ask as far as the frames read so far
    // tell (a part not read about yet counts as fitted); at its end, those
    // sent.
    int planned = 0;
};

class EngineClient
{
public:
    virtual ~EngineClient() = default;

    // A whole answer arrived; `text` is what a console shows of it.
    virtual void AnswerArrived(const QString & /*text*/) {}
    // A board of the instrument's list, as the link found it.
    virtual void BoardFound(uint32_t /*kind*/, const QString & /*identifier*/) {}
    // The board list was understood; the feature level is asked next.
    virtual void DiscoveryDone() {}
    // Every board listed and the feature level read: the read starts.
    virtual void Connected(int /*featureLevel*/) {}
    virtual void ReadProgress(const JobCounts & /*counts*/) {}
    // Every parameter the descriptions ask for has been read; `readBack`
    // for the read that follows a write.
    virtual void ReadDone(bool /*readBack*/) {}
    virtual void WriteProgress(const JobCounts & /*counts*/) {}
    // Every set of the write was confirmed.
    virtual void WriteDone() {}
    // The port is closed; the engine is disconnected.
    virtual void LinkClosed(const LinkCloseReason &reason) = 0;
};

class ConfigurationEngine : private LinkClient
{
public:
    enum class Job
    {
        None, // disconnected, or connected and idle
        Connecting,
        Reading,
        Writing,
        ReadingBack,
        Leaving,
    };

    // `descriptions`: every board the engine may meet; those of the boards
    // the instrument lists are used, in the boards' order.
    ConfigurationEngine(EngineClient &client, std::unique_ptr<LinkTransport> transport,
                        QList<BoardFields> descriptions);
    ~ConfigurationEngine() override;

    // Intents: each starts at the next Step, as a button's intent does.
    // Connect opens the port, lists the boards, reads the feature level and
    // then the whole configuration.
    void Connect(const QString &portName);
    // Reads the configuration again; false when a job runs or the engine is
    // not connected.
    bool Read();
    // Sends the write frames in their order; with `readBack` the
    // configuration is read again once every set is confirmed. False when a
    // job runs, the engine is not connected or the last read was not whole.
    bool Write(bool readBack = false);
    // Ends the job between two transactions, then leaves in order; while
    // connecting, leaves at once (or closes a port that never opened).
    void Cancel();
    // An orderly leave: "menu", the instrument's second, the port closed. A
    // job in flight ends between two transactions first.
    void Leave();
    // The tick: the link's receive, link, consume and transmit steps, then
    // the engine's own.
    void Step();

    Job CurrentJob() const { return job; }
    bool Connected() const { return link.LinkState != LinkDisconnected; }
    bool Idle() const { return job == Job::None && link.Idle(); }
    // The feature level read at connection.
    int FeatureLevel() const { return link.featureLevel; }
    // Each board found by its name in files, with the identifier it listed.
    QMap<QString, QString> Identifiers() const { return identifiers; }
    // The configuration as last read, with the edits laid over it.
    InstrumentConfiguration &Configuration() { return configuration; }
    const InstrumentConfiguration &Configuration() const { return configuration; }
    // What the write sent, before the read-back replaced the configuration.
    const InstrumentConfiguration &Written() const { return written; }
    // The last read has asked for every parameter the descriptions ask for.
    bool ReadComplete() const { return readComplete; }
    const JobCounts &ReadCounts() const { return readCounts; }
    const JobCounts &WriteCounts() const { return writeCounts; }

    // The link, for the clock a test steps and the transactions it counts.
    DeviceLink &Link() { return link; }

private:
    // LinkClient
    void AnswerArrived(const QString &text) override;
    void BoardFound(uint32_t kind, const QString &identifier) override;
    void DiscoveryDone() override;
    void LinkClosed(const LinkCloseReason &reason) override;

    void EngineStep();
    void StartRead(Job readJob);
    void ReadStep();
    void WriteStep();
    void Get(ParamId id);
    void Set(const ParamFrame &frame);
    void Transaction(bool isSet);
    int PlannedReads() const;
    void LeaveNow();

    EngineClient &client;
    DeviceLink link;
    QList<BoardFields> descriptions;
    QList<Board> boardsFound;
    QMap<QString, QString> identifiers;
    InstrumentConfiguration configuration;
    InstrumentConfiguration written;
    Job job = Job::None;
    bool featureLevelAsked = false;
    bool readComplete = false;
    bool readBackAfterWrite = false;
    bool cancelAsked = false;
    bool inFlight = false;
    std::optional<ParamId> lastRead;
    QList<ParamFrame> writeFrames;
    JobCounts readCounts;
    JobCounts writeCounts;
};
