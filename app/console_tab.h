// The instrument console on demand: a tab named as its menu entry, hidden
// at start, shown and hidden by the View menu, always the last tab; its text
// can be copied, and its log, with the time of every line and the lines the
// tool sent marked, saved to a file.
#pragma once

#include "config/last_folder.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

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

    // The tab's name, the same as the View menu's entry.
    static QString TabName();

    // Hiding the tab returns to the tab shown before it was.
    void SetShown(bool shown);
    bool Shown() const;

    // The log's lines: what the instrument answered, what the tool sent.
    void RecordReceived(const QString &text);
    void RecordSent(const QByteArray &bytes);
    QStringList LogLines() const { return logLines; }
    using WallClock = std::function<QDateTime()>;
    void SetWallClock(WallClock clock) { wallClock = std::move(clock); }
    void ShareFolder(const LastFolder &folder) { lastFolder = folder; }
    // Where Save log's dialog starts: the folder of the last file chosen.
    QString StartFolder() const { return lastFolder; }
    // Board pages are appended behind the console when they are added.
    void KeepLast();

    // The selected text, or all of it when nothing is selected.
    void Copy();
    // Asks for a file and saves the console's text there.
    void SaveLog();
    bool SaveLogTo(const QString &path);
    // The file Save log writes for the name chosen: one without a suffix
    // gets ".txt".
    static QString WithTextSuffix(const QString &path);

    QPushButton *copyButton = nullptr;
    QPushButton *saveButton = nullptr;

private:
    QTabWidget *tabs;
    QWidget *page;
    void Record(QChar mark, const QString &text);

    QTextEdit *console;
    StatusLine &status;
    QPointer<QWidget> shownBefore;
    QStringList logLines;
    WallClock wallClock = [] { return QDateTime::currentDateTimeUtc(); };
    LastFolder lastFolder;
};
