// Page edits as a user makes them, and what the board pages show: the
// form's own widgets of a page, the pages edited together, one page's values
// set onto another window's page, the options and span boxes on offer.
#pragma once

#include "pages/board_page.h"
#include "ui_zyb_configurator.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QString>
#include <QStringList>

// The form's own widgets of a page; the parts Qt builds inside a spin box or a
// date-time edit have no name of the form's.
QList<QWidget *> formWidgets(QWidget *page);

QList<QWidget *> boardPages(const ConfiguratorForm &form);

// The pages a user edits together because their parameters are shared: the
// gas board's with the Alphasense page, and the sorbent board's two pumps.
QList<QList<QWidget *>> pageGroups(const ConfiguratorForm &form);

// The group of the page that shows parameter `id`.
int GroupOf(quint16 id);

// Every value widget of the board pages with what it shows and whether the
// user can reach it.
QMap<QString, QString> widgetsShown(const ConfiguratorForm &form);

QStringList differingWidgets(const QMap<QString, QString> &first,
                             const QMap<QString, QString> &second);

// Sets what `from` shows on `page` onto the same page of `to`, as the user
// would: values of the editable widgets and the enabled state the user's
// choices leave behind.
void copyPage(QWidget *fromPage, QWidget *toPage);

// Clicks, as a user may, some of the options already shown: the sample's
// start and each pump's start and duration. A click that changes no
// encoding changes nothing.
void clickShownOptions(const ConfiguratorForm &form, QRandomGenerator &choice);

// A span box of the board pages, and where its part lies in the store.
struct SpanPart
{
    QSpinBox *box;
    quint16 id;
    int from;
    int width;
    // A delayed pump start carries no date.
    bool clearsDate;
};

// The span boxes the user can edit now: the sample duration, and each
// pump's delay or duration where its option shows them.
QList<SpanPart> editableSpanParts(const ConfiguratorForm &form);
