// The catalogue and the write job's settings, from the boards' descriptions.
#include "config/configuration_fields.h"

QList<BoardFields> BoardDescriptions(const LoggingChannels &channels)
{
    QList<BoardFields> boards{MainFields(), GasFields(channels.gas, channels.alphasense)};
    boards.append(PumpBoardFields());
    return boards;
}

Catalogue ConfigurationCatalogue(const LoggingChannels &channels)
{
    Catalogue catalogue;
    for (const BoardFields &board : BoardDescriptions(channels))
        catalogue.append(board.settings);
    return catalogue;
}

Configuration DecodeWriteRequests(const QList<ParamFrame> &sets, int featureLevel,
                                  const LoggingChannels &channels)
{
    Configuration configuration;
    configuration.featureLevel = featureLevel;
    const QList<BoardFields> boards = BoardDescriptions(channels);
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
