// The configuration feature's owner: its actions in the window's menus,
// its reports, and the baseline every part compares against. Saving and
// loading, the change review, Write and Verify and the kept changes are each
// in a file of their own (configuration_save_load, configuration_review,
// configuration_verify, configuration_kept_changes).
#include "config/configuration_files.h"

#include "core/pump_fields.h"
#include "pages/pump_page.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

// Keeps the configuration actions, the change marks and the baseline in step with the window. The
// constructor builds the three actions, ties their enabled state to the write button through an
// event filter, and routes the setting widgets' change signals to a single-shot timer that
// refreshes the marks. TakeBaseline stores what the pages show as the reference for later
// comparisons; without a baseline the actions stay disabled. Messages leave through the callbacks
// in state, or through noticeSink for boxes when one is set.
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
    // The default picker, which SetFilePicker can replace. A cancelled dialog returns an empty
    // string. The lambda captures only this, so it reaches the window through the member and not
    // through the constructor's parameter of the same name.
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
    // Adding the actions to the window itself lets their shortcuts work without depending on a
    // menu.
    for (QAction *action : {saveAction, loadAction, verifyAction})
        window.addAction(action);
    connect(saveAction, &QAction::triggered, this, &ConfigurationFiles::SaveConfiguration);
    connect(loadAction, &QAction::triggered, this, &ConfigurationFiles::LoadConfiguration);
    connect(verifyAction, &QAction::triggered, this, &ConfigurationFiles::WriteAndVerify);

    // The actions follow the write button: available exactly while a
    // connection is idle after its first read.
    pages.form.zybWrite->installEventFilter(this);
    // The event filter reports only later changes of the button, so the first state is set by
    // hand; with no baseline yet, all three actions start disabled.
    UpdateActions();

    // With a zero interval the timer fires once control is back in the event loop, and starting it
    // again while it is pending still gives one timeout. A burst of widget changes can thus end in
    // a single RefreshMarks.
    marksTimer = new QTimer(this);
    marksTimer->setSingleShot(true);
    marksTimer->setInterval(0);
    connect(marksTimer, &QTimer::timeout, this, &ConfigurationFiles::RefreshMarks);
    // These signals also come when code sets a value, not only when the user edits. A widget of a
    // class without a branch here is passed over silently, so a new kind of setting widget needs
    // its own connection.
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
    // In an empty menu this is null, and Qt then appends instead of inserting before an action.
    QAction *first = fileMenu->actions().value(0);
    fileMenu->insertActions(first, {saveAction, loadAction});
    fileMenu->insertSeparator(first);
    const QList<QAction *> jobs = jobMenu->actions();
    // If writeAction is the last of three, index 2 + 1 is out of range, value() gives null and the
    // action is appended. If writeAction is not in the menu, -1 + 1 = 0 puts it first.
    jobMenu->insertAction(jobs.value(int(jobs.indexOf(writeAction)) + 1), verifyAction);
}

bool ConfigurationFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pages.form.zybWrite && event->type() == QEvent::EnabledChange)
        UpdateActions();
    // The event is only observed: the base class returns false, so the button still handles it.
    return QObject::eventFilter(watched, event);
}

void ConfigurationFiles::UpdateActions()
{
    // A change of the baseline raises no event on the button, so code that sets or resets it must
    // call this too, as TakeBaseline and ConnectionEnding do.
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
    // Returning here keeps a modal box from waiting for an answer when a sink is set.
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
    // The sink has no parameter for the summary, so that text is dropped on this path.
    if (noticeSink) {
        noticeSink(title, text, lines);
        return;
    }
    state.show(QMessageBox::Information, title, text, summary, lines);
}

Configuration ConfigurationFiles::Shown() const
{
    Configuration shown = view.Capture(state.featureLevel());
    // The time comes from the stored member, so a capture taken after edits does not carry the
    // time of the call.
    shown.readAt = readAt;
    return shown;
}

void ConfigurationFiles::TakeBaseline()
{
    // Set first, because the loop below corrects this copy and UpdateActions checks that it
    // exists.
    baseline = Shown();
    // The write job compares a cartridge ID with the ID last read, not the
    // one last written: a new ID written stays a change until the next read.
    for (const PumpPage *pump : pages.pumps) {
        const QString key = CartridgeIdKey(pump->Table().letter);
        // Only an ID the capture already holds is replaced. If 5 was read and 7 has since been
        // written, the baseline gets 5 while the page shows 7, so the difference stays listed.
        FieldValues &settings = baseline->boards[PumpBoardOf(pump->Table().letter)].settings;
        if (settings.contains(key))
            settings[key] = pump->CartIdAtRead();
    }
    // Mismatches and marks were made against the previous baseline and would be stale beside the
    // new one.
    mismatches.clear();
    view.ClearMarks();
    UpdateActions();
}
