// Test access to the window's state.
#include "zyb_test_access.h"

#include <QTimer>

void ZybTestAccess::stopTicker(ZYB_Configurator &w)
{
    w.ticker->stop();
}
