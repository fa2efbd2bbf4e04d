// zyb-screenshots: the demo's window after a read of the simulated, fully
// fitted instrument, saved page by page as tab-<page>.png into a folder
// (docs/screenshots by default), in the language of the computer's locale as
// the tool would show them; then a few edits, the main page with their marks
// (changed-fields.png) and the write question with its change list
// (change-review.png).
#include "app/application_setup.h"
#include "app/zyb_configurator.h"
#include "sim/pty_transport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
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

// An instrument that never shows its prompt: the connection ends after the
// wake's two seconds, and the status line says why.
// The window's size as drawn in its form.
constexpr QSize designedSize(1200, 726);

int failedConnect(const QDir &folder)
{
    SimulatedInstrument simulated(BoardSet::fullyFitted());
    simulated.setFault(SimulatedInstrument::Fault::SilentAfterWake);
    PtyInstrument instrument(simulated);
    if (!instrument.open())
        return fail("no pseudo-terminal: " + instrument.errorString());
    const QString port = instrument.portName();
    ZYB_Configurator window([port] { return QStringList{port}; });
    // The pictures show the window at the size it opens on a desktop, not
    // bounded by the small screen of a display-less run.
    window.resize(designedSize);
    window.show();
    auto *connectButton = window.findChild<QPushButton *>("zybConnect");
    auto *status = window.findChild<QLabel *>("statusConnection");
    if (!waitFor([&] { return connectButton->isEnabled(); }, 5000))
        return fail("the silent port is not listed");
    emit connectButton->pressed();
    const QString connecting =
        QCoreApplication::translate("ZYB_Configurator", "%1: connecting").arg(port);
    const QString notConnected = QCoreApplication::translate("ZYB_Configurator", "Not connected");
    if (!waitFor([&] { return status->text() == connecting; }, 5000) ||
        !waitFor([&] { return status->text() == notConnected; }, 10000))
        return fail("the silent connection did not end");
    waitFor([] { return false; }, 100);
    const QString path = folder.filePath("status-failed-connect.png");
    if (!window.grab().save(path))
        return fail("cannot write " + path);
    QTextStream(stdout) << path << Qt::endl;
    return 0;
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
    // The pictures show the window at the size it opens on a desktop, not
    // bounded by the small screen of a display-less run.
    window.resize(designedSize);
    window.show();

    auto *connectButton = window.findChild<QPushButton *>("zybConnect");
    auto *readButton = window.findChild<QPushButton *>("zybRead");
    auto *tabs = window.findChild<QTabWidget *>("configuratorTabs");
    if (!waitFor([&] { return connectButton->isEnabled(); }, 5000))
        return fail("the simulated port is not listed");
    emit connectButton->pressed();
    // Half-way through the first read, on a page that the read has yet to
    // reach.
    auto *status = window.findChild<QLabel *>("statusMessage");
    // In the window's language: the status line's own words around the count.
    const QString progress =
        QCoreApplication::translate("ZYB_Configurator", "Reading configuration: %1 of %2");
    const QRegularExpression halfWay(
        "^" + QRegularExpression::escape(progress.section(QStringLiteral("%1"), 0, 0)) + "2\\d" +
        QRegularExpression::escape(
            progress.section(QStringLiteral("%1"), 1).section(QStringLiteral("%2"), 0, 0)));
    if (!waitFor([&] { return halfWay.match(status->text()).hasMatch(); }, 30000))
        return fail("the first read did not get half-way");
    tabs->setCurrentWidget(window.findChild<QWidget *>("Tab_PumpC"));
    waitFor([] { return false; }, 60);
    if (!window.grab().save(folder.filePath("status-reading.png")))
        return fail("cannot write status-reading.png");
    tabs->setCurrentIndex(0);
    // The first read ends by enabling Read Configuration.
    if (!waitFor([&] { return readButton->isVisible() && readButton->isEnabled(); }, 30000))
        return fail("the first read did not end");
    waitFor([] { return false; }, 100);
    if (!window.statusBar()->grab().save(folder.filePath("status-read.png")))
        return fail("cannot write status-read.png");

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

    // A technician's edits, marked on their page and listed by the write
    // question.
    tabs->setCurrentIndex(tabs->indexOf(window.findChild<QWidget *>("Tab_Main")));
    window.findChild<QDoubleSpinBox *>("tzOffset")->setValue(-5);
    window.findChild<QLineEdit *>("sampleID")->setText("Harbour campaign 2");
    window.findChild<QCheckBox *>("mainLogTBAT")->click();
    window.findChild<QDoubleSpinBox *>("pumpAFlowRate")->setValue(2.5);
    waitFor([] { return false; }, 200);
    const QString marksPath = folder.filePath("changed-fields.png");
    if (!window.grab().save(marksPath))
        return fail("cannot write " + marksPath);
    QTextStream(stdout) << marksPath << Qt::endl;

    const QString reviewPath = folder.filePath("change-review.png");
    bool reviewSaved = false;
    QTimer::singleShot(300, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The change list shows in the box's detail area, open.
        waitFor([] { return false; }, 300);
        reviewSaved = box->grab().save(reviewPath);
        box->button(QMessageBox::No)->click();
    });
    emit window.findChild<QPushButton *>("zybWrite")->pressed();
    if (!reviewSaved)
        return fail("cannot write " + reviewPath);
    QTextStream(stdout) << reviewPath << Qt::endl;
    return failedConnect(folder);
}
