// Answering modal boxes in tests.
#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

MessageBoxAnswerer::MessageBoxAnswerer()
{
    connect(&poller, &QTimer::timeout, this, &MessageBoxAnswerer::Poll);
    poller.start(5);
}

QStringList MessageBoxAnswerer::titles() const
{
    QStringList result;
    for (const AnsweredBox &box : boxes)
        result.append(box.title);
    return result;
}

void MessageBoxAnswerer::Poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("answered").toBool())
        return;
    Answer answer;
    if (!queued.isEmpty())
        answer = queued.takeFirst();
    else if (hasStanding)
        answer = standing;
    else
        return;

    const QPushButton *defaultButton = box->defaultButton();
    boxes.append({box->windowTitle(), box->text(), box->icon(),
                  defaultButton ? box->standardButton(const_cast<QPushButton *>(defaultButton))
                                : QMessageBox::NoButton});
    box->setProperty("answered", true);
    switch (answer) {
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
    }
}
