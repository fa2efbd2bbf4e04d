// DeviceLink: the instrument's command line over one transport. It owns the
// port, the received text and the bytes to send, the link state machine with
// its counters and time stamps, the request and reply frames and the boards
// found. The window steps it on every tick and is its client.
#pragma once

#include "link/link_client.h"
#include "link/link_clock.h"
#include "link/link_states.h"
#include "link/link_transport.h"
#include "link/param_frame.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The main board's feature level: the one parameter the link itself knows,
// since it answers it for an instrument too old to know it.
constexpr ParamId featureLevelParameter{0x00, 0x70};

class DeviceLink
{
public:
    DeviceLink(LinkClient &client, std::unique_ptr<LinkTransport> transport);

    // Intents: each only sets the state that the next LinkStep acts on.
    void Connect(const QString &portName);
    void Leave();
    void StartGet();
    void StartSet();
    // Closes at the next step without leaving the command line.
    void Abandon();

    // The window's last words when it closes while connected: "menu", then
    // the second the instrument needs to act on it, then the port closes.
    void LeaveBeforeExit();

    // The tick's link steps, in the tick's order: receive, link, consume,
    // transmit.
    void ReceiveStep();
    void LinkStep();
    void ConsumeStep();
    void TransmitStep();

    bool PortOpen() const { return transport->IsOpen(); }
    bool Idle() const { return LinkState == LinkIdle; }
    // Once "menu" is on its way nothing may interrupt the leave.
    bool Leaving() const
    {
        return LinkState == LinkSendMenu || LinkState == LinkWaitMenu || LinkState == LinkClose;
    }
    bool PromptSeen() const { return promptSeen != 0; }

    LinkClock linkClock;
    QString rxText;
    QByteArray txBytes;
    int LinkState = LinkDisconnected;
    QString commandName;
    // The sequencer fills the request before it starts a transaction and
    // reads the reply once the link is idle again.
    ParamFrame request;
    ParamFrame reply;
    uint32_t boardKinds[10] = {};
    int boardCount = 0;
    // Found at discovery as 0; the sequencer sets the instrument's own.
    int featureLevel = 0;
    // Transactions started since the port opened.
    int transactionCount = 0;

private:
    void OpenPortStep();
    void AwaitPromptStep();
    void AwaitBoardListStep();
    void CloseStep();
    void StartTransactionStep();
    void SendRequestStep();
    void AwaitReplyStep();
    void RetryOrClose(ReplyVerdict lastVerdict);
    bool TimedOut() const;
    bool ConnectBoundPassed();

    LinkClient &client;
    std::unique_ptr<LinkTransport> transport;
    QString portName;
    int nulSeen = 0;
    int promptSeen = 0;
    qint64 lastActivityMs = 0;
    qint64 leaveStartedMs = 0;
    qint64 connectStartedMs = 0;
    int retriesLeft = 0;
    LinkCloseReason closeReason;
};
