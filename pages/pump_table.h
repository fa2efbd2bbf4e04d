// What tells the four pump pages apart. Pumps A to D are one design: the
// same widgets, start and duration settings, cartridge record and slots. A
// pump differs only in its object names, its ParamIds, the stage numbers of
// its part of the chains, the unit of its flow and the bits of its channels
// in its board's logging word; a board differs in its logging word and in
// the stages around its pumps. The ParamIds and the flow's unit come from
// the pump's description; the (bit, box) tables of the channels are the
// pages' own, bit for bit those of the description's channel names.
#pragma once

#include "core/pump_fields.h"
#include "link/param_frame.h"

#include <QChar>
#include <QList>

// A channel of a logging word: its bit, and the suffix of its check box's
// object name after the page's "pumpXLog".
struct LogChannel
{
    int bit;
    const char *suffix;
};

struct PumpTable
{
    QChar letter; // tab text "Pump A", object names "pumpA..."
    PumpParamIds ids;
    // The stage that reads the flow reply; the six after it read the
    // installation time, run time, volume, cartridge ID, start and duration.
    int flowReplyStage;
    // The stage that records a new cartridge; the three after it write the
    // flow, the start and the duration.
    int firstWriteStage;
    // Flow steps per unit shown: 0.001 L/min or 0.01 mL/min.
    int flowStepsPerUnit;
    // The pump's own channels, which a board without its pump cannot log.
    QList<LogChannel> ownChannels;
};

struct PumpBoardTable
{
    ParamId loggingMask;
    int readStart;      // requests the first pump's flow
    int readMaskStage;  // requests the logging word; the stage after it shows it
    int nextReadBlock;  // where the read goes after the board
    int writeMaskStage; // writes the logging word; the stage after it hands on
    int nextWriteBlock; // where the write goes after the board
    // The board's own channels, shown on the page of each of its pumps.
    QList<LogChannel> boardChannels;
};

PumpTable PumpATable();
PumpTable PumpBTable();
PumpTable PumpCTable();
PumpTable PumpDTable();

PumpBoardTable PumpABoardTable();
PumpBoardTable PumpBBoardTable();
// The sorbent board of pumps C and D.
PumpBoardTable SorbentBoardTable();
