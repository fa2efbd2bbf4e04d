// Answers the window's modal boxes through the real box: it polls for the
// active modal widget and presses the wanted button, and records what each
// box said.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

struct AnsweredBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
};

class MessageBoxAnswerer : public QObject
{
    Q_OBJECT

public:
    enum Answer { Yes, No, Escape, Close };

    MessageBoxAnswerer();

    // Answers queued first are used first; once the queue is empty, every
    // further box gets `standing` (None leaves boxes open).
    void queue(Answer answer) { queued.append(answer); }
    void setStanding(Answer answer) { standing = answer, hasStanding = true; }
    void clearStanding() { hasStanding = false; }

    QList<AnsweredBox> boxes;
    QStringList titles() const;

private:
    void Poll();

    QTimer poller;
    QList<Answer> queued;
    Answer standing = No;
    bool hasStanding = false;
};
