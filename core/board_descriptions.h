// Every board's description together, in the order of the boards: what an
// engine is given to meet any instrument, and the catalogue of every setting
// that files and command lines are checked against. Pure: no widget.
#pragma once

#include "core/board_fields.h"
#include "core/configuration.h"

QList<BoardFields> AllBoardDescriptions();
Catalogue FullCatalogue();
