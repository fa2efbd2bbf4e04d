// Fitting the pages to the window's width.
#include "app/page_fit.h"

#include "ui_zyb_configurator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Fits a page of fixed widgets into a narrower view. The constructor records where the form drew
// each widget; a resize of the scroll area then leads through the event filter to FitTo, which
// picks a factor and has Narrow place the widgets, with another try if their texts make the page
// too wide. Each try starts from the recorded places, so rounding does not add up and a wide view
// gets the form's drawing back. LayOutConnectionTab stands apart and uses ordinary layouts.
constexpr int marginAfterLastWidget = 10;
// The right column of the connection tab, as wide as the form drew it.
constexpr int connectionColumnWidth = 241;

// The least width at which `widget` shows all of its text.
int NeededWidth(const QWidget *widget)
{
    if (widget->layout())
        return widget->minimumSizeHint().width();
    if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget))
        return widget->sizeHint().width();
    // A line edit's size hint ignores its text, so the text is measured here, with 12 pixels to
    // spare around it. The result holds for the text present at the time of the fit.
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return std::max(edit->minimumSizeHint().width(),
                        edit->fontMetrics().horizontalAdvance(edit->text()) + 12);
    // Anything else has no text to protect and may shrink with the factor alone.
    return 0;
}

// Widgets whose own children sit at fixed places too.
bool HoldsPlacedWidgets(const QWidget *widget)
{
    // Spin boxes and combo boxes have inner widgets that they place themselves, and a layout does
    // the same for its own; moving those by hand would work against them.
    return !widget->layout() && !qobject_cast<const QAbstractButton *>(widget) &&
           !qobject_cast<const QAbstractSpinBox *>(widget) &&
           !qobject_cast<const QComboBox *>(widget) && !qobject_cast<const QLineEdit *>(widget) &&
           !qobject_cast<const QLabel *>(widget) &&
           !widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

} // namespace

PageFit::PageFit(QScrollArea *scrollArea, QWidget *pageContents)
    : QObject(scrollArea), area(scrollArea), contents(pageContents),
      drawnMinimum(pageContents->minimumSize())
{
    // The search goes down through all levels, and each place is relative to the widget's own
    // parent. Widgets added later are not in the table, and Narrow leaves them where they are. So
    // the form's places must be final before this object is made.
    for (QWidget *widget : contents->findChildren<QWidget *>())
        drawn.insert(widget, widget->geometry());
    area->installEventFilter(this);
}

bool PageFit::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The view's width once the page scrolls up and down, as a page
        // taller than the view does.
        const QSize view = area->maximumViewportSize();
        const int scrollBar = drawnMinimum.height() > view.height()
                                  ? area->verticalScrollBar()->sizeHint().width()
                                  : 0;
        FitTo(view.width() - scrollBar);
    }
    // The scroll area must still handle its own resize, so the event is passed on.
    return false;
}

void PageFit::FitTo(int width)
{
    // Texts that need their width keep it, so the first try may come out
    // a little wide; a few tighter ones then make up for it.
    double factor = std::min(1.0, double(width) / drawnMinimum.width());
    int needed = drawnMinimum.width();
    for (int attempt = 0; attempt < 8; ++attempt) {
        Narrow(contents, factor);
        int right = 0;
        for (QWidget *child : contents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isHidden tells only of widgets hidden on purpose. isVisible would also be false for
            // a whole page whose tab is not in front.
            if (!child->isHidden())
                right = std::max(right, child->geometry().right());
        }
        // QRect's right edge is x + width - 1, hence the 1 added. At full size the form's own
        // width is kept instead of a measured one.
        needed = factor < 1.0 ? right + 1 + marginAfterLastWidget : drawnMinimum.width();
        // Below half size, or after eight tries, the page stays wider than the view and scrolls
        // sideways after all.
        if (needed <= width || factor < 0.5)
            break;
        // For a page drawn 1000 wide in a view of 800, the first factor is 0.8. If the widgets
        // then need 830, the next is 0.8 - 0.03 - 0.005 = 0.765.
        factor -= double(needed - width) / drawnMinimum.width() + 0.005;
    }
    // The scroll area resizes its contents but never below this minimum, so it decides whether a
    // sideways scroll bar appears.
    if (contents->minimumWidth() != needed)
        contents->setMinimumWidth(needed);
}

void PageFit::Narrow(QWidget *parent, double factor)
{
    QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [this](QWidget *child) { return !drawn.contains(child); }),
                   children.end());
    // Going from left to right means that a widget's left neighbours have their new places before
    // its own is chosen.
    std::sort(children.begin(), children.end(),
              [this](QWidget *a, QWidget *b) { return drawn[a].x() < drawn[b].x(); });
    QHash<QWidget *, QRect> placed;
    for (QWidget *child : children) {
        const QRect original = drawn[child];
        // The inner widgets come first, because the frame's width is taken from their new places
        // further down.
        if (HoldsPlacedWidgets(child))
            Narrow(child, factor);
        // Drawn 200 wide at a factor of 0.7, a widget would get 140; if its text needs 160, it
        // gets 160. It never grows beyond the drawn 200, even for a longer text.
        const int width = std::min(original.width(),
                                   std::max(int(std::lround(original.width() * factor)),
                                            HoldsPlacedWidgets(child) ? 0 : NeededWidth(child)));
        int x = int(std::lround(original.x() * factor));
        // Never onto a neighbour to the left in the same row: the gap the
        // form left between them shrinks with the rest.
        for (auto other = placed.cbegin(); other != placed.cend(); ++other) {
            const QRect left = drawn[other.key()];
            // Two widgets share a row when their drawn heights overlap at all. Only x and width
            // change here, so the rows stay as the form drew them.
            const bool sameRow = left.top() <= original.bottom() && original.top() <= left.bottom();
            if (sameRow && left.right() < original.left()) {
                // A drawn gap of 20 becomes 16 at a factor of 0.8. If the neighbour now ends at
                // 95, this widget starts at 111 or further right.
                const int gap = int(std::lround((original.left() - left.right()) * factor));
                x = std::max(x, other.value().right() + gap);
            }
        }
        QRect geometry(x, original.y(), width, original.height());
        if (HoldsPlacedWidgets(child)) {
            // A frame keeps the margin the form gave it right of its widgets.
            int drawnRight = 0;
            int narrowedRight = 0;
            for (QWidget *inner : child->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!drawn.contains(inner))
                    continue;
                drawnRight = std::max(drawnRight, drawn[inner].right());
                narrowedRight = std::max(narrowedRight, inner->geometry().right());
            }
            // In a frame drawn 300 wide whose last widget ends at 279, the margin is 299 - 279 =
            // 20. It is not scaled, and it is 0 where a widget reaches past the frame.
            const int margin = std::max(0, original.right() - original.x() - drawnRight);
            geometry.setWidth(std::min(original.width(), std::max(width, narrowedRight + margin)));
        }
        placed.insert(child, geometry);
        if (child->geometry() != geometry)
            child->setGeometry(geometry);
    }
}

void PageFit::LayOutConnectionTab(ConfiguratorForm &form, QWidget *contents)
{
    // The layouts start without a parent; setLayout on the column's holder below takes them over
    // and moves their widgets into it.
    auto *identifiers = new QGridLayout;
    const std::pair<QLabel *, QLineEdit *> rows[] = {{form.zybIDLabel, form.zybIDBox},
                                                     {form.gasIDLabel, form.gasIDBox},
                                                     {form.pumpAIDLabel, form.pumpAIDBox},
                                                     {form.pumpBIDLabel, form.pumpBIDBox},
                                                     {form.pumpsCDIDLabel, form.pumpsCDIDBox}};
    int row = 0;
    for (const auto &[label, box] : rows) {
        identifiers->addWidget(label, row, 0);
        identifiers->addWidget(box, row, 1);
        ++row;
    }
    identifiers->setColumnStretch(1, 1);

    auto *column = new QVBoxLayout;
    column->addWidget(form.versionLabel);
    column->addSpacing(12);
    column->addWidget(form.zybCOMPortLabel);
    column->addWidget(form.zybComList);
    column->addWidget(form.zybConnect);
    column->addWidget(form.zybDisconnect);
    column->addSpacing(12);
    column->addLayout(identifiers);
    // The stretch takes the spare height, which keeps the write and read buttons at the bottom.
    column->addStretch(1);
    column->addWidget(form.zybWrite);
    column->addWidget(form.zybRead);
    // A minimum width kept from the form could ask for more than the fixed column gives.
    for (QWidget *widget :
         {static_cast<QWidget *>(form.zybComList), static_cast<QWidget *>(form.zybConnect),
          static_cast<QWidget *>(form.zybDisconnect), static_cast<QWidget *>(form.zybWrite),
          static_cast<QWidget *>(form.zybRead)})
        widget->setMinimumWidth(0);

    auto *tab = new QHBoxLayout(contents);
    tab->setContentsMargins(10, 10, 10, 10);
    // Only the pane has a stretch, so it takes all the width the column leaves.
    tab->addWidget(form.configurationOutputBox, 1);
    tab->addSpacing(18);
    auto *columnHolder = new QWidget(contents);
    columnHolder->setObjectName(QStringLiteral("connectionColumn"));
    columnHolder->setFixedWidth(connectionColumnWidth);
    columnHolder->setLayout(column);
    column->setContentsMargins(0, 0, 0, 0);
    tab->addWidget(columnHolder);
    // The pane scrolls by itself; the tab needs no more room than the column.
    form.configurationOutputBox->setMinimumSize(200, 100);
    contents->setMinimumSize(0, 0);
}
