// The instrument console on demand: the Debug tab, hidden at start, shown
// and hidden by the View menu, always the last tab; its text can be copied
// and saved to a file.
#pragma once

#include <QString>

class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class StatusLine;

class ConsoleTab
{
public:
    // Call before the pages are wrapped for scrolling: the buttons go below
    // the console box on the page.
    ConsoleTab(QTabWidget *tabs, QWidget *page, QTextEdit *console, StatusLine &status);

    void SetShown(bool shown);
    bool Shown() const;
    // Board pages are appended behind the console when they are added.
    void KeepLast();

    // The selected text, or all of it when nothing is selected.
    void Copy();
    // Asks for a file and saves the console's text there.
    void SaveLog();
    bool SaveLogTo(const QString &path);

    QPushButton *copyButton = nullptr;
    QPushButton *saveButton = nullptr;

private:
    QTabWidget *tabs;
    QWidget *page;
    QTextEdit *console;
    StatusLine &status;
};
