// The window's features beside the pages: menus, status line, console on
// demand, scrolling pages, the read-time guard, readable values and the port
// list's tool tips, and what they watch on every tick.
#include "app/zyb_configurator.h"

#include "app/confirmation.h"
#include "app/connection_tab.h"
#include "app/console_tab.h"
#include "app/detail_box.h"
#include "app/page_fit.h"
#include "app/page_scrolling.h"
#include "app/port_tool_tips.h"
#include "app/read_guard.h"
#include "app/readable_values.h"
#include "app/status_line.h"
#include "app/window_menus.h"
#include "config/configuration_files.h"
#include "core/connection_end.h"
#include "link/link_states.h"
#include "pages/board_chain.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "pages/pump_board_page.h"
#include "ui_zyb_configurator.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Small enough for a 1366 x 768 screen at 150 % scaling, large enough to
// show the connection tab's buttons beside a part of its pane.
constexpr QSize minimumWindowSize(640, 420);

} // namespace

void ZYB_Configurator::CreateWindowFeatures()
{
    statusLine =
        std::make_unique<StatusLine>(statusBar(), [this] { return link.linkClock.WallClockUtc(); });

    statusLine->SetJobPlanner([this](JobKind kind) { return PlanBlocks(kind); });

    MakeReadable(ReadOnlyValueBoxes(form->centralWidget));
    consoleTab = std::make_unique<ConsoleTab>(form->configuratorTabs, form->Tab_Debug,
                                              form->zybOutputBox, *statusLine);
    pageScrolling = std::make_unique<PageScrolling>(form->configuratorTabs);
    PageFit::LayOutConnectionTab(*form, pageScrolling->Contents(form->Tab_ZYB));
    for (QWidget *page : {form->Tab_Main, form->Tab_Gas, form->Tab_Alphasense, form->Tab_PumpA,
                          form->Tab_PumpB, form->Tab_PumpC, form->Tab_PumpD})
        new PageFit(page->findChild<QScrollArea *>(page->objectName() + QStringLiteral("Scroll")),
                    pageScrolling->Contents(page));
    // The tool bar holds nothing; its strip is room a small screen needs.
    form->mainToolBar->hide();

    // The tab widget follows the window, at the form's margins, so that its
    // pages scroll where the window is smaller than the form.
    auto *central = new QVBoxLayout(form->centralWidget);
    central->setContentsMargins(20, 10, 19, 8);
    central->addWidget(form->configuratorTabs);
    setMinimumSize(minimumWindowSize);

    readGuard = std::make_unique<ReadGuard>();
    for (const BoardBlocks &blocks : boardChain) {
        QWidget *page = InUsePage(*form, blocks.board);
        readGuard->Guard(page, pageScrolling->Contents(page), blocks.readStart);
    }
    // The Alphasense sensors are read in the gas board's block, pump D in the
    // sorbent board's.
    readGuard->Guard(form->Tab_Alphasense, pageScrolling->Contents(form->Tab_Alphasense),
                     BlocksOf(Board::Gas).readStart);
    readGuard->Guard(form->Tab_PumpD, pageScrolling->Contents(form->Tab_PumpD),
                     BlocksOf(Board::Sorbent).readStart);

    portToolTips = std::make_unique<PortToolTips>(form->zybComList, PortToolTips::PlatformLookup());

    menus = std::make_unique<WindowMenus>(this, form->versionLabel->text());
    const auto job = [this](const QString &text, const QKeySequence &shortcut, QPushButton *button,
                            void (ZYB_Configurator::*slot)(), bool separator = false) {
        QAction *action = menus->AddJob(text, shortcut, button, separator);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    job(tr("&Connect"), QKeySequence(tr("Ctrl+K")), form->zybConnect,
        &ZYB_Configurator::ZYBConnectButtonPressed);
    job(tr("&Disconnect"), QKeySequence(tr("Ctrl+Shift+K")), form->zybDisconnect,
        &ZYB_Configurator::ZYBDisconnectButtonPressed);
    job(tr("&Read Configuration"), QKeySequence(tr("Ctrl+R")), form->zybRead,
        &ZYB_Configurator::ZYBReadButtonPressed, true);
    // Ctrl+Shift+W is Write and Verify's.
    QAction *writeAction = job(tr("&Write Configuration"), QKeySequence(tr("Ctrl+W")),
                               form->zybWrite, &ZYB_Configurator::ZYBWriteButtonPressed);
    job(tr("&Set RTC"), QKeySequence(tr("Ctrl+T")), form->setRTC,
        &ZYB_Configurator::ZYBSetRTCPressed, true);
    job(tr("Read R&TC"), QKeySequence(tr("Ctrl+Shift+T")), form->readRTC,
        &ZYB_Configurator::ZYBReadRTCPressed);
    menus->connectionMenu->addSeparator();
    cancelAction = menus->connectionMenu->addAction(tr("C&ancel"));
    cancelAction->setObjectName(QStringLiteral("cancelAction"));
    cancelAction->setShortcut(QKeySequence(Qt::Key_Escape));
    cancelAction->setShortcutContext(Qt::WindowShortcut);
    cancelAction->setEnabled(false);
    connect(cancelAction, &QAction::triggered, this, &ZYB_Configurator::CancelPressed);
    statusLine->AddCancelButton(cancelAction);
    connect(menus->consoleAction, &QAction::toggled, this,
            [this](bool shown) { consoleTab->SetShown(shown); });

    configurationFiles = std::make_unique<ConfigurationFiles>(
        *this,
        ConfigurationPages{
            *form,
            *mainPage,
            *gasPage,
            *alphasensePage,
            {pumpPages[0].get(), pumpPages[1].get(), pumpPages[2].get(), pumpPages[3].get()},
            boardPages,
            instrumentConfiguration},
        ConfigurationFiles::WindowState{
            [this] { return link.featureLevel; }, [this] { return SequencerStage; },
            [this] { return link.linkClock.WallClockUtc(); },
            [this](const QString &outcome) { statusLine->ShowOutcome(outcome); },
            [this](const QString &title, const QString &text, const QString &details,
                   const QString &summary, bool yesDefault) {
                return AskYesNo(this, title, text, details, summary,
                                yesDefault ? YesNoDefault::Yes : YesNoDefault::No);
            },
            [this](QMessageBox::Icon icon, const QString &title, const QString &text,
                   const QString &summary, const QStringList &lines) {
                DetailBox::Show(this, icon, title, text, summary, lines);
            }});
    configurationFiles->PlaceActions(menus->fileMenu, menus->connectionMenu, writeAction);
    consoleTab->SetWallClock([this] { return link.linkClock.WallClockUtc(); });
    consoleTab->ShareFolder(configurationFiles->Folder());
    FitToScreen();
}

void ZYB_Configurator::ObserveTick()
{
    readGuard->Follow(SequencerStage);
    const bool cancelAvailable = CancelAvailable();
    if (cancelAction->isEnabled() != cancelAvailable)
        cancelAction->setEnabled(cancelAvailable);
    consoleTab->KeepLast();
    // The console's tab may also be closed by other means than the menu.
    if (menus->consoleAction->isChecked() != consoleTab->Shown())
        menus->consoleAction->setChecked(consoleTab->Shown());

    TickSnapshot tick;
    tick.linkState = link.LinkState;
    tick.stage = SequencerStage;
    tick.featureLevel = link.featureLevel;
    statusLine->Observe(tick, form->zybComList->currentText());
}

void ZYB_Configurator::FitToScreen()
{
    // The form is drawn larger than a laptop's screen at 125 % scaling; the
    // pages scroll, so the window may be smaller than the form.
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    const QRect available = shownOn->availableGeometry();
    // Room for the window's frame and title, which the window manager adds.
    const QSize frame(16, 48);
    const QSize fitting = size().boundedTo(available.size() - frame).expandedTo(minimumSize());
    if (fitting != size())
        resize(fitting);
    if (!available.contains(QRect(pos(), fitting + frame)))
        move(available.topLeft());
}

BlockPlan ZYB_Configurator::PlanBlocks(JobKind kind) const
{
    // The pages in use are those whose first stage the sequencer does not
    // pass over; the pages tell what their blocks send.
    const bool read = kind == JobKind::Read;
    const int level = link.featureLevel;
    BlockPlan plan = {};
    if (InUse(*form, Board::Main))
        plan[0] = read ? mainPage->ReadTransactions() : mainPage->WriteTransactions();
    if (InUse(*form, Board::Gas))
        plan[1] = read ? gasPage->ReadTransactions(level) : gasPage->WriteTransactions(level);
    const Board pumpBoardKinds[] = {Board::PumpA, Board::PumpB, Board::Sorbent};
    for (size_t board = 0; board < pumpBoards.size(); ++board) {
        if (InUse(*form, pumpBoardKinds[board]))
            plan[board + 2] = read ? pumpBoards[board]->ReadTransactions(level)
                                   : pumpBoards[board]->WriteTransactions(level);
    }
    return plan;
}

void ZYB_Configurator::ConnectedPortVanished()
{
    if (vanishedPortAsked)
        return;
    vanishedPortAsked = true;
    askingForVanishedPort = true;
    ZYBDisconnectButtonPressed();
    askingForVanishedPort = false;
    if (link.LinkState == LinkDisconnected)
        return;
    // Nothing answers on a port that is gone, whatever the question was
    // answered: staying would only show a connection that no longer is.
    leftForVanishedPort = true;
    if (!link.Leaving()) {
        connectionTab->DisableDisconnect();
        DisableSequenceButtons();
        link.Abandon();
    }
}

void ZYB_Configurator::ShowConnectionEnd(const LinkCloseReason &reason, const QString &note)
{
    // The pages still show the boards, so a failed parameter is named by
    // the settings it carries.
    const QString parameterName =
        reason.kind == LinkCloseReason::Kind::ParameterFailed
            ? configurationFiles->View().ParameterName(reason.paramId, link.featureLevel)
            : QString();
    const QString port = form->zybComList->currentText();
    // A job that failed because the adapter was pulled out names that, not
    // only the parameter that went unanswered.
    const bool portGone = leftForVanishedPort || !portSource().contains(port);
    QString text = cancelledConnecting
                       ? tr("Connecting to %1 cancelled; the port is closed.").arg(port)
                       : ConnectionEnd::Text(reason, port, portGone, parameterName);
    if (!note.isEmpty())
        text += QLatin1Char(' ') + note;
    statusLine->ConnectionEnded(text, cancelledJob);
    leftForVanishedPort = false;
}
