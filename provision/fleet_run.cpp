// A provisioning run over several ports at once.
#include "provision/fleet_run.h"

#include "core/configuration_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QJsonObject ChangeObject(const FieldChange &change, const char *before, const char *after)
{
    QJsonObject object{{QStringLiteral("board"), change.board},
                       {QStringLiteral("setting"), change.key}};
    object.insert(QLatin1String(before),
                  change.before.isUndefined() ? QJsonValue(QJsonValue::Null) : change.before);
    object.insert(QLatin1String(after),
                  change.after.isUndefined() ? QJsonValue(QJsonValue::Null) : change.after);
    if (!change.unit.isEmpty())
        object.insert(QStringLiteral("unit"), change.unit);
    return object;
}

} // namespace

QString SafeFileName(const QString &text)
{
    QString name;
    for (const QChar c : text)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_') || c == QLatin1Char('.')
                    ? c
                    : QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("instrument") : name;
}

QByteArray ReportJson(const InstrumentResult &result, const QString &filePath,
                      const ApplyOptions &options)
{
    QJsonObject report{
        {QStringLiteral("time"), result.finished.toString(Qt::ISODate)},
        {QStringLiteral("started"), result.started.toString(Qt::ISODate)},
        {QStringLiteral("port"), result.port},
        {QStringLiteral("identifier"), result.identifier},
        {QStringLiteral("file"), QFileInfo(filePath).absoluteFilePath()},
        {QStringLiteral("options"),
         QJsonObject{{QStringLiteral("verify"), options.verify},
                     {QStringLiteral("cartridges"), options.cartridges},
                     {QStringLiteral("acceptWarnings"), options.acceptWarnings}}},
        {QStringLiteral("outcome"), OutcomeText(result.outcome)},
        {QStringLiteral("reason"), result.reason},
        {QStringLiteral("interrupted"), result.interrupted},
        {QStringLiteral("partlyWritten"), result.partlyWritten},
        {QStringLiteral("parametersWritten"), result.written},
        {QStringLiteral("parametersPlanned"), result.planned},
    };
    report.insert(QStringLiteral("passedOver"), QJsonArray::fromStringList(result.passedOver));
    QJsonArray changes;
    for (const FieldChange &change : result.changes)
        changes.append(ChangeObject(change, "old", "new"));
    report.insert(QStringLiteral("changes"), changes);
    QJsonArray checks;
    for (const WriteCheck &check : result.writeChecks)
        checks.append(QJsonObject{{QStringLiteral("title"), check.title},
                                  {QStringLiteral("text"), check.text},
                                  {QStringLiteral("accepted"), check.accepted}});
    report.insert(QStringLiteral("writeChecks"), checks);
    QJsonArray differences;
    for (const FieldChange &difference : result.verifyDifferences)
        differences.append(ChangeObject(difference, "written", "holds"));
    report.insert(QStringLiteral("verification"),
                  QJsonObject{{QStringLiteral("done"), result.verified},
                              {QStringLiteral("differences"), differences}});
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

FleetRun::FleetRun(FleetRequest request, QTextStream &out, QTextStream &err, QObject *parent)
    : QObject(parent), request(std::move(request)), out(out), err(err)
{
}

FleetRun::~FleetRun() = default;

void FleetRun::Start()
{
    for (const QString &port : request.ports) {
        auto run = std::make_unique<InstrumentRun>(
            port, request.job, request.options,
            [this](const QString &identifier, QString *refusal) {
                return FileFor(identifier, refusal);
            },
            request.filePath, [this](const QString &line) { err << line << Qt::endl; });
        InstrumentRun *started = run.get();
        connect(started, &InstrumentRun::finished, this, [this, started] { RunFinished(started); });
        runs.push_back(std::move(run));
    }
    if (runs.empty())
        emit finished();
}

QString FleetRun::FileFor(const QString &identifier, QString *refusal)
{
    SettingValues values = request.common;
    if (request.table) {
        if (!request.table->contains(identifier)) {
            *refusal =
                QStringLiteral("%1 is not in the per-instrument table; nothing written")
                    .arg(identifier.isEmpty() ? QStringLiteral("(no identifier)") : identifier);
            return QString();
        }
        values += request.table->value(identifier);
    }
    if (values.isEmpty())
        return request.filePath;
    if (!preparedFiles.isValid()) {
        *refusal = QStringLiteral("no temporary folder for the instrument's file");
        return QString();
    }
    // The window loads files: this instrument's is the file with its own
    // values in place.
    const QString path = preparedFiles.filePath(SafeFileName(identifier) + QStringLiteral("-") +
                                                QString::number(qHash(identifier) & 0xffff, 16) +
                                                QStringLiteral(".json"));
    QSaveFile file(path);
    const QByteArray json = ConfigurationFile::ToJson(
        WithValues(request.file, values), QDateTime::currentDateTimeUtc(), request.catalogue);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        *refusal = QStringLiteral("the instrument's file could not be prepared: %1")
                       .arg(file.errorString());
        return QString();
    }
    return path;
}

void FleetRun::RunFinished(InstrumentRun *)
{
    if (!Finished())
        return;
    for (const std::unique_ptr<InstrumentRun> &run : runs) {
        const InstrumentResult &result = run->Result();
        out << result.port << '\t' << result.identifier << '\t' << OutcomeText(result.outcome)
            << '\t' << result.reason << Qt::endl;
        if (!request.reportDirectory.isEmpty())
            WriteReport(result);
    }
    resultsPrinted = true;
    emit finished();
}

void FleetRun::WriteReport(const InstrumentResult &result)
{
    QString name =
        result.identifier.isEmpty() ? QStringLiteral("port-") + result.port : result.identifier;
    name = SafeFileName(name);
    // Two instruments that report the same identifier keep a report each.
    QString unique = name;
    for (int number = 2; reportNames.contains(unique); ++number)
        unique = QStringLiteral("%1-%2").arg(name).arg(number);
    reportNames.append(unique);
    const QString path = QDir(request.reportDirectory).filePath(unique + QStringLiteral(".json"));
    QSaveFile file(path);
    const QByteArray json = ReportJson(result, request.filePath, request.options);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        err << "zyb-provision: report not written to " << path << ": " << file.errorString()
            << Qt::endl;
}

void FleetRun::Interrupt()
{
    interrupted = true;
    for (const std::unique_ptr<InstrumentRun> &run : runs)
        run->Interrupt();
}

bool FleetRun::Finished() const
{
    for (const std::unique_ptr<InstrumentRun> &run : runs) {
        if (!run->Finished())
            return false;
    }
    return true;
}

QList<InstrumentResult> FleetRun::Results() const
{
    QList<InstrumentResult> results;
    for (const std::unique_ptr<InstrumentRun> &run : runs)
        results.append(run->Result());
    return results;
}

int FleetRun::ExitStatusOf() const
{
    if (interrupted)
        return ExitInterrupted;
    bool refused = false;
    for (const std::unique_ptr<InstrumentRun> &run : runs) {
        switch (run->Result().outcome) {
        case InstrumentResult::Outcome::Failed:
            return ExitInstrumentFailed;
        case InstrumentResult::Outcome::Refused:
            refused = true;
            break;
        default:
            break;
        }
    }
    return refused ? ExitInstrumentRefused : ExitDone;
}
