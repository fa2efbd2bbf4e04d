// The tool's Yes/No question box.
#include "app/confirmation.h"

#include <QMessageBox>

bool AskYesNo(QWidget *parent, const QString &title, const QString &text, const QString &details,
              YesNoDefault defaultAnswer)
{
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == YesNoDefault::Yes ? QMessageBox::Yes : QMessageBox::No;
    if (details.isEmpty())
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    defaultButton) == QMessageBox::Yes;
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultButton);
    box.setDetailedText(details);
    return box.exec() == QMessageBox::Yes;
}
