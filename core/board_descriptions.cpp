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

QString SettingPageName(const QString &board, const QString &key, int featureLevel)
{
    static const QList<BoardFields> descriptions = AllBoardDescriptions();
    for (const BoardFields &description : descriptions) {
        if (description.settings.board != board)
            continue;
        // Named even on a level that lacks it, as it lies on the nearest
        // level that has it: a file's setting passed over for its level.
        const FieldDefinition *field = description.settings.Find(key);
        if (field)
            return PageName(field->atLevel ? field->atLevel(*field, featureLevel) : *field);
        // A span is named by the group its parts' boxes share.
        for (const FieldDefinition &part : description.settings.fields) {
            if (part.span == key && !part.pageName.isEmpty()) {
                FieldDefinition group = part;
                group.pageName.removeLast();
                return PageName(group);
            }
        }
        return {};
    }
    return {};
}
