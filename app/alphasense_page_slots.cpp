// The window's slots of the Alphasense sensors, which hand on to the page:
// "Enable" in the gas page's small groups and on the Alphasense page.
#include "app/zyb_configurator.h"

#include "pages/alphasense_page.h"

void ZYB_Configurator::Alphasense1GasModeChanged(bool NewState)
{
    alphasensePage->GasModeChanged(1, NewState);
}

void ZYB_Configurator::Alphasense2GasModeChanged(bool NewState)
{
    alphasensePage->GasModeChanged(2, NewState);
}

void ZYB_Configurator::Alphasense3GasModeChanged(bool NewState)
{
    alphasensePage->GasModeChanged(3, NewState);
}

void ZYB_Configurator::Alphasense4GasModeChanged(bool NewState)
{
    alphasensePage->GasModeChanged(4, NewState);
}

void ZYB_Configurator::Alphasense1ModeChanged(bool NewState)
{
    alphasensePage->ModeChanged(1, NewState);
}

void ZYB_Configurator::Alphasense2ModeChanged(bool NewState)
{
    alphasensePage->ModeChanged(2, NewState);
}

void ZYB_Configurator::Alphasense3ModeChanged(bool NewState)
{
    alphasensePage->ModeChanged(3, NewState);
}

void ZYB_Configurator::Alphasense4ModeChanged(bool NewState)
{
    alphasensePage->ModeChanged(4, NewState);
}
