// The gas board's settings as the gas and Alphasense pages' widgets hold
// them, and the facts those pages show of the sensors.
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class AlphasensePage;
class GasPage;

SettingBindings GasBindings(ConfiguratorForm &form, const GasPage &gas,
                            const AlphasensePage &alphasense);
// The sensors' facts as the pages of `featureLevel` show them.
FieldValues GasFacts(const ConfiguratorForm &form, int featureLevel);
