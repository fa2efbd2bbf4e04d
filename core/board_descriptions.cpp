// Every board's description together.
#include "core/board_descriptions.h"

#include "core/gas_fields.h"
#include "core/main_fields.h"

QList<BoardFields> AllBoardDescriptions()
{
    // INTERIM until the boards' descriptions name their logging channels
    // and the pumps' move beside them.
    return {MainFields(), GasFields({}, {})};
}

Catalogue FullCatalogue()
{
    Catalogue catalogue;
    for (const BoardFields &board : AllBoardDescriptions())
        catalogue.append(board.settings);
    return catalogue;
}
