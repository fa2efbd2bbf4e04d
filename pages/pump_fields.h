// The pump boards' descriptions, from the pump tables: their settings and
// how their frames carry them.
#pragma once

#include "core/board_fields.h"

// Pump A's filter board, pump B's, and the sorbent board of pumps C and D.
QList<BoardFields> PumpBoardFields();

// The board a pump's settings are filed under.
QString PumpBoardOf(QChar pump);
