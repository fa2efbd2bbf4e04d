// Boxes with a list in a scrollable detail area.
#include "app/detail_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace DetailBox {

QString Listed(const QStringList &lines)
{
    QStringList shown = lines.mid(0, listedLines);
    if (lines.size() > listedLines)
        shown.append(QCoreApplication::translate("ZYB_Configurator", "… and %n more.", nullptr,
                                                 int(lines.size() - listedLines)));
    return shown.join(QLatin1Char('\n'));
}

int DetailHeight(int availableHeight, int lineHeight, int lines)
{
    // The box's text, its summary, its buttons and its frame keep the rest
    // of the screen.
    const int most = std::max(4 * lineHeight, availableHeight * 2 / 5);
    const int wanted = (std::max(lines, 4) + 1) * lineHeight;
    return std::min(wanted, most);
}

void PutDetails(QMessageBox &box, const QString &summary, const QString &details)
{
    if (!summary.isEmpty())
        box.setInformativeText(summary);
    box.setDetailedText(details);
    // The detail area is shown at once: the list is what the box is about.
    for (QAbstractButton *button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            button->click();
            break;
        }
    }
    QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1366, 768);
    if (auto *area = box.findChild<QTextEdit *>()) {
        const int border =
            2 * (area->frameWidth() + int(std::ceil(area->document()->documentMargin())));
        // As wide as the longest line, up to most of the screen, so that a
        // line is one setting.
        int widest = 0;
        for (const QString &line : details.split(QLatin1Char('\n')))
            widest = std::max(widest, area->fontMetrics().horizontalAdvance(line));
        const int scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        area->setMinimumWidth(std::min(widest + border + scrollBar + 2, available.width() * 3 / 5));
        area->setFixedHeight(border + DetailHeight(available.height() - border,
                                                   area->fontMetrics().lineSpacing(),
                                                   int(details.count(QLatin1Char('\n'))) + 1));
    }
}

void Show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
          const QString &summary, const QStringList &lines)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Names from a file are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (lines.size() <= inlineLines) {
        if (!lines.isEmpty())
            box.setText(text + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
    } else {
        PutDetails(box, summary, Listed(lines));
    }
    box.exec();
}

} // namespace DetailBox
