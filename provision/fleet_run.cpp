// A provisioning run over several ports at once.
#include "provision/fleet_run.h"

#include "core/configuration_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QSet>
#include <QSysInfo>
#include <QUuid>

namespace {

// Runs one InstrumentRun for each port and turns their results into printed lines, JSON reports
// and a single exit status. Start makes the report folder and the runs; a run calls back with its
// identifier for its file and its given values, and its finished signal leads through RunFinished
// to the output and the report. When the last run is done, unmatched table rows are named and
// finished is emitted. A run's index in runs is also its port's index in the request, and TakeFile
// has to fill the request's file before FileFor builds an instrument's file from it.
QJsonObject ChangeObject(const FieldChange &change, const char *before, const char *after)
{
    QJsonObject object{{QStringLiteral("board"), change.board},
                       {QStringLiteral("setting"), change.key}};
    // Inserting an undefined value into a QJsonObject removes the key, so it is turned into null:
    // both keys are then present in every change, whichever side had no value.
    object.insert(QLatin1String(before),
                  change.before.isUndefined() ? QJsonValue(QJsonValue::Null) : change.before);
    object.insert(QLatin1String(after),
                  change.after.isUndefined() ? QJsonValue(QJsonValue::Null) : change.after);
    if (!change.unit.isEmpty())
        object.insert(QStringLiteral("unit"), change.unit);
    return object;
}

} // namespace

PortFacts FactsOf(const QString &device)
{
    PortFacts facts;
    facts.path = device;
    // The stable names udev gives a USB serial device link to it.
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // Device nodes are not regular files, so links to them are listed only with QDir::System.
    // Without the folder the list is empty and byId stays empty.
    for (const QFileInfo &link : byId.entryInfoList(QDir::System | QDir::Files)) {
        if (link.isSymLink() && QFileInfo(link.symLinkTarget()).absoluteFilePath() == device)
            facts.byId = link.absoluteFilePath();
    }
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
        if (port.systemLocation() != device)
            continue;
        // Four hexadecimal digits each, padded with zeros: vendor 0x12 and product 0xabc give
        // "0012:0abc". With either number missing the field stays empty.
        if (port.hasVendorIdentifier() && port.hasProductIdentifier())
            facts.usb = QStringLiteral("%1:%2")
                            .arg(port.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                            .arg(port.productIdentifier(), 4, 16, QLatin1Char('0'));
        facts.serialNumber = port.serialNumber();
    }
    return facts;
}

QString SafeFileName(const QString &text)
{
    QString name;
    // Only ASCII letters, digits, '-', '_' and '.' are kept, so no path separator gets through.
    // Different texts can end up the same, "a/b" and "a b" both as "a_b"; callers that need
    // distinct names have to add something.
    for (const QChar c : text)
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ||
                        c == QLatin1Char('_') || c == QLatin1Char('.')
                    ? c
                    : QLatin1Char('_');
    // Leading dots go so that the name is neither hidden nor "." or "..": "../x" becomes ".._x"
    // and then "_x". A text of dots alone ends up empty and takes the fallback name.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("instrument") : name;
}

QByteArray ResultJson(const InstrumentResult &result)
{
    QJsonArray changes;
    for (const FieldChange &change : result.changes)
        changes.append(ChangeObject(change, "old", "new"));
    const QJsonObject object{
        {QStringLiteral("port"), result.port},
        {QStringLiteral("identifier"), result.identifier},
        {QStringLiteral("outcome"), OutcomeToken(result)},
        {QStringLiteral("reason"), result.reason},
        {QStringLiteral("changes"), changes},
        {QStringLiteral("passedOver"), QJsonArray::fromStringList(result.passedOver)},
        {QStringLiteral("parametersSent"), result.sent},
        {QStringLiteral("parametersConfirmed"), result.written},
        {QStringLiteral("parametersPlanned"), result.planned},
    };
    // The compact form has no line breaks, and those inside strings are escaped, so each
    // instrument takes exactly one line of output.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString ResultField(const QString &text)
{
    // A script splits the line at its tabs: a field of its own never holds
    // one, and an empty field would shift the fields after it.
    QString field = text;
    for (QChar &c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    // Trimming follows the replacement, so a text of nothing but tabs and line breaks also ends up
    // empty and becomes "-".
    field = field.trimmed();
    return field.isEmpty() ? QStringLiteral("-") : field;
}

bool TakeFile(FleetRequest &request, const QByteArray &bytes, QStringList *problems)
{
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(bytes, request.catalogue);
    // On failure the request is left as it was and only problems is set.
    if (!reading.configuration) {
        *problems = reading.problems;
        return false;
    }
    request.file = *reading.configuration;
    // A cartridge or sorbent ID names one physical cartridge: it comes from
    // --set or the table, for the instrument it is fitted in, never from a
    // file that other instruments share.
    for (const BoardDefinition &board : request.catalogue) {
        // Indexing boards with [] would add an empty entry for a board the file does not mention.
        if (!request.file.boards.contains(board.board))
            continue;
        for (const FieldDefinition &field : board.fields) {
            if (field.identifiesCartridge)
                request.file.boards[board.board].settings.remove(field.key);
        }
    }
    // Taken over the bytes as given, not over the settings left after the removal above, so it can
    // be compared with a checksum of the file itself.
    request.fileSha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return true;
}

QByteArray ReportJson(const InstrumentResult &result, const QString &device,
                      const QString &filePath, const QByteArray &fileSha256,
                      const ApplyOptions &options, const ReportRun &run)
{
    // A file given as "-" is reported as "-", since making it absolute would name a path in the
    // working folder. The options are recorded with the result because they affect how it is to be
    // read, for instance whether a verification was asked for.
    QJsonObject report{
        {QStringLiteral("host"), run.host},
        {QStringLiteral("runId"), run.runId},
        {QStringLiteral("programVersion"), QStringLiteral(ZYB_VERSION)},
        {QStringLiteral("time"), result.finished.toString(Qt::ISODate)},
        {QStringLiteral("started"), result.started.toString(Qt::ISODate)},
        {QStringLiteral("port"), result.port},
        {QStringLiteral("device"), device},
        {QStringLiteral("identifier"), result.identifier},
        {QStringLiteral("file"), filePath == QLatin1String("-")
                                     ? QStringLiteral("-")
                                     : QFileInfo(filePath).absoluteFilePath()},
        {QStringLiteral("fileSha256"), QString::fromLatin1(fileSha256)},
        {QStringLiteral("options"),
         QJsonObject{{QStringLiteral("verify"), options.verify},
                     {QStringLiteral("cartridges"), options.cartridges},
                     {QStringLiteral("acceptWarnings"), options.acceptWarnings}}},
        {QStringLiteral("outcome"), OutcomeToken(result)},
        {QStringLiteral("reason"), result.reason},
        {QStringLiteral("interrupted"), result.interrupted},
        {QStringLiteral("partlyWritten"), result.partlyWritten},
        {QStringLiteral("parametersWritten"), result.written},
        {QStringLiteral("parametersSent"), result.sent},
        {QStringLiteral("parametersPlanned"), result.planned},
    };
    report.insert(QStringLiteral("passedOver"), QJsonArray::fromStringList(result.passedOver));
    report.insert(QStringLiteral("passedOverCount"), int(result.passedOver.size()));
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
    // These differences use the keys "written" and "holds" in place of "old" and "new": they set
    // what was sent against what was read back.
    QJsonArray differences;
    for (const FieldChange &difference : result.verifyDifferences)
        differences.append(ChangeObject(difference, "written", "holds"));
    report.insert(QStringLiteral("verification"),
                  QJsonObject{{QStringLiteral("done"), result.verified},
                              {QStringLiteral("differences"), differences}});
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

// The two streams are kept by reference and have to outlive this object.
FleetRun::FleetRun(FleetRequest request, QTextStream &out, QTextStream &err, QObject *parent)
    : QObject(parent), request(std::move(request)), out(out), err(err)
{
}

FleetRun::~FleetRun() = default;

void FleetRun::Start()
{
    if (!request.reportDirectory.isEmpty()) {
        // Every run keeps a folder of its own, named by its UTC time, its
        // host and its id, so that no run, here or on another PC sharing the
        // folder, overwrites an earlier one's reports.
        host = QSysInfo::machineHostName();
        const QDir reports(request.reportDirectory);
        // mkdir fails on a name that already exists, so each attempt draws a new id. It also fails
        // if the report directory itself is missing, as it makes no parent folders; the limit of
        // five ends the loop then.
        for (int attempt = 0; attempt < 5 && runFolder.isEmpty(); ++attempt) {
            runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const QString name = SafeFileName(
                QStringLiteral("%1-%2-%3")
                    .arg(QDateTime::currentDateTimeUtc().toString(
                             QStringLiteral("yyyyMMdd'T'HHmmss'Z'")),
                         host.isEmpty() ? QStringLiteral("host") : host, runId.left(8)));
            if (reports.mkdir(name))
                runFolder = reports.filePath(name);
        }
        // The run goes on without reports; the flag makes ExitStatusOf return a failure even if
        // every instrument succeeds.
        if (runFolder.isEmpty()) {
            reportMissing = true;
            err << "zyb-provision: report not written: no folder for this run in "
                << request.reportDirectory << Qt::endl;
        }
    }
    for (const QString &port : request.ports) {
        auto run = std::make_unique<InstrumentRun>(
            port, request.job, request.options,
            [this](const QString &identifier, QString *refusal) {
                return FileFor(identifier, refusal);
            },
            request.filePath, [this](const QString &line) { err << line << Qt::endl; });
        // The pointer is taken before the move below empties run. The instrument run itself stays
        // where it is when runs grows, so the pointer captured by the connection remains good.
        InstrumentRun *started = run.get();
        started->SetGivenValues([this](const QString &identifier) { return GivenFor(identifier); });
        connect(started, &InstrumentRun::finished, this, [this, started] { RunFinished(started); });
        runs.push_back(std::move(run));
    }
    // With no ports no run will ever signal, so the end is announced here. It comes from inside
    // Start, and a listener has to be connected before that call.
    if (runs.empty())
        emit finished();
}

QString FleetRun::FileFor(const QString &identifier, QString *refusal)
{
    // An empty list after the table's row is added means that this instrument takes the shared
    // file unchanged, which decides the file name below.
    SettingValues values = request.common;
    if (request.table) {
        // Once a table is given, an instrument it does not list is refused even if --set has
        // values for it. An empty path returned together with a refusal text is how the caller
        // learns of it.
        if (!request.table->contains(identifier)) {
            *refusal =
                QStringLiteral("%1 is not in the per-instrument table; nothing written")
                    .arg(identifier.isEmpty() ? QStringLiteral("(no identifier)") : identifier);
            return QString();
        }
        values += request.table->value(identifier);
    }
    if (!preparedFiles.isValid()) {
        *refusal = QStringLiteral("no temporary folder for the instrument's file");
        return QString();
    }
    // The window loads files: every instrument's is the file as it was read
    // and checked before any port opened, with this instrument's own values
    // in place, whatever becomes of the file given meanwhile.
    const QString path = preparedFiles.filePath(
        values.isEmpty()
            ? QStringLiteral("common.json")
            : SafeFileName(identifier) + QStringLiteral("-") +
                  QString::number(qHash(identifier) & 0xffff, 16) + QStringLiteral(".json"));
    // The shared file is written for the first instrument that asks and reused by the rest. Files
    // with values of their own are written again at each request.
    if (values.isEmpty() && QFileInfo::exists(path))
        return path;
    QSaveFile file(path);
    const QByteArray json = ConfigurationFile::ToJson(
        WithValues(request.file, values), QDateTime::currentDateTimeUtc(), request.catalogue);
    // The steps run in order and stop at the first that fails. QSaveFile puts the file under its
    // final name only at commit, so a short write leaves no partial file at the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        *refusal = QStringLiteral("the instrument's file could not be prepared: %1")
                       .arg(file.errorString());
        return QString();
    }
    return path;
}

InstrumentResult FleetRun::NamedResult(int index) const
{
    // The port name shown to the user comes from the request; the run's own stands in where the
    // list has no entry at this index.
    InstrumentResult result = runs[size_t(index)]->Result();
    result.port = request.portNames.value(index, result.port);
    return result;
}

SettingValues FleetRun::GivenFor(const QString &identifier) const
{
    // The table's row wins over --set: a setting both give is the row's.
    SettingValues values = request.table ? request.table->value(identifier) : SettingValues();
    // A setting is matched by board and key together, as one key may occur on more than one board.
    // Prepending keeps the row's values at the end of the list: a common x and a row's z give x,
    // z.
    for (const SettingValue &common : request.common) {
        bool overridden = false;
        for (const SettingValue &value : values)
            overridden = overridden || (value.board == common.board && value.key == common.key);
        if (!overridden)
            values.prepend(common);
    }
    return values;
}

void FleetRun::PrintResult(const InstrumentResult &result)
{
    // JSON output has the same form for every job, so the job is looked at only after this return.
    if (request.json) {
        out << QString::fromUtf8(ResultJson(result)) << Qt::endl;
        return;
    }
    const QString port = ResultField(result.port);
    const QString identifier = ResultField(result.identifier);
    if (request.job == InstrumentRun::Job::Identify) {
        // The result carries the shown port name, put there by NamedResult, so the device path is
        // found again through that name's place in portNames.
        const PortFacts facts =
            FactsOf(request.ports.value(int(request.portNames.indexOf(result.port))));
        // Ten columns in a fixed order that scripts count by. ResultField keeps an empty one in
        // place as "-", and a negative feature level is shown the same way.
        out << port << '\t' << ResultField(facts.path) << '\t' << ResultField(facts.byId) << '\t'
            << ResultField(facts.usb) << '\t' << ResultField(facts.serialNumber) << '\t'
            << identifier << '\t' << ResultField(result.boards.join(QLatin1Char(','))) << '\t'
            << (result.featureLevel < 0 ? QStringLiteral("-")
                                        : QString::number(result.featureLevel))
            << '\t' << OutcomeToken(result) << '\t' << ResultField(result.reason) << Qt::endl;
        return;
    }
    // --check: what the apply would change, a line each before the result.
    if (request.options.check && result.outcome == InstrumentResult::Outcome::WouldChange) {
        // These lines share their first two columns with the result line; the word "change" in the
        // third, where the result line has its outcome, tells them apart.
        for (const FieldChange &change : result.changes)
            out << port << '\t' << identifier << "\tchange\t" << ResultField(ChangeText(change))
                << Qt::endl;
    }
    out << port << '\t' << identifier << '\t' << OutcomeToken(result) << '\t'
        << ResultField(result.reason) << Qt::endl;
}

void FleetRun::RunFinished(InstrumentRun *run)
{
    // Each instrument's result and report go out as it finishes: a run cut
    // short later still leaves them behind.
    for (int index = 0; index < int(runs.size()); ++index) {
        // The signal brings only the run, but its index is needed for the port name and the
        // device.
        if (runs[size_t(index)].get() != run)
            continue;
        const InstrumentResult result = NamedResult(index);
        PrintResult(result);
        if (!request.reportDirectory.isEmpty())
            WriteReport(result, request.ports.value(index));
    }
    // The flag lets the closing part below run once, even if a finished run signals again.
    if (!Finished() || resultsPrinted)
        return;
    QSet<QString> identifiers;
    for (int index = 0; index < int(runs.size()); ++index)
        identifiers.insert(runs[size_t(index)]->Result().identifier);
    // A row no instrument of the run took is a row meant for another port
    // or an identifier mistyped: its values were applied nowhere.
    if (request.table && interruptStatus == 0) {
        // A port that failed before its read names no instrument: the row's
        // may be the one on it.
        int unidentified = 0;
        // Each comparison adds 1 for an empty identifier, so two such ports give the hint "(2 of
        // its ports gave no identifier)".
        for (const std::unique_ptr<InstrumentRun> &run : runs)
            unidentified += run->Result().identifier.isEmpty();
        const QString unknown =
            unidentified == 0
                ? QString()
                : QStringLiteral(" (%1 of its ports gave no identifier)").arg(unidentified);
        // Each entry maps an identifier to the line of the table it stands on, which lets the
        // message point at the row.
        for (auto row = request.tableLines.cbegin(); row != request.tableLines.cend(); ++row) {
            if (identifiers.contains(row.key()))
                continue;
            tableRowUnmatched = true;
            err << "zyb-provision: " << request.tablePath << " line " << row.value()
                << ", column 1: " << row.key() << " matches no instrument of this run" << unknown
                << Qt::endl;
        }
    }
    // Set before the signal, so that a slot that leads back here finds the work already done.
    resultsPrinted = true;
    emit finished();
}

void FleetRun::WriteReport(const InstrumentResult &result, const QString &device)
{
    // Start has already reported the missing folder and set reportMissing.
    if (runFolder.isEmpty())
        return;
    // An instrument that failed before it was identified still gets a report, named after its
    // port.
    QString name =
        result.identifier.isEmpty() ? QStringLiteral("port-") + result.port : result.identifier;
    name = SafeFileName(name);
    // Two instruments that report the same identifier keep a report each.
    QString unique = name;
    // Compared after SafeFileName, so different identifiers cut down to one text are kept apart
    // too. Three reports named "ab" become ab, ab-2 and ab-3.
    for (int number = 2; reportNames.contains(unique); ++number)
        unique = QStringLiteral("%1-%2").arg(name).arg(number);
    reportNames.append(unique);
    const QString path = QDir(runFolder).filePath(unique + QStringLiteral(".json"));
    QSaveFile file(path);
    const QByteArray json = ReportJson(result, device, request.filePath, request.fileSha256,
                                       request.options, {host, runId});
    // A report that cannot be written stops nothing: the remaining instruments still run, and the
    // loss shows in the message and the exit status.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        reportMissing = true;
        err << "zyb-provision: report not written to " << path << ": " << file.errorString()
            << Qt::endl;
    }
}

void FleetRun::Interrupt(int exitStatus)
{
    // The first status is stored whatever it is; later a signal replaces it, but a time limit does
    // not. It is stored before the runs are interrupted because one may finish during that call,
    // and RunFinished reads it.
    if (interruptStatus == 0 || exitStatus != ExitTimedOut)
        interruptStatus = exitStatus;
    for (const std::unique_ptr<InstrumentRun> &run : runs)
        run->Interrupt();
}

bool FleetRun::Finished() const
{
    // With no runs at all this is true.
    for (const std::unique_ptr<InstrumentRun> &run : runs) {
        if (!run->Finished())
            return false;
    }
    return true;
}

QList<InstrumentResult> FleetRun::Results() const
{
    // Results follow the order of the ports, not the order in which the instruments finished, and
    // include runs that are still going.
    QList<InstrumentResult> results;
    for (int index = 0; index < int(runs.size()); ++index)
        results.append(NamedResult(index));
    return results;
}

int FleetRun::ExitStatusOf() const
{
    // The order of the tests is the order of precedence: interruption, failed instrument, missing
    // report, unmatched table row, refused instrument, pending change, done. Moving one changes
    // what scripts see when several apply.
    bool cutOff = false;
    for (const std::unique_ptr<InstrumentRun> &run : runs)
        cutOff = cutOff || run->Result().interrupted;
    // A signal ends the run with its status; the time limit only where it
    // cut an instrument off.
    if (interruptStatus != 0 && (interruptStatus != ExitTimedOut || cutOff))
        return interruptStatus;
    // A refusal is only noted, while a failure returns at once: with one instrument refused and a
    // later one failed, the status is that of the failure.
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
    if (reportMissing)
        return ExitInstrumentFailed;
    if (tableRowUnmatched)
        return ExitFileRefused;
    if (refused)
        return ExitInstrumentRefused;
    // Reached only when nothing failed or was refused, so this status means that the check itself
    // went through and found something to change.
    for (const std::unique_ptr<InstrumentRun> &run : runs) {
        if (run->Result().outcome == InstrumentResult::Outcome::WouldChange)
            return ExitWouldChange;
    }
    return ExitDone;
}
