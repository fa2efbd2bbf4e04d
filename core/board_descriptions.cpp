// Every board's description together.
#include "core/board_descriptions.h"

#include "core/gas_fields.h"
#include "core/main_fields.h"
#include "core/pump_fields.h"

QList<BoardFields> AllBoardDescriptions()
{
    QList<BoardFields> boards{MainFields(), GasFields()};
    boards.append(PumpBoardFields());
    return boards;
}

Catalogue FullCatalogue()
{
    Catalogue catalogue;
    for (const BoardFields &board : AllBoardDescriptions())
        catalogue.append(board.settings);
    return catalogue;
}
