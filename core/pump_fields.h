// The pump boards' descriptions: pump A's filter board, pump B's, and the
// sorbent board of pumps C and D. Per pump its ParamIds, the unit of its flow
// and its own logging channels; per board its logging word and the channels
// every page of the board shows; and the settings, parameters and parts the
// frames carry. Pure: no widget.
#pragma once

#include "core/board_fields.h"

#include <QChar>
#include <QDateTime>
#include <functional>

struct PumpParamIds
{
    ParamId flow;
    ParamId cartridgeId;
    ParamId installed;
    ParamId runTime;
    ParamId volume;
    ParamId start;
    ParamId duration;
};

struct PumpDescription
{
    QChar letter; // settings "pumpA..."
    PumpParamIds ids;
    // Flow steps per unit: 0.001 L/min or 0.01 mL/min.
    int flowStepsPerUnit;
    // The pump's own channels, which a board without its pump cannot log.
    QList<ChannelName> ownChannels;
    // Its page's tab, and its cartridge's or sorbent's ID box, as the form
    // writes them.
    const char *tab;
    const char *cartridgeLabel;
};

struct PumpBoardDescription
{
    Board board;
    ParamId loggingMask;
    // The board's own channels, one bit for all of its pumps.
    QList<ChannelName> boardChannels;
    // In the order of the read and write jobs.
    QList<PumpDescription> pumps;
};

PumpDescription PumpADescription();
PumpDescription PumpBDescription();
PumpDescription PumpCDescription();
PumpDescription PumpDDescription();
PumpBoardDescription PumpABoardDescription();
PumpBoardDescription PumpBBoardDescription();
PumpBoardDescription SorbentBoardDescription();

// The computer's current date and time: a new cartridge's record carries it
// as its installation time, in the computer's local time.
using InstallationClock = std::function<QDateTime()>;

// Pump A's filter board, pump B's, and the sorbent board of pumps C and D. A
// write that records a new cartridge stamps it with `now` (none: the
// computer's clock), taken when the write frames are laid out.
QList<BoardFields> PumpBoardFields(InstallationClock now = {});

// Stamps a new cartridge's record with its installation time, `now` in the
// computer's local time, as the instrument keeps it.
void StampInstallation(ParamFrame &record, const QDateTime &now);

// The board a pump's settings are filed under.
QString PumpBoardOf(QChar pump);
// The key of a pump's cartridge (or sorbent) ID setting.
QString CartridgeIdKey(QChar pump);
