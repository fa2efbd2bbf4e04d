// The main board's settings as its page's widgets hold them, and the facts
// its page shows of the hardware.
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class MainPage;

SettingBindings MainBindings(ConfiguratorForm &form, MainPage &page);
FieldValues MainFacts(const ConfiguratorForm &form);
