// The command-line connection: open the port, wake the command line, find
// the fitted boards, leave the command line and close the port again.
#include "app/zyb_configurator.h"

#include "app/configuration_files.h"
#include "link/board_list.h"
#include "link/link_states.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

namespace {

// Drives the connection as a state machine: each LinkStep call handles the one state in LinkState,
// and the step sets the state for a later call. A good connection goes from opening the port
// through wake, prompt, board query and board list to LinkIdle. A failed open or used-up retries
// lead straight to LinkClose, while a board list of the wrong size leaves by the menu command
// first. The steps share txBytes for what they send, rxText for what arrived, and lastActivityMs
// with retriesLeft for timeouts.
const QString boardQuery = QStringLiteral("show_boards_cal");

} // namespace

bool ZYB_Configurator::TimedOut() const
{
    return linkClock.MonotonicMs() - lastActivityMs > linkTimeoutMs;
}

void ZYB_Configurator::LinkStep()
{
    switch (LinkState) {
    case LinkOpenPort:
        LinkOpenPortStep();
        break;
    case LinkSendWake:
        lastActivityMs = linkClock.MonotonicMs();
        // The literal is split because a hex escape takes in every hex digit that follows, and `c`
        // is one; joined, it would no longer mean ESC and then c.
        txBytes += "\x1b"
                   "c\r";
        retriesLeft = 3;
        LinkState = LinkAwaitPrompt;
        break;
    case LinkAwaitPrompt:
        LinkAwaitPromptStep();
        break;
    case LinkSendBoardQuery:
        lastActivityMs = linkClock.MonotonicMs();
        // retriesLeft is left alone here, because a resend passes through this state again and a
        // reset would let the resends go on for ever.
        txBytes += boardQuery.toLatin1() + '\r';
        LinkState = LinkAwaitBoardList;
        break;
    case LinkAwaitBoardList:
        LinkAwaitBoardListStep();
        break;
    case LinkStartGet:
    case LinkStartSet:
        LinkStartTransactionStep();
        break;
    case LinkSendRequest:
        LinkSendRequestStep();
        break;
    case LinkAwaitReply:
        LinkAwaitReplyStep();
        break;
    case LinkDiscoveryDone:
        LinkDiscoveryDoneStep();
        break;
    case LinkSendMenu:
        lastActivityMs = linkClock.MonotonicMs();
        txBytes += "menu\r";
        LinkState = LinkWaitMenu;
        break;
    case LinkWaitMenu:
        // No answer to the menu command is looked for; the link closes once the wait is over.
        if (linkClock.MonotonicMs() - lastActivityMs > menuWaitMs)
            LinkState = LinkClose;
        break;
    case LinkClose:
        LinkCloseStep();
        break;
    default:
        break;
    }
}

void ZYB_Configurator::LinkOpenPortStep()
{
    serialPort.setPortName(form->zybComList->currentText());
    if (serialPort.open(QIODevice::ReadWrite)) {
        boardCount = 0;
        LinkState = LinkSendWake;
    } else {
        LinkState = LinkClose;
    }
}

void ZYB_Configurator::LinkAwaitPromptStep()
{
    // Nothing is sent again: the instrument gets four silent half-seconds.
    if (TimedOut()) {
        if (retriesLeft == 0) {
            LinkState = LinkClose;
            return;
        }
        --retriesLeft;
        lastActivityMs = linkClock.MonotonicMs();
        return;
    }
    if (promptSeen && rxText.contains(commandLinePrompt)) {
        retriesLeft = 3; // resends of the board query share this budget
        LinkState = LinkSendBoardQuery;
    }
}

void ZYB_Configurator::LinkAwaitBoardListStep()
{
    if (TimedOut()) {
        // With a budget of 3 the query goes out at most four times, the first send and three
        // resends; the fourth timeout closes the link.
        if (retriesLeft == 0) {
            LinkState = LinkClose;
            return;
        }
        --retriesLeft;
        LinkState = LinkSendBoardQuery;
        return;
    }
    // The echo is required as well as the prompt, since a prompt alone could belong to the
    // wake-up. Until both are there, later calls look again.
    if (!promptSeen || !rxText.contains(boardQuery) || !rxText.contains(commandLinePrompt))
        return;

    const QStringList fields = AnswerAfterEcho(rxText, boardQuery).split(QLatin1Char(','));
    if (fields.size() != boardListFieldCount) {
        LinkState = LinkSendMenu;
        return;
    }
    for (const FoundBoard &board : BoardsInList(fields)) {
        // Stops at ten stored kinds; the count starts from zero each time a port is opened.
        if (boardCount > 9)
            break;
        ShowBoardIdentifier(board.kind, board.identifier);
        boardKinds[boardCount++] = board.kind;
    }
    featureLevel = 0;
    LinkState = LinkDiscoveryDone;
}

// Kinds without a case here, such as BoardAlphasense, leave the form unchanged.
void ZYB_Configurator::ShowBoardIdentifier(uint32_t kind, const QString &identifier)
{
    QLineEdit *box = nullptr;
    QLabel *label = nullptr;
    switch (kind) {
    case BoardMain:
        box = form->zybIDBox, label = form->zybIDLabel;
        break;
    case BoardGas:
        box = form->gasIDBox, label = form->gasIDLabel;
        break;
    case BoardPumpA:
        box = form->pumpAIDBox, label = form->pumpAIDLabel;
        break;
    case BoardPumpB:
        box = form->pumpBIDBox, label = form->pumpBIDLabel;
        break;
    case BoardPumpsCD:
        box = form->pumpsCDIDBox, label = form->pumpsCDIDLabel;
        break;
    default:
        return;
    }
    box->setText(identifier);
    box->show();
    label->show();
}

void ZYB_Configurator::LinkDiscoveryDoneStep()
{
    form->zybDisconnect->setEnabled(true);
    form->zybDisconnect->show();
    // The first read of the configuration enables them.
    form->zybWrite->show();
    form->zybRead->show();
    form->setRTC->setEnabled(false);
    form->readRTC->setEnabled(false);
    LinkState = LinkIdle;
}

// Also runs when the port never opened, hence the isOpen test. It returns the form to its
// unconnected look, so that a new connection starts with empty, hidden identifier boxes.
void ZYB_Configurator::LinkCloseStep()
{
    configurationFiles->ConnectionEnding();
    if (serialPort.isOpen())
        serialPort.close();
    form->zybComList->setEnabled(true);
    form->zybConnect->setEnabled(true);
    form->zybConnect->show();

    for (QLineEdit *box :
         {form->zybIDBox, form->gasIDBox, form->pumpAIDBox, form->pumpBIDBox, form->pumpsCDIDBox}) {
        box->clear();
        box->hide();
    }
    for (QLabel *label : {form->zybIDLabel, form->gasIDLabel, form->pumpAIDLabel,
                          form->pumpBIDLabel, form->pumpsCDIDLabel})
        label->hide();
    form->zybDisconnect->hide();
    form->zybWrite->hide();
    form->zybRead->hide();

    ResetPagesInUse();
    LinkState = LinkDisconnected;
    SequencerStage = StageWelcome;
}
