// zyb-screenshots: the demo's window after a read of the simulated, fully
// fitted instrument, saved page by page as tab-<page>.png into a folder
// (docs/screenshots by default), in the language of the computer's locale as
// the tool would show them.
#include "app/application_setup.h"
#include "app/zyb_configurator.h"
#include "sim/pty_transport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

const QList<QPair<QString, QString>> pageFiles = {
    {"Tab_ZYB", "tab-zyb.png"},      {"Tab_Main", "tab-main.png"},
    {"Tab_Gas", "tab-gas.png"},      {"Tab_Alphasense", "tab-alphasense.png"},
    {"Tab_PumpA", "tab-pump-a.png"}, {"Tab_PumpB", "tab-pump-b.png"},
    {"Tab_PumpC", "tab-pump-c.png"}, {"Tab_PumpD", "tab-pump-d.png"},
};

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int fail(const QString &problem)
{
    QTextStream(stderr) << "zyb-screenshots: " << problem << "\n";
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    SetUpApplication(application);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral("docs/screenshots"));
    if (!folder.exists())
        return fail("no folder " + folder.path());

    SimulatedInstrument simulated(BoardSet::fullyFitted());
    simulated.setBanner("ZYBv2 command line");
    simulated.setSen55Fitted(true);
    simulated.setFeatureLevel(3);
    PtyInstrument instrument(simulated);
    if (!instrument.open())
        return fail("no pseudo-terminal: " + instrument.errorString());

    // Only the simulated port, so that no port of this computer shows.
    const QString port = instrument.portName();
    ZYB_Configurator window([port] { return QStringList{port}; });
    window.show();

    auto *connectButton = window.findChild<QPushButton *>("zybConnect");
    auto *readButton = window.findChild<QPushButton *>("zybRead");
    auto *tabs = window.findChild<QTabWidget *>("configuratorTabs");
    if (!waitFor([&] { return connectButton->isEnabled(); }, 5000))
        return fail("the simulated port is not listed");
    emit connectButton->pressed();
    // The first read ends by enabling Read Configuration.
    if (!waitFor([&] { return readButton->isVisible() && readButton->isEnabled(); }, 30000))
        return fail("the first read did not end");

    for (const auto &[pageName, fileName] : pageFiles) {
        const int index = tabs->indexOf(window.findChild<QWidget *>(pageName));
        if (index < 0)
            return fail("no page " + pageName + " after the read");
        tabs->setCurrentIndex(index);
        waitFor([] { return false; }, 100);
        const QString path = folder.filePath(fileName);
        if (!window.grab().save(path))
            return fail("cannot write " + path);
        QTextStream(stdout) << path << Qt::endl;
    }
    return 0;
}
