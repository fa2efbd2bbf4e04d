// The window's sequencer step: the connection stages, the jobs' ends and the
// hand-over of the board stages to the pages.
#include "app/zyb_configurator.h"

#include "app/connection_tab.h"
#include "app/read_guard.h"
#include "app/status_line.h"
#include "config/configuration_files.h"
#include "config/configuration_view.h"
#include "link/board_list.h"
#include "link/link_states.h"
#include "pages/board_chain.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "core/main_parameters.h"
#include "pages/pump_page.h"
#include "core/codecs.h"
#include "sequencer/stage_step.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// The fragments are the English texts; a window in another language shows
// them in its own.
void ShowInstructions(QTextEdit *pane, std::initializer_list<const char *> fragments)
{
    // insertHtml adds at the cursor, so after the clear the fragments follow one another in the
    // list's order.
    pane->clear();
    for (const char *fragment : fragments)
        pane->insertHtml(QCoreApplication::translate("ZYB_Configurator", fragment));
    pane->ensureCursorVisible();
}

} // namespace

// Handles at most one stage per call. The welcome and job-end stages are dealt with first, without
// asking the link; the others wait until the link is idle, so a stage below can rely on the reply
// to the request before it.
void ZYB_Configurator::SequencerStep()
{
    switch (SequencerStage) {
    case StageWelcome:
        ShowInstructions(
            form->configurationOutputBox,
            {QT_TRANSLATE_NOOP("ZYB_Configurator", "<h1>Ready to Connect to ZYBv2</h1>"),
             QT_TRANSLATE_NOOP("ZYB_Configurator",
                               "<br><h2>Attach USB cable from computer to ZYBv2.</h2>"),
             QT_TRANSLATE_NOOP("ZYB_Configurator", "<br><h2>Turn on ZYBv2.</h2>"),
             QT_TRANSLATE_NOOP("ZYB_Configurator",
                               "<br><h2>Select appropriate USB port from the dropdown list.</h2>"),
             QT_TRANSLATE_NOOP("ZYB_Configurator",
                               "<br><h2>Use the CONNECT button to attempt connection to the USB "
                               "device.</h2>")});
        // The stage moves on at once, so the text is written once and not on each tick. The next
        // stage then waits at the idle test below.
        SequencerStage = StageReadFeatureLevel;
        return;
    case StageReadDone:
    case StageWriteDone: {
        // EndSequence sets the stage to StageIdle, so the ended job is remembered here for
        // JobEnded.
        const int endedJob = SequencerStage;
        // Lifts the wait that StopReadKeepingConnection set; a finished write does not lift it.
        if (endedJob == StageReadDone)
            connectionTab->SetWriteAwaitsRead(false);
        if (instructionsAwaitRead && endedJob == StageReadDone) {
            // Cleared so that later reads on the same connection leave the pane alone.
            instructionsAwaitRead = false;
            ShowConnectedInstructions(FirstRead::Ended);
        }
        EndSequence();
        // Write and Verify reads the configuration back at once.
        if (configurationFiles->JobEnded(endedJob)) {
            // Comes after EndSequence, which enables the job buttons: they must be off again for
            // the read that follows.
            DisableSequenceButtons();
            SequencerStage = StageReadStart;
        }
        return;
    }
    default:
        break;
    }
    // Runs before the returns below, so that a reply is collected before a later stage can
    // overwrite it, and a job's start is noticed even while the link is busy.
    FollowJobInConfiguration();
    // A skipped block uses up this tick but needs no idle link. A busy link stops everything
    // below, which would otherwise work on frames still in use.
    if (BoardStageMovesOnAtOnce(SequencerStage) || !link.Idle())
        return;
    if (cancelRequested) {
        // Between two transactions the job stops, and one tick later, once
        // the last answer is counted, the tool leaves the command line. A
        // job that has ended meanwhile has nothing to stop.
        if (SequencerStage == StageIdle) {
            cancelRequested = false;
        } else if (!cancelledJob) {
            cancelledJob = true;
            return;
        } else if (IsBoardReadStage(SequencerStage)) {
            // The last answer was taken, so the link is sound: a read stops
            // and the connection stays, the pages it did not reach locked.
            cancelRequested = cancelledJob = false;
            // Called while SequencerStage still holds the stage the read stopped at, which decides
            // the pages that stay locked.
            StopReadKeepingConnection();
            return;
        } else {
            cancelRequested = false;
            // Any stage that is neither idle nor a board read, a write's for instance, ends the
            // connection when cancelled.
            link.Leave();
            return;
        }
    }

    switch (SequencerStage) {
    case StageReadFeatureLevel:
        TakeStep(StageStep::Get(link.request, MainParameter::featureLevel, StageAddPages));
        break;
    case StageAddPages:
        // Must be set before AddPages, which uses the level to decide on the Alphasense page and
        // hands it to the pump pages.
        link.featureLevel = ReadU16(link.reply, 2);
        AddPages();
        SequencerStage = StageConnected;
        break;
    // The reply is complete here because the link is idle. The job ends directly, without passing
    // StageReadDone, so JobEnded is not told of it.
    case 199:
        mainPage->ShowClock(link.reply);
        EndSequence();
        break;
    case 799:
        gasPage->ShowCalibration(link.reply);
        EndCalibration();
        break;
    case StageConnected:
        // Said only once the read has ended; until then the pane says so.
        ShowConnectedInstructions(FirstRead::Running);
        // Remembered until StageReadDone, which replaces the "is being read" text with the "has
        // been read" one.
        instructionsAwaitRead = true;
        SequencerStage = StageReadStart;
        break;
    default:
        // Where no step comes back, BoardStage leaves the stage as it is, so such a stage simply
        // comes round again on the next tick.
        BoardStage(SequencerStage);
        break;
    }
}

void ZYB_Configurator::ShowConnectedInstructions(FirstRead firstRead)
{
    // Each case sets this line. A new FirstRead value needs a case of its own, or a null pointer
    // would be passed on for translation.
    const char *readLine = nullptr;
    switch (firstRead) {
    case FirstRead::Ended:
        readLine = QT_TRANSLATE_NOOP("ZYB_Configurator",
                                     "<br><h2>Initial configuration has been read from the "
                                     "ZYBv2.</h2>");
        break;
    case FirstRead::Running:
        readLine = QT_TRANSLATE_NOOP("ZYB_Configurator",
                                     "<br><h2>Initial configuration is being read from the "
                                     "ZYBv2&#8230;</h2>");
        break;
    case FirstRead::Cancelled:
        readLine = QT_TRANSLATE_NOOP("ZYB_Configurator",
                                     "<br><h2>Reading the initial configuration was cancelled: "
                                     "use READ CONFIGURATION to read the pages still "
                                     "veiled.</h2>");
        break;
    }
    ShowInstructions(
        form->configurationOutputBox,
        {QT_TRANSLATE_NOOP("ZYB_Configurator", "<h1>Connected to ZYBv2.</h1>"), readLine,
         QT_TRANSLATE_NOOP("ZYB_Configurator",
                           "<br><h2>Select from the tabs to configure settings for a specific "
                           "board in the ZYBv2.</h2>"),
         QT_TRANSLATE_NOOP("ZYB_Configurator",
                           "<br><h2>Use the READ CONFIGURATION button to re-read existing "
                           "ZYBv2 configuration from device.</h2>"),
         QT_TRANSLATE_NOOP("ZYB_Configurator",
                           "<br><h2>Use the WRITE CONFIGURATION button to write new ZYBv2 "
                           "configuration to device.</h2>"),
         QT_TRANSLATE_NOOP("ZYB_Configurator",
                           "<br><h2>Use the DISCONNECT button to disconnect from the "
                           "ZYBv2.</h2>")});
}

// True means that SequencerStage has already been moved, and the caller ends its tick. A stage
// that begins no block, or one whose board is in use, gives false and goes on normally.
bool ZYB_Configurator::BoardStageMovesOnAtOnce(int stage)
{
    // The first stage of a board's block passes on at once when the board's
    // page is not in use.
    for (const StageSkip &skip : StageSkips(*form)) {
        if (skip.stage == stage)
            return SkipBlockUnless(skip.inUse, skip.next);
    }
    return false;
}

bool ZYB_Configurator::SkipBlockUnless(const QWidget *inUse, int nextStage)
{
    // isEnabled also takes the parents into account, so a widget inside a disabled page counts as
    // not in use.
    if (inUse->isEnabled())
        return false;
    SequencerStage = nextStage;
    return true;
}

void ZYB_Configurator::BoardStage(int stage)
{
    const StageFrames frames{link.reply, link.request, link.featureLevel, &instrumentConfiguration};
    // An empty result means there is nothing to do at this stage: nothing is sent and
    // SequencerStage does not change.
    if (const std::optional<StageStep> step = RunBoardStage(boardPages, stage, frames)) {
        // Marks the coming reply for collection only when a read stage asked for it; a get made
        // during another job must not end up in the configuration.
        replyForConfiguration =
            IsBoardReadStage(stage) && step->transaction == StageStep::Transaction::Get;
        TakeStep(*step);
    }
}

void ZYB_Configurator::FollowJobInConfiguration()
{
    // The flag was set when the request went out, so the first idle tick after it is when the
    // answer is there. Clearing it takes each reply once.
    if (replyForConfiguration && link.Idle()) {
        instrumentConfiguration.TakeReply(link.reply);
        replyForConfiguration = false;
    }
    if (SequencerStage != StageReadStart && SequencerStage != StageWriteStart) {
        // Forgotten as soon as the start stage is left, so that a second job of the same kind sets
        // up its configuration again.
        configurationJobStarted = 0;
        return;
    }
    // A start stage can last several ticks while the link is busy; the set-up must happen only on
    // the first of them.
    if (configurationJobStarted == SequencerStage)
        return;
    configurationJobStarted = SequencerStage;
    const ConfigurationView &view = configurationFiles->View();
    // A read begins with a fresh configuration that TakeReply fills reply by reply. A write takes
    // what the pages show at its start.
    instrumentConfiguration = SequencerStage == StageReadStart
                                  ? InstrumentConfiguration(view.DescriptionsInUse(), link.featureLevel)
                                  : view.Shown(link.featureLevel);
}

void ZYB_Configurator::TakeStep(const StageStep &step)
{
    switch (step.transaction) {
    case StageStep::Transaction::Get:
        // The page has filled in the request by now; it has to be sealed after its last change and
        // before the link sends it.
        SealRequest(link.request);
        link.StartGet();
        break;
    case StageStep::Transaction::Set:
        SealRequest(link.request);
        link.StartSet();
        // Tests the stage that made the request, so it must come before the stage moves on below.
        // Sets outside the write stages are not reported.
        if (IsBoardWriteStage(SequencerStage))
            configurationFiles->SetSent(link.request);
        break;
    case StageStep::Transaction::None:
        break;
    }
    // A step without a transaction does only this, and the next stage can run on the next tick.
    SequencerStage = step.nextStage;
}

void ZYB_Configurator::AddPages()
{
    QTabWidget *tabs = form->configuratorTabs;
    auto addPage = [tabs](QWidget *page, const char *text) {
        // The enabled state is more than looks: the read and write stages take it as the sign that
        // a board is in use.
        page->setEnabled(true);
        tabs->addTab(page, QCoreApplication::translate("ZYB_Configurator", text));
    };
    // An Alphasense entry appended on the way is visited too.
    for (int entry = 0; entry < link.boardCount; ++entry) {
        switch (link.boardKinds[entry]) {
        case BoardMain:
            addPage(form->Tab_Main, QT_TRANSLATE_NOOP("ZYB_Configurator", "Mainboard"));
            break;
        case BoardGas:
            addPage(form->Tab_Gas, QT_TRANSLATE_NOOP("ZYB_Configurator", "Gas"));
            if (link.featureLevel != 0) {
                addPage(form->Tab_Alphasense, QT_TRANSLATE_NOOP("ZYB_Configurator", "Alphasense"));
                // The last entry goes in at index 9, making the count 10; with 10 entries already
                // there, none is added. The loop meets the new entry later and passes over it, as
                // its page has been added above.
                if (link.boardCount <= 9)
                    link.boardKinds[link.boardCount++] = BoardAlphasense;
            }
            break;
        case BoardPumpA:
            pumpPages[0]->AddPage(link.featureLevel);
            break;
        case BoardPumpB:
            pumpPages[1]->AddPage(link.featureLevel);
            break;
        case BoardPumpsCD:
            // One board entry brings two pages, since pumps C and D share a board.
            pumpPages[2]->AddPage(link.featureLevel);
            pumpPages[3]->AddPage(link.featureLevel);
            break;
        default:
            break;
        }
    }
}

void ZYB_Configurator::StopReadKeepingConnection()
{
    // Has to come before EndSequence, which overwrites the stage passed on here.
    readGuard->KeepUnreadLocked(SequencerStage);
    // The pane keeps telling of the first read until one completes.
    if (instructionsAwaitRead)
        ShowConnectedInstructions(FirstRead::Cancelled);
    configurationFiles->ReadStopped();
    // Set before EndSequence enables the job buttons, so the wait is already in place then.
    connectionTab->SetWriteAwaitsRead(true);
    statusLine->JobCancelled(
        tr("The connection stays; the pages not read take no input, and Write waits for a "
           "complete Read Configuration."));
    EndSequence();
}

void ZYB_Configurator::EndSequence()
{
    // The argument stands for the calibration button: it comes back only with the gas board in use
    // and its SCD30 enabled.
    connectionTab->EnableJobButtons(InUse(*form, Board::Gas) && form->scd30->isEnabled());
    SequencerStage = StageIdle;
}

// A calibration can only have started from an SCD30 in use, so its button
// comes back with the others.
void ZYB_Configurator::EndCalibration()
{
    connectionTab->EnableJobButtons(true);
    SequencerStage = StageIdle;
}
