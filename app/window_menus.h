// The window's menus: File, Connection, View and Help. The connection's
// actions run the slots of the buttons they stand for and are enabled
// exactly while those buttons are.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QPushButton;

// Keeps an action's enabled state the same as its button's: enabled, and
// not hidden.
class ButtonMirror : public QObject
{
    Q_OBJECT

public:
    ButtonMirror(QAction *action, QPushButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Follow();

    QAction *action;
    QPushButton *button;
};

class WindowMenus
{
public:
    WindowMenus(QMainWindow *window, const QString &version);

    // An action in the Connection menu for `button`; the caller connects it
    // to the button's slot.
    QAction *AddJob(const QString &text, const QKeySequence &shortcut, QPushButton *button,
                    bool separatorBefore = false);

    static QString AboutText(const QString &version);

    QMenu *fileMenu;
    QMenu *connectionMenu;
    QMenu *viewMenu;
    QMenu *helpMenu;
    QAction *quitAction;
    QAction *consoleAction;
    QAction *manualAction;
    QAction *troubleshootingAction;
    QAction *aboutAction;

private:
    QMainWindow *window;
};
