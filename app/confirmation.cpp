// The tool's Yes/No question box.
#include "app/confirmation.h"

#include "app/detail_box.h"

#include <QMessageBox>

bool AskYesNo(QWidget *parent, const QString &title, const QString &text, const QString &details,
              const QString &summary)
{
    if (details.isEmpty())
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::No) == QMessageBox::Yes;
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    DetailBox::PutDetails(box, summary, details);
    return box.exec() == QMessageBox::Yes;
}
