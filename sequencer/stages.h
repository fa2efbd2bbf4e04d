// The named stages of the configuration sequencer. Board stages in between
// are numbered by the chains of their pages.
#pragma once

enum SequencerStageValue
{
    StageIdle = 0,
    StageWelcome = 1,
    StageReadFeatureLevel = 2,
    StageAddPages = 3,
    StageConnected = 4,
    StageReadStart = 100,
    StageSetClock = 197,
    StageReadClock = 198,
    StageWriteStart = 600,
    StageCalibrate = 798,
    StageReadDone = 1100,
    StageWriteDone = 1200,
};
