// The gas board's settings as the gas and Alphasense pages' widgets hold
// them; the facts those pages show are the description's
// (core/gas_fields.cpp).
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class AlphasensePage;
class GasPage;

SettingBindings GasBindings(ConfiguratorForm &form, const GasPage &gas,
                            const AlphasensePage &alphasense);

// The gas settings no stage of the gas page names, each in the widget that
// shows it: the gas page reads, shows and writes them from the board's
// description alone.
QList<PlainSetting> GasPlainSettings(ConfiguratorForm &form);
