// The window's board pages: creating them, and resetting the pages in use
// when the link closes.
#include "app/zyb_configurator.h"

#include "pages/main_page.h"
#include "ui_zyb_configurator.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSpinBox>

void ZYB_Configurator::CreatePages()
{
    mainPage = std::make_unique<MainPage>(*form);
    boardPages = {mainPage.get()};
    pumps = {FindPumpWidgets(form->Tab_PumpA, QStringLiteral("pumpA")),
             FindPumpWidgets(form->Tab_PumpB, QStringLiteral("pumpB")),
             FindPumpWidgets(form->Tab_PumpC, QStringLiteral("pumpC")),
             FindPumpWidgets(form->Tab_PumpD, QStringLiteral("pumpD"))};
}

void ZYB_Configurator::ResetPagesInUse()
{
    if (form->Tab_Main->isEnabled())
        mainPage->Reset();
    if (form->Tab_Gas->isEnabled())
        RemoveBoardPage(*form, form->Tab_Gas);
    // The Alphasense page is never disabled, only taken out of the tabs.
    form->configuratorTabs->removeTab(form->configuratorTabs->indexOf(form->Tab_Alphasense));
    for (PumpWidgets &pump : pumps) {
        if (pump.page->isEnabled())
            ResetPumpStartAndDuration(pump);
    }
}

void ZYB_Configurator::ResetPumpStartAndDuration(PumpWidgets &pump)
{
    pump.sampleStart->setChecked(true);
    pump.fullSample->setChecked(true);
    for (QSpinBox *box : {pump.delayDays, pump.delayHours, pump.delayMinutes, pump.durationDays,
                          pump.durationHours, pump.durationMinutes})
        box->setValue(0);
    for (QWidget *widget : pump.StartAndDurationWidgets()) {
        widget->setEnabled(true);
        widget->show();
    }
    RemoveBoardPage(*form, pump.page);
}
