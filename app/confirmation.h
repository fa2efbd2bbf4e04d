// The one Yes/No question box of the tool: a warning with Yes and No, No the
// default; only Yes proceeds.
#pragma once

#include <QString>

class QWidget;

enum class YesNoDefault
{
    No,
    // Only for a question whose Yes changes nothing in the instrument.
    Yes
};

// `details`, when given, is the box's detailed text, shown on request.
bool AskYesNo(QWidget *parent, const QString &title, const QString &text,
              const QString &details = QString(), YesNoDefault defaultAnswer = YesNoDefault::No);
