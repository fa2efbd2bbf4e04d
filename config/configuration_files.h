// Configuration files and change review: File → Save Configuration… and
// Load Configuration…, the change list in the write question and the marks
// on changed fields, Write and Verify, and the unwritten changes kept across
// a lost connection. The window calls its hooks at the points of its jobs.
// One owner of the baseline and the actions; each part's code is in a file
// of its own: configuration_save_load.cpp, configuration_review.cpp,
// configuration_verify.cpp, configuration_kept_changes.cpp.
#pragma once

#include "core/configuration.h"
#include "config/configuration_view.h"
#include "config/last_folder.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class QTimer;

class ConfigurationFiles : public QObject
{
    Q_OBJECT

public:
    // What the feature reads of the window's state.
    struct WindowState
    {
        std::function<int()> featureLevel;
        std::function<int()> sequencerStage;
        std::function<QDateTime()> wallClockUtc;
        // Shows an outcome in the status line.
        std::function<void(const QString &)> report;
        // The window's one Yes/No question, with a list in its detail area
        // under `summary`, No the default unless `yesDefault`; true for Yes.
        std::function<bool(const QString &title, const QString &text, const QString &details,
                           const QString &summary, bool yesDefault)>
            ask;
        // A box with OK only and a list.
        std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text,
                           const QString &summary, const QStringList &lines)>
            show;
    };
    // The file dialog; tests put a path of their own in its place.
    using FilePicker = std::function<QString(bool save, const QString &suggested)>;
    // Where the load's and the verify's messages go instead of a box, for a
    // program without anyone at the screen.
    using NoticeSink =
        std::function<void(const QString &title, const QString &text, const QStringList &lines)>;

    ConfigurationFiles(QMainWindow &window, const ConfigurationPages &pages, WindowState state);
    ~ConfigurationFiles() override;

    // Save and Load first in `fileMenu`; Write and Verify in `jobMenu` after
    // `writeAction`.
    void PlaceActions(QMenu *fileMenu, QMenu *jobMenu, QAction *writeAction);

    // The write question's detailed text: every setting that differs from
    // what was last read, old → new, or that nothing does.
    QString ChangeReview() const;
    // How many settings differ from what was last read (or written).
    int UnwrittenChangeCount() const;
    // The write job is about to start.
    void WriteStarting();
    // A read was stopped short of its end: the pages hold part of it, so
    // no verify is made of it and it is no baseline.
    void ReadStopped();
    // The write job sends `request`: whatever answer comes, the instrument
    // may now hold it.
    void SetSent(const ParamFrame &request);
    // A read (1100) or write (1200) job has ended; true when a read is to
    // follow at once, to verify the write.
    bool JobEnded(int stage);
    // The link has closed; the pages still show their values. `orderly`:
    // the user chose to disconnect. Returns a note for the connection's end
    // when unwritten changes are kept.
    QString ConnectionEnding(bool orderly);

    // A path without a suffix is saved with ".json".
    bool Save(const QString &path);
    // True when the file was loaded into the pages.
    bool Load(const QString &path);

    // What a load did, without a message box.
    struct LoadOutcome
    {
        bool loaded = false;
        // Why the file was refused whole; the window is then unchanged.
        QStringList problems;
        // What this instrument passed over and why, under a heading per board.
        QStringList passedOver;
        // Settings the pages showed otherwise after the load.
        QStringList notTaken;
        // "board key" of each setting the file says was edited and not
        // yet written where it was saved.
        QStringList unwritten;
        // Settings the load changed in the window.
        int changed = 0;
    };
    // Loads `path` into the pages; `takeCartridges` is asked, with the
    // changes, whether the file's cartridge and sorbent IDs are taken too.
    LoadOutcome LoadQuietly(const QString &path,
                            const std::function<bool(const QStringList &)> &takeCartridges);
    // The file Save writes now.
    QByteArray SavedJson() const;

    void SetFilePicker(FilePicker picker) { filePicker = std::move(picker); }
    void SetNoticeSink(NoticeSink sink) { noticeSink = std::move(sink); }
    // Every setting that differs from what was last read, as ChangeReview
    // lists them; empty while disconnected.
    QList<FieldChange> Changes() const;
    QString LastReport() const { return lastReport; }
    // Shared with the window's other file dialogs.
    LastFolder Folder() const { return lastFolder; }
    const ConfigurationView &View() const { return view; }
    QAction *SaveAction() const { return saveAction; }
    QAction *LoadAction() const { return loadAction; }
    QAction *WriteAndVerifyAction() const { return verifyAction; }

public slots:
    // True when the file was written.
    bool SaveConfiguration();
    void LoadConfiguration();
    void WriteAndVerify();

private:
    bool Ask(const QString &title, const QString &text, const QString &details = QString(),
             const QString &summary = QString(), bool yesDefault = false) const
    {
        return state.ask(title, text, details, summary, yesDefault);
    }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Every outcome goes through here to the status line.
    void Report(const QString &text);
    // A box with the list in its detail area and a line that says how many.
    void Problems(const QString &title, const QString &text, const QStringList &problems);
    void Information(const QString &title, const QString &text, const QString &summary,
                     const QStringList &lines);
    // The differences between two configurations, named as the pages name
    // them.
    QList<FieldChange> NamedDifferences(const Configuration &before,
                                        const Configuration &after) const;
    Configuration Shown() const;
    void TakeBaseline();
    void RefreshMarks();
    void ScheduleMarks();
    void FinishVerify();
    // Puts one side of each change (`before` or `after`) into the widgets, as a
    // load would, and marks what then differs from the baseline.
    void PutBack(const QList<FieldChange> &changes, QJsonValue FieldChange::*side);
    // Puts the values the write sent back into the pages and writes them
    // again, verified.
    void WriteAgain(const QList<FieldChange> &differences);
    void OfferKeptChanges();
    void UpdateActions();

    QMainWindow &window;
    ConfigurationPages pages;
    WindowState state;
    ConfigurationView view;
    FilePicker filePicker;
    NoticeSink noticeSink;
    QString lastReport;
    LastFolder lastFolder;

    QAction *saveAction = nullptr;
    QAction *loadAction = nullptr;
    QAction *verifyAction = nullptr;
    QTimer *marksTimer = nullptr;

    // What was last read from the instrument (or written to it), against
    // which the window's changes are listed; none while disconnected.
    std::optional<Configuration> baseline;
    QDateTime readAt;
    // Write and Verify: asked for, the window before the write, the read.
    bool verifyAsked = false;
    std::optional<Configuration> beforeWrite;
    // The set requests the running write has sent so far.
    QList<ParamFrame> sentSets;
    bool verifyWrite = false;
    bool verifyReading = false;
    bool firstReadPending = true;
    // The settings the last verify found otherwise than written; marked
    // until the next read or write.
    QList<FieldChange> mismatches;

    struct KeptChanges
    {
        QMap<QString, QString> boards; // name → identifier
        QList<FieldChange> changes;
    };
    std::optional<KeptChanges> kept;
};
