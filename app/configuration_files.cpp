// Configuration files, change review, Write and Verify and the changes kept
// across a lost connection.
#include "app/configuration_files.h"

#include "app/configuration_file.h"
#include "app/confirmation.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace {

// The most problems one message lists; a file with more is far off.
constexpr int listedProblems = 40;

// With 45 lines, the first 40 are shown, followed by "… and 5 more.".
QString Listed(const QStringList &lines)
{
    QStringList shown = lines.mid(0, listedProblems);
    if (lines.size() > listedProblems)
        shown.append(QCoreApplication::translate("ZYB_Configurator", "… and %1 more.")
                         .arg(lines.size() - listedProblems));
    return shown.join(QLatin1Char('\n'));
}

} // namespace

// Inside the body, `window`, `pages` and `state` name the parameters, not the members, and the
// `state` parameter has already been moved from. Code added here that needs the callbacks has to
// use `this->state`.
ConfigurationFiles::ConfigurationFiles(QMainWindow &window, const ConfigurationPages &pages,
                                       WindowState state)
    : window(window), pages(pages), state(std::move(state)), view(pages)
{
    // Both file dialogs go through this one function, which returns an empty path when the user
    // cancels. The lambda captures only `this`, so it reaches the window through the member and
    // not through the constructor's parameter.
    filePicker = [this](bool save, const QString &suggested) {
        const QString filter =
            QCoreApplication::translate("ZYB_Configurator", "ZYBv2 configuration (*.json)");
        return save ? QFileDialog::getSaveFileName(
                          &this->window,
                          QCoreApplication::translate("ZYB_Configurator", "Save Configuration"),
                          suggested, filter)
                    : QFileDialog::getOpenFileName(
                          &this->window,
                          QCoreApplication::translate("ZYB_Configurator", "Load Configuration"),
                          suggested, filter);
    };

    saveAction =
        new QAction(QCoreApplication::translate("ZYB_Configurator", "Save Configuration…"), this);
    saveAction->setObjectName(QStringLiteral("saveConfigurationAction"));
    saveAction->setShortcut(QKeySequence::Save);
    loadAction =
        new QAction(QCoreApplication::translate("ZYB_Configurator", "Load Configuration…"), this);
    loadAction->setObjectName(QStringLiteral("loadConfigurationAction"));
    loadAction->setShortcut(QKeySequence::Open);
    verifyAction =
        new QAction(QCoreApplication::translate("ZYB_Configurator", "Write and Verify"), this);
    verifyAction->setObjectName(QStringLiteral("writeAndVerifyAction"));
    verifyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    // Adding the actions to the window makes their shortcuts work there, whether or not
    // PlaceActions has put them in a menu.
    for (QAction *action : {saveAction, loadAction, verifyAction})
        window.addAction(action);
    connect(saveAction, &QAction::triggered, this, &ConfigurationFiles::SaveConfiguration);
    connect(loadAction, &QAction::triggered, this, &ConfigurationFiles::LoadConfiguration);
    connect(verifyAction, &QAction::triggered, this, &ConfigurationFiles::WriteAndVerify);

    // The actions follow the write button: available exactly while a
    // connection is idle after its first read.
    pages.form.zybWrite->installEventFilter(this);
    // No baseline exists yet, so this disables all three actions until the first read has ended.
    UpdateActions();

    // Each start of the timer replaces the last, so a burst of widget changes, such as a whole
    // configuration being applied, leads to one comparison once control is back in the event loop.
    marksTimer = new QTimer(this);
    marksTimer->setSingleShot(true);
    marksTimer->setInterval(0);
    connect(marksTimer, &QTimer::timeout, this, &ConfigurationFiles::RefreshMarks);
    // The widget kinds share no common change signal, so each is connected by its own. Check boxes
    // and radio buttons both come in as QAbstractButton. A setting shown in a new kind of widget
    // needs its own branch, or editing it will not refresh the marks.
    for (QWidget *widget : view.SettingWidgets()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            connect(button, &QAbstractButton::toggled, this, &ConfigurationFiles::ScheduleMarks);
        else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            connect(spin, &QSpinBox::valueChanged, this, &ConfigurationFiles::ScheduleMarks);
        else if (auto *decimal = qobject_cast<QDoubleSpinBox *>(widget))
            connect(decimal, &QDoubleSpinBox::valueChanged, this,
                    &ConfigurationFiles::ScheduleMarks);
        else if (auto *edit = qobject_cast<QDateTimeEdit *>(widget))
            connect(edit, &QDateTimeEdit::dateTimeChanged, this,
                    &ConfigurationFiles::ScheduleMarks);
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            connect(line, &QLineEdit::textChanged, this, &ConfigurationFiles::ScheduleMarks);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            connect(combo, &QComboBox::currentIndexChanged, this,
                    &ConfigurationFiles::ScheduleMarks);
    }
}

ConfigurationFiles::~ConfigurationFiles() = default;

// Save and Load go to the top of the file menu with a separator below them; Write and Verify goes
// right after the write action. In an empty file menu `first` is null, and Qt then appends.
void ConfigurationFiles::PlaceActions(QMenu *fileMenu, QMenu *jobMenu, QAction *writeAction)
{
    QAction *first = fileMenu->actions().value(0);
    fileMenu->insertActions(first, {saveAction, loadAction});
    fileMenu->insertSeparator(first);
    const QList<QAction *> jobs = jobMenu->actions();
    // When the write action is last, the position after it yields null and the new action is
    // appended. When it is not in the menu at all, indexOf gives -1 and the new action goes first.
    jobMenu->insertAction(jobs.value(int(jobs.indexOf(writeAction)) + 1), verifyAction);
}

// Qt sends EnabledChange after the button's state has changed, so UpdateActions already sees the
// new one. The event is passed on, so the button still handles it itself.
bool ConfigurationFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pages.form.zybWrite && event->type() == QEvent::EnabledChange)
        UpdateActions();
    return QObject::eventFilter(watched, event);
}

// The button alone is not enough: saving, loading and verifying all compare with or start from the
// state last read, so a baseline is needed too.
void ConfigurationFiles::UpdateActions()
{
    const bool idle = pages.form.zybWrite->isEnabled() && baseline.has_value();
    for (QAction *action : {saveAction, loadAction, verifyAction})
        action->setEnabled(idle);
}

// Keeps the text in `lastReport` as well as handing it to the window.
void ConfigurationFiles::Report(const QString &text)
{
    lastReport = text;
    state.report(text);
}

// Blocks until the box is closed, but its event loop keeps running, so timers and the connection
// go on meanwhile. Callers should therefore have their own state settled before they call it.
void ConfigurationFiles::Problems(const QString &title, const QString &text,
                                  const QStringList &problems)
{
    QMessageBox box(QMessageBox::Warning, title, text + QStringLiteral("\n\n") + Listed(problems),
                    QMessageBox::Ok, &window);
    box.exec();
}

void ConfigurationFiles::Information(const QString &title, const QString &text,
                                     const QStringList &lines)
{
    QMessageBox box(QMessageBox::Information, title, text + QStringLiteral("\n\n") + Listed(lines),
                    QMessageBox::Ok, &window);
    box.exec();
}

// Takes the settings from the pages as they are now, edits included, but `readAt` is the time of
// the last finished read.
Configuration ConfigurationFiles::Shown() const
{
    Configuration shown = view.Capture(state.featureLevel());
    shown.readAt = readAt;
    return shown;
}

// Makes the present content of the pages the state that later edits are compared with. JobEnded
// calls this after each write and each read, when pages and instrument are taken to agree.
void ConfigurationFiles::TakeBaseline()
{
    baseline = Shown();
    // The write job compares a cartridge ID with the ID last read, not the
    // one last written: a new ID written stays a change until the next read.
    for (const PumpPage *pump : pages.pumps) {
        const QString key = QStringLiteral("pump%1.cartridgeId").arg(pump->Table().letter);
        FieldValues &settings = baseline->boards[PumpBoardOf(pump->Table().letter)].settings;
        // The key is replaced only where the capture holds it, so a pump that was not captured
        // does not gain a setting.
        if (settings.contains(key))
            settings[key] = pump->CartIdAtRead();
    }
    // The order matters for the last call: UpdateActions looks at the baseline, which has to be in
    // place first.
    view.ClearMarks();
    UpdateActions();
}

// Empty when there is no baseline, since without a read there is nothing to compare with.
QString ConfigurationFiles::ChangeReview() const
{
    if (!baseline)
        return QString();
    return ChangeList(Differences(*baseline, Shown(), view.FieldCatalogue()));
}

int ConfigurationFiles::UnwrittenChangeCount() const
{
    // Zero also stands for "not read yet", so the count alone does not tell whether a connection
    // holds a configuration.
    if (!baseline)
        return 0;
    return int(Differences(*baseline, Shown(), view.FieldCatalogue()).size());
}

// While a job runs, widget changes are not marked; the job's end takes a new baseline and clears
// the marks anyway.
void ConfigurationFiles::ScheduleMarks()
{
    if (baseline && state.sequencerStage() == StageIdle)
        marksTimer->start();
}

void ConfigurationFiles::RefreshMarks()
{
    // Tested again because a job may have started or the connection ended between the start of the
    // timer and its firing. Load and OfferKeptChanges also call this directly.
    if (!baseline || state.sequencerStage() != StageIdle)
        return;
    view.Mark(Differences(*baseline, Shown(), view.FieldCatalogue()), state.featureLevel());
}

// Jobs -----------------------------------------------------------------------

void ConfigurationFiles::WriteStarting()
{
    // Kept for FinishVerify, which compares it with what the read brings back. It has to be taken
    // now, since that read overwrites the pages.
    beforeWrite = Shown();
    // `verifyAsked` is true only while WriteAndVerify clicks the write button, so a plain write
    // gets false here.
    verifyWrite = verifyAsked;
    verifyReading = false;
}

// Returns true only when the write of a Write and Verify has ended. `verifyReading` is then set
// and the next finished read counts as the verify's; after all other stages the result is false.
bool ConfigurationFiles::JobEnded(int stage)
{
    // The status line tells how the write and the read went; the verify's
    // outcome follows the read.
    if (stage == StageWriteDone) {
        // What the pages show now counts as written, so the list of changes starts afresh, apart
        // from the cartridge IDs that TakeBaseline handles.
        TakeBaseline();
        if (!verifyWrite)
            return false;
        // Cleared at once, so that one request verifies one write.
        verifyWrite = false;
        verifyReading = true;
        return true;
    }
    if (stage != StageReadDone)
        return false;
    // Set before TakeBaseline, which copies it into the new baseline through Shown.
    readAt = state.wallClockUtc();
    TakeBaseline();
    if (verifyReading) {
        verifyReading = false;
        // The box waits until the tick that ended the job is over.
        QTimer::singleShot(0, this, &ConfigurationFiles::FinishVerify);
    } else if (firstReadPending) {
        // Only the first read of a connection can bring up the offer; reading again later does not
        // repeat it.
        firstReadPending = false;
        // The boards must be exactly those the changes came from. With another instrument the
        // changes stay in `kept` and wait for a later connection.
        if (kept && kept->boards == view.BoardsInUse())
            QTimer::singleShot(0, this, &ConfigurationFiles::OfferKeptChanges);
    }
    return false;
}

void ConfigurationFiles::FinishVerify()
{
    // This runs from a timer, and ConnectionEnding may have cleared both in the meantime; there is
    // then nothing left to compare.
    if (!beforeWrite || !baseline)
        return;
    // The model holds what the write sent, not what the boxes showed (a
    // text cut to its width, a flow in whole steps), and what the instrument
    // changes by itself on a write (a new cartridge's installation time, run
    // time and volume) are facts, never settings; so no setting is known to
    // come back otherwise, and every difference is reported.
    const QList<FieldChange> differences =
        Differences(*beforeWrite, *baseline, view.FieldCatalogue());
    // Dropped before any message box opens, because a new write may set it again while the box
    // waits.
    beforeWrite.reset();
    if (differences.isEmpty()) {
        Report(QCoreApplication::translate(
            "ZYB_Configurator",
            "Configuration written and verified: the ZYBv2 holds every setting as "
            "written."));
        return;
    }
    // The call to `arg` with several texts fills all places in one pass, so a value that itself
    // contains "%1" is shown as it is and not replaced.
    QStringList lines;
    for (const FieldChange &difference : differences)
        lines.append(
            QCoreApplication::translate("ZYB_Configurator", "%1 %2: written %3, the ZYBv2 holds %4")
                .arg(difference.board, difference.key,
                     ValueText(difference.before, difference.unit),
                     ValueText(difference.after, difference.unit)));
    Report(QCoreApplication::translate("ZYB_Configurator",
                                       "Verify failed: %n setting(s) differ from what was written.",
                                       nullptr, int(differences.size())));
    Problems(QCoreApplication::translate("ZYB_Configurator", "Write and Verify"),
             QCoreApplication::translate(
                 "ZYB_Configurator",
                 "The ZYBv2 does not hold what was written. The window now shows what the "
                 "ZYBv2 holds."),
             lines);
}

void ConfigurationFiles::WriteAndVerify()
{
    // The shortcut and other callers can reach this slot, so the state is checked here and not
    // left to the menu.
    if (!verifyAction->isEnabled())
        return;
    // The write button's own slot asks the write's questions and starts
    // the job; the verify rides along when it does.
    verifyAsked = true;
    // `click` runs the button's slots before it returns, so WriteStarting must be called from
    // within them to see the flag. Clearing it afterwards also covers a write the user declined:
    // the next plain write will not verify.
    pages.form.zybWrite->click();
    verifyAsked = false;
}

// Lost connection ------------------------------------------------------------

QString ConfigurationFiles::ConnectionEnding(bool orderly)
{
    // The comparison has to come first, since the lines at the end clear the baseline it needs.
    // The note is returned for the caller to show and is empty when nothing was kept.
    QString note;
    const int stage = state.sequencerStage();
    // In these stages the pages still hold the user's edits. During a write the baseline is still
    // the one from before it, so a write cut off halfway counts all of its changes as unwritten.
    // In other stages, such as a read, the pages are no longer a reliable record of edits.
    const bool editing = stage == StageIdle || (stage >= StageWriteStart && stage < StageWriteDone);
    if (baseline && editing && !orderly) {
        const QList<FieldChange> changes = Differences(*baseline, Shown(), view.FieldCatalogue());
        if (!changes.isEmpty()) {
            // Replaces any set kept earlier. When there are no changes, or the end was orderly, an
            // earlier set stays as it is.
            kept = KeptChanges{view.BoardsInUse(), changes};
            note = QCoreApplication::translate(
                "ZYB_Configurator",
                "%n unwritten change(s) kept; they are offered again when this ZYBv2 is "
                "connected.",
                nullptr, int(changes.size()));
            lastReport = note;
        }
    }
    // Prepares for the next connection: its first read may offer kept changes, and a verify that
    // was under way is given up. UpdateActions comes after the baseline is cleared, so the three
    // actions are disabled.
    firstReadPending = true;
    verifyWrite = verifyReading = false;
    beforeWrite.reset();
    baseline.reset();
    view.ClearMarks();
    UpdateActions();
    return note;
}

void ConfigurationFiles::OfferKeptChanges()
{
    // Called through a timer after the first read; the connection may have ended again by then.
    if (!kept || !baseline)
        return;
    // Copied and cleared before the question, so that a set is offered once, whatever the answer.
    // The box also runs the event loop, in which a connection that ends may store a new set in
    // `kept`; clearing it afterwards would lose that set.
    const KeptChanges offer = *kept;
    kept.reset();
    // Putting them back writes nothing, so Yes is the default here.
    if (!AskYesNo(&window,
                  QCoreApplication::translate("ZYB_Configurator", "Put back unwritten changes?"),
                  QCoreApplication::translate(
                      "ZYB_Configurator",
                      "The last connection to this ZYBv2 ended while the window held %n change(s) "
                      "that were not written. Put them back into the pages? Nothing is written "
                      "until you press Write.",
                      nullptr, int(offer.changes.size())),
                  ChangeList(offer.changes), YesNoDefault::Yes))
        return;
    // Builds a configuration of the changed settings alone, so the rest of the pages keeps what
    // was just read. An undefined `after` means the pages held no such setting at the time, and
    // there is nothing to put back.
    Configuration wanted;
    for (const FieldChange &change : offer.changes) {
        if (!change.after.isUndefined())
            wanted.boards[change.board].settings[change.key] = change.after;
    }
    const ConfigurationView::LoadPlan plan = view.Plan(wanted, state.featureLevel());
    // Cartridge IDs are included without a further question, because the changes come from the
    // same boards and were entered for them.
    view.Apply(plan.values, state.featureLevel(), true);
    RefreshMarks();
    Report(QCoreApplication::translate(
        "ZYB_Configurator", "Unwritten changes put back: %n setting(s); press Write to send them.",
        nullptr, int(offer.changes.size())));
}

// Files ----------------------------------------------------------------------

void ConfigurationFiles::SaveConfiguration()
{
    if (!saveAction->isEnabled())
        return;
    // Uses the main board's entry in the name, or "zybv2-config.json" when there is none.
    const QString suggested =
        QDir(lastFolder)
            .filePath(QStringLiteral("zybv2-%1.json")
                          .arg(view.BoardsInUse().value(QStringLiteral("main"),
                                                        QStringLiteral("config"))));
    const QString path = filePicker(true, suggested);
    // An empty path means the dialog was cancelled, which is not reported.
    if (!path.isEmpty())
        Save(path);
}

bool ConfigurationFiles::Save(const QString &path)
{
    // Remembered even when saving fails, so the next dialog opens in the same folder.
    lastFolder = QFileInfo(path).absolutePath();
    const QByteArray json =
        ConfigurationFile::ToJson(Shown(), state.wallClockUtc(), view.FieldCatalogue());
    // Written beside the target and renamed over it only when complete, so
    // that a failed save leaves an existing file as it was. The explicit
    // flush matters: on a full disk the buffered write fails only there, and
    // a commit after it would put the truncated file in place.
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure, so the target is replaced only
    // after every byte has been written and flushed.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.flush() ||
        !file.commit()) {
        // Read before cancelWriting, which sets an error text of its own.
        const QString error = file.errorString();
        file.cancelWriting();
        Report(QCoreApplication::translate("ZYB_Configurator", "Configuration not saved: %1")
                   .arg(error));
        Problems(QCoreApplication::translate("ZYB_Configurator", "Save Configuration"),
                 QCoreApplication::translate("ZYB_Configurator",
                                             "The configuration could not be saved to %1.")
                     .arg(QDir::toNativeSeparators(path)),
                 {error});
        return false;
    }
    Report(QCoreApplication::translate("ZYB_Configurator", "Configuration saved to %1.")
               .arg(QDir::toNativeSeparators(path)));
    return true;
}

void ConfigurationFiles::LoadConfiguration()
{
    if (!loadAction->isEnabled())
        return;
    const QString path = filePicker(false, lastFolder);
    if (!path.isEmpty())
        Load(path);
}

// All checks come before Apply, the first step that changes the pages, so a refused file leaves
// the window as it was. False means refused; true also covers a load in which some settings were
// passed over.
bool ConfigurationFiles::Load(const QString &path)
{
    lastFolder = QFileInfo(path).absolutePath();
    const QString name = QDir::toNativeSeparators(path);
    // Returns false so that each check can report, show its problems and leave Load in one
    // statement.
    auto refuse = [&](const QStringList &problems) {
        Report(QCoreApplication::translate("ZYB_Configurator",
                                           "Configuration not loaded from %1; nothing changed.")
                   .arg(name));
        Problems(QCoreApplication::translate("ZYB_Configurator", "Load Configuration"),
                 QCoreApplication::translate("ZYB_Configurator",
                                             "%1 was not loaded; the window is unchanged.")
                     .arg(name),
                 problems);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse({file.errorString()});
    // One byte past the limit tells a file that is too large without
    // reading all of it.
    const QByteArray bytes = file.read(ConfigurationFile::maximumBytes + 1);
    // A failed read can still return some bytes, so the error is checked before they are parsed.
    if (file.error() != QFileDevice::NoError)
        return refuse({file.errorString()});
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(bytes, view.FieldCatalogue());
    if (!reading.configuration)
        return refuse(reading.problems);
    // Checked here and not only in LoadConfiguration, since the connection may have ended or a job
    // begun while the file dialog was open.
    if (!baseline || state.sequencerStage() != StageIdle)
        return refuse({QCoreApplication::translate("ZYB_Configurator",
                                                   "The window is busy or not connected.")});

    const int level = state.featureLevel();
    const ConfigurationView::LoadPlan plan = view.Plan(*reading.configuration, level);
    // One problem refuses the whole file, so the pages never end up with half of it.
    if (!plan.problems.isEmpty())
        return refuse(plan.problems);
    // Stays false when the file's IDs match the pages, and then no question is asked.
    bool withCartridges = false;
    if (!plan.cartridgeChanges.isEmpty())
        withCartridges = AskYesNo(
            &window,
            QCoreApplication::translate("ZYB_Configurator", "Load cartridge and sorbent IDs?"),
            QCoreApplication::translate(
                "ZYB_Configurator",
                "The file names other cartridge or sorbent IDs than the pages show. An ID names "
                "the cartridge fitted in this ZYBv2, and writing a new one records a new "
                "cartridge. Load the IDs from the file too?"),
            plan.cartridgeChanges.join(QLatin1Char('\n')));

    // Taken just before Apply, so that the two captures differ only by what the load changed, not
    // by edits the user had made earlier.
    const Configuration before = Shown();
    view.Apply(plan.values, level, withCartridges);
    const Configuration after = Shown();

    // A setting the pages did not take (an option another setting rules
    // out) is named, not silently dropped.
    QStringList notTaken;
    // Compares each planned value with what the pages show afterwards, since a widget may refuse
    // or adjust a value. If the file asks for 5 and the page shows 4, the note says that the pages
    // show 4 instead.
    for (auto board = plan.values.begin(); board != plan.values.end(); ++board) {
        const BoardDefinition *definition = FindBoard(view.FieldCatalogue(), board.key());
        for (auto value = board->begin(); value != board->end(); ++value) {
            const FieldDefinition *field = definition ? definition->Find(value.key()) : nullptr;
            // IDs the user chose not to load are expected to differ, so they are not listed.
            if (field && field->identifiesCartridge && !withCartridges)
                continue;
            // A setting the capture does not hold comes back as undefined, not null, because null
            // is itself a value: a time that is not valid.
            const QJsonValue shown =
                after.boards.value(board.key())
                    .settings.value(value.key(), QJsonValue(QJsonValue::Undefined));
            // An undefined value is not listed, as the pages then show nothing that could be named
            // in its place.
            if (!SameValue(shown, value.value()) && !shown.isUndefined())
                notTaken.append(QCoreApplication::translate("ZYB_Configurator",
                                                            "%1 %2: the pages show %3 instead")
                                    .arg(board.key(), value.key(),
                                         ValueText(shown, field ? field->unit : QString())));
        }
    }
    RefreshMarks();
    // Counts what the load changed on the pages, not what differs from the instrument: loading a
    // file that matches the pages gives 0, even with unwritten edits present.
    const int changed = int(Differences(before, after, view.FieldCatalogue()).size());
    Report(QCoreApplication::translate(
               "ZYB_Configurator",
               "Configuration loaded from %1: %n setting(s) changed; press Write to send them.",
               nullptr, changed)
               .arg(name));
    // Joins what the plan left out beforehand with what the pages did not take, so the user sees a
    // single box, after the status line already tells that the load succeeded.
    QStringList notes = plan.skipped;
    notes += notTaken;
    if (!notes.isEmpty())
        Information(
            QCoreApplication::translate("ZYB_Configurator", "Load Configuration"),
            QCoreApplication::translate("ZYB_Configurator",
                                        "Loaded from %1. These parts of the file were passed over:")
                .arg(name),
            notes);
    return true;
}
