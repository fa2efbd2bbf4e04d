// The console tab.
#include "app/console_tab.h"

#include "app/status_line.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

// Adds the console page to the tab widget and takes it out again, and keeps a time-stamped log
// beside the text box. Whether the tab is shown is not stored but asked of the tab widget. Sent
// and received text both enter the log through Record. Copy takes its text from the box, whereas
// SaveLog asks for a path and has SaveLogTo write the log's lines and report on the status line.
ConsoleTab::ConsoleTab(QTabWidget *tabWidget, QWidget *consolePage, QTextEdit *consoleBox,
                       StatusLine &statusLine)
    : tabs(tabWidget), page(consolePage), console(consoleBox), status(statusLine)
{
    copyButton = new QPushButton(QCoreApplication::translate("ZYB_Configurator", "Copy"), page);
    copyButton->setObjectName(QStringLiteral("consoleCopy"));
    saveButton =
        new QPushButton(QCoreApplication::translate("ZYB_Configurator", "Save log…"), page);
    saveButton->setObjectName(QStringLiteral("consoleSaveLog"));
    const QRect box = console->geometry();
    const int top = box.bottom() + 10;
    copyButton->adjustSize();
    saveButton->adjustSize();
    // Both buttons take the wider one's width plus 20, whatever the language: widths of 60 and 90
    // give 110 each, and the second starts 120 right of the box's left edge.
    const int width = std::max(copyButton->width(), saveButton->width()) + 20;
    copyButton->setGeometry(box.left(), top, width, copyButton->height());
    saveButton->setGeometry(box.left() + width + 10, top, width, saveButton->height());
    // The lambdas hold this object, so it must live as long as the buttons, which belong to the
    // page.
    QObject::connect(copyButton, &QPushButton::clicked, copyButton, [this] { Copy(); });
    QObject::connect(saveButton, &QPushButton::clicked, saveButton, [this] { SaveLog(); });
}

QString ConsoleTab::TabName()
{
    return QCoreApplication::translate("ZYB_Configurator", "Instrument Console");
}

bool ConsoleTab::Shown() const
{
    // Removing a tab does not delete its page; the index is just -1 until the page is added again.
    return tabs->indexOf(page) >= 0;
}

void ConsoleTab::SetShown(bool shown)
{
    // A second call to show would otherwise record the console itself as the tab to return to.
    if (shown == Shown())
        return;
    if (shown) {
        shownBefore = tabs->currentWidget();
        tabs->addTab(page, TabName());
        tabs->setCurrentWidget(page);
    } else {
        // Asked before the removal, because removeTab makes another tab current. A user who is on
        // a different tab stays there.
        const bool current = tabs->currentWidget() == page;
        tabs->removeTab(tabs->indexOf(page));
        // The remembered page may have been deleted, which makes the pointer null, or taken out of
        // the tabs, which gives a negative index.
        if (current && shownBefore && tabs->indexOf(shownBefore) >= 0)
            tabs->setCurrentWidget(shownBefore);
    }
}

void ConsoleTab::RecordReceived(const QString &text)
{
    Record(QLatin1Char('<'), text);
}

void ConsoleTab::RecordSent(const QByteArray &bytes)
{
    // Latin-1 maps each byte to one character, so no byte is lost or merged in decoding.
    Record(QLatin1Char('>'), QString::fromLatin1(bytes));
}

void ConsoleTab::Record(QChar mark, const QString &text)
{
    // As long a log as the console box holds, in lines.
    constexpr int keptLines = 20000;
    // One stamp serves all lines of a call. Text is not joined across calls, so a line that
    // arrives in two pieces becomes two log lines.
    const QString stamp =
        wallClock().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = text.split(lineEnds, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QString shown = line;
        // The wake starts with an escape, which a text file shows as nothing.
        shown.replace(QChar(0x1b), QStringLiteral("<ESC>"));
        shown.remove(QChar(0));
        logLines.append(stamp + QLatin1Char(' ') + mark + QLatin1Char(' ') + shown);
    }
    // Drops the oldest lines: with 20003 in the log, the first three go.
    if (logLines.size() > keptLines)
        logLines.erase(logLines.begin(), logLines.begin() + (logLines.size() - keptLines));
}

void ConsoleTab::KeepLast()
{
    const int index = tabs->indexOf(page);
    if (index >= 0 && index != tabs->count() - 1) {
        // Removing the page loses its place as the current tab, so that is noted first and
        // restored after it is added at the end.
        const bool current = tabs->currentWidget() == page;
        tabs->removeTab(index);
        tabs->addTab(page, TabName());
        if (current)
            tabs->setCurrentWidget(page);
    }
}

void ConsoleTab::Copy()
{
    // The selection goes through a fragment because the cursor's selectedText would give paragraph
    // separators instead of line breaks.
    const QString selected = console->textCursor().selection().toPlainText();
    QApplication::clipboard()->setText(selected.isEmpty() ? console->toPlainText() : selected);
}

QString ConsoleTab::WithTextSuffix(const QString &path)
{
    // A bare name gets the suffix the other programs open a log by.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".txt") : path;
}

void ConsoleTab::SaveLog()
{
    const QString suggested =
        QDir(lastFolder)
            .filePath(QStringLiteral("zybv2-console-%1.txt")
                          .arg(wallClock().toLocalTime().toString("yyyyMMdd-HHmmss")));
    const QString path = QFileDialog::getSaveFileName(
        tabs->window(), QCoreApplication::translate("ZYB_Configurator", "Save log"), suggested,
        QCoreApplication::translate("ZYB_Configurator", "Text files (*.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    // Stored before saving, so the next dialog starts in this folder even if the save fails.
    lastFolder = QFileInfo(path).absolutePath();
    SaveLogTo(WithTextSuffix(path));
}

bool ConsoleTab::SaveLogTo(const QString &path)
{
    // QSaveFile replaces the target only on commit, so a failed save leaves an existing file as it
    // was. A failed write also makes commit return false, which is why the writes are not checked
    // singly.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // Each line: its local time, "<" received or ">" sent, the text.
        file.write(logLines.join(QLatin1Char('\n')).toUtf8());
        // The join puts breaks between lines only, so the last one gets its own; an empty log
        // gives an empty file.
        if (!logLines.isEmpty())
            file.write("\n");
        if (file.commit()) {
            status.ShowOutcome(QCoreApplication::translate("ZYB_Configurator", "Log saved to %1")
                                   .arg(QDir::toNativeSeparators(path)));
            return true;
        }
    }
    status.ShowMessage(
        QCoreApplication::translate("ZYB_Configurator", "The log could not be saved to %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}
