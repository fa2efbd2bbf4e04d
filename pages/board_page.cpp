// The steps a board stage hands back, and taking a page out of use.
#include "pages/board_page.h"

#include "ui_zyb_configurator.h"

StageStep StageStep::Get(ParamFrame &request, ParamId id, int nextStage)
{
    request.start(id);
    return {Transaction::Get, nextStage};
}

StageStep StageStep::Set(int nextStage)
{
    return {Transaction::Set, nextStage};
}

StageStep StageStep::GoTo(int nextStage)
{
    return {Transaction::None, nextStage};
}

void RemoveBoardPage(ConfiguratorForm &form, QWidget *page)
{
    page->setEnabled(false);
    form.configuratorTabs->removeTab(form.configuratorTabs->indexOf(page));
}
