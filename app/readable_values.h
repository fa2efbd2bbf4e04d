// Values the user can read but not change (serial numbers, run hours,
// installation dates, the board identifiers) sit in line edits that the form
// disables. The style draws disabled text faintly, about 1.6 : 1 against its
// background; these boxes draw it as ordinary text, and stay disabled.
#pragma once

#include <QList>

class QColor;
class QLineEdit;
class QWidget;

// The line edits under `root` that are disabled on their own account.
QList<QLineEdit *> ReadOnlyValueBoxes(QWidget *root);

void MakeReadable(const QList<QLineEdit *> &boxes);

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (none) to 21 (black on white).
double ContrastRatio(const QColor &foreground, const QColor &background);
