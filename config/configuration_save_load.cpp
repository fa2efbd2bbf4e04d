// File → Save Configuration… and Load Configuration…: the file written
// whole or not at all, and a file read only when it is a regular one, checked
// whole and then put into the pages.
#include "config/configuration_files.h"

#include "core/configuration_file.h"
#include "sequencer/stages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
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

bool ConfigurationFiles::SaveConfiguration()
{
    if (!saveAction->isEnabled())
        return false;
    const QString suggested =
        QDir(lastFolder)
            .filePath(QStringLiteral("zybv2-%1.json")
                          .arg(view.BoardsInUse().value(QStringLiteral("main"),
                                                        QStringLiteral("config"))));
    const QString path = filePicker(true, suggested);
    return !path.isEmpty() && Save(path);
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
    // out) is named, not silently dropped; in page order.
    for (const QString &board : BoardsInPageOrder(plan.values.keys())) {
        const BoardDefinition *definition = FindBoard(view.FieldCatalogue(), board);
        const FieldValues values = plan.values.value(board);
        for (const QString &key : KeysInPageOrder(definition, values.keys())) {
            const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
            if (field && field->identifiesCartridge && !withCartridges)
                continue;
            const QJsonValue shown =
                after.boards.value(board).settings.value(key, QJsonValue(QJsonValue::Undefined));
            if (SameValue(shown, values.value(key)) || shown.isUndefined())
                continue;
            FieldChange notTaken{board,
                                 key,
                                 {},
                                 shown,
                                 field ? field->unit : QString(),
                                 view.SettingName(board, key, level),
                                 std::nullopt};
            if (field)
                notTaken.field = *field;
            outcome.notTaken.append(
                QCoreApplication::translate("ZYB_Configurator", "%1: the pages show %2 instead")
                    .arg(SettingText(notTaken), ValueText(notTaken, shown)));
        }
    }
    // The edits the file's instrument never got, named as the pages name
    // them.
    const Configuration &fromFile = *reading.configuration;
    for (const QString &board : BoardsInPageOrder(fromFile.boards.keys())) {
        const BoardDefinition *definition = FindBoard(view.FieldCatalogue(), board);
        for (const QString &key :
             KeysInPageOrder(definition, fromFile.boards.value(board).unwritten)) {
            const QString name = view.SettingName(board, key, level);
            outcome.unwritten.append(name.isEmpty() ? Shortened(BoardTitle(board)) +
                                                          QStringLiteral(" › ") + Shortened(key)
                                                    : name);
        }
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
            notes.append(QStringLiteral("    ") + setting);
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
