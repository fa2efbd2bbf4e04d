// A provisioning run over several ports at once, in one process: one
// InstrumentRun per port, each with its own window, link and ticker. Prints
// progress lines on stderr and one result line per instrument on stdout,
// writes the reports and gives the exit status.
#pragma once

#include "provision/instrument_run.h"
#include "provision/setting_values.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

// The exit statuses of zyb-provision.
enum ExitStatus
{
    ExitDone = 0,
    ExitInstrumentFailed = 1,
    ExitUsage = 2,
    ExitFileRefused = 3,
    ExitInstrumentRefused = 4,
    // apply --check: some instrument would change (nothing was sent).
    ExitWouldChange = 5,
    ExitTimedOut = 124,
    // 128 and the signal's number, as a shell reports a program a signal ended.
    ExitHungUp = 129,
    ExitInterrupted = 130,
    ExitTerminated = 143,
};

struct FleetRequest
{
    InstrumentRun::Job job = InstrumentRun::Job::Apply;
    // The devices to open, each once; `portNames` as the user named them
    // (a link such as /dev/serial/by-id/…), for the results.
    QStringList ports;
    QStringList portNames;
    ApplyOptions options;
    // Apply: the file as given ("-": standard input), read once, and its
    // SHA-256; Read: where to save.
    QString filePath;
    Configuration file;
    QByteArray fileSha256;
    Catalogue catalogue;
    QString reportDirectory;
    // One JSON object a line on standard output in place of the result lines.
    bool json = false;
    // --set, then the table's row, which wins.
    SettingValues common;
    std::optional<QMap<QString, SettingValues>> table;
    // Where the table is, and the line of each of its rows.
    QString tablePath;
    QMap<QString, int> tableLines;
};

class FleetRun : public QObject
{
    Q_OBJECT

public:
    FleetRun(FleetRequest request, QTextStream &out, QTextStream &err, QObject *parent = nullptr);
    ~FleetRun() override;

    void Start();
    // Leave every instrument still connected in order; the run ends with
    // `exitStatus` (a signal's, or the whole run's time limit).
    void Interrupt(int exitStatus = ExitInterrupted);
    bool Finished() const;
    int ExitStatusOf() const;
    QList<InstrumentResult> Results() const;

signals:
    void finished();

private:
    QString FileFor(const QString &identifier, QString *refusal);
    SettingValues GivenFor(const QString &identifier) const;
    void PrintResult(const InstrumentResult &result);
    void RunFinished(InstrumentRun *run);
    void WriteReport(const InstrumentResult &result, const QString &device);
    // The result as the user named its port.
    InstrumentResult NamedResult(int index) const;

    FleetRequest request;
    QTextStream &out;
    QTextStream &err;
    QTemporaryDir preparedFiles;
    std::vector<std::unique_ptr<InstrumentRun>> runs;
    QStringList reportNames;
    // This run's own report folder inside the one given, and what names it.
    QString runFolder;
    QString runId;
    QString host;
    int interruptStatus = 0;
    bool reportMissing = false;
    bool tableRowUnmatched = false;
    bool resultsPrinted = false;
};

// A field of a result line: no tab or line break inside, "-" for nothing.
QString ResultField(const QString &text);

// Takes the file's bytes, read once, as the run's file: checked, without
// its cartridge and sorbent IDs, and its SHA-256 noted. False with the
// file's problems when it is refused.
bool TakeFile(FleetRequest &request, const QByteArray &bytes, QStringList *problems);
// The report of one instrument as JSON; `device` is the device its port
// name led to.
struct ReportRun
{
    QString host;
    QString runId;
};
QByteArray ReportJson(const InstrumentResult &result, const QString &device,
                      const QString &filePath, const QByteArray &fileSha256,
                      const ApplyOptions &options, const ReportRun &run = {});
// The result of one instrument as one line of JSON: port, identifier,
// outcome, reason, changes, passed over and the parameters' counts.
QByteArray ResultJson(const InstrumentResult &result);
// What the system tells of a serial device: its path, its name under
// /dev/serial/by-id, its USB vendor and product (VID:PID) and serial number.
struct PortFacts
{
    QString path;
    QString byId;
    QString usb;
    QString serialNumber;
};
PortFacts FactsOf(const QString &device);
// A file name made of `text`, safe on every platform.
QString SafeFileName(const QString &text);
