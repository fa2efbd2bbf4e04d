// The window's board pages: creating them, and resetting the pages in use
// when the link closes.
#include "app/zyb_configurator.h"

#include "pages/alphasense_page.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "ui_zyb_configurator.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSpinBox>

// Builds the pages in dependency order: the gas page is given the Alphasense page by reference, so
// that one must exist first. `boardPages` holds raw pointers taken with get(), so its entries are
// good only while the page members still hold those objects.
void ZYB_Configurator::CreatePages()
{
    mainPage = std::make_unique<MainPage>(*form);
    alphasensePage = std::make_unique<AlphasensePage>(*form);
    gasPage = std::make_unique<GasPage>(*form, *alphasensePage);
    boardPages = {mainPage.get(), gasPage.get(), alphasensePage.get()};
    pumps = {FindPumpWidgets(form->Tab_PumpA, QStringLiteral("pumpA")),
             FindPumpWidgets(form->Tab_PumpB, QStringLiteral("pumpB")),
             FindPumpWidgets(form->Tab_PumpC, QStringLiteral("pumpC")),
             FindPumpWidgets(form->Tab_PumpD, QStringLiteral("pumpD"))};
}

void ZYB_Configurator::ResetPagesInUse()
{
    // An enabled tab is what counts as in use here; the same test on `pump.page` decides for each
    // pump below.
    if (form->Tab_Main->isEnabled())
        mainPage->Reset();
    if (form->Tab_Gas->isEnabled())
        gasPage->Reset();
    // Nothing disables the Alphasense page, so it is reset every time.
    if (form->Tab_Alphasense->isEnabled())
        alphasensePage->Reset();
    for (PumpWidgets &pump : pumps) {
        if (pump.page->isEnabled())
            ResetPumpStartAndDuration(pump);
    }
}

// Puts the options and numbers back first, then enables and shows the widgets whatever state they
// were left in, and removes the page last.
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
