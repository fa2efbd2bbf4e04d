// The tab pages scroll when the window is smaller than the form: each page's
// widgets move, at their places, onto a contents widget inside a scroll area
// that fills the page. The page itself stays the tab's widget, so whether a
// page is in use is still told by its enabled state.
#pragma once

#include <QHash>

class QTabWidget;
class QWidget;

class PageScrolling
{
public:
    // Wraps every page of `tabs`; call it while the form still holds them all.
    explicit PageScrolling(QTabWidget *tabs);

    // The widget that holds the page's own widgets.
    QWidget *Contents(QWidget *page) const { return contents.value(page); }

private:
    QHash<QWidget *, QWidget *> contents;
};
