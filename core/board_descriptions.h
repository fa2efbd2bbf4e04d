// Every board's description together, in the order of the boards: what an
// engine is given to meet any instrument, and the catalogue of every setting
// that files and command lines are checked against. Pure: no widget.
#pragma once

#include "core/board_fields.h"
#include "core/configuration.h"

QList<BoardFields> AllBoardDescriptions();
Catalogue FullCatalogue();
// The setting of `board` as its page names it at `featureLevel`, in the
// user's language (PageName), a span by its parts' group; empty for a key no
// description holds.
QString SettingPageName(const QString &board, const QString &key, int featureLevel);
