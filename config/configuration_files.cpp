// Configuration files, change review, Write and Verify and the changes kept
// across a lost connection.
#include "config/configuration_files.h"

#include "config/configuration_file.h"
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
#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A path as a message names it: native, and cut in the middle when long.
QString PathName(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    if (name.size() <= 160)
        return name;
    return name.left(100) + QChar(0x2026) + name.right(59);
}

// Opens `path` for reading only when it is a regular file, without ever
// waiting: a FIFO with no writer, a device or a directory would block the
// window or do something on being opened.
bool OpenRegularFile(QFile &file, const QString &path, QString &error)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status
    {
    };
    if (::stat(name.constData(), &status) != 0) {
        error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const QString notRegular =
        QCoreApplication::translate("ZYB_Configurator", "Not a regular file.");
    if (!S_ISREG(status.st_mode)) {
        error = notRegular;
        return false;
    }
    // Checked again on what was opened: the name may have been replaced in
    // between.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        error = notRegular;
        return false;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        error = file.errorString();
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) {
        error = QCoreApplication::translate("ZYB_Configurator", "Not a regular file.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return true;
#endif
}

} // namespace

ConfigurationFiles::ConfigurationFiles(QMainWindow &window, const ConfigurationPages &pages,
                                       WindowState state)
    : window(window), pages(pages), state(std::move(state)), view(pages)
{
#ifdef Q_OS_UNIX
    // A file size limit would otherwise end the tool in the middle of a
    // save, with the window's unwritten edits; ignored, the write fails and
    // the save says why.
    signal(SIGXFSZ, SIG_IGN);
#endif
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
    for (QAction *action : {saveAction, loadAction, verifyAction})
        window.addAction(action);
    connect(saveAction, &QAction::triggered, this, &ConfigurationFiles::SaveConfiguration);
    connect(loadAction, &QAction::triggered, this, &ConfigurationFiles::LoadConfiguration);
    connect(verifyAction, &QAction::triggered, this, &ConfigurationFiles::WriteAndVerify);

    // The actions follow the write button: available exactly while a
    // connection is idle after its first read.
    pages.form.zybWrite->installEventFilter(this);
    UpdateActions();

    marksTimer = new QTimer(this);
    marksTimer->setSingleShot(true);
    marksTimer->setInterval(0);
    connect(marksTimer, &QTimer::timeout, this, &ConfigurationFiles::RefreshMarks);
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

void ConfigurationFiles::PlaceActions(QMenu *fileMenu, QMenu *jobMenu, QAction *writeAction)
{
    QAction *first = fileMenu->actions().value(0);
    fileMenu->insertActions(first, {saveAction, loadAction});
    fileMenu->insertSeparator(first);
    const QList<QAction *> jobs = jobMenu->actions();
    jobMenu->insertAction(jobs.value(int(jobs.indexOf(writeAction)) + 1), verifyAction);
}

bool ConfigurationFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pages.form.zybWrite && event->type() == QEvent::EnabledChange)
        UpdateActions();
    return QObject::eventFilter(watched, event);
}

void ConfigurationFiles::UpdateActions()
{
    const bool idle = pages.form.zybWrite->isEnabled() && baseline.has_value();
    for (QAction *action : {saveAction, loadAction, verifyAction})
        action->setEnabled(idle);
}

void ConfigurationFiles::Report(const QString &text)
{
    lastReport = text;
    state.report(text);
}

void ConfigurationFiles::Problems(const QString &title, const QString &text,
                                  const QStringList &problems)
{
    if (noticeSink) {
        noticeSink(title, text, problems);
        return;
    }
    state.show(QMessageBox::Warning, title, text,
               QCoreApplication::translate("ZYB_Configurator", "%n problems:", nullptr,
                                           int(problems.size())),
               problems);
}

void ConfigurationFiles::Information(const QString &title, const QString &text,
                                     const QString &summary, const QStringList &lines)
{
    if (noticeSink) {
        noticeSink(title, text, lines);
        return;
    }
    state.show(QMessageBox::Information, title, text, summary, lines);
}

QList<FieldChange> ConfigurationFiles::NamedDifferences(const Configuration &before,
                                                        const Configuration &after) const
{
    return view.WithNames(Differences(before, after, view.FieldCatalogue()), state.featureLevel());
}

Configuration ConfigurationFiles::Shown() const
{
    Configuration shown = view.Capture(state.featureLevel());
    shown.readAt = readAt;
    return shown;
}

void ConfigurationFiles::TakeBaseline()
{
    baseline = Shown();
    // The write job compares a cartridge ID with the ID last read, not the
    // one last written: a new ID written stays a change until the next read.
    for (const PumpPage *pump : pages.pumps) {
        const QString key = QStringLiteral("pump%1.cartridgeId").arg(pump->Table().letter);
        FieldValues &settings = baseline->boards[PumpBoardOf(pump->Table().letter)].settings;
        if (settings.contains(key))
            settings[key] = pump->CartIdAtRead();
    }
    mismatches.clear();
    view.ClearMarks();
    UpdateActions();
}

QList<FieldChange> ConfigurationFiles::Changes() const
{
    if (!baseline)
        return {};
    return Differences(*baseline, Shown(), view.FieldCatalogue());
}

QString ConfigurationFiles::ChangeReview() const
{
    if (!baseline)
        return QString();
    return ChangeList(NamedDifferences(*baseline, Shown()));
}

int ConfigurationFiles::UnwrittenChangeCount() const
{
    if (!baseline)
        return 0;
    return int(Differences(*baseline, Shown(), view.FieldCatalogue()).size());
}

void ConfigurationFiles::ScheduleMarks()
{
    if (baseline && state.sequencerStage() == StageIdle)
        marksTimer->start();
}

void ConfigurationFiles::RefreshMarks()
{
    if (!baseline || state.sequencerStage() != StageIdle)
        return;
    view.Mark(NamedDifferences(*baseline, Shown()), state.featureLevel(), mismatches);
}

// Jobs -----------------------------------------------------------------------

void ConfigurationFiles::WriteStarting()
{
    beforeWrite = Shown();
    verifyWrite = verifyAsked;
    verifyReading = false;
}

bool ConfigurationFiles::JobEnded(int stage)
{
    // The status line tells how the write and the read went; the verify's
    // outcome follows the read.
    if (stage == StageWriteDone) {
        TakeBaseline();
        if (!verifyWrite)
            return false;
        verifyWrite = false;
        verifyReading = true;
        return true;
    }
    if (stage != StageReadDone)
        return false;
    readAt = state.wallClockUtc();
    TakeBaseline();
    if (verifyReading) {
        verifyReading = false;
        // The box waits until the tick that ended the job is over.
        QTimer::singleShot(0, this, &ConfigurationFiles::FinishVerify);
    } else if (firstReadPending) {
        firstReadPending = false;
        if (kept && kept->boards == view.BoardsInUse())
            QTimer::singleShot(0, this, &ConfigurationFiles::OfferKeptChanges);
    }
    return false;
}

void ConfigurationFiles::FinishVerify()
{
    if (!beforeWrite || !baseline)
        return;
    // The model holds what the write sent, not what the boxes showed (a
    // text cut to its width, a flow in whole steps), and what the instrument
    // changes by itself on a write (a new cartridge's installation time, run
    // time and volume) are facts, never settings; so no setting is known to
    // come back otherwise, and every difference is reported.
    const QList<FieldChange> differences = NamedDifferences(*beforeWrite, *baseline);
    beforeWrite.reset();
    if (differences.isEmpty()) {
        Report(QCoreApplication::translate(
            "ZYB_Configurator",
            "Configuration written and verified: the ZYBv2 holds every setting as "
            "written."));
        return;
    }
    QStringList lines;
    for (const FieldChange &difference : differences)
        lines.append(
            QCoreApplication::translate("ZYB_Configurator", "%1: written %2, the ZYBv2 holds %3")
                .arg(SettingText(difference), ValueText(difference.before, difference.unit),
                     ValueText(difference.after, difference.unit)));
    const int count = int(differences.size());
    Report(QCoreApplication::translate("ZYB_Configurator",
                                       "Verify failed: %n settings differ from what was written.",
                                       nullptr, count));
    // The pages show what the instrument holds; what the user meant to
    // write is not lost with it.
    mismatches = differences;
    RefreshMarks();
    if (!Ask(
            QCoreApplication::translate("ZYB_Configurator", "Write and Verify"),
            QCoreApplication::translate(
                "ZYB_Configurator",
                "The ZYBv2 does not hold what was written. The window now shows what the "
                "ZYBv2 holds.") +
                QStringLiteral("\n\n") +
                QCoreApplication::translate(
                    "ZYB_Configurator",
                    "Put the values you wrote back into the pages and write them again? "
                    "No keeps what the ZYBv2 holds; the settings that differ stay marked."),
            lines.join(QLatin1Char('\n')),
            QCoreApplication::translate("ZYB_Configurator", "%n settings differ:", nullptr, count)))
        return;
    WriteAgain(differences);
}

void ConfigurationFiles::PutBack(const QList<FieldChange> &changes, QJsonValue FieldChange::*side)
{
    Configuration wanted;
    for (const FieldChange &change : changes) {
        if (!(change.*side).isUndefined())
            wanted.boards[change.board].settings[change.key] = change.*side;
    }
    const ConfigurationView::LoadPlan plan = view.PlanLoad(wanted, state.featureLevel());
    view.PutIntoWidgets(plan.values, state.featureLevel(), true);
    RefreshMarks();
}

void ConfigurationFiles::WriteAgain(const QList<FieldChange> &differences)
{
    if (!baseline || state.sequencerStage() != StageIdle)
        return;
    PutBack(differences, &FieldChange::before);
    Report(QCoreApplication::translate(
        "ZYB_Configurator", "Written values put back: %n settings; press Write to send them.",
        nullptr, int(differences.size())));
    // The write asks its own questions; No leaves the values in the pages,
    // marked.
    WriteAndVerify();
}

void ConfigurationFiles::WriteAndVerify()
{
    if (!verifyAction->isEnabled())
        return;
    // The write button's own slot asks the write's questions and starts
    // the job; the verify rides along when it does.
    verifyAsked = true;
    pages.form.zybWrite->click();
    verifyAsked = false;
}

// Lost connection ------------------------------------------------------------

QString ConfigurationFiles::ConnectionEnding(bool orderly)
{
    QString note;
    const int stage = state.sequencerStage();
    const bool editing = stage == StageIdle || (stage >= StageWriteStart && stage < StageWriteDone);
    if (baseline && editing && !orderly) {
        // Named now, while the pages still show the boards' tabs.
        const QList<FieldChange> changes = NamedDifferences(*baseline, Shown());
        if (!changes.isEmpty()) {
            kept = KeptChanges{view.BoardsInUse(), changes};
            note = QCoreApplication::translate(
                "ZYB_Configurator",
                "%n unwritten changes kept; they are offered again when this ZYBv2 is "
                "connected.",
                nullptr, int(changes.size()));
            lastReport = note;
        }
    }
    firstReadPending = true;
    verifyWrite = verifyReading = false;
    beforeWrite.reset();
    mismatches.clear();
    baseline.reset();
    view.ClearMarks();
    UpdateActions();
    return note;
}

void ConfigurationFiles::OfferKeptChanges()
{
    if (!kept || !baseline)
        return;
    const KeptChanges offer = *kept;
    kept.reset();
    // Putting them back writes nothing, so Yes is the default here.
    if (!Ask(QCoreApplication::translate("ZYB_Configurator", "Put back unwritten changes?"),
             QCoreApplication::translate(
                 "ZYB_Configurator",
                 "The last connection to this ZYBv2 ended while the window held %n changes "
                 "that were not written. Put them back into the pages? Nothing is written "
                 "until you press Write.",
                 nullptr, int(offer.changes.size())),
             ChangeList(offer.changes),
             QCoreApplication::translate("ZYB_Configurator", "%n changes:", nullptr,
                                         int(offer.changes.size())),
             true))
        return;
    PutBack(offer.changes, &FieldChange::after);
    Report(QCoreApplication::translate(
        "ZYB_Configurator", "Unwritten changes put back: %n settings; press Write to send them.",
        nullptr, int(offer.changes.size())));
}

// Files ----------------------------------------------------------------------

void ConfigurationFiles::SaveConfiguration()
{
    if (!saveAction->isEnabled())
        return;
    const QString suggested =
        QDir(lastFolder)
            .filePath(QStringLiteral("zybv2-%1.json")
                          .arg(view.BoardsInUse().value(QStringLiteral("main"),
                                                        QStringLiteral("config"))));
    const QString path = filePicker(true, suggested);
    if (!path.isEmpty())
        Save(path);
}

QByteArray ConfigurationFiles::SavedJson() const
{
    Configuration configuration = Shown();
    // Edits not yet written are recorded: the file then does not pass for
    // what the instrument holds.
    if (baseline) {
        for (const FieldChange &change :
             Differences(*baseline, configuration, view.FieldCatalogue())) {
            if (!change.after.isUndefined() && configuration.boards.contains(change.board))
                configuration.boards[change.board].unwritten.append(change.key);
        }
    }
    return ConfigurationFile::ToJson(configuration, state.wallClockUtc(), view.FieldCatalogue());
}

bool ConfigurationFiles::Save(const QString &chosen)
{
    // The Load dialog lists configuration files by their suffix.
    QString path = chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    lastFolder = QFileInfo(path).absolutePath();
    const QByteArray json = SavedJson();
    // Written beside the target and renamed over it only when complete, so
    // that a failed save leaves an existing file as it was. The explicit
    // flush matters: on a full disk the buffered write fails only there, and
    // a commit after it would put the truncated file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.flush() ||
        !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        Report(QCoreApplication::translate("ZYB_Configurator", "Configuration not saved: %1")
                   .arg(error));
        Problems(QCoreApplication::translate("ZYB_Configurator", "Save Configuration"),
                 QCoreApplication::translate("ZYB_Configurator",
                                             "The configuration could not be saved to %1.")
                     .arg(PathName(path)),
                 {error});
        return false;
    }
    Report(QCoreApplication::translate("ZYB_Configurator", "Configuration saved to %1.")
               .arg(PathName(path)));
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

ConfigurationFiles::LoadOutcome
ConfigurationFiles::LoadQuietly(const QString &path,
                                const std::function<bool(const QStringList &)> &takeCartridges)
{
    LoadOutcome outcome;
    QFile file;
    QString error;
    if (!OpenRegularFile(file, path, error)) {
        outcome.problems = {error};
        return outcome;
    }
    // One byte past the limit tells a file that is too large without
    // reading all of it.
    const QByteArray bytes = file.read(ConfigurationFile::maximumBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        outcome.problems = {file.errorString()};
        return outcome;
    }
    const ConfigurationFile::Reading reading =
        ConfigurationFile::Read(bytes, view.FieldCatalogue());
    if (!reading.configuration) {
        outcome.problems = reading.problems;
        return outcome;
    }
    if (!baseline || state.sequencerStage() != StageIdle) {
        outcome.problems = {QCoreApplication::translate("ZYB_Configurator",
                                                        "The window is busy or not connected.")};
        return outcome;
    }

    const int level = state.featureLevel();
    const ConfigurationView::LoadPlan plan = view.PlanLoad(*reading.configuration, level);
    const bool withCartridges =
        !plan.cartridgeChanges.isEmpty() && takeCartridges(plan.cartridgeChanges);

    const Configuration before = Shown();
    view.PutIntoWidgets(plan.values, level, withCartridges);
    const Configuration after = Shown();

    outcome.loaded = true;
    outcome.passedOver = plan.PassedOverLines();
    // A setting the pages did not take (an option another setting rules
    // out) is named, not silently dropped.
    for (auto board = plan.values.begin(); board != plan.values.end(); ++board) {
        const BoardDefinition *definition = FindBoard(view.FieldCatalogue(), board.key());
        for (auto value = board->begin(); value != board->end(); ++value) {
            const FieldDefinition *field = definition ? definition->Find(value.key()) : nullptr;
            if (field && field->identifiesCartridge && !withCartridges)
                continue;
            const QJsonValue shown =
                after.boards.value(board.key())
                    .settings.value(value.key(), QJsonValue(QJsonValue::Undefined));
            if (!SameValue(shown, value.value()) && !shown.isUndefined())
                outcome.notTaken.append(
                    QCoreApplication::translate("ZYB_Configurator", "%1: the pages show %2 instead")
                        .arg(SettingText({board.key(),
                                          value.key(),
                                          {},
                                          {},
                                          {},
                                          view.SettingName(board.key(), value.key(), level)}),
                             ValueText(shown, field ? field->unit : QString())));
        }
    }
    for (auto board = reading.configuration->boards.begin();
         board != reading.configuration->boards.end(); ++board) {
        for (const QString &key : board->unwritten)
            outcome.unwritten.append(board.key() + QLatin1Char(' ') + key);
    }
    outcome.changed = int(Differences(before, after, view.FieldCatalogue()).size());
    return outcome;
}

bool ConfigurationFiles::Load(const QString &path)
{
    lastFolder = QFileInfo(path).absolutePath();
    const QString name = PathName(path);
    const LoadOutcome outcome = LoadQuietly(path, [this](const QStringList &changes) {
        return Ask(
            QCoreApplication::translate("ZYB_Configurator", "Load cartridge and sorbent IDs?"),
            QCoreApplication::translate(
                "ZYB_Configurator",
                "The file names other cartridge or sorbent IDs than the pages show. An ID names "
                "the cartridge fitted in this ZYBv2, and writing a new one records a new "
                "cartridge. Load the IDs from the file too?"),
            changes.join(QLatin1Char('\n')));
    });
    if (!outcome.loaded) {
        Report(QCoreApplication::translate("ZYB_Configurator",
                                           "Configuration not loaded from %1; nothing changed.")
                   .arg(name));
        Problems(QCoreApplication::translate("ZYB_Configurator", "Load Configuration"),
                 QCoreApplication::translate("ZYB_Configurator",
                                             "%1 was not loaded; the window is unchanged.")
                     .arg(name),
                 outcome.problems);
        return false;
    }
    RefreshMarks();
    Report(QCoreApplication::translate(
               "ZYB_Configurator",
               "Configuration loaded from %1: %n settings changed; press Write to send them.",
               nullptr, outcome.changed)
               .arg(name));
    QString text = QCoreApplication::translate("ZYB_Configurator", "Loaded from %1.").arg(name);
    QStringList notes;
    if (!outcome.unwritten.isEmpty())
        text += QLatin1Char(' ') +
                QCoreApplication::translate(
                    "ZYB_Configurator",
                    "The file was saved with %n settings edited but not yet written to the "
                    "ZYBv2 it came from.",
                    nullptr, int(outcome.unwritten.size()));
    if (!outcome.passedOver.isEmpty() || !outcome.notTaken.isEmpty()) {
        text += QLatin1Char(' ') +
                QCoreApplication::translate("ZYB_Configurator",
                                            "These parts of the file were passed over:");
        notes = outcome.passedOver + outcome.notTaken;
    }
    // The board headings of the passed-over lines are not parts of the file.
    const int passedOverCount =
        int(std::count_if(notes.cbegin(), notes.cend(),
                          [](const QString &line) { return line.startsWith(QLatin1Char(' ')); }) +
            outcome.notTaken.size());
    if (!outcome.unwritten.isEmpty()) {
        if (!notes.isEmpty())
            notes.append(QString());
        notes.append(QCoreApplication::translate("ZYB_Configurator", "Edited and not written:"));
        for (const QString &setting : outcome.unwritten)
            notes.append(QStringLiteral("    ") + Shortened(setting));
    }
    if (!notes.isEmpty())
        Information(QCoreApplication::translate("ZYB_Configurator", "Load Configuration"), text,
                    passedOverCount > 0
                        ? QCoreApplication::translate(
                              "ZYB_Configurator", "%n parts passed over:", nullptr, passedOverCount)
                        : QString(),
                    notes);
    return true;
}
