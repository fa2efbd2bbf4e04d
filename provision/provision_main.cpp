// zyb-provision: one configuration file applied to every ZYBv2 on the hub,
// on the configuration core's engine, without a display.
#include "core/board_descriptions.h"
#include "core/configuration_file.h"
#include "provision/fleet_run.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace {

std::atomic_bool interruptAsked{false};

void NoteInterrupt(int)
{
    interruptAsked = true;
}

const char description[] =
    "Applies one ZYBv2 configuration file to many instruments at once, with the\n"
    "configuration tool's own engine: the same reads, the same load rules and the same\n"
    "write as the window.\n"
    "\n"
    "Commands:\n"
    "  list                  the serial ports: name, description, USB serial number\n"
    "  read PORT FILE        read the instrument on PORT and save its configuration\n"
    "  apply FILE PORT...    load FILE into every instrument and write it\n"
    "\n"
    "Exit status: 0 every instrument ended as asked; 1 an instrument failed; 2 bad usage;\n"
    "3 the file or the per-instrument table was refused (no port opened); 4 an\n"
    "instrument was refused (nothing written to it); 130 interrupted.";

QByteArray ReadLimited(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return {};
    }
    const QByteArray bytes = file.read(ConfigurationFile::maximumBytes + 1);
    if (file.error() != QFileDevice::NoError)
        *problem = file.errorString();
    return bytes;
}

int Usage(QTextStream &err, const QString &problem)
{
    err << "zyb-provision: " << problem << "\n"
        << "Try 'zyb-provision --help'." << Qt::endl;
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    // Technicians run it over SSH with no display at all: nothing here
    // needs one.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyb-provision"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZYB_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(description));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption verifyOption(
        "verify", "Read every instrument back after the write and compare.");
    const QCommandLineOption cartridgesOption(
        "cartridges", "Apply cartridge and sorbent IDs too (from the file, --set or the table).");
    const QCommandLineOption acceptOption(
        "accept-warnings",
        "Write even when a write check warns (sample start in the past, pump starts, delays).");
    const QCommandLineOption reportOption(
        "report", "Write one JSON report per instrument into the folder.", "folder");
    const QCommandLineOption tableOption(
        "per-instrument",
        "A CSV table: the identifier, then settings by name; an instrument missing from it is "
        "refused.",
        "table");
    const QCommandLineOption setOption(
        "set", "NAME=VALUE: set the setting NAME to VALUE for every instrument.", "setting");
    parser.addOptions(
        {verifyOption, cartridgesOption, acceptOption, reportOption, tableOption, setOption});
    parser.addPositionalArgument("command", "list, read or apply");
    if (!parser.parse(QCoreApplication::arguments()))
        return Usage(err, parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return ExitDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << "zyb-provision " << ZYB_VERSION << Qt::endl;
        return ExitDone;
    }
    QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    arguments.removeFirst();
    const bool applyOptionsGiven = parser.isSet(verifyOption) || parser.isSet(cartridgesOption) ||
                                   parser.isSet(acceptOption) || parser.isSet(reportOption) ||
                                   parser.isSet(tableOption) || parser.isSet(setOption);

    if (command == QLatin1String("list")) {
        if (!arguments.isEmpty() || applyOptionsGiven)
            return Usage(err, QStringLiteral("list takes no arguments"));
        for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
            out << port.portName() << '\t' << port.description() << '\t' << port.serialNumber()
                << Qt::endl;
        return ExitDone;
    }

    FleetRequest request;
    request.catalogue = FullCatalogue();
    if (command == QLatin1String("read")) {
        if (arguments.size() != 2 || applyOptionsGiven)
            return Usage(err, QStringLiteral("read takes PORT FILE and no options"));
        request.job = InstrumentRun::Job::Read;
        request.ports = {arguments[0]};
        request.filePath = arguments[1];
    } else if (command == QLatin1String("apply")) {
        if (arguments.size() < 2)
            return Usage(err, QStringLiteral("apply takes FILE and at least one PORT"));
        request.filePath = arguments.takeFirst();
        request.ports = arguments;
        if (request.ports.removeDuplicates() > 0)
            return Usage(err, QStringLiteral("a port is named twice"));
        request.options.verify = parser.isSet(verifyOption);
        request.options.cartridges = parser.isSet(cartridgesOption);
        request.options.acceptWarnings = parser.isSet(acceptOption);
        request.reportDirectory = parser.value(reportOption);
        if (!request.reportDirectory.isEmpty() && !QDir().mkpath(request.reportDirectory))
            return Usage(err, QStringLiteral("no report folder %1").arg(request.reportDirectory));

        // Everything given is checked before any port is opened.
        QString problem;
        const QByteArray bytes = ReadLimited(request.filePath, &problem);
        if (!problem.isEmpty()) {
            err << "zyb-provision: " << request.filePath << " refused: " << problem << Qt::endl;
            return ExitFileRefused;
        }
        const ConfigurationFile::Reading reading =
            ConfigurationFile::Read(bytes, request.catalogue);
        if (!reading.configuration) {
            err << "zyb-provision: " << request.filePath << " refused:" << Qt::endl;
            for (const QString &line : reading.problems)
                err << "  " << line << Qt::endl;
            return ExitFileRefused;
        }
        request.file = *reading.configuration;

        QStringList problems;
        for (const QString &assignment : parser.values(setOption)) {
            const int equals = int(assignment.indexOf(QLatin1Char('=')));
            if (equals <= 0)
                return Usage(err, QStringLiteral("--set takes NAME=VALUE: %1").arg(assignment));
            if (const std::optional<SettingValue> value =
                    ParseSetting(assignment.left(equals), assignment.mid(equals + 1),
                                 request.catalogue, &problem))
                request.common.append(*value);
            else
                problems.append(QStringLiteral("--set %1").arg(problem));
        }
        if (parser.isSet(tableOption)) {
            const QString tablePath = parser.value(tableOption);
            problem.clear();
            const QByteArray csv = ReadLimited(tablePath, &problem);
            if (!problem.isEmpty()) {
                problems.append(QStringLiteral("%1: %2").arg(tablePath, problem));
            } else {
                const InstrumentTable table = ReadInstrumentTable(csv, request.catalogue);
                for (const QString &line : table.problems)
                    problems.append(QStringLiteral("%1 %2").arg(tablePath, line));
                request.table = table.rows;
            }
        }
        if (!problems.isEmpty()) {
            err << "zyb-provision: refused before any port was opened:" << Qt::endl;
            for (const QString &line : problems)
                err << "  " << line << Qt::endl;
            return ExitFileRefused;
        }
        // A cartridge ID names the cartridge fitted; it is written only when
        // asked for, wherever it is given.
        bool cartridgeGiven = false;
        for (const SettingValue &value : request.common)
            cartridgeGiven = cartridgeGiven || value.identifiesCartridge;
        if (request.table) {
            for (const SettingValues &row : std::as_const(*request.table)) {
                for (const SettingValue &value : row)
                    cartridgeGiven = cartridgeGiven || value.identifiesCartridge;
            }
        }
        if (cartridgeGiven && !request.options.cartridges)
            return Usage(err, QStringLiteral("cartridge or sorbent IDs are given; add --cartridges "
                                             "to write them"));
    } else if (command.isEmpty()) {
        return Usage(err, QStringLiteral("no command given"));
    } else {
        return Usage(err, QStringLiteral("unknown command %1").arg(command));
    }

    FleetRun fleet(request, out, err);
    QObject::connect(&fleet, &FleetRun::finished, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    std::signal(SIGINT, NoteInterrupt);
    std::signal(SIGTERM, NoteInterrupt);
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, &fleet, [&] {
        if (interruptAsked.exchange(false)) {
            err << "zyb-provision: interrupted; leaving every instrument still connected"
                << Qt::endl;
            fleet.Interrupt();
        }
    });
    interruptWatch.start(50);
    fleet.Start();
    if (!fleet.Finished())
        application.exec();
    return fleet.ExitStatusOf();
}
