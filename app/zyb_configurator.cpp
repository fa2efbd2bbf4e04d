// ZYB_Configurator: construction, destruction, the tick, the link's client,
// the port list and the connection tab's slots.
#include "app/zyb_configurator.h"

#include "app/confirmation.h"
#include "app/connection_tab.h"
#include "app/console_tab.h"
#include "app/page_scrolling.h"
#include "app/port_tool_tips.h"
#include "app/read_guard.h"
#include "app/status_line.h"
#include "app/window_menus.h"
#include "config/configuration_files.h"

#include "link/link_states.h"
#include "link/port_list.h"
#include "link/received_text.h"
#include "link/serial_port_transport.h"
#include "pages/alphasense_page.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "pages/pump_board_page.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"
#include <QAction>

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimeZone>
#include <QTimer>

namespace {

// Runs the window: the last constructor builds the form, the pages and the window features, then
// starts a timer whose ticks drive the rest. Each tick moves the link, refreshes the port list,
// advances the sequencer and updates what the window shows. The slots for reading and
// disconnecting ask their question, check the state again because ticks went on meanwhile, and
// then set SequencerStage or call the link. The link reports back through BoardFound,
// DiscoveryDone and LinkClosed, and LinkClosed clears the cancel flags and resets the pages in
// use.
QDateTime SameFieldsInUtc(const QDateTime &local)
{
    // The date and time fields are kept and only the zone is exchanged: 00:00 local time at UTC+2
    // becomes 00:00 UTC, not 22:00 UTC of the day before.
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

// A written date travels with its year modulo 100, so its edit offers only
// the years 2000 to 2099. The form gives these limits as calendar fields,
// which the generated code takes as local time and the UTC edit then shifts
// by the local offset; restating them in UTC makes the edit end exactly
// where the instrument's dates end.
void RestateDateLimitsInUtc(QDateTimeEdit *edit)
{
    // toLocalTime() undoes the shift. At UTC+1 a limit of 2000-01-01 00:00 local is held as
    // 1999-12-31 23:00 UTC; it turns back into 2000-01-01 00:00 and is then declared UTC.
    const QDateTime minimum = SameFieldsInUtc(edit->minimumDateTime().toLocalTime());
    const QDateTime maximum = SameFieldsInUtc(edit->maximumDateTime().toLocalTime());
    edit->setDateTimeRange(minimum, maximum);
}

} // namespace

ZYB_Configurator::ZYB_Configurator(QWidget *parent) : ZYB_Configurator(DefaultPortSource(), parent)
{
}

ZYB_Configurator::ZYB_Configurator(PortSource source, QWidget *parent)
    : ZYB_Configurator(std::move(source), std::make_unique<SerialPortTransport>(), parent)
{
}

// The link gets the window as its client while the window is still being built. Its callbacks use
// connectionTab and the pages, so none may come before the body has set them up.
ZYB_Configurator::ZYB_Configurator(PortSource source, std::unique_ptr<LinkTransport> transport,
                                   QWidget *parent)
    : QMainWindow(parent), portSource(std::move(source)), link(*this, std::move(transport)),
      form(new ConfiguratorForm)
{
    form->setupUi(this);
    connectionTab = std::make_unique<ConnectionTab>(*form);
    for (QDateTimeEdit *edit :
         {form->startDateTime, form->pumpAStartDateTime, form->pumpBStartDateTime,
          form->pumpCStartDateTime, form->pumpDStartDateTime})
        RestateDateLimitsInUtc(edit);
    CreatePages();
    ConnectWidgets();
    // "None" before the port tool tips, which ask the platform about every
    // entry added: it is no port.
    listedPortCount = 0;
    form->zybComList->clear();
    form->zybComList->addItem(QStringLiteral("None"));
    CreateWindowFeatures();

    RemoveBoardPagesAtStart();

    SequencerStage = 1;

    // Started last, because UpdateTicker uses the pages, the window features and the port list
    // entry set up above.
    ticker = new QTimer(this);
    connect(ticker, &QTimer::timeout, this, &ZYB_Configurator::UpdateTicker);
    ticker->start(20);
}

ZYB_Configurator::~ZYB_Configurator()
{
    // Leave the instrument's command line as an orderly disconnect does.
    link.LeaveBeforeExit();
    // The unique_ptr members are destroyed after this body, so the destructors of the pages and
    // features must not reach into the form through the reference they were given.
    delete form;
}

void ZYB_Configurator::ConnectWidgets()
{
    connect(form->zybConnect, &QPushButton::pressed, this,
            &ZYB_Configurator::ZYBConnectButtonPressed);
    connect(form->zybDisconnect, &QPushButton::pressed, this,
            &ZYB_Configurator::ZYBDisconnectButtonPressed);
    connect(form->zybRead, &QPushButton::pressed, this, &ZYB_Configurator::ZYBReadButtonPressed);
    connect(form->zybWrite, &QPushButton::pressed, this, &ZYB_Configurator::ZYBWriteButtonPressed);

    connect(form->setRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBSetRTCPressed);
    connect(form->readRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBReadRTCPressed);
    // clicked comes from the user's click and not from setChecked(), so filling the form from code
    // does not run these slots.
    connect(form->alwaysPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleAlwaysPowerOnClicked);
    connect(form->nextPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleNextPowerOnClicked);
    connect(form->specificTime, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleSpecificTimeClicked);
    // Unlike clicked, currentIndexChanged is also emitted when code changes the selection, so this
    // slot has to cope with changes the user did not make.
    connect(form->sen55Mode, &QComboBox::currentIndexChanged, this,
            &ZYB_Configurator::SEN55ModeChanged);

    connect(form->scd30CalButton, &QPushButton::pressed, this,
            &ZYB_Configurator::SCD30CalButtonPressed);
    connect(form->scd30Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SCD30ModeChanged);
    connect(form->sgp41Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SGP41ModeChanged);
    connect(form->sfa30Mode, &QCheckBox::clicked, this, &ZYB_Configurator::SFA30ModeChanged);
    connect(form->as1Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense1GasModeChanged);
    connect(form->as2Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense2GasModeChanged);
    connect(form->as3Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense3GasModeChanged);
    connect(form->as4Mode, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense4GasModeChanged);
    connect(form->as1Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense1ModeChanged);
    connect(form->as2Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense2ModeChanged);
    connect(form->as3Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense3ModeChanged);
    connect(form->as4Mode_3, &QCheckBox::clicked, this, &ZYB_Configurator::Alphasense4ModeChanged);
    using ButtonSlot = void (ZYB_Configurator::*)();
    const std::pair<QRadioButton *, ButtonSlot> pumpOptions[] = {
        {form->pumpASampleStart, &ZYB_Configurator::PumpASampleStartClicked},
        {form->pumpADelayedStart, &ZYB_Configurator::PumpADelayedStartClicked},
        {form->pumpASpecificDateTime, &ZYB_Configurator::PumpASpecificDateTimeClicked},
        {form->pumpAFullSample, &ZYB_Configurator::PumpAFullSampleTimeClicked},
        {form->pumpAPartialSample, &ZYB_Configurator::PumpAPartialSampleTimeClicked},
        {form->pumpBSampleStart, &ZYB_Configurator::PumpBSampleStartClicked},
        {form->pumpBDelayedStart, &ZYB_Configurator::PumpBDelayedStartClicked},
        {form->pumpBSpecificDateTime, &ZYB_Configurator::PumpBSpecificDateTimeClicked},
        {form->pumpBFullSample, &ZYB_Configurator::PumpBFullSampleTimeClicked},
        {form->pumpBPartialSample, &ZYB_Configurator::PumpBPartialSampleTimeClicked},
        {form->pumpCSampleStart, &ZYB_Configurator::PumpCSampleStartClicked},
        {form->pumpCDelayedStart, &ZYB_Configurator::PumpCDelayedStartClicked},
        {form->pumpCSpecificDateTime, &ZYB_Configurator::PumpCSpecificDateTimeClicked},
        {form->pumpCFullSample, &ZYB_Configurator::PumpCFullSampleTimeClicked},
        {form->pumpCPartialSample, &ZYB_Configurator::PumpCPartialSampleTimeClicked},
        {form->pumpDSampleStart, &ZYB_Configurator::PumpDSampleStartClicked},
        {form->pumpDDelayedStart, &ZYB_Configurator::PumpDDelayedStartClicked},
        {form->pumpDSpecificDateTime, &ZYB_Configurator::PumpDSpecificDateTimeClicked},
        {form->pumpDFullSample, &ZYB_Configurator::PumpDFullSampleTimeClicked},
        {form->pumpDPartialSample, &ZYB_Configurator::PumpDPartialSampleTimeClicked},
    };
    for (const auto &[button, slot] : pumpOptions)
        connect(button, &QRadioButton::clicked, this, slot);

    using BoxSlot = void (ZYB_Configurator::*)(bool);
    // These slots take the new checked state, which clicked passes on. The rows are for C and D,
    // the two pumps that CreatePages puts on one board.
    const std::pair<QCheckBox *, BoxSlot> sharedPumpChannels[] = {
        {form->pumpCLogVSUPPLY, &ZYB_Configurator::PumpCLogVSUPPLYChanged},
        {form->pumpCLog3V3, &ZYB_Configurator::PumpCLog3V3Changed},
        {form->pumpCLogBMP390P, &ZYB_Configurator::PumpCLogBMP390PChanged},
        {form->pumpCLogBMP390T, &ZYB_Configurator::PumpCLogBMP390TChanged},
        {form->pumpCLogAtmo, &ZYB_Configurator::PumpCLogAtmoChanged},
        {form->pumpDLogVSUPPLY, &ZYB_Configurator::PumpDLogVSUPPLYChanged},
        {form->pumpDLog3V3, &ZYB_Configurator::PumpDLog3V3Changed},
        {form->pumpDLogBMP390P, &ZYB_Configurator::PumpDLogBMP390PChanged},
        {form->pumpDLogBMP390T, &ZYB_Configurator::PumpDLogBMP390TChanged},
        {form->pumpDLogAtmo, &ZYB_Configurator::PumpDLogAtmoChanged},
    };
    for (const auto &[box, slot] : sharedPumpChannels)
        connect(box, &QCheckBox::clicked, this, slot);
}

void ZYB_Configurator::RemoveBoardPagesAtStart()
{
    QTabWidget *tabs = form->configuratorTabs;
    // The console tab is never shown; its boxes keep receiving text.
    tabs->removeTab(tabs->indexOf(form->Tab_Debug));

    for (QWidget *page : {form->Tab_Main, form->Tab_Gas, form->Tab_PumpA, form->Tab_PumpB,
                          form->Tab_PumpC, form->Tab_PumpD})
        page->setEnabled(false);
    // removeTab() takes a page out of the tab widget without deleting it, so the form's pointers
    // stay valid. The index is looked up anew for each page, since a removal shifts the pages
    // behind it.
    for (QWidget *page : {form->Tab_Main, form->Tab_Gas, form->Tab_Alphasense, form->Tab_PumpA,
                          form->Tab_PumpB, form->Tab_PumpC, form->Tab_PumpD})
        tabs->removeTab(tabs->indexOf(page));
    connectionTab->HideAtStart();
}

void ZYB_Configurator::UpdateTicker()
{
    // Input is taken in and the link advanced before the sequencer runs, so a job's step sees the
    // link state of this tick and not of the one before.
    link.ReceiveStep();
    link.LinkStep();
    link.ConsumeStep();
    if (!link.txBytes.isEmpty())
        consoleTab->RecordSent(link.txBytes);
    link.TransmitStep();
    RefreshPortList();
    SequencerStep();
    ObserveTick();
    if (afterTick)
        afterTick();
}

void ZYB_Configurator::AnswerArrived(const QString &text)
{
    MirrorToConsole(text);
}

void ZYB_Configurator::MirrorToConsole(const QString &text)
{
    consoleTab->RecordReceived(text);
    QTextEdit *consoleBox = form->zybOutputBox;
    // The box is emptied as a whole and not trimmed. The length is tested before the new text goes
    // in, so the box may pass the limit by one piece of text until the next call.
    if (consoleBox->document()->characterCount() > consoleCharacterLimit)
        consoleBox->clear();
    // New text always goes to the end, wherever the user left the cursor.
    consoleBox->moveCursor(QTextCursor::End);
    // Inserted as plain text, so markup in an answer is shown as it came, and no line break is
    // added between pieces of one answer.
    consoleBox->insertPlainText(text);
    consoleBox->ensureCursorVisible();
}

void ZYB_Configurator::BoardFound(uint32_t kind, const QString &identifier)
{
    connectionTab->ShowBoardIdentifier(kind, identifier);
}

void ZYB_Configurator::DiscoveryDone()
{
    connectionTab->ShowDiscoveryDone();
}

void ZYB_Configurator::LinkClosed(const LinkCloseReason &reason)
{
    // An orderly leave is the user's Disconnect, whose question gave the
    // unwritten changes up; a cancelled job and a vanished port did not.
    const bool changesGivenUp =
        reason.kind == LinkCloseReason::Kind::Left && !leftForVanishedPort && !cancelledJob;
    // ResetPagesInUse comes after this call and the end message, as both still need what the pages
    // hold.
    const QString keptNote = configurationFiles->ConnectionEnding(changesGivenUp);
    ShowConnectionEnd(reason, keptNote);
    // ShowConnectionEnd has read the cancel flags by now. They must not last into the next
    // connection, where they would change its end text and hold Cancel back.
    cancelRequested = cancelledJob = cancelledConnecting = false;
    vanishedPortAsked = false;
    instructionsAwaitRead = false;
    connectionTab->ShowClosed();
    ResetPagesInUse();
    // Whatever stage a job was in, it ends here, so that it does not go on against a closed port.
    SequencerStage = StageWelcome;
}

void ZYB_Configurator::RefreshPortList()
{
    const QStringList ports = portSource();
    // Rewriting the box costs more than the whole rest of an idle tick.
    if (ports != portsShown) {
        form->comPortOutputBox->clear();
        for (const QString &port : ports)
            form->comPortOutputBox->append(port);
        portsShown = ports;
    }

    QComboBox *portList = form->zybComList;
    // A snapshot of the box and the link: DecidePortList picks the change from it, and the code
    // below carries it out.
    PortListView view;
    for (int index = 0; index < portList->count(); ++index)
        view.items.append(portList->itemText(index));
    view.listedPortCount = listedPortCount;
    view.enabled = portList->isEnabled();
    view.current = portList->currentText();
    view.leaving = link.Leaving();

    const PortListChange change = DecidePortList(ports, view);
    switch (change.kind) {
    case PortListChange::Kind::Nothing:
        return;
    case PortListChange::Kind::AskDisconnect:
        // May be reached on many ticks while the port is missing; vanishedPortAsked limits the
        // question to one per connection.
        ConnectedPortVanished();
        return;
    case PortListChange::Kind::ShowNone:
        listedPortCount = 0;
        ShowNoPort();
        form->zybConnect->setEnabled(false);
        return;
    case PortListChange::Kind::Update:
        break;
    }
    if (change.clearFirst)
        portList->clear();
    // The indexes refer to the list before any removal and must be ascending, as each removal
    // moves the later entries up by one. For 1 and 3 the calls remove 1 and then 3 - 1 = 2.
    for (int removed = 0; removed < change.removedIndexes.size(); ++removed)
        portList->removeItem(change.removedIndexes[removed] - removed);
    for (const QString &port : change.added) {
        portList->addItem(port);
        // A newly found port becomes the selection; of several, the last one wins.
        portList->setCurrentIndex(portList->count() - 1);
    }
    listedPortCount = portList->count();
    form->zybConnect->setEnabled(true);
}

void ZYB_Configurator::ShowNoPort()
{
    QComboBox *portList = form->zybComList;
    const QString none = QStringLiteral("None");
    if (portList->count() == 1 && portList->itemText(0) == none)
        return;
    portList->clear();
    portList->addItem(none);
}

bool ZYB_Configurator::Confirm(const QString &title, const QString &text, const QString &details,
                               const QString &summary)
{
    return AskYesNo(this, title, text, details, summary);
}

bool ZYB_Configurator::JobMayStart() const
{
    // CancelAvailable ends in the exact opposite of this test, so on a connection where neither
    // leaving nor a cancel is under way, either a job may start or there is something to cancel.
    return link.Idle() && SequencerStage == StageIdle;
}

bool ZYB_Configurator::CancelAvailable() const
{
    if (link.LinkState == LinkDisconnected || link.Leaving() || cancelRequested)
        return false;
    return !link.Idle() || SequencerStage != StageIdle;
}

void ZYB_Configurator::CancelPressed()
{
    if (!CancelAvailable())
        return;
    cancelAction->setEnabled(false);
    DisableSequenceButtons();
    // The range relies on the order of the link states: a state added between these two counts as
    // connecting. LinkDiscoveryDone is named separately.
    const bool connecting =
        (link.LinkState >= LinkOpenPort && link.LinkState <= LinkAwaitBoardList) ||
        link.LinkState == LinkDiscoveryDone;
    if (!connecting) {
        // A transaction in flight is let finish: the instrument then holds
        // either the old value or the new one, never half a request.
        cancelRequested = true;
        return;
    }
    // Set before the link is told to close, since ShowConnectionEnd picks its text by this flag.
    // An open port is left in order; before it is open there is nothing to leave, and the attempt
    // is abandoned.
    cancelledConnecting = true;
    if (link.PortOpen())
        link.Leave();
    else
        link.Abandon();
}

void ZYB_Configurator::DisableSequenceButtons()
{
    connectionTab->DisableJobButtons();
}

void ZYB_Configurator::ZYBConnectButtonPressed()
{
    if (listedPortCount == 0)
        return;
    connectionTab->ShowConnecting();
    link.Connect(form->zybComList->currentText());
}

bool ZYB_Configurator::ConfirmLeaving()
{
    QString question = tr("This operation will not update the ZYBv2 with any configuration changes "
                          "you may have made.  Are you sure you wish to proceed?");
    if (askingForVanishedPort)
        question += QStringLiteral("\n\n") +
                    tr("The port %1 has vanished: the ZYBv2 was unplugged or switched off.")
                        .arg(form->zybComList->currentText());
    // The question has three endings. With 3 edits on a vanished port it says that they are kept
    // and offered again; with 3 edits on a plain Disconnect it says that they will be lost; with 0
    // it says that there are none.
    const int unwritten = configurationFiles->UnwrittenChangeCount();
    question += QStringLiteral("\n\n");
    if (unwritten == 0)
        question += tr("The window holds no edits that are not written to the ZYBv2.");
    else if (askingForVanishedPort)
        question += tr("%n unwritten edit(s) are kept and offered again when this ZYBv2 is "
                       "connected.",
                       nullptr, unwritten);
    else
        question += tr("%n edit(s) not written to the ZYBv2 will be lost.", nullptr, unwritten);
    // Leaving a port that is gone changes nothing in the instrument, and the
    // edits are kept either way.
    return AskYesNo(this, tr("Disconnect from an ZYBv2."), question, QString(), QString(),
                    askingForVanishedPort ? YesNoDefault::Yes : YesNoDefault::No);
}

void ZYB_Configurator::ZYBDisconnectButtonPressed()
{
    if (link.LinkState == LinkDisconnected)
        return;
    if (!ConfirmLeaving())
        return;
    // The box may have been answered after the link closed by itself.
    if (link.LinkState == LinkDisconnected || link.Leaving())
        return;
    connectionTab->DisableDisconnect();
    DisableSequenceButtons();
    link.Leave();
}

void ZYB_Configurator::closeEvent(QCloseEvent *event)
{
    // Without a connection the window closes unasked; when a link closes, LinkClosed has dealt
    // with the edits.
    if (link.LinkState != LinkDisconnected && !MayCloseWindow()) {
        event->ignore();
        return;
    }
    // The destructor leaves the command line.
    event->accept();
}

bool ZYB_Configurator::MayCloseWindow()
{
    const int unwritten = configurationFiles->UnwrittenChangeCount();
    if (unwritten == 0)
        return true;
    // Unlike Disconnect, nothing offers the edits again after quitting: a
    // file is the only place they can go.
    const bool savable = configurationFiles->SaveAction()->isEnabled();
    QMessageBox box(QMessageBox::Warning, tr("Quit ZYBv2 Configurator"),
                    tr("The window holds %n edit(s) not written to the ZYBv2; quitting loses "
                       "them.",
                       nullptr, unwritten),
                    QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(
        savable ? tr("Save them to a file, discard them, or stay?", nullptr, unwritten)
                : tr("They can be saved to a file once the job has ended. "
                     "Discard them, or stay?",
                     nullptr, unwritten));
    // Offered only when saving is possible. setText() changes the label alone, so exec() still
    // returns Save, Discard or Cancel.
    if (savable)
        box.addButton(QMessageBox::Save)->setText(tr("&Save to File…"));
    box.button(QMessageBox::Discard)->setText(tr("&Discard and Quit"));
    box.button(QMessageBox::Cancel)->setText(tr("S&tay"));
    // Return and Escape both choose to stay, so a stray key does not lose the edits.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        // The result of the save decides: false keeps the window open with its edits.
        return configurationFiles->SaveConfiguration();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void ZYB_Configurator::ZYBReadButtonPressed()
{
    QString question =
        tr("This operation will overwrite any changes you've made in the program but "
           "haven't written to the ZYBv2 yet.  Are you sure you wish to proceed?");
    if (link.LinkState != LinkDisconnected) {
        const int unwritten = configurationFiles->UnwrittenChangeCount();
        question +=
            QStringLiteral("\n\n") +
            (unwritten == 0 ? tr("The window holds no edits that are not written to the ZYBv2.")
                            : tr("%n edit(s) not written to the ZYBv2 will be replaced by what "
                                 "the ZYBv2 holds.",
                                 nullptr, unwritten));
    }
    if (!Confirm(tr("Read configuration data from the ZYBv2."), question))
        return;
    // Tested after the answer, because the link may have closed or a job begun while the question
    // was open.
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    // This only marks the start; SequencerStep takes the job up on a later tick.
    SequencerStage = StageReadStart;
}
