// One instrument of a provisioning run, driven from tick to tick.
#include "provision/instrument_run.h"

#include "core/board_descriptions.h"
#include "core/configuration_file.h"
#include "core/connection_end.h"
#include "core/load_rules.h"
#include "core/write_checks.h"
#include "link/serial_port_transport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

QString Translated(const char *text)
{
    return QCoreApplication::translate("ZYB_Configurator", text);
}

// The file as the run was given it: a regular file, within the size any
// configuration has, with no problem anywhere in it.
std::optional<Configuration> ReadFile(const QString &path, const Catalogue &catalogue,
                                      QStringList *problems)
{
    QFile file(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *problems = {Translated("Not a regular file.")};
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *problems = {file.errorString()};
        return std::nullopt;
    }
    const QByteArray bytes = file.read(ConfigurationFile::maximumBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *problems = {file.errorString()};
        return std::nullopt;
    }
    ConfigurationFile::Reading reading = ConfigurationFile::Read(bytes, catalogue);
    *problems = reading.problems;
    return reading.configuration;
}

// A value given as it was written on the command line or in the table.
QString ValueOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .chopped(1)
        .mid(1);
}

// What was passed over, named as the window's load names it: the board by
// its pages' title, a setting as its page names it, a key no page shows as
// the file gives it.
QString PassedOverLine(const PassedOver &passed, int featureLevel)
{
    if (passed.key.isEmpty())
        return QStringLiteral("%1: %2").arg(BoardTitle(passed.board), passed.reason);
    QString name = SettingPageName(passed.board, passed.key, featureLevel);
    if (name.isEmpty())
        name = BoardTitle(passed.board) + QStringLiteral(" › ") + Shortened(passed.key);
    return QStringLiteral("%1: %2").arg(name, passed.reason);
}

// The changes named as the pages name their settings.
QList<FieldChange> NamedByPages(QList<FieldChange> changes, int featureLevel)
{
    for (FieldChange &change : changes)
        change.name = SettingPageName(change.board, change.key, featureLevel);
    return changes;
}

// The boards' descriptions and the catalogue, built once for every
// instrument of the run: each run holds them shared, unchanged.
const QList<BoardFields> &SharedDescriptions()
{
    static const QList<BoardFields> descriptions = AllBoardDescriptions();
    return descriptions;
}

const Catalogue &SharedCatalogue()
{
    static const Catalogue catalogue = FullCatalogue();
    return catalogue;
}

// The tick of the runs, the window's 20 ms. The test suites build a copy of
// zyb-provision with a shorter one (tests/CMakeLists.txt): every wait and
// time-out of the link is counted in milliseconds, so only the pace of the
// transactions changes, not what is sent or when a run gives up.
#ifndef ZYB_PROVISION_TICK_MS
#define ZYB_PROVISION_TICK_MS 20
#endif
constexpr int tickMs = ZYB_PROVISION_TICK_MS;

} // namespace

QString OutcomeToken(const InstrumentResult &result)
{
    if (result.interrupted)
        return QStringLiteral("interrupted");
    switch (result.outcome) {
    case InstrumentResult::Outcome::Verified:
        return QStringLiteral("verified");
    case InstrumentResult::Outcome::Written:
        return QStringLiteral("written");
    case InstrumentResult::Outcome::AlreadyAsFile:
        return QStringLiteral("unchanged");
    case InstrumentResult::Outcome::Saved:
        return QStringLiteral("saved");
    case InstrumentResult::Outcome::Refused:
        return QStringLiteral("refused");
    case InstrumentResult::Outcome::WouldChange:
        return QStringLiteral("differs");
    case InstrumentResult::Outcome::Identified:
        return QStringLiteral("identified");
    case InstrumentResult::Outcome::Failed:
        break;
    }
    return QStringLiteral("failed");
}

InstrumentRun::InstrumentRun(const QString &port, Job job, const ApplyOptions &options,
                             FileFor file, const QString &savePath, Progress progress,
                             QObject *parent, std::unique_ptr<LinkTransport> transport)
    : QObject(parent), port(port), job(job), options(options), fileFor(std::move(file)),
      savePath(savePath), progress(std::move(progress)), catalogue(SharedCatalogue()),
      engine(*this, transport ? std::move(transport) : std::make_unique<SerialPortTransport>(),
             SharedDescriptions())
{
    result.port = port;
    result.started = QDateTime::currentDateTimeUtc();
    connect(&ticker, &QTimer::timeout, this, &InstrumentRun::Tick);
    ticker.start(tickMs);
}

InstrumentRun::~InstrumentRun()
{
    // A run torn down while still connected leaves the command line as an
    // orderly disconnect does.
    if (engine.Connected() && !engine.Link().Leaving())
        engine.Link().LeaveBeforeExit();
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

void InstrumentRun::ReportCount(const QString &step, const JobCounts &counts)
{
    // A count goes out at most once a second, and its last one always; a
    // new step at once.
    const bool last = counts.confirmed == counts.planned;
    if (step == lastStep && !last && sinceProgress.elapsed() < progressIntervalMs)
        return;
    Report(QStringLiteral("%1 %2 of %3").arg(step).arg(counts.confirmed).arg(counts.planned));
    lastStep = step;
    sinceProgress.start();
}

void InstrumentRun::Tick()
{
    if (state == State::WaitingForPort) {
        state = State::Connecting;
        Report(QStringLiteral("connecting"));
        engine.Connect(port);
    }
    if (state != State::Done)
        engine.Step();
}

void InstrumentRun::ReadProgress(const JobCounts &counts)
{
    if (state == State::Connecting)
        ReportCount(QStringLiteral("reading"), counts);
    else if (state == State::ReadingBack)
        ReportCount(QStringLiteral("reading back"), counts);
}

void InstrumentRun::ReadDone(bool readBack)
{
    if (readBack) {
        Verify();
        return;
    }
    if (state == State::Connecting)
        FirstReadDone();
}

void InstrumentRun::WriteProgress(const JobCounts &counts)
{
    result.written = counts.confirmed;
    result.sent = counts.sent;
    result.planned = counts.planned;
    if (state == State::Writing)
        ReportCount(QStringLiteral("writing"), counts);
}

void InstrumentRun::WriteDone()
{
    writeDone = true;
    if (state != State::Writing)
        return;
    if (options.verify) {
        state = State::ReadingBack;
        return;
    }
    Leave(InstrumentResult::Outcome::Written);
}

void InstrumentRun::FirstReadDone()
{
    result.identifier = engine.Identifiers().value(BoardKey(Board::Main));
    result.boards = engine.Configuration().Boards();
    result.featureLevel = engine.Configuration().FeatureLevel();
    if (job == Job::Identify) {
        Leave(InstrumentResult::Outcome::Identified);
        return;
    }
    if (job == Job::Read) {
        Save();
        return;
    }
    Apply();
}

void InstrumentRun::Save()
{
    Configuration configuration = engine.Configuration().ToConfiguration();
    configuration.readAt = QDateTime::currentDateTimeUtc();
    const QMap<QString, QString> identifiers = engine.Identifiers();
    for (auto board = identifiers.begin(); board != identifiers.end(); ++board) {
        if (configuration.boards.contains(board.key()))
            configuration.boards[board.key()].identifier = board.value();
    }
    // The Load dialog lists configuration files by their suffix.
    QString path = savePath;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    const QByteArray json =
        ConfigurationFile::ToJson(configuration, QDateTime::currentDateTimeUtc(), catalogue);
    // Written beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.flush() ||
        !file.commit()) {
        Leave(InstrumentResult::Outcome::Failed,
              Translated("Configuration not saved: %1").arg(file.errorString()));
        return;
    }
    Leave(InstrumentResult::Outcome::Saved,
          Translated("Configuration saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void InstrumentRun::Apply()
{
    QString refusal;
    const QString path = fileFor(result.identifier, &refusal);
    if (path.isEmpty()) {
        Leave(InstrumentResult::Outcome::Refused, refusal);
        return;
    }
    QStringList problems;
    const std::optional<Configuration> file = ReadFile(path, catalogue, &problems);
    if (!file) {
        Leave(InstrumentResult::Outcome::Refused,
              Translated("Configuration not loaded from %1; nothing changed.")
                      .arg(QDir::toNativeSeparators(path)) +
                  QLatin1Char(' ') + problems.join(QStringLiteral("; ")));
        return;
    }

    InstrumentConfiguration &configuration = engine.Configuration();
    const SettingValues given = givenFor ? givenFor(result.identifier) : SettingValues();
    if (!given.isEmpty()) {
        // The values given by name are tried alone on this instrument first,
        // by the same rules: one it cannot take whole would otherwise be
        // passed over as a file's setting is, and the run would report the
        // instrument as set while the value never reached it.
        InstrumentConfiguration trial = configuration;
        const QString refusal = GivenRefusal(
            given, MergeFile(WithValues(Configuration(), given), trial, {true}).passedOver);
        if (!refusal.isEmpty()) {
            Leave(InstrumentResult::Outcome::Refused, refusal);
            return;
        }
    }
    const Configuration before = configuration.ToConfiguration();
    const LoadOutcome outcome = MergeFile(*file, configuration, {options.cartridges});
    for (const PassedOver &passed : outcome.passedOver)
        result.passedOver.append(PassedOverLine(passed, configuration.FeatureLevel()));
    const QString notApplied = GivenRefusal(given, outcome.passedOver);
    if (!notApplied.isEmpty()) {
        configuration.RevertAll();
        Leave(InstrumentResult::Outcome::Refused, notApplied);
        return;
    }
    // Whatever the route, a value given that the instrument does not now
    // hold was not applied, and the run must not say otherwise.
    for (const SettingValue &value : given) {
        if (configuration.Has(value.board, value.key) &&
            !SameValue(configuration.Value(value.board, value.key).value, value.value)) {
            configuration.RevertAll();
            Leave(InstrumentResult::Outcome::Refused,
                  QStringLiteral("%1.%2=%3 was not taken by the load; nothing written")
                      .arg(value.board, value.key, ValueOf(value.value)));
            return;
        }
    }
    result.changes = NamedByPages(Differences(before, configuration.ToConfiguration(), catalogue),
                                  configuration.FeatureLevel());
    if (result.changes.isEmpty()) {
        // Nothing differs from what was read: nothing is written at all.
        Leave(InstrumentResult::Outcome::AlreadyAsFile,
              result.passedOver.isEmpty()
                  ? QStringLiteral("the instrument holds every setting of the file")
                  : QStringLiteral("the instrument holds every setting of the file it has"));
        return;
    }
    if (!WriteChecksPass())
        return;
    if (options.check) {
        Leave(InstrumentResult::Outcome::WouldChange,
              (result.changes.size() == 1 ? QStringLiteral("1 setting would change; nothing sent")
                                          : QStringLiteral("%1 settings would change; nothing sent")
                                                .arg(result.changes.size())));
        return;
    }
    if (!engine.Write(options.verify)) {
        Leave(InstrumentResult::Outcome::Refused, QStringLiteral("the write did not start"));
        return;
    }
    state = State::Writing;
}

bool InstrumentRun::WriteChecksPass()
{
    // The window's confirmation is this run's command; its schedule checks
    // are answered by --accept-warnings, and the first one refused stops the
    // write as the window's No does.
    const InstrumentConfiguration &configuration = engine.Configuration();
    const QList<WriteWarning> warnings =
        ScheduleWarnings(SampleScheduleOf(configuration), PumpSchedulesOf(configuration),
                         QDateTime::currentDateTimeUtc());
    for (const WriteWarning &warning : warnings) {
        const QString text = warning.numbers.isEmpty()
                                 ? warning.text
                                 : warning.text + QStringLiteral("\n\n") + warning.numbers;
        result.writeChecks.append({warning.title, text, options.acceptWarnings});
        if (!options.acceptWarnings) {
            Leave(InstrumentResult::Outcome::Refused,
                  QStringLiteral("stopped by the write checks (--accept-warnings writes "
                                 "anyway): %1")
                      .arg(warning.title));
            return false;
        }
    }
    return true;
}

QString InstrumentRun::GivenRefusal(const SettingValues &given,
                                    const QList<PassedOver> &passedOver) const
{
    for (const PassedOver &passed : passedOver) {
        for (const SettingValue &value : given) {
            // A span is passed over by its name, a board by none.
            if (value.board != passed.board ||
                !(passed.key.isEmpty() || passed.key == value.key ||
                  value.key.startsWith(passed.key + QLatin1Char('.'))))
                continue;
            return QStringLiteral("%1.%2=%3 cannot be applied: %4; nothing written")
                .arg(value.board, value.key, ValueOf(value.value), passed.reason);
        }
    }
    return QString();
}

void InstrumentRun::Verify()
{
    result.verified = true;
    result.verifyDifferences =
        NamedByPages(Differences(engine.Written().ToConfiguration(),
                                 engine.Configuration().ToConfiguration(), catalogue),
                     engine.Configuration().FeatureLevel());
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
    // A script reading only the result line learns that part of the file
    // went nowhere on this instrument.
    if (!result.passedOver.isEmpty() && outcome != InstrumentResult::Outcome::Refused &&
        outcome != InstrumentResult::Outcome::Failed) {
        const QString count =
            QStringLiteral("%1 of the file's settings passed over").arg(result.passedOver.size());
        result.reason = reason.isEmpty() ? count : reason + QStringLiteral("; ") + count;
    }
    state = State::Leaving;
    Report(QStringLiteral("leaving"));
    engine.Leave();
}

QString InstrumentRun::PartlyWritten() const
{
    // The set in flight when the link was lost may or may not have been
    // stored: it is counted as sent, not as confirmed.
    return QStringLiteral("partly written: %1 sent, %2 confirmed of %3 parameters")
        .arg(result.sent)
        .arg(result.written)
        .arg(result.planned);
}

void InstrumentRun::LinkClosed(const LinkCloseReason &reason)
{
    if (state != State::Leaving) {
        Failed(reason);
        return;
    }
    // The counts of an interrupted write are final once the set in flight
    // has been answered.
    if (result.interrupted && result.partlyWritten && !writeDone)
        result.reason =
            QStringLiteral("interrupted in the middle of the write: %1").arg(PartlyWritten());
    else if (result.interrupted && result.partlyWritten) {
        result.partlyWritten = false;
        result.reason = QStringLiteral("interrupted during the read-back; the write was complete");
    }
    state = State::Done;
    result.finished = QDateTime::currentDateTimeUtc();
    Report(OutcomeToken(result));
    emit finished();
}

void InstrumentRun::Failed(const LinkCloseReason &reason)
{
    const QString parameterName = reason.kind == LinkCloseReason::Kind::ParameterFailed
                                      ? ParameterPageName(engine.Configuration(), reason.paramId)
                                      : QString();
    result.reason = ConnectionEnd::Text(reason, port, false, parameterName);
    result.outcome = InstrumentResult::Outcome::Failed;
    if (state == State::Writing && !writeDone) {
        result.partlyWritten = true;
        QString partly = PartlyWritten();
        partly[0] = partly[0].toUpper();
        result.reason += QLatin1Char(' ') + partly + QLatin1Char('.');
    } else if (state == State::ReadingBack) {
        result.reason += QStringLiteral(" The write was complete; the read-back for --verify did "
                                        "not finish.");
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
    QString reason;
    if (state == State::Writing && !writeDone) {
        result.partlyWritten = true;
        reason = QStringLiteral("interrupted in the middle of the write: %1").arg(PartlyWritten());
    } else if (state == State::Writing || state == State::ReadingBack) {
        reason = QStringLiteral("interrupted during the read-back; the write was complete");
    } else {
        reason = QStringLiteral("interrupted before anything was written");
    }
    result.outcome = InstrumentResult::Outcome::Failed;
    result.reason = reason;
    state = State::Leaving;
    Report(QStringLiteral("leaving"));
    // The engine lets the transaction in flight finish, then leaves.
    engine.Leave();
}
