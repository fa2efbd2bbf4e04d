// Answering modal boxes in tests.
#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Finds the active message box, records what it shows and answers it through its own buttons or
// keys. Polls come from two sources, the Show event of a box and a thread that posts one every 20
// ms, and both are queued to run Poll() in the object's own thread. Poll() picks an answer,
// appends the record to `boxes`, marks the box as answered and then acts on it. A box without a
// fitting answer stays open for a later poll.
bool DetailsShown(const QMessageBox *box)
{
    const auto *area = box->findChild<QTextEdit *>();
    return area && area->isVisible();
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer()
{
    // A box is answered as soon as it shows; the polls find a box that
    // showed before an answer for it was queued.
    qApp->installEventFilter(this);
    // The thread only posts; widgets must not be touched outside the GUI thread.
    poller = std::thread([this] {
        while (!stopping) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QMetaObject::invokeMethod(this, &MessageBoxAnswerer::Poll, Qt::QueuedConnection);
        }
    });
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    // The flag must be set before the join, or the loop would not end. The join then waits for
    // about one sleep at most.
    stopping = true;
    poller.join();
}

bool MessageBoxAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    // The poll is queued because the box is still in the middle of being shown when this event
    // arrives.
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
        QMetaObject::invokeMethod(this, &MessageBoxAnswerer::Poll, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

QStringList MessageBoxAnswerer::titles() const
{
    QStringList result;
    for (const AnsweredBox &box : boxes)
        result.append(box.title);
    return result;
}

namespace {

QStringList ButtonTexts(const QMessageBox *box)
{
    QStringList texts;
    for (const QAbstractButton *button : box->buttons())
        texts.append(button->text());
    return texts;
}

// The status line keeps its whole message in its tool tip.
QString StatusWhileOpen(const QMessageBox *box)
{
    // Without a parent window or a label of that name, the status is recorded as empty.
    const QWidget *window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    const auto *status = window ? window->findChild<QLabel *>("statusMessage") : nullptr;
    return status ? status->toolTip() : QString();
}

} // namespace

void MessageBoxAnswerer::Poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // An answered box can still be visible at the next poll. Without the mark it would use up
    // another queued answer and be recorded twice.
    if (!box || !box->isVisible() || box->property("answered").toBool())
        return;
    Answer answer;
    // An answer for one box by title goes first, then the lasting one by title, the queue and the
    // standing answer. With No set once for a title and Yes queued, that box gets No and Yes waits
    // for the next.
    if (byTitleOnce.contains(box->windowTitle()))
        answer = byTitleOnce.take(box->windowTitle());
    else if (byTitle.contains(box->windowTitle()))
        answer = byTitle.value(box->windowTitle());
    else if (!queued.isEmpty())
        answer = queued.takeFirst();
    else if (hasStanding)
        answer = standing;
    else
        return;

    const QPushButton *defaultButton = box->defaultButton();
    const QAbstractButton *yesButton = box->button(QMessageBox::Yes);
    const QAbstractButton *noButton = box->button(QMessageBox::No);
    // The record is taken before the click, which may close the box. The values stand in the order
    // of AnsweredBox's fields, so a new field needs its place in both.
    boxes.append({box->windowTitle(), box->text(), box->icon(),
                  defaultButton ? box->standardButton(const_cast<QPushButton *>(defaultButton))
                                : QMessageBox::NoButton,
                  yesButton ? yesButton->text() : QString(),
                  noButton ? noButton->text() : QString(), box->detailedText(),
                  box->informativeText(), DetailsShown(box), box->frameGeometry().size(),
                  box->textFormat(), ButtonTexts(box), StatusWhileOpen(box)});
    // Marked before the answer is given, since a click can run slots that open another box and let
    // further polls in.
    box->setProperty("answered", true);
    switch (answer) {
    // The box must have the standard button that the answer names; Stay presses Cancel. Escape and
    // Close need none, as they go through the key and the close event.
    case Yes:
        box->button(QMessageBox::Yes)->click();
        break;
    case No:
        box->button(QMessageBox::No)->click();
        break;
    case Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Close:
        box->close();
        break;
    case Save:
        box->button(QMessageBox::Save)->click();
        break;
    case Discard:
        box->button(QMessageBox::Discard)->click();
        break;
    case Stay:
        box->button(QMessageBox::Cancel)->click();
        break;
    }
}
