// The main board's description: its settings, where its frames carry them,
// the order the read and write jobs take its parameters in, and how its
// frames tell that a SEN55 is fitted.
#pragma once

#include "core/board_fields.h"

BoardFields MainFields();

// The main board's logging channels by bit, each named as its setting
// "logging.<name>" is in files.
QList<ChannelName> MainLoggingChannels();
