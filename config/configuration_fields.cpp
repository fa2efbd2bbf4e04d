// The catalogue and the write job's settings, from the boards' descriptions.
#include "config/configuration_fields.h"

#include "core/board_descriptions.h"

// Offers each set request to the boards in turn and lets the first one that carries it decode it
// into that board's settings. A request that no board carries, or whose length is below 2, leaves
// the configuration as it was.
QList<BoardFields> BoardDescriptions()
{
    return AllBoardDescriptions();
}

Catalogue ConfigurationCatalogue()
{
    return FullCatalogue();
}

Configuration DecodeSets(const QList<ParamFrame> &sets, int featureLevel)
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
