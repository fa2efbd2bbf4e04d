// Readable read-only values.
#include "app/readable_values.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace {

// Undoes the sRGB curve for each channel, then weights the channels. The weights add up to 1, so
// black gives 0 and white 1.
double RelativeLuminance(const QColor &color)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

} // namespace

QList<QLineEdit *> ReadOnlyValueBoxes(QWidget *root)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *box : root->findChildren<QLineEdit *>()) {
        // Spin boxes and date edits hold line edits of their own.
        if (box->parentWidget() && box->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        // Asking only up to the parent ignores disabled ancestors, so a box that is grey merely
        // because its page is disabled is not taken.
        if (!box->isEnabledTo(box->parentWidget()) || box->testAttribute(Qt::WA_ForceDisabled))
            boxes.append(box);
    }
    return boxes;
}

void MakeReadable(const QList<QLineEdit *> &boxes)
{
    for (QLineEdit *box : boxes) {
        QPalette palette = box->palette();
        // Only the disabled group's text colour changes; the background and the enabled look stay
        // as they were.
        palette.setColor(QPalette::Disabled, QPalette::Text,
                         palette.color(QPalette::Active, QPalette::Text));
        box->setPalette(palette);
    }
}

double ContrastRatio(const QColor &foreground, const QColor &background)
{
    const double first = RelativeLuminance(foreground);
    const double second = RelativeLuminance(background);
    // The brighter colour goes on top, so the arguments' order does not matter. Black on white
    // gives 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
