// zyb-provision: one configuration file applied to every ZYBv2 on the hub,
// on the configuration core's engine, without a display.
#include "core/board_descriptions.h"
#include "core/configuration_file.h"
#include "link/port_lock.h"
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
#include <chrono>
#include <csignal>
#include <cstring>

namespace {

// The signal that asked the run to end, 0 for none.
std::atomic_int endingSignal{0};

// The handler only stores a number, because little else is allowed while a signal interrupts
// arbitrary code. Printing and interrupting the fleet wait for the interruptWatch timer in main. A
// second signal before the next tick overwrites the first, so SIGINT followed at once by SIGTERM
// is reported as SIGTERM alone.
void NoteEndingSignal(int number)
{
    endingSignal = number;
}

// Maps to the statuses the help text lists: 129, 130 and 143, each being 128 plus the signal's
// number. The default branch stands for SIGINT, the one other signal main installs the handler
// for, so a further signal added there needs its own case here.
int ExitStatusOfSignal(int number)
{
    switch (number) {
    case SIGHUP:
        return ExitHungUp;
    case SIGTERM:
        return ExitTerminated;
    default:
        break;
    }
    return ExitInterrupted;
}

// The text goes through QString::fromLatin1, so it has to stay within Latin-1. The outcomes and
// exit statuses are spelled out by hand and nothing ties them to the constants, so a change to
// either must be repeated here.
const char description[] =
    "Applies one ZYBv2 configuration file to many instruments at once, with the\n"
    "configuration tool's own engine: the same reads, the same load rules and the same\n"
    "write as the window.\n"
    "\n"
    "Commands:\n"
    "  list                  the serial ports: name, description, USB serial number\n"
    "  read PORT FILE        read the instrument on PORT and save its configuration\n"
    "  identify [PORT...]    read each instrument (every port when none is named) and\n"
    "                        print PORT, PATH, BY-ID, VID:PID, SERIAL, IDENTIFIER,\n"
    "                        BOARDS, FEATURE LEVEL, OUTCOME, REASON; nothing written\n"
    "  apply FILE PORT...    load FILE (- for standard input) into every instrument\n"
    "                        and write it (--check: only say what would change)\n"
    "\n"
    "Result lines, one per instrument as it finishes: PORT, IDENTIFIER, OUTCOME, REASON\n"
    "separated by tabs, - for an empty field; OUTCOME is one of verified, written,\n"
    "unchanged, saved, refused, failed, interrupted, and with --check differs. With\n"
    "--check each change comes first on a line of its own: PORT, IDENTIFIER, change,\n"
    "the change. With --json one JSON object a line instead: port, identifier, outcome,\n"
    "reason, changes, passedOver, parametersSent, parametersConfirmed, parametersPlanned.\n"
    "\n"
    "Exit status: 0 every instrument ended as asked (--check: none would change); 1 an\n"
    "instrument failed or a report was not written; 2 bad usage; 3 the file or the\n"
    "per-instrument table was refused (no port opened), or a row of the table matched no\n"
    "instrument; 4 an instrument was refused (nothing written to it); 5 --check: an\n"
    "instrument would change (nothing was sent); 124 --timeout cut an instrument off; 129\n"
    "hang-up (SIGHUP), 130 interrupted (SIGINT), 143 terminated (SIGTERM).";

// `problem` is written on failure and never cleared, so the caller must pass it in empty and test
// it afterwards. The result may hold one byte more than maximumBytes; judging the size is left to
// whoever takes the bytes. After a read error the part already read is returned together with the
// problem.
QByteArray ReadLimited(const QString &path, QString *problem)
{
    QFile file(path);
    // "-" means standard input, so a file really called "-" has to be given as "./-". The table of
    // --per-instrument goes through here too and follows the same rule.
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *problem = file.errorString();
        return {};
    }
    // A pipe gives what it has so far; read on to its end, or one byte past
    // the most a file may hold so that the file is refused for its size.
    QByteArray bytes;
    // Each pass asks for what is still missing up to the limit plus one. With 10 bytes left below
    // the limit it asks for 11; if all 11 come, the size is over the limit and the loop ends
    // without reading the rest of an endless stream.
    while (bytes.size() <= ConfigurationFile::maximumBytes) {
        const QByteArray chunk = file.read(ConfigurationFile::maximumBytes + 1 - bytes.size());
        // An empty chunk means the end of the data or an error; file.error() after the loop tells
        // the two apart.
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError)
        *problem = file.errorString();
    return bytes;
}

// Returns the status as well as printing, so that main can leave with a single `return
// Usage(...)`.
int Usage(QTextStream &err, const QString &problem)
{
    err << "zyb-provision: " << problem << "\n"
        << "Try 'zyb-provision --help'." << Qt::endl;
    return ExitUsage;
}

// The devices behind the ports named, each named once: two names of one
// device (a link in /dev/serial/by-id and its ttyUSB) would be two runs
// writing to one instrument at once.
bool ResolvePorts(const QStringList &names, FleetRequest &request, QString *problem)
{
    // On success portNames and ports have the same length and order: the name as typed and the
    // device behind it share an index. On failure ports is filled only up to the clash, and the
    // request must not be run.
    request.portNames = names;
    request.ports.clear();
    for (const QString &name : names) {
        const QString device = RealDevice(name);
        // One device is appended for each name, so an index into ports is also an index into
        // names. For a by-id link followed by /dev/ttyUSB0, both leading to that device, earlier
        // is 0 and the message can quote both spellings.
        const int earlier = int(request.ports.indexOf(device));
        if (earlier >= 0) {
            *problem = names[earlier] == name
                           ? QStringLiteral("the port %1 is named twice").arg(name)
                           : QStringLiteral("%1 and %2 are one port, %3")
                                 .arg(names[earlier], name, device);
            return false;
        }
        request.ports.append(device);
    }
    return true;
}

} // namespace

// Works in a fixed order: parse the options, fill one FleetRequest for the command, refuse
// anything wrong, and only then build the FleetRun, install the signal handlers and timers, and
// start. A new check on the input belongs before the FleetRun, where leaving with a plain return
// still leaves no instrument half done.
int main(int argc, char *argv[])
{
    // A reader that stops (| head) or an SSH connection gone must not end
    // the run in the middle of a write: what cannot be written out is
    // dropped, and every instrument is still left in order.
    std::signal(SIGPIPE, SIG_IGN);
    // Technicians run it over SSH with no display at all: nothing here
    // needs one.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zyb-provision"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZYB_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(description));
    // --help alone: Qt's own options (--help-all) do not apply here.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show the options and exit."));
    parser.addOption(helpOption);
    parser.addVersionOption();
    const QCommandLineOption verifyOption(
        "verify", "Read every instrument back after the write and compare.");
    const QCommandLineOption cartridgesOption(
        "cartridges",
        "Apply the cartridge and sorbent IDs that --set or the table give; never the file's.");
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
    const QCommandLineOption timeoutOption(
        "timeout",
        "End the whole run after that many seconds: every instrument still busy is left in "
        "order and reported interrupted.",
        "seconds");
    const QCommandLineOption checkOption(
        "check", "Connect, read and load only: print what would change; nothing is sent.");
    const QCommandLineOption jsonOption(
        "json", "Print one JSON object per instrument, as it finishes, in place of result lines.");
    parser.addOptions({verifyOption, cartridgesOption, acceptOption, reportOption, tableOption,
                       setOption, checkOption, jsonOption, timeoutOption});
    parser.addPositionalArgument("command", "list, identify, read or apply");
    // parse() is used rather than process(), which would print its own message and exit by itself.
    // Here a bad option ends with ExitUsage like other misuse, and in return --help and --version
    // have to be handled by hand.
    if (!parser.parse(QCoreApplication::arguments()))
        return Usage(err, parser.errorText());
    // Help and version come before the check for a command, so that both work when given alone.
    if (parser.isSet(helpOption)) {
        out << parser.helpText();
        return ExitDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        out << "zyb-provision " << ZYB_VERSION << Qt::endl;
        return ExitDone;
    }
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return Usage(err, QStringLiteral("no command given"));
    const QString command = arguments.takeFirst();
    // These options have a meaning for apply alone; the other commands refuse them through this
    // flag. --json and --timeout are left out because read takes both. A new apply option must be
    // added here, or the other commands would accept it and silently do nothing with it.
    const bool applyOptionsGiven = parser.isSet(verifyOption) || parser.isSet(cartridgesOption) ||
                                   parser.isSet(acceptOption) || parser.isSet(reportOption) ||
                                   parser.isSet(tableOption) || parser.isSet(setOption) ||
                                   parser.isSet(checkOption);
    double timeoutSeconds = 0;
    if (parser.isSet(timeoutOption)) {
        bool isNumber = false;
        timeoutSeconds = parser.value(timeoutOption).toDouble(&isNumber);
        if (!isNumber || !(timeoutSeconds > 0) || timeoutSeconds > 7 * 24 * 3600)
            return Usage(err, QStringLiteral("--timeout takes a number of seconds above 0: %1")
                                  .arg(parser.value(timeoutOption)));
    }

    // Handled before a request exists: the list comes from the system's port information and no
    // FleetRun is built for it.
    if (command == QLatin1String("list")) {
        if (!arguments.isEmpty() || applyOptionsGiven || parser.isSet(timeoutOption) ||
            parser.isSet(jsonOption))
            return Usage(err, QStringLiteral("list takes no arguments"));
        for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
            out << ResultField(port.portName()) << '\t' << ResultField(port.description()) << '\t'
                << ResultField(port.serialNumber()) << Qt::endl;
        return ExitDone;
    }
    // With unknown names refused here, the last else branch below can only mean apply.
    if (command != QLatin1String("read") && command != QLatin1String("apply") &&
        command != QLatin1String("identify"))
        return Usage(err, QStringLiteral("unknown command %1").arg(command));

    FleetRequest request;
    // Set before the commands branch, since --set and the table's headings are looked up in this
    // catalogue.
    request.catalogue = FullCatalogue();
    // One string serves several calls in turn. Some of them write it only on failure, so it must
    // be empty before a call whose success is judged by its being empty.
    QString problem;
    if (command == QLatin1String("identify")) {
        if (applyOptionsGiven || parser.isSet(jsonOption))
            return Usage(err, QStringLiteral("identify takes ports and no options but --timeout"));
        request.job = InstrumentRun::Job::Identify;
        // No port named: every serial port there is.
        if (arguments.isEmpty()) {
            // systemLocation gives the full path, such as /dev/ttyUSB0, where list prints the
            // short port name. With no port present the list stays empty, ResolvePorts accepts it
            // and the run goes on with no port.
            for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
                arguments.append(port.systemLocation());
        }
        if (!ResolvePorts(arguments, request, &problem))
            return Usage(err, problem);
    } else if (command == QLatin1String("read")) {
        if (arguments.size() != 2 || applyOptionsGiven)
            return Usage(err, QStringLiteral("read takes PORT FILE and no options but --timeout "
                                             "and --json"));
        request.job = InstrumentRun::Job::Read;
        if (!ResolvePorts({arguments[0]}, request, &problem))
            return Usage(err, problem);
        // For read this is the file to be written; for apply the same member names the file to be
        // loaded.
        request.filePath = arguments[1];
    } else {
        if (arguments.size() < 2)
            return Usage(err, QStringLiteral("apply takes FILE and at least one PORT"));
        // The file has to be taken off first, because everything left in arguments is then
        // resolved as a port.
        request.filePath = arguments.takeFirst();
        if (!ResolvePorts(arguments, request, &problem))
            return Usage(err, problem);
        request.options.verify = parser.isSet(verifyOption);
        request.options.cartridges = parser.isSet(cartridgesOption);
        request.options.acceptWarnings = parser.isSet(acceptOption);
        request.options.check = parser.isSet(checkOption);
        if (request.options.check && request.options.verify)
            return Usage(err, QStringLiteral("--check sends nothing, so --verify has nothing to "
                                             "read back"));
        // The value is empty when --report is not given, which stands for no reports. mkpath
        // creates missing parent folders and also succeeds when the folder is already there.
        request.reportDirectory = parser.value(reportOption);
        if (!request.reportDirectory.isEmpty() && !QDir().mkpath(request.reportDirectory))
            return Usage(err, QStringLiteral("no report folder %1").arg(request.reportDirectory));

        // Everything given is checked before any port is opened, and the
        // file is read this once: every instrument gets what was checked.
        const QByteArray bytes = ReadLimited(request.filePath, &problem);
        // The problem text decides, not the bytes: an empty file reads without a problem and goes
        // on to TakeFile.
        if (!problem.isEmpty()) {
            err << "zyb-provision: " << request.filePath << " refused: " << problem << Qt::endl;
            return ExitFileRefused;
        }
        QStringList fileProblems;
        if (!TakeFile(request, bytes, &fileProblems)) {
            err << "zyb-provision: " << request.filePath << " refused:" << Qt::endl;
            for (const QString &line : fileProblems)
                err << "  " << line << Qt::endl;
            return ExitFileRefused;
        }

        // Settings and table are both gone through before refusing, so that one run shows all
        // their problems at once. Only a --set without a usable NAME= ends immediately, as bad
        // usage.
        QStringList problems;
        for (const QString &assignment : parser.values(setOption)) {
            // The split is at the first equals sign, so "sampleId=A=B" sets sampleId to "A=B". An
            // index of -1 is a missing sign and 0 a missing name; both are refused. "sampleId="
            // passes an empty value on to ParseSetting, unlike an empty table cell, which is
            // skipped.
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
        SettingValues tableSettings;
        if (parser.isSet(tableOption)) {
            request.tablePath = parser.value(tableOption);
            // A refused --set may have left its message here. ReadLimited would not clear it, and
            // the table would then be reported as unreadable for a reason that is not its own.
            problem.clear();
            const QByteArray csv = ReadLimited(request.tablePath, &problem);
            if (!problem.isEmpty()) {
                problems.append(QStringLiteral("%1: %2").arg(request.tablePath, problem));
            } else {
                const InstrumentTable table = ReadInstrumentTable(csv, request.catalogue);
                for (const QString &line : table.problems)
                    problems.append(QStringLiteral("%1 %2").arg(request.tablePath, line));
                // Taken over even when the table has problems; that does no harm, since the check
                // below then returns before a FleetRun is built. Rows are keyed by identifier, so
                // their number is the number of distinct instruments named: 5 rows for 3 ports
                // leave at least 2 without a match.
                request.table = table.rows;
                request.tableLines = table.lines;
                tableSettings = table.settingsNamed;
                // Each port is one instrument: rows beyond the ports' number
                // are certain to match none, and their values would go nowhere.
                if (table.rows.size() > request.ports.size())
                    problems.append(QStringLiteral("%1 has rows for %2 instruments and the run "
                                                   "%3 ports: at least %4 would match no "
                                                   "instrument")
                                        .arg(request.tablePath)
                                        .arg(table.rows.size())
                                        .arg(request.ports.size())
                                        .arg(table.rows.size() - request.ports.size()));
            }
        }
        // Bad values end with ExitFileRefused, not ExitUsage: the command line was well formed,
        // but what it gave was not accepted.
        if (!problems.isEmpty()) {
            err << "zyb-provision: refused before any port was opened:" << Qt::endl;
            for (const QString &line : problems)
                err << "  " << line << Qt::endl;
            return ExitFileRefused;
        }
        // A cartridge ID names the cartridge fitted; it is written only when
        // asked for, and only from --set or a column of the table, even one
        // whose cells are all empty.
        bool cartridgeGiven = false;
        // Must come after the refusal above: a setting that failed to parse is missing from these
        // lists, and a cartridge ID among them would go unnoticed. The table adds its headings
        // rather than its cells, which is how a column of empty cells still counts.
        for (const SettingValue &value : request.common + tableSettings)
            cartridgeGiven = cartridgeGiven || value.identifiesCartridge;
        if (cartridgeGiven && !request.options.cartridges)
            return Usage(err, QStringLiteral("cartridge or sorbent IDs are given; add --cartridges "
                                             "to write them"));
        if (!cartridgeGiven && request.options.cartridges)
            return Usage(err, QStringLiteral("--cartridges writes the cartridge and sorbent IDs "
                                             "of --set or the table, and neither names one"));
    }

    // Reached by read and apply with or without --json; identify has already refused the option.
    request.json = parser.isSet(jsonOption);
    // Declared after the application and the two streams, so it is destroyed before them and can
    // use them for its whole life.
    FleetRun fleet(request, out, err);
    // Queued, so that the code emitting finished can return before the event loop ends. A direct
    // call to quit from within Start would also be lost, as the loop is not running yet.
    QObject::connect(&fleet, &FleetRun::finished, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // A closed SSH connection (SIGHUP) and a service stopped (SIGTERM) end
    // the run as Ctrl+C does: every instrument left in order.
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, NoteEndingSignal);
    // Carries the signal from the handler into the event loop, where using Qt objects and streams
    // is allowed.
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, &fleet, [&] {
        // Reading and clearing in one atomic step handles each noted signal once and loses none
        // that arrives in between.
        if (const int number = endingSignal.exchange(0)) {
            err << "zyb-provision: " << strsignal(number)
                << "; leaving every instrument still connected" << Qt::endl;
            // Interrupting does not leave main: the event loop keeps running until the fleet
            // reports that it has finished.
            fleet.Interrupt(ExitStatusOfSignal(number));
        }
    });
    // A signal waits about 50 ms at most while the event loop is free.
    interruptWatch.start(50);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &fleet, [&] {
        // Quitting is queued, so the timer can still fire between the end of the run and the end
        // of the loop. Without this check a finished run would be announced as cut off and
        // interrupted.
        if (fleet.Finished())
            return;
        err << "zyb-provision: the run's " << parser.value(timeoutOption)
            << " seconds are over; leaving every instrument still connected" << Qt::endl;
        fleet.Interrupt(ExitTimedOut);
    });
    // Zero stands for no limit, since a given --timeout must be above 0. Fractions count down to
    // the millisecond: 1.5 seconds become 1500 ms.
    if (timeoutSeconds > 0)
        timeout.start(std::chrono::milliseconds(qint64(timeoutSeconds * 1000)));
    // Comes after the signals and timers are in place, so that a run is never under way without a
    // means to end it in order.
    fleet.Start();
    // A run that is already over when Start returns needs no event loop.
    if (!fleet.Finished())
        application.exec();
    // The status comes from the fleet because quit() ends exec() with 0 whatever happened to the
    // instruments.
    return fleet.ExitStatusOf();
}
