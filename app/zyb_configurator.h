// The ZYB_Configurator main window: its members, construction, the tick frame
// and the connection tab's slots. The link, sequencer and page member
// functions are defined in the files of their subsystems.
#pragma once

#include "link/link_clock.h"
#include "link/param_frame.h"
#include "link/port_source.h"
#include "pages/pump_widgets.h"
#include "sequencer/widget_codecs.h"

#include <QMainWindow>
#include <QSerialPort>
#include <QString>
#include <array>
#include <cstdint>

QT_BEGIN_NAMESPACE
namespace Ui {
class ZYB_Configurator;
}
QT_END_NAMESPACE
using ConfiguratorForm = Ui::ZYB_Configurator;

class QCheckBox;
class QTimer;

class ZYB_Configurator : public QMainWindow
{
    Q_OBJECT

public:
    explicit ZYB_Configurator(QWidget *parent = nullptr);
    // The port names come from `portSource`; tests and the demo pass one that
    // lists the simulated instrument.
    explicit ZYB_Configurator(PortSource portSource, QWidget *parent = nullptr);
    ~ZYB_Configurator() override;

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
    void SEN55ModeChanged(int NewMode);

private:
    friend class ZybTestAccess;

    // Construction (app/zyb_configurator.cpp, pages/pages.cpp).
    void FindPageWidgets();
    void ConnectWidgets();
    void ConnectMainPage();
    void RemoveBoardPagesAtStart();
    bool Confirm(const QString &title, const QString &text);
    // A job's slot goes on only from here: a box it showed may have stayed
    // open while the connection ended or another job began.
    bool JobMayStart() const;
    void DisableSequenceButtons();

    // Tick steps (link/serial_link.cpp, link/port_list.cpp).
    void ReceiveStep();
    void MirrorToConsole(const QString &text);
    void ConsumeStep();
    void TransmitStep();
    void RefreshPortList();
    void ShowNoPort();

    // Link state machine (link/cli_connection.cpp, link/param_transaction.cpp).
    void LinkStep();
    void LinkOpenPortStep();
    void LinkAwaitPromptStep();
    void LinkAwaitBoardListStep();
    void ShowBoardIdentifier(uint32_t kind, const QString &identifier);
    void LinkDiscoveryDoneStep();
    void LinkCloseStep();
    void LinkStartTransactionStep();
    void LinkSendRequestStep();
    void LinkAwaitReplyStep();
    void RetryOrClose();
    bool TimedOut() const;

    // Configuration sequencer (sequencer/sequencer.cpp).
    void SequencerStep();
    bool BoardStageMovesOnAtOnce(int stage);
    bool SkipBlockUnless(const QWidget *inUse, int nextStage);
    void BoardStage(int stage);
    void Get(ParamId id, int nextStage);
    void Set(int nextStage);
    void AddPages();
    void AddPumpPage(const PumpWidgets &pump, const char *text);
    void EndSequence();

    // Board pages (pages/).
    void MainPageStage(int stage);
    void ShowClock();
    void ShowSchedule();
    void AppendSchedule();
    void ShowSen55();
    QList<QCheckBox *> Sen55LogBoxes() const;
    void ResetMainPage();
    void ResetPagesInUse();
    void ResetPumpStartAndDuration(PumpWidgets &pump);
    void RemovePage(QWidget *page);

    PortSource portSource;
    LinkClock linkClock;
    QSerialPort serialPort;
    QString rxText;
    QByteArray txBytes;
    int LinkState = 1000;
    int SequencerStage = 1;
    int nulSeen = 0;
    int promptSeen = 0;
    qint64 lastActivityMs = 0;
    int retriesLeft = 0;
    int listedPortCount = 0;
    int boardCount = 0;
    uint32_t boardKinds[10] = {};
    int featureLevel = 0;
    QString commandName;
    ParamFrame request;
    ParamFrame reply;
    QTimer *ticker = nullptr;
    ConfiguratorForm *form = nullptr;

    // The found-ports box's content, so that it is rewritten only on change.
    QStringList portsShown;
    LogTable mainLogTable;
    std::array<PumpWidgets, 4> pumps;
};
