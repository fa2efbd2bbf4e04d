// The board pages' widgets sit at fixed places drawn for a wide screen; on a
// narrower window (a laptop at 125 % scaling) each page draws its widgets
// closer and narrower, down to what their texts need, so that no page
// scrolls sideways. The connection tab is laid out in a column beside its
// pane, so that its buttons stay in view.
#pragma once

#include "pages/board_page.h"

#include <QHash>
#include <QObject>
#include <QRect>

class QScrollArea;
class QWidget;

class PageFit : public QObject
{
    Q_OBJECT

public:
    // `area` scrolls the page whose widgets `contents` holds.
    PageFit(QScrollArea *area, QWidget *contents);

    // Draws the page for a view `width` wide: as the form drew it when the
    // view is wide enough, closer and narrower otherwise.
    void FitTo(int width);

    // The connection tab's widgets in a column beside the pane.
    static void LayOutConnectionTab(ConfiguratorForm &form, QWidget *contents);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Narrow(QWidget *parent, double factor);

    QScrollArea *area;
    QWidget *contents;
    QHash<QWidget *, QRect> drawn;
    QSize drawnMinimum;
};
