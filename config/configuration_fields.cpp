// The catalogue and the write job's settings, from the boards' descriptions.
#include "config/configuration_fields.h"

QList<BoardFields> BoardDescriptions()
{
    QList<BoardFields> boards{MainFields(), GasFields()};
    boards.append(PumpBoardFields());
    return boards;
}

Catalogue ConfigurationCatalogue()
{
    Catalogue catalogue;
    for (const BoardFields &board : BoardDescriptions())
        catalogue.append(board.settings);
    return catalogue;
}

Configuration DecodeWriteRequests(const QList<ParamFrame> &sets, int featureLevel)
{
    Configuration configuration;
    configuration.featureLevel = featureLevel;
    const QList<BoardFields> boards = BoardDescriptions();
    for (const ParamFrame &frame : sets) {
        if (frame.length < 2)
            continue;
        for (const BoardFields &board : boards) {
            if (!board.carries(frame))
                continue;
            board.decode(frame, featureLevel, configuration.boards[board.settings.board].settings);
            break;
        }
    }
    return configuration;
}
