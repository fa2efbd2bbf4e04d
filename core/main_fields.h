// The main board's description: its settings and how its frames carry them.
#pragma once

#include "core/board_fields.h"

// `logging`: the main page's logging channels, named as their boxes.
BoardFields MainFields(const QList<ChannelName> &logging);
