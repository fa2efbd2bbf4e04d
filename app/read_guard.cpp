// The read-time guard of the board pages.
#include "app/read_guard.h"

#include "sequencer/stages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

bool IsReadStage(int stage)
{
    return (stage >= StageReadStart && stage <= 196) || (stage >= 200 && stage <= 599);
}

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

QWidget *MakeVeil(QWidget *page)
{
    auto *veil = new QLabel(page);
    veil->setObjectName(page->objectName() + QStringLiteral("ReadVeil"));
    veil->setText(QCoreApplication::translate(
        "ZYB_Configurator", "The configuration is being read from the ZYBv2: this page takes "
                            "no input until its values have been read."));
    veil->setAlignment(Qt::AlignCenter);
    veil->setWordWrap(true);
    veil->setAutoFillBackground(true);
    QPalette palette = veil->palette();
    QColor wash = palette.color(QPalette::Window);
    wash.setAlpha(150);
    palette.setColor(QPalette::Window, wash);
    veil->setPalette(palette);
    QFont font = veil->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    veil->setFont(font);
    // The clicks go on to the page's widgets, where the guard drops them.
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil->hide();
    return veil;
}

} // namespace

bool ReadWillReplace(int stage, int readBlockStart)
{
    if (stage == StageAddPages || stage == StageConnected)
        return true;
    return IsReadStage(stage) && stage < readBlockStart + 100;
}

ReadGuard::ReadGuard() = default;

ReadGuard::~ReadGuard()
{
    if (anyLocked)
        qApp->removeEventFilter(this);
}

void ReadGuard::Guard(QWidget *page, QWidget *contents, int readBlockStart)
{
    QWidget *veil = MakeVeil(page);
    if (auto *grid = qobject_cast<QGridLayout *>(page->layout()))
        grid->addWidget(veil, 0, 0);
    entries.push_back({page, contents, veil, readBlockStart, false});
}

void ReadGuard::Apply(int stage)
{
    bool locking = false;
    for (Entry &entry : entries) {
        const bool lock = ReadWillReplace(stage, entry.readBlockStart);
        locking = locking || lock;
        if (lock == entry.locked)
            continue;
        entry.locked = lock;
        entry.veil->setVisible(lock);
        if (lock) {
            entry.veil->raise();
            QWidget *focus = QApplication::focusWidget();
            if (focus && entry.contents->isAncestorOf(focus))
                focus->clearFocus();
        }
    }
    // Watching every event of the application only while a page is locked
    // keeps the idle window's ticks as cheap as before.
    if (locking != anyLocked) {
        if (locking)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
        anyLocked = locking;
    }
}

bool ReadGuard::Locked(const QWidget *page) const
{
    for (const Entry &entry : entries) {
        if (entry.page == page)
            return entry.locked;
    }
    return false;
}

bool ReadGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!IsInput(event->type()) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    for (const Entry &entry : entries) {
        if (entry.locked && (entry.contents == widget || entry.contents->isAncestorOf(widget)))
            return true;
    }
    return false;
}
