// Every board's description together, in the order of the boards: what an
// engine is given to meet any instrument, and the catalogue of every setting
// that files and command lines are checked against. Pure: no widget.
#pragma once

#include "core/board_fields.h"
#include "core/configuration.h"
#include "core/instrument_configuration.h"

QList<BoardFields> AllBoardDescriptions();
Catalogue FullCatalogue();
// The setting of `board` as its page names it at `featureLevel`, in the
// user's language (PageName), a span by its parts' group; empty for a key no
// description holds.
QString SettingPageName(const QString &board, const QString &key, int featureLevel);
// The settings the set request of `id` carries, as their pages name them:
// a word of many logging bits by the group its boxes share, a schedule by
// its groups; empty when the write sends no such request.
QString ParameterPageName(const InstrumentConfiguration &configuration, ParamId id);
