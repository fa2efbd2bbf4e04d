// Moving each page's widgets into a scroll area.
#include "app/page_scrolling.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>

namespace {

constexpr int marginAfterLastWidget = 10;

QWidget *WrapInScrollArea(QWidget *page)
{
    auto *holder = new QWidget;
    holder->setObjectName(page->objectName() + QStringLiteral("Contents"));
    QRect used;
    const QList<QWidget *> children = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        used |= child->geometry();
        const bool hidden = child->isHidden();
        const QPoint position = child->pos();
        child->setParent(holder);
        child->move(position);
        child->setVisible(!hidden);
    }
    holder->setMinimumSize(used.right() + marginAfterLastWidget,
                           used.bottom() + marginAfterLastWidget);

    auto *area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(holder);
    // The tab's own pane shows through, as it did behind the bare page.
    holder->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // A grid, so that a page may lay something over the scroll area.
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 0, 0);
    return holder;
}

} // namespace

PageScrolling::PageScrolling(QTabWidget *tabs)
{
    // A widget that changes its parent may change its place in the order
    // that Tab moves the focus in; the form's order is put back afterwards.
    QList<QWidget *> focusOrder;
    for (QWidget *widget = tabs->nextInFocusChain(); widget != tabs;
         widget = widget->nextInFocusChain()) {
        if (tabs->isAncestorOf(widget))
            focusOrder.append(widget);
    }
    for (int index = 0; index < tabs->count(); ++index) {
        QWidget *page = tabs->widget(index);
        contents.insert(page, WrapInScrollArea(page));
    }
    for (qsizetype index = 1; index < focusOrder.size(); ++index)
        QWidget::setTabOrder(focusOrder[index - 1], focusOrder[index]);
}
