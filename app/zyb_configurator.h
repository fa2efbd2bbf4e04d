// The ZYB_Configurator main window: its members, construction, the tick frame
// and the connection tab's slots. It owns the device link and is its client;
// the sequencer and page member functions are defined in files of their own.
#pragma once

#include "app/job_watch.h"
#include "core/instrument_configuration.h"
#include "link/device_link.h"
#include "link/link_client.h"
#include "link/port_source.h"
#include "pages/board_page.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AlphasensePage;
class ConfigurationFiles;
class ConnectionTab;
class ConsoleTab;
class GasPage;
class MainPage;
class PumpBoardPage;
class PageScrolling;
class PortToolTips;
class PumpPage;
class QAction;
class QTimer;
class ReadGuard;
class StatusLine;
class WindowMenus;

class ZYB_Configurator : public QMainWindow, private LinkClient
{
    Q_OBJECT

public:
    explicit ZYB_Configurator(QWidget *parent = nullptr);
    // The port names come from `portSource`; tests and the demo pass one that
    // lists the simulated instrument.
    explicit ZYB_Configurator(PortSource portSource, QWidget *parent = nullptr);
    // As above, the link talking through `transport` instead of a serial port.
    ZYB_Configurator(PortSource portSource, std::unique_ptr<LinkTransport> transport,
                     QWidget *parent = nullptr);
    ~ZYB_Configurator() override;

protected:
    // Closing the window or Quit with unwritten edits offers to save them
    // to a file, to discard them, or to stay.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void UpdateTicker();
    void ZYBConnectButtonPressed();
    void ZYBDisconnectButtonPressed();
    void ZYBWriteButtonPressed();
    void ZYBReadButtonPressed();
    void ZYBSetRTCPressed();
    void ZYBReadRTCPressed();
    void SampleAlwaysPowerOnClicked();
    void SampleNextPowerOnClicked();
    void SampleSpecificTimeClicked();
    void SCD30CalButtonPressed();
    void Alphasense1GasModeChanged(bool NewState);
    void Alphasense1ModeChanged(bool NewState);
    void Alphasense2GasModeChanged(bool NewState);
    void Alphasense2ModeChanged(bool NewState);
    void Alphasense3GasModeChanged(bool NewState);
    void Alphasense3ModeChanged(bool NewState);
    void Alphasense4GasModeChanged(bool NewState);
    void Alphasense4ModeChanged(bool NewState);
    void SCD30ModeChanged(bool NewState);
    void SGP41ModeChanged(bool NewState);
    void SFA30ModeChanged(bool NewState);
    void SEN55ModeChanged(int NewMode);

    void PumpASampleStartClicked();
    void PumpADelayedStartClicked();
    void PumpASpecificDateTimeClicked();
    void PumpAFullSampleTimeClicked();
    void PumpAPartialSampleTimeClicked();
    void PumpBSampleStartClicked();
    void PumpBDelayedStartClicked();
    void PumpBSpecificDateTimeClicked();
    void PumpBFullSampleTimeClicked();
    void PumpBPartialSampleTimeClicked();
    void PumpCSampleStartClicked();
    void PumpCDelayedStartClicked();
    void PumpCSpecificDateTimeClicked();
    void PumpCFullSampleTimeClicked();
    void PumpCPartialSampleTimeClicked();
    void PumpDSampleStartClicked();
    void PumpDDelayedStartClicked();
    void PumpDSpecificDateTimeClicked();
    void PumpDFullSampleTimeClicked();
    void PumpDPartialSampleTimeClicked();
    void PumpCLogVSUPPLYChanged(bool NewState);
    void PumpCLog3V3Changed(bool NewState);
    void PumpCLogBMP390PChanged(bool NewState);
    void PumpCLogBMP390TChanged(bool NewState);
    void PumpCLogAtmoChanged(bool NewState);
    void PumpDLogVSUPPLYChanged(bool NewState);
    void PumpDLog3V3Changed(bool NewState);
    void PumpDLogBMP390PChanged(bool NewState);
    void PumpDLogBMP390TChanged(bool NewState);
    void PumpDLogAtmoChanged(bool NewState);

private:
    friend class ZybTestAccess;

    // Construction (app/zyb_configurator.cpp, app/window_pages.cpp).
    void CreatePages();
    void ConnectWidgets();
    void RemoveBoardPagesAtStart();
    // `details` is a list for the box's detail area, `summary` says how many.
    bool Confirm(const QString &title, const QString &text, const QString &details = QString(),
                 const QString &summary = QString());
    // Disconnect's question, with what the unwritten edits become; true for Yes.
    bool ConfirmLeaving();
    // Quit's and closing's question; true when the window may close.
    bool MayCloseWindow();
    // A write question was answered No.
    void ShowNothingWritten();
    // A job may start only from an idle connection: a box answered after the
    // link closed or another job began must not start one.
    bool JobMayStart() const;
    // Connecting, or a job running, and not yet leaving: what Cancel stops.
    bool CancelAvailable() const;
    // Esc and Connection → Cancel: a connection being made, or a job, stops.
    // Not a slot: the window's slots are a fixed list.
    void CancelPressed();
    void DisableSequenceButtons();

    // The link's client: called by the link within its tick steps.
    void AnswerArrived(const QString &text) override;
    void BoardFound(uint32_t kind, const QString &identifier) override;
    void DiscoveryDone() override;
    void LinkClosed(const LinkCloseReason &reason) override;

    void MirrorToConsole(const QString &text);
    void RefreshPortList();
    void ShowNoPort();

    // Configuration sequencer (app/sequencer_step.cpp).
    void SequencerStep();
    // How far the first read after connecting has come.
    enum class FirstRead
    {
        Running,
        Ended,
        Cancelled
    };
    void ShowConnectedInstructions(FirstRead firstRead);
    bool BoardStageMovesOnAtOnce(int stage);
    bool SkipBlockUnless(const QWidget *inUse, int nextStage);
    void BoardStage(int stage);
    void TakeStep(const StageStep &step);
    void AddPages();
    void EndSequence();
    void EndCalibration();
    // Cancel during a read whose last transaction was answered.
    void StopReadKeepingConnection();

    // Board pages (app/window_pages.cpp).
    void ResetPagesInUse();

    // What the window shows beside the pages (app/window_features.cpp): the
    // menus, the status line, the console on demand, the scrolling pages and
    // the guard of the pages a read is about to replace.
    void CreateWindowFeatures();
    void ObserveTick();
    BlockPlan PlanBlocks(JobKind kind) const;
    // The window opens no larger than its screen's available area.
    void FitToScreen();
    void ConnectedPortVanished();
    // The configuration starts afresh with a read and takes the widgets'
    // edits at a write's start, and takes every reply the read brings.
    void FollowJobInConfiguration();
    // `note`, when given, follows the reason.
    void ShowConnectionEnd(const LinkCloseReason &reason, const QString &note = QString());

    PortSource portSource;
    DeviceLink link;
    // The configuration the last read brought, frame by frame; the pages
    // are its views, and the write job sends its frames.
    InstrumentConfiguration instrumentConfiguration;
    // A read's get is in flight: its reply goes into the configuration.
    bool replyForConfiguration = false;
    // The job whose start the configuration has followed.
    int configurationJobStarted = 0;
    int SequencerStage = 1;
    int listedPortCount = 0;
    QTimer *ticker = nullptr;
    ConfiguratorForm *form = nullptr;
    std::unique_ptr<ConnectionTab> connectionTab;

    // The found-ports box's content, so that it is rewritten only on change.
    QStringList portsShown;
    std::unique_ptr<MainPage> mainPage;
    std::unique_ptr<AlphasensePage> alphasensePage;
    std::unique_ptr<GasPage> gasPage;
    // The pages whose stages the sequencer runs, in the order of the chains.
    std::vector<BoardPage *> boardPages;
    // Pumps A, B, C and D, and their boards: A's, B's and the sorbent board.
    std::array<std::unique_ptr<PumpPage>, 4> pumpPages;
    std::array<std::unique_ptr<PumpBoardPage>, 3> pumpBoards;

    std::unique_ptr<StatusLine> statusLine;
    std::unique_ptr<WindowMenus> menus;
    QAction *cancelAction = nullptr;
    std::unique_ptr<ConsoleTab> consoleTab;
    std::unique_ptr<PageScrolling> pageScrolling;
    std::unique_ptr<ReadGuard> readGuard;
    std::unique_ptr<PortToolTips> portToolTips;
    // The disconnect question is being asked because the connected port is
    // gone, and the user has left for that reason.
    bool askingForVanishedPort = false;
    bool leftForVanishedPort = false;
    // The pane tells that the first read has ended once it has.
    bool instructionsAwaitRead = false;
    // Asked once per connection: the port stays gone until the link closes.
    bool vanishedPortAsked = false;
    // Cancel was pressed during a job and waits for the transaction in
    // flight; then the user cancelled a job, or the connecting.
    bool cancelRequested = false;
    bool cancelledJob = false;
    bool cancelledConnecting = false;
    // Configuration files and change review; it reads the pages, so it goes first.
    std::unique_ptr<ConfigurationFiles> configurationFiles;
    // Called at the end of every tick, for a driver that follows the window
    // tick by tick as the status line does.
    std::function<void()> afterTick;
};
