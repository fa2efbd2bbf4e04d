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
    ExitInterrupted = 130,
};

struct FleetRequest
{
    InstrumentRun::Job job = InstrumentRun::Job::Apply;
    QStringList ports;
    ApplyOptions options;
    // Apply: the file as given and as read; Read: where to save.
    QString filePath;
    Configuration file;
    Catalogue catalogue;
    QString reportDirectory;
    // --set, then the table's row, which wins.
    SettingValues common;
    std::optional<QMap<QString, SettingValues>> table;
};

class FleetRun : public QObject
{
    Q_OBJECT

public:
    FleetRun(FleetRequest request, QTextStream &out, QTextStream &err, QObject *parent = nullptr);
    ~FleetRun() override;

    void Start();
    void Interrupt();
    bool Finished() const;
    int ExitStatusOf() const;
    QList<InstrumentResult> Results() const;

signals:
    void finished();

private:
    QString FileFor(const QString &identifier, QString *refusal);
    void RunFinished(InstrumentRun *run);
    void WriteReport(const InstrumentResult &result);

    FleetRequest request;
    QTextStream &out;
    QTextStream &err;
    QTemporaryDir preparedFiles;
    std::vector<std::unique_ptr<InstrumentRun>> runs;
    QStringList reportNames;
    bool interrupted = false;
    bool resultsPrinted = false;
};

// The report of one instrument as JSON.
QByteArray ReportJson(const InstrumentResult &result, const QString &filePath,
                      const ApplyOptions &options);
// A file name made of `text`, safe on every platform.
QString SafeFileName(const QString &text);
