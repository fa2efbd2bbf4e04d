// The read-time guard of the board pages.
#include "app/read_guard.h"

#include "pages/board_chain.h"
#include "sequencer/stages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Lists the events that the filter drops on a locked page. Paint, resize and timer events are not
// among them, so the page still redraws and lays itself out under its veil.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Composed text can arrive without key presses and dropped text without typing, so stopping
    // keys and buttons alone would still let edits through.
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

// Translated anew at each call, and used twice: for a new veil, and by Follow to put the text back
// after KeepUnreadLocked has replaced it.
QString ReadingText()
{
    return QCoreApplication::translate("ZYB_Configurator",
                                       "The configuration is being read from the ZYBv2: this "
                                       "page takes no input until its values have been read.");
}

// The veil is a child of the page, which owns and deletes it.
QWidget *MakeVeil(QWidget *page)
{
    // A wash over the page, and the reason on a plate of its own in the
    // middle, so that it reads clearly over the page's widgets.
    auto *veil = new QWidget(page);
    veil->setObjectName(page->objectName() + QStringLiteral("ReadVeil"));
    // A plain child widget paints no background of its own, so without this the wash would not
    // appear.
    veil->setAutoFillBackground(true);
    QPalette wash = veil->palette();
    QColor washColor = wash.color(QPalette::Window);
    // An alpha of 150 out of 255 is about 59 percent opaque: the values stay visible through the
    // wash.
    washColor.setAlpha(150);
    wash.setColor(QPalette::Window, washColor);
    veil->setPalette(wash);

    auto *plate = new QLabel(veil);
    plate->setText(ReadingText());
    plate->setAlignment(Qt::AlignCenter);
    plate->setWordWrap(true);
    plate->setAutoFillBackground(true);
    plate->setFrameShape(QFrame::StyledPanel);
    plate->setMargin(16);
    plate->setMaximumWidth(520);
    QFont font = plate->font();
    font.setPointSize(font.pointSize() + 2);
    font.setBold(true);
    plate->setFont(font);
    auto *layout = new QVBoxLayout(veil);
    layout->addWidget(plate, 0, Qt::AlignCenter);

    // The clicks go on to the page's widgets, where the guard drops them.
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    plate->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts hidden to match the entry's locked = false, since Follow changes a veil only when the
    // two states differ.
    veil->hide();
    return veil;
}

} // namespace

bool ReadWillReplace(int stage, int readBlockStart)
{
    // Both stages come before the read's first block, so the answer is yes whatever block the page
    // has.
    if (stage == StageAddPages || stage == StageConnected)
        return true;
    // A page stays locked through its own block as well: pump A, at 300, is freed only when the
    // stage reaches 300 + stagesPerBlock.
    return IsBoardReadStage(stage) && stage < readBlockStart + stagesPerBlock;
}

ReadGuard::ReadGuard() = default;

ReadGuard::~ReadGuard()
{
    // The filter is installed only while a page is locked, so otherwise there is nothing to take
    // off.
    if (anyLocked)
        qApp->removeEventFilter(this);
}

void ReadGuard::Guard(QWidget *page, QWidget *contents, int readBlockStart)
{
    QWidget *veil = MakeVeil(page);
    // Sharing cell 0, 0 with the contents lets the grid keep the veil at their size when the page
    // is resized.
    if (auto *grid = qobject_cast<QGridLayout *>(page->layout()))
        grid->addWidget(veil, 0, 0);
    entries.push_back({page, contents, veil, readBlockStart, false});
}

// Only records the stage and changes the texts; the locking itself happens at the next Follow.
void ReadGuard::KeepUnreadLocked(int stage)
{
    stoppedReadStage = stage;
    for (Entry &entry : entries) {
        if (auto *plate = entry.veil->findChild<QLabel *>())
            plate->setText(QCoreApplication::translate(
                "ZYB_Configurator",
                "The read was cancelled before this page: it does not show what the ZYBv2 "
                "holds, and takes no input. Read Configuration reads it."));
    }
}

void ReadGuard::Follow(int stage)
{
    // Only a completed read or a closed link ends the lock. A new read merely passing through the
    // blocks does not, because the stopped stage still counts below until StageReadDone.
    if (stoppedReadStage != 0 && (stage == StageReadDone || stage == StageWelcome)) {
        stoppedReadStage = 0;
        for (Entry &entry : entries) {
            if (auto *plate = entry.veil->findChild<QLabel *>())
                plate->setText(ReadingText());
        }
    }
    bool locking = false;
    for (Entry &entry : entries) {
        // The running read and the stopped one are asked separately. A read stopped in pump A's
        // block keeps pump A and the blocks after it locked even when the stage is idle.
        const bool lock =
            ReadWillReplace(stage, entry.readBlockStart) ||
            (stoppedReadStage != 0 && ReadWillReplace(stoppedReadStage, entry.readBlockStart));
        locking = locking || lock;
        // Follow runs on each tick, so veil and focus are touched only at a change.
        if (lock == entry.locked)
            continue;
        entry.locked = lock;
        entry.veil->setVisible(lock);
        if (lock) {
            entry.veil->raise();
            QWidget *focus = QApplication::focusWidget();
            // Takes the text cursor out of the page being locked. Focus on another page is left
            // alone.
            if (focus && entry.contents->isAncestorOf(focus))
                focus->clearFocus();
        }
    }
    // Watching every event of the application only while a page is locked
    // keeps the idle window's ticks as cheap as before.
    if (locking != anyLocked) {
        // anyLocked mirrors whether the filter is installed, which keeps installs and removals in
        // pairs.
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
    // A page that was never given to Guard counts as unlocked.
    return false;
}

bool ReadGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Being an application filter, this also sees events for windows and other objects that are
    // not widgets. They pass, and the test makes the cast below valid.
    if (!IsInput(event->type()) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    for (const Entry &entry : entries) {
        // isAncestorOf does not count the widget itself, hence the separate comparison with the
        // contents. Returning true ends the event's delivery.
        if (entry.locked && (entry.contents == widget || entry.contents->isAncestorOf(widget)))
            return true;
    }
    return false;
}
