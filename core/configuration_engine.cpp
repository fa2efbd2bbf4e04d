// ConfigurationEngine: connect, read, write, read back and leave, tick by
// tick over the device link.
#include "core/configuration_engine.h"

#include "core/codecs.h"
#include "core/main_parameters.h"
#include "link/board_list.h"
#include "link/link_states.h"

namespace {

// A kind without a board here is still reported to the client by BoardFound, but it is not
// recorded and so gets no read of its own.
std::optional<Board> BoardOfKind(uint32_t kind)
{
    switch (kind) {
    case BoardMain:
        return Board::Main;
    case BoardGas:
        return Board::Gas;
    case BoardPumpA:
        return Board::PumpA;
    case BoardPumpB:
        return Board::PumpB;
    case BoardPumpsCD:
        return Board::Sorbent;
    default:
        // The Alphasense sensors sit on the gas board and are read with it.
        return std::nullopt;
    }
}

bool SameId(ParamId a, ParamId b)
{
    return a.group == b.group && a.index == b.index;
}

} // namespace

ConfigurationEngine::ConfigurationEngine(EngineClient &engineClient,
                                         std::unique_ptr<LinkTransport> transport,
                                         QList<BoardFields> boardDescriptions)
    : client(engineClient), link(*this, std::move(transport)),
      descriptions(std::move(boardDescriptions))
{
}

ConfigurationEngine::~ConfigurationEngine() = default;

// Everything left from an earlier connection is cleared first, so old boards cannot enter the new
// read and Write stays refused until a read completes. The job is set before the link starts, so
// that a LinkClosed during that call would not be overwritten.
void ConfigurationEngine::Connect(const QString &portName)
{
    if (link.LinkState != LinkDisconnected)
        return;
    boardsFound.clear();
    identifiers.clear();
    configuration = InstrumentConfiguration();
    written = InstrumentConfiguration();
    readComplete = false;
    featureLevelAsked = false;
    cancelAsked = false;
    inFlight = false;
    readCounts = {};
    writeCounts = {};
    job = Job::Connecting;
    link.Connect(portName);
}

bool ConfigurationEngine::Read()
{
    if (job != Job::None || !link.Idle())
        return false;
    StartRead(Job::Reading);
    return true;
}

// Nothing is sent here: the next EngineStep finds the job and sends the first frame. A complete
// read is required because the frames come from the configuration. `written` keeps the state being
// sent, since a read back replaces `configuration`.
bool ConfigurationEngine::Write(bool readBack)
{
    if (job != Job::None || !link.Idle() || !readComplete)
        return false;
    written = configuration;
    writeFrames = configuration.WriteFrames();
    writeCounts = {0, 0, int(writeFrames.size())};
    readBackAfterWrite = readBack;
    job = Job::Writing;
    return true;
}

void ConfigurationEngine::Cancel()
{
    if (link.LinkState == LinkDisconnected || link.Leaving())
        return;
    // The range test relies on the order of the link states. Up to the end of discovery the engine
    // has no parameter transaction of its own to wait for, so the connection can be ended at once;
    // a port not yet open has nothing to leave and is abandoned.
    const bool connecting =
        (link.LinkState >= LinkOpenPort && link.LinkState <= LinkAwaitBoardList) ||
        link.LinkState == LinkDiscoveryDone;
    if (connecting) {
        job = Job::Leaving;
        if (link.PortOpen())
            link.Leave();
        else
            link.Abandon();
        return;
    }
    // A transaction in flight is let finish: the instrument then holds
    // either the old value or the new one, never half a request.
    cancelAsked = true;
}

void ConfigurationEngine::Leave()
{
    if (link.LinkState == LinkDisconnected || link.Leaving())
        return;
    if (job == Job::None && link.Idle()) {
        LeaveNow();
        return;
    }
    Cancel();
}

void ConfigurationEngine::LeaveNow()
{
    // The flag is used up here, so one request to cancel leads to one leave.
    cancelAsked = false;
    job = Job::Leaving;
    link.Leave();
}

// One tick. The engine comes last so that it judges the link by its state after this tick's
// receiving and sending.
void ConfigurationEngine::Step()
{
    link.ReceiveStep();
    link.LinkStep();
    link.ConsumeStep();
    link.TransmitStep();
    EngineStep();
}

void ConfigurationEngine::EngineStep()
{
    // A busy link ends the tick here, which keeps the engine to one transaction at a time.
    if (link.LinkState == LinkDisconnected || link.Leaving() || !link.Idle())
        return;
    // The transaction in flight has ended: its reply or echo counts before
    // anything else happens.
    const bool answered = inFlight;
    inFlight = false;
    switch (job) {
    case Job::Connecting:
        // Connecting takes two passes: the first asks for the feature level, the second finds the
        // reply and starts the first read. The level must be known by then, as StartRead and
        // PlannedReads choose parameters by it.
        if (!featureLevelAsked) {
            if (cancelAsked) {
                LeaveNow();
                return;
            }
            featureLevelAsked = true;
            Get(MainParameter::featureLevel);
            return;
        }
        // The value follows the two bytes of the ParamId. A reply too short for it gives level 0.
        link.featureLevel = int(ReadU16(link.reply, 2));
        client.Connected(link.featureLevel);
        if (cancelAsked) {
            LeaveNow();
            return;
        }
        StartRead(Job::Reading);
        return;
    case Job::Reading:
    case Job::ReadingBack:
        if (answered) {
            // The reply is taken before ReadStep, whose plan depends on the frames already held.
            configuration.TakeReply(link.reply);
            ++readCounts.confirmed;
        }
        ReadStep();
        return;
    case Job::Writing:
        if (answered)
            ++writeCounts.confirmed;
        WriteStep();
        return;
    case Job::None:
    case Job::Leaving:
        if (cancelAsked)
            LeaveNow();
        return;
    }
}

// Lists the descriptions of the boards found in the fixed board order, whatever order discovery
// reported them in. The old configuration is replaced at once, so Write is refused until this read
// completes. The job must be set before ReadStep, because Get counts a request only under a
// reading job.
void ConfigurationEngine::StartRead(Job readJob)
{
    QList<BoardFields> inUse;
    for (Board board : boardOrder) {
        if (!boardsFound.contains(board))
            continue;
        for (const BoardFields &description : descriptions) {
            if (description.board == board)
                inUse.append(description);
        }
    }
    configuration = InstrumentConfiguration(inUse, link.featureLevel);
    readComplete = false;
    lastRead.reset();
    readCounts = {0, 0, PlannedReads()};
    job = readJob;
    ReadStep();
}

void ConfigurationEngine::ReadStep()
{
    const std::optional<ParamId> next = configuration.NextRead(lastRead);
    if (!next) {
        // Every parameter read: the read is whole, even where a cancel came
        // during its last get.
        readCounts.planned = readCounts.sent;
        client.ReadProgress(readCounts);
        readComplete = configuration.Complete();
        // The kind of read is noted before the job is cleared, and the job is cleared before the
        // client hears of the end, so a Write called from ReadDone is not refused for a job still
        // running.
        const bool readBack = job == Job::ReadingBack;
        job = Job::None;
        client.ReadDone(readBack);
        if (cancelAsked)
            LeaveNow();
        return;
    }
    // A read cut short gets no ReadDone, and readComplete stays false.
    if (cancelAsked) {
        readCounts.planned = readCounts.sent;
        client.ReadProgress(readCounts);
        LeaveNow();
        return;
    }
    lastRead = next;
    Get(*next);
    // The plan is counted anew after each get, as a reply can show that a part is not fitted and
    // its parameters fall away. It is never shown below the number already sent.
    readCounts.planned = std::max(PlannedReads(), readCounts.sent);
    client.ReadProgress(readCounts);
}

void ConfigurationEngine::WriteStep()
{
    // The link is idle whenever this runs, so once all frames are sent they have been answered as
    // well. An empty list of frames ends here on the first pass.
    if (writeCounts.sent == writeFrames.size()) {
        client.WriteProgress(writeCounts);
        // Every set confirmed: the write is whole, even where a cancel came
        // during its last set.
        client.WriteDone();
        // The job is still Writing during WriteDone, so a Read or Write called from there is
        // refused. A cancel takes precedence over the read back.
        if (cancelAsked)
            LeaveNow();
        else if (readBackAfterWrite)
            StartRead(Job::ReadingBack);
        else
            job = Job::None;
        return;
    }
    if (cancelAsked) {
        client.WriteProgress(writeCounts);
        LeaveNow();
        return;
    }
    Set(writeFrames[writeCounts.sent]);
    client.WriteProgress(writeCounts);
}

void ConfigurationEngine::Get(ParamId id)
{
    link.request.start(id);
    Transaction(false);
    // The get for the feature level runs under Connecting and stays out of the count.
    if (job == Job::Reading || job == Job::ReadingBack)
        ++readCounts.sent;
}

void ConfigurationEngine::Set(const ParamFrame &frame)
{
    link.request = frame;
    Transaction(true);
    ++writeCounts.sent;
}

void ConfigurationEngine::Transaction(bool isSet)
{
    SealRequest(link.request);
    if (isSet)
        link.StartSet();
    else
        link.StartGet();
    inFlight = true;
}

// Counts the parameters already read and those still expected. With level 3, a parameter starting
// at level 4 is left out, one ending at level 3 is counted.
int ConfigurationEngine::PlannedReads() const
{
    int planned = 0;
    const int level = link.featureLevel;
    for (const QString &board : configuration.Boards()) {
        const BoardFields *description = configuration.Description(board);
        for (const ParameterDescription &parameter : description->parameters) {
            if (configuration.AsRead(parameter.id)) {
                ++planned;
                continue;
            }
            if (level < parameter.fromLevel || level > parameter.toLevel)
                continue;
            // A part not read about yet counts as fitted until its frame
            // says otherwise.
            bool asked = true;
            for (const PartRule &rule : description->parts) {
                // The parameter that tells whether a part is fitted may belong to that part
                // itself. It is not subject to its own rule, as it has to be read for the rule to
                // be decided.
                if (rule.part != parameter.part || SameId(rule.id, parameter.id))
                    continue;
                const ParamFrame *frame = configuration.AsRead(rule.id);
                asked = !frame || rule.fitted(*frame, level);
                break;
            }
            if (asked)
                ++planned;
        }
    }
    return planned;
}

void ConfigurationEngine::AnswerArrived(const QString &text)
{
    client.AnswerArrived(text);
}

void ConfigurationEngine::BoardFound(uint32_t kind, const QString &identifier)
{
    if (const std::optional<Board> board = BoardOfKind(kind)) {
        // A board reported twice is listed once, and the later identifier replaces the earlier
        // one.
        if (!boardsFound.contains(*board))
            boardsFound.append(*board);
        identifiers.insert(BoardKey(*board), identifier);
    }
    client.BoardFound(kind, identifier);
}

void ConfigurationEngine::DiscoveryDone()
{
    client.DiscoveryDone();
}

// The job and flags are cleared before the client is told, so calls it makes from there find no
// job running. The configuration and readComplete stay as they are until the next Connect.
void ConfigurationEngine::LinkClosed(const LinkCloseReason &reason)
{
    job = Job::None;
    cancelAsked = false;
    inFlight = false;
    client.LinkClosed(reason);
}
