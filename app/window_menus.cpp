// The menus and the buttons' mirrors.
#include "app/window_menus.h"

#include "app/manual.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

// Builds the window's four menus and keeps the job entries of the Connection menu in step with the
// push buttons they stand for. The WindowMenus constructor fills File, View and Help and leaves
// Connection empty; AddJob then appends entries, so the order of its calls is the order in the
// menu. For each entry it creates a ButtonMirror, which filters the button's events and copies the
// button's usable state to the action. What a job entry triggers is left to the caller, through
// the returned action.
ButtonMirror::ButtonMirror(QAction *mirroring, QPushButton *mirrored)
    : QObject(mirroring), action(mirroring), button(mirrored)
{
    button->installEventFilter(this);
    // The filter reports later changes only, so the action takes the button's present state here.
    Follow();
}

bool ButtonMirror::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        Follow();
        break;
    default:
        break;
    }
    return false;
}

void ButtonMirror::Follow()
{
    // isHidden() is true for a button that was itself hidden, not for one on a tab page that is
    // out of sight. With isVisible() the menu entry would go dead whenever another tab is in
    // front.
    action->setEnabled(button->isEnabled() && !button->isHidden());
}

WindowMenus::WindowMenus(QMainWindow *mainWindow, const QString &version) : window(mainWindow)
{
    QMenuBar *bar = window->menuBar();
    fileMenu = bar->addMenu(QCoreApplication::translate("ZYB_Configurator", "&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    connectionMenu = bar->addMenu(QCoreApplication::translate("ZYB_Configurator", "&Connection"));
    connectionMenu->setObjectName(QStringLiteral("connectionMenu"));
    viewMenu = bar->addMenu(QCoreApplication::translate("ZYB_Configurator", "&View"));
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    helpMenu = bar->addMenu(QCoreApplication::translate("ZYB_Configurator", "&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));

    quitAction = fileMenu->addAction(QCoreApplication::translate("ZYB_Configurator", "&Quit"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    // Closing the window runs its closeEvent, so Quit asks the same question about unwritten edits
    // as the window's close button.
    QObject::connect(quitAction, &QAction::triggered, window, &QMainWindow::close);

    consoleAction =
        viewMenu->addAction(QCoreApplication::translate("ZYB_Configurator", "Instrument &Console"));
    consoleAction->setObjectName(QStringLiteral("consoleAction"));
    consoleAction->setCheckable(true);
    consoleAction->setShortcut(
        QKeySequence(QCoreApplication::translate("ZYB_Configurator", "Ctrl+L")));

    manualAction = helpMenu->addAction(QCoreApplication::translate("ZYB_Configurator", "&Manual"));
    manualAction->setObjectName(QStringLiteral("manualAction"));
    manualAction->setShortcut(QKeySequence::HelpContents);
    QObject::connect(manualAction, &QAction::triggered, window, [this] {
        Manual::Show(window, QCoreApplication::translate("ZYB_Configurator", "Manual"));
    });
    troubleshootingAction =
        helpMenu->addAction(QCoreApplication::translate("ZYB_Configurator", "&Troubleshooting"));
    troubleshootingAction->setObjectName(QStringLiteral("troubleshootingAction"));
    QObject::connect(troubleshootingAction, &QAction::triggered, window, [this] {
        Manual::Show(window, QCoreApplication::translate("ZYB_Configurator", "Troubleshooting"),
                     Manual::TroubleshootingAnchor());
    });
    helpMenu->addSeparator();

    aboutAction = helpMenu->addAction(
        QCoreApplication::translate("ZYB_Configurator", "&About ZYBv2 Configurator"));
    aboutAction->setObjectName(QStringLiteral("aboutAction"));
    aboutAction->setMenuRole(QAction::AboutRole);
    // version is captured by value, because the constructor's reference may be gone by the time
    // the entry is chosen.
    QObject::connect(aboutAction, &QAction::triggered, window, [this, version] {
        QMessageBox::about(
            window, QCoreApplication::translate("ZYB_Configurator", "About ZYBv2 Configurator"),
            AboutText(version));
    });
}

QAction *WindowMenus::AddJob(const QString &text, const QKeySequence &shortcut, QPushButton *button,
                             bool separatorBefore)
{
    if (separatorBefore)
        connectionMenu->addSeparator();
    QAction *action = connectionMenu->addAction(text);
    action->setObjectName(button->objectName() + QStringLiteral("Action"));
    action->setShortcut(shortcut);
    // No pointer is kept: the mirror is a child of the action and is deleted with it.
    new ButtonMirror(action, button);
    return action;
}

QString WindowMenus::AboutText(const QString &version)
{
    // Names both the Qt of the build and the Qt loaded at run time, since a shared library may be
    // a different release.
    return QCoreApplication::translate(
               "ZYB_Configurator",
               "ZYBv2 Configurator %1\n\nConfigures the ZYBv2 air sampler over its serial "
               "port.\n\nBuilt with Qt %2, running on Qt %3.")
        .arg(version, QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}
