// The console tab.
#include "app/console_tab.h"

#include "app/status_line.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>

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
    const int width = std::max(copyButton->width(), saveButton->width()) + 20;
    copyButton->setGeometry(box.left(), top, width, copyButton->height());
    saveButton->setGeometry(box.left() + width + 10, top, width, saveButton->height());
    QObject::connect(copyButton, &QPushButton::clicked, copyButton, [this] { Copy(); });
    QObject::connect(saveButton, &QPushButton::clicked, saveButton, [this] { SaveLog(); });
}

bool ConsoleTab::Shown() const
{
    return tabs->indexOf(page) >= 0;
}

void ConsoleTab::SetShown(bool shown)
{
    if (shown == Shown())
        return;
    if (shown) {
        tabs->addTab(page, QCoreApplication::translate("ZYB_Configurator", "Debug"));
        tabs->setCurrentWidget(page);
    } else {
        tabs->removeTab(tabs->indexOf(page));
    }
}

void ConsoleTab::KeepLast()
{
    const int index = tabs->indexOf(page);
    if (index >= 0 && index != tabs->count() - 1) {
        const bool current = tabs->currentWidget() == page;
        tabs->removeTab(index);
        tabs->addTab(page, QCoreApplication::translate("ZYB_Configurator", "Debug"));
        if (current)
            tabs->setCurrentWidget(page);
    }
}

void ConsoleTab::Copy()
{
    const QString selected = console->textCursor().selection().toPlainText();
    QApplication::clipboard()->setText(selected.isEmpty() ? console->toPlainText() : selected);
}

void ConsoleTab::SaveLog()
{
    const QString suggested =
        QDir::home().filePath(QStringLiteral("zybv2-console-%1.txt")
                                  .arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
    const QString path = QFileDialog::getSaveFileName(
        tabs->window(), QCoreApplication::translate("ZYB_Configurator", "Save log"), suggested,
        QCoreApplication::translate("ZYB_Configurator", "Text files (*.txt);;All files (*)"));
    if (!path.isEmpty())
        SaveLogTo(path);
}

bool ConsoleTab::SaveLogTo(const QString &path)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(console->toPlainText().toUtf8());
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
