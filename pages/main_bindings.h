// The main board's settings as its page's widgets hold them; the facts its
// page shows are the description's (core/main_fields.cpp).
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class MainPage;

SettingBindings MainBindings(ConfiguratorForm &form, MainPage &page);
