// Taking a page out of use.
#include "pages/board_page.h"

#include "ui_zyb_configurator.h"

void RemoveBoardPage(ConfiguratorForm &form, QWidget *page)
{
    page->setEnabled(false);
    form.configuratorTabs->removeTab(form.configuratorTabs->indexOf(page));
}
