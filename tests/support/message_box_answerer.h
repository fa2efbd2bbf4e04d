// Answers the window's modal boxes through the real box: it polls for the
// active modal widget and presses the wanted button, and records what each
// box said.
#pragma once

#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <thread>

struct AnsweredBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    // As the buttons show them, shortcut marks included.
    QString yesText;
    QString noText;
    QString detailedText;
    // The line under the text that says how many the detail area lists.
    QString informativeText;
    // The detail area is open and the box fits the screen it opened on.
    bool detailsShown = false;
    QSize size;
    Qt::TextFormat textFormat = Qt::AutoText;
    // Every button's text, in the box's order.
    QStringList buttonTexts;
    // What the asking window's status line said while the box was open.
    QString statusWhileOpen;
};

class MessageBoxAnswerer : public QObject
{
    Q_OBJECT

public:
    enum Answer
    {
        Yes,
        No,
        Escape,
        Close,
        // The leaving question's buttons.
        Save,
        Discard,
        Stay
    };

    MessageBoxAnswerer();
    ~MessageBoxAnswerer() override;

    // Answers queued first are used first; once the queue is empty, every
    // further box gets `standing` (None leaves boxes open).
    void queue(Answer answer) { queued.append(answer); }
    void setStanding(Answer answer) { standing = answer, hasStanding = true; }
    void clearStanding() { hasStanding = false; }
    // The next box with this title gets `answer`, whatever is queued; other
    // boxes are answered as before.
    void answerTitle(const QString &title, Answer answer) { byTitleOnce.insert(title, answer); }
    // Every box with this title gets `answer`, before any queued answer;
    // other boxes are left to the queue and the standing answer.
    void answerTitled(const QString &title, Answer answer) { byTitle.insert(title, answer); }

    QList<AnsweredBox> boxes;
    QStringList titles() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Poll();

    // A box opened from within a timer's slot pauses every timer of the GUI
    // thread, so the polls are posted from a thread of their own.
    std::thread poller;
    std::atomic_bool stopping{false};
    QList<Answer> queued;
    QMap<QString, Answer> byTitleOnce;
    QMap<QString, Answer> byTitle;
    Answer standing = No;
    bool hasStanding = false;
};
