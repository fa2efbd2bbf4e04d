// The gas board's description, with its Alphasense sensors: its settings
// and how its frames carry them.
#pragma once

#include "core/board_fields.h"

// `logging` and `alphasenseLogging`: the gas and Alphasense pages' logging
// channels, named as their boxes.
BoardFields GasFields(const QList<ChannelName> &logging,
                      const QList<ChannelName> &alphasenseLogging);

// The SCD30's pressure compensation codes 0 to 3 and the Alphasense NO2
// algorithm codes 0 to 4, by name.
QStringList Scd30Compensations();
QStringList No2Algorithms();
