// The tool's boxes that carry a list (settings that differ, changes to
// write, parts of a file passed over, problems): the box's own text, a line
// that says how many, and the list in a scrollable area that keeps the box
// and its buttons on a laptop's screen.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace DetailBox {

// The most lines a list shows; a list longer still is far off anyway.
constexpr int listedLines = 500;
// Lists this short stay in the box's text, as before.
constexpr int inlineLines = 3;

// `lines` one per line, cut at `listedLines` with a note of how many more.
QString Listed(const QStringList &lines);

// Puts `details` into `box`'s detail area, opened, with `summary` (how many)
// under the box's text, and bounds the box to the screen it opens on.
void PutDetails(QMessageBox &box, const QString &summary, const QString &details);

// A box with OK only. Up to `inlineLines` lines are added to the text; a
// longer list goes into the detail area under `summary`.
void Show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
          const QString &summary, const QStringList &lines);

// The height a box with a detail area may take on a screen of
// `availableHeight` pixels: the detail area gives way first.
int DetailHeight(int availableHeight, int lineHeight, int lines);

} // namespace DetailBox
