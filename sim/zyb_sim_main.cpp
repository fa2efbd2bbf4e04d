// zyb-sim: the simulated ZYBv2 on a pseudo-terminal, for trying the tool
// without an instrument. Prints the port name and runs until interrupted.
#include "sim/fault_option.h"
#include "sim/fleet.h"
#include "sim/pty_transport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Written by the signal handler and polled by the timer in Serve. It is atomic because the handler
// may run between any two instructions of the main flow.
std::atomic_bool interrupted{false};

// Only sets the flag: a signal handler may not safely call into Qt or print, so quitting is left
// to the timer in Serve.
void noteInterrupt(int)
{
    interrupted = true;
}

const char description[] =
    "The simulated ZYBv2 air sampler on a pseudo-terminal, for trying the instrument's\n"
    "command line without an instrument.\n"
    "\n"
    "Unless told otherwise it is the fully fitted instrument at feature level 3, the one\n"
    "zyb-configurator-demo trains on.\n"
    "\n"
    "Prints the name of its pseudo-terminal (such as /dev/pts/5), then answers there as\n"
    "the instrument's USB serial port does, and prints every line it receives, until\n"
    "interrupted (Ctrl+C). A terminal program reaches it, e.g.\n"
    "    picocom -b 115200 /dev/pts/5\n"
    "where Esc, c, Enter wakes the command line and show_boards_cal lists the boards.\n"
    "\n"
    "zyb-configurator lists only the computer's serial ports, not pseudo-terminals. To\n"
    "train on the tool, start zyb-configurator-demo: the tool with a simulated, fully\n"
    "fitted instrument of its own, listed last beside the real ports.";

// Shows the problem first, then the help text, and ends the process with status 1. Callers rely on
// it not returning: main goes on to use a parsed value straight after the check.
[[noreturn]] void fail(const QCommandLineParser &parser, const QString &problem)
{
    // The temporary stream flushes when this statement ends, so the text is out before std::exit.
    QTextStream(stderr) << "zyb-sim: " << problem << "\n\n" << parser.helpText();
    std::exit(1);
}

// Runs until interrupted, printing the lines each instrument receives unless
// `quiet`; with several, each line starts with its instrument's port and
// goes to stderr, so that stdout holds the port names alone for a script.
int Serve(QCoreApplication &application, const std::vector<PtyInstrument *> &instruments,
          bool quiet)
{
    // From here on both signals end the event loop instead of killing the process, so the close
    // calls after exec() are reached.
    std::signal(SIGINT, noteInterrupt);
    std::signal(SIGTERM, noteInterrupt);
    QTextStream out(instruments.size() > 1 ? stderr : stdout);
    // For each instrument, how many lines of its log are already printed. With 3 printed and 5 in
    // the log, the next tick prints entries 3 and 4. This needs logs that only grow while serving.
    std::vector<int> printed(instruments.size(), 0);
    QTimer watch;
    // Capturing the locals by reference works because exec() runs inside this function, so they
    // outlive every tick.
    QObject::connect(&watch, &QTimer::timeout, &application, [&] {
        // Checked before `quiet`, or a quiet run could not be interrupted.
        if (interrupted) {
            QCoreApplication::quit();
            return;
        }
        if (quiet)
            return;
        for (size_t index = 0; index < instruments.size(); ++index) {
            const QList<ReceivedLine> lines = instruments[index]->log();
            for (; printed[index] < lines.size(); ++printed[index]) {
                const ReceivedLine &line = lines[printed[index]];
                if (instruments.size() > 1)
                    out << instruments[index]->portName() << ' ';
                // A wake's text is the raw bytes ESC "c", which would reset the terminal it is
                // printed on; its command word is shown instead.
                out << "<- "
                    << (line.command == SimulatedInstrument::wakeCommand ? line.command
                                                                         : line.text);
                // crcOk is also false for lines that are no parameter request, so isParameter has
                // to be tested first.
                if (line.isParameter && !line.crcOk)
                    out << "  (bad checksum)";
                out << Qt::endl;
            }
        }
    });
    // An interrupt or a received line is noticed up to about 100 ms late.
    watch.start(100);
    const int result = application.exec();
    // The instruments belong to the caller; they are closed here but not deleted.
    for (PtyInstrument *instrument : instruments)
        instrument->close();
    return result;
}

// --count: several instruments, each on its own pseudo-terminal; their port
// names on stdout, one a line, and what each one is on stderr.
int ServeFleet(QCoreApplication &application, int count, quint32 seed, bool quiet)
{
    // Held by pointer, so each instrument keeps its address while the vector grows.
    std::vector<std::unique_ptr<PtyInstrument>> fleet;
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const FleetMember &member : SimulatedFleet(count, seed)) {
        auto instrument = std::make_unique<PtyInstrument>(member.instrument);
        // One failure ends the whole run: the instruments opened so far go with `fleet`, though
        // their names are already on stdout. A script has to look at the exit status.
        if (!instrument->open()) {
            err << "zyb-sim: no pseudo-terminal: " << instrument->errorString() << Qt::endl;
            return 1;
        }
        // Qt::endl flushes, so a script reading through a pipe gets the name while the process
        // keeps running.
        out << instrument->portName() << Qt::endl;
        err << instrument->portName() << ": ZYB " << member.identifier << ", " << member.description
            << Qt::endl;
        fleet.push_back(std::move(instrument));
    }

    // Plain pointers for Serve; `fleet` keeps ownership and outlives the call.
    std::vector<PtyInstrument *> served;
    for (const std::unique_ptr<PtyInstrument> &instrument : fleet)
        served.push_back(instrument.get());
    return Serve(application, served, quiet);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("zyb-sim");

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    const QCommandLineOption boardsOption(
        "boards",
        "Boards reported (default: full): full (main, gas, filter pumps A and B, sorbent pumps "
        "C and D), main (main board only) or example (main, gas, pump A, pumps C and D).",
        "set", "full");
    const QCommandLineOption noSen55Option("no-sen55", "The main board has no SEN55 sensor.");
    const QCommandLineOption featureLevelOption(
        "feature-level",
        "Firmware feature level, 0 to 65535 (default: 3): 1 or more adds the Alphasense page, 2 "
        "or more the pumps' start and duration settings, 3 or more the gas housing fan.",
        "level", "3");
    const QCommandLineOption noPumpOption(
        "no-pump", "Boards without these pumps, e.g. C or AD: the pump reports itself not fitted.",
        "pumps");
    const QCommandLineOption quietOption("quiet", "Do not print the lines received.");
    const QCommandLineOption faultOption(
        "fault",
        "A fault of the instrument, as name[:count[:value]], to show a failure as the manual "
        "describes it; may be given more than once. count answers have it (default 1, or "
        "always), value is its figure (such as the interval of text-without-prompt in ms). "
        "Faults: " +
            FaultNames().join(", ") + ".",
        "fault");
    parser.addOptions(
        {boardsOption, noSen55Option, featureLevelOption, noPumpOption, quietOption, faultOption});
    const QCommandLineOption countOption(
        "count",
        "Serve that many instruments, each on its own pseudo-terminal, with identifiers, boards "
        "and feature levels of their own, neighbours differing in both (the options above then "
        "do not apply); prints only their port names on stdout, one a line, and what each "
        "instrument is and the lines it receives on stderr.",
        "count");
    const QCommandLineOption seedOption(
        "seed", "With --count: the seed the instruments are drawn from (default: 1).", "seed", "1");
    parser.addOptions({countOption, seedOption});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // options that parsed.
    parser.process(application);

    // Returns before the single-instrument options are read, so with --count those are not even
    // checked for valid values.
    if (parser.isSet(countOption)) {
        bool countIsNumber = false;
        const int count = parser.value(countOption).toInt(&countIsNumber);
        bool seedIsNumber = false;
        const quint32 seed = parser.value(seedOption).toUInt(&seedIsNumber);
        if (!countIsNumber || count < 1 || count > 64)
            fail(parser, "the count is a number from 1 to 64: " + parser.value(countOption));
        if (!seedIsNumber)
            fail(parser, "the seed is a whole number: " + parser.value(seedOption));
        return ServeFleet(application, count, seed, parser.isSet(quietOption));
    }

    const QString boardsName = parser.value(boardsOption);
    // "full" matches no branch that assigns and keeps this value; names are compared
    // case-sensitively.
    BoardSet boards = BoardSet::fullyFitted();
    if (boardsName == "main")
        boards = BoardSet::mainOnly();
    else if (boardsName == "example")
        boards = BoardSet::example();
    else if (boardsName != "full")
        fail(parser, "unknown board set: " + boardsName);

    bool levelIsNumber = false;
    const uint featureLevel = parser.value(featureLevelOption).toUInt(&levelIsNumber);
    // Without the upper bound the cast to quint16 below would wrap: 70000 would become level 4464.
    if (!levelIsNumber || featureLevel > 0xFFFF)
        fail(parser,
             "the feature level is a number from 0 to 65535: " + parser.value(featureLevelOption));

    // The parameter store is built from the boards here, so the set must be final by now; the
    // calls below then adjust that store.
    SimulatedInstrument simulated(boards);
    simulated.setBanner("ZYBv2 command line");
    simulated.setSen55Fitted(!parser.isSet(noSen55Option));
    simulated.setFeatureLevel(quint16(featureLevel));
    // Each letter is one pump, in either case: "ad" takes out A and D. Without the option the
    // string is empty and nothing changes.
    for (QChar pump : parser.value(noPumpOption).toUpper())
        simulated.setPumpFitted(pump, false);
    for (const QString &text : parser.values(faultOption)) {
        QString problem;
        const std::optional<FaultOption> fault = ParseFaultOption(text, &problem);
        if (!fault)
            fail(parser, problem);
        // Reached only with a parsed fault, since fail() does not return.
        simulated.setFault(fault->fault, fault->count, fault->value);
    }

    // Made after all options are applied, so the first program to connect meets the finished
    // setup.
    PtyInstrument instrument(simulated);
    QTextStream out(stdout);
    if (!instrument.open()) {
        QTextStream(stderr) << "zyb-sim: no pseudo-terminal: " << instrument.errorString() << "\n";
        return 1;
    }
    // Flushed before Serve opens its own stream on stdout, which keeps the port name ahead of the
    // received lines.
    out << instrument.portName() << Qt::endl;
    // With a single instrument Serve leaves out the port prefix and prints to stdout.
    return Serve(application, {&instrument}, parser.isSet(quietOption));
}
