// The tool's Yes/No question box.
#include "app/confirmation.h"

#include "app/detail_box.h"

#include <QMessageBox>

namespace {

// Gets a yes or no either from an installed policy or from a modal warning box. The setter and the
// asking function share one static policy, so installing another replaces it for later questions.
QuestionPolicy &Policy()
{
    static QuestionPolicy policy;
    return policy;
}

} // namespace

void SetQuestionPolicy(QuestionPolicy policy)
{
    Policy() = std::move(policy);
}

bool AskYesNo(QWidget *parent, const QString &title, const QString &text, const QString &details,
              const QString &summary, YesNoDefault defaultAnswer)
{
    if (Policy()) {
        // An empty optional falls through to the box, so a policy can answer some questions and
        // leave the rest to the user.
        if (const std::optional<bool> answer = Policy()(parent, title, text, details))
            return *answer;
    }
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == YesNoDefault::Yes ? QMessageBox::Yes : QMessageBox::No;
    if (details.isEmpty())
        return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                    defaultButton) == QMessageBox::Yes;
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultButton);
    DetailBox::PutDetails(box, summary, details);
    return box.exec() == QMessageBox::Yes;
}
