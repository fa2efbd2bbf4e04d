// zyb-sim: the simulated ZYBv2 on a pseudo-terminal, for trying the tool
// without an instrument. Prints the port name and runs until interrupted.
#include "sim/pty_transport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <atomic>
#include <csignal>

namespace {

std::atomic_bool interrupted{false};

void noteInterrupt(int)
{
    interrupted = true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("zyb-sim");

    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated ZYBv2 instrument on a pseudo-terminal.");
    parser.addHelpOption();
    const QCommandLineOption boardsOption("boards", "Board set: full (default), main or example.",
                                          "set", "full");
    const QCommandLineOption noSen55Option("no-sen55", "Main board without a SEN55.");
    const QCommandLineOption featureLevelOption("feature-level", "Feature level (default 0).",
                                                "level", "0");
    const QCommandLineOption noPumpOption("no-pump", "Boards without these pumps, e.g. C or AD.",
                                          "pumps");
    const QCommandLineOption quietOption("quiet", "Do not print the lines received.");
    parser.addOptions({boardsOption, noSen55Option, featureLevelOption, noPumpOption, quietOption});
    parser.process(application);

    const QString boardsName = parser.value(boardsOption);
    BoardSet boards = BoardSet::fullyFitted();
    if (boardsName == "main")
        boards = BoardSet::mainOnly();
    else if (boardsName == "example")
        boards = BoardSet::example();
    else if (boardsName != "full")
        parser.showHelp(1);

    SimulatedInstrument simulated(boards);
    simulated.setBanner("ZYBv2 command line");
    simulated.setSen55Fitted(!parser.isSet(noSen55Option));
    simulated.setFeatureLevel(quint16(parser.value(featureLevelOption).toUInt()));
    for (QChar pump : parser.value(noPumpOption).toUpper())
        simulated.setPumpFitted(pump, false);

    PtyInstrument instrument(simulated);
    QTextStream out(stdout);
    if (!instrument.open()) {
        QTextStream(stderr) << "zyb-sim: no pseudo-terminal: " << instrument.errorString() << "\n";
        return 1;
    }
    out << instrument.portName() << Qt::endl;

    std::signal(SIGINT, noteInterrupt);
    std::signal(SIGTERM, noteInterrupt);

    const bool quiet = parser.isSet(quietOption);
    int printed = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &application, [&] {
        if (interrupted) {
            QCoreApplication::quit();
            return;
        }
        if (quiet)
            return;
        const QList<ReceivedLine> lines = instrument.log();
        for (; printed < lines.size(); ++printed) {
            const ReceivedLine &line = lines[printed];
            out << "<- "
                << (line.command == SimulatedInstrument::wakeCommand ? line.command : line.text);
            if (line.isParameter && !line.crcOk)
                out << "  (bad checksum)";
            out << Qt::endl;
        }
    });
    watch.start(100);
    const int result = application.exec();
    instrument.close();
    return result;
}
