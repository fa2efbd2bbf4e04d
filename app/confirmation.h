// The one Yes/No question box of the tool: a warning with Yes and No, No the
// default; only Yes proceeds.
#pragma once

#include <QString>

class QWidget;

// `details`, when given, is a list shown in the box's scrollable detail
// area, with `summary` (how many) under the text.
bool AskYesNo(QWidget *parent, const QString &title, const QString &text,
              const QString &details = QString(), const QString &summary = QString());
