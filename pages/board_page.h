// What every board page shares: the form's type, and taking a page out of
// use. The stage vocabulary the pages speak is the sequencer's.
#pragma once

#include "sequencer/stage_step.h"

QT_BEGIN_NAMESPACE
namespace Ui {
class ZYB_Configurator;
}
QT_END_NAMESPACE
using ConfiguratorForm = Ui::ZYB_Configurator;

class QWidget;

// Takes a board's page out of use: disabled, and out of the tab set.
void RemoveBoardPage(ConfiguratorForm &form, QWidget *page);
