// The one Yes/No question box of the tool: a warning with Yes and No, No the
// default; only Yes proceeds.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum class YesNoDefault
{
    No,
    // Only for a question whose Yes changes nothing in the instrument.
    Yes
};

// `details`, when given, is a list shown in the box's scrollable detail
// area, with `summary` (how many) under the text.
bool AskYesNo(QWidget *parent, const QString &title, const QString &text,
              const QString &details = QString(), const QString &summary = QString(),
              YesNoDefault defaultAnswer = YesNoDefault::No);
// A program without anyone at the screen answers the questions itself: the
// policy gets each question with the window that asks it and returns the
// answer, or nothing to let the box ask. Unset, every question is a box.
using QuestionPolicy = std::function<std::optional<bool>(
    QWidget *parent, const QString &title, const QString &text, const QString &details)>;
void SetQuestionPolicy(QuestionPolicy policy);
