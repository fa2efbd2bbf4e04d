// The gas board's description, with its Alphasense sensors: its settings,
// where its frames carry them, its parameters in the read and write jobs'
// order and how the frames tell which sensors are fitted.
#pragma once

#include "core/board_fields.h"

BoardFields GasFields();

// The logging channels of the gas logging word (0x40 0x06) and of the
// Alphasense logging word, by bit, named as in files.
QList<ChannelName> GasLoggingChannels();
QList<ChannelName> AlphasenseLoggingChannels();

// The SCD30's pressure compensation codes 0 to 3 and the Alphasense NO2
// algorithm codes 0 to 4, by name.
QStringList Scd30Compensations();
QStringList No2Algorithms();
