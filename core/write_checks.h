// The questions asked before a configuration write: the confirmation that
// the instrument's whole configuration will be overwritten, and the schedule
// checks that catch a pump that would start outside the sample or never run.
// Pure logic over values the write slot gathers from the main and pump pages,
// or that a configuration holds.
#pragma once

#include "core/instrument_configuration.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>

// The sample's start settings on the main page.
struct SampleSchedule
{
    bool specificTime = false; // start at `start` rather than at power-on
    QDateTime start;           // UTC
    int durationDays = 0;
    int durationHours = 0;
    int durationMinutes = 0;
};

// One pump's start settings. A pump whose page or start group is disabled
// (board absent, or an instrument too old for pump schedules) takes no part.
struct PumpSchedule
{
    QChar letter;
    bool takesPart = false;
    bool specificStart = false; // start at `start`
    QDateTime start;            // UTC
    bool delayedStart = false;  // start `delayMinutes` after the sample starts
    int delayMinutes = 0;
};

// The title and text of one Yes/No question, translated; `numbers`, when
// given, is a line after the text with the figures the question is about.
struct WriteWarning
{
    QString title;
    QString text;
    QString numbers = QString();
};

int DurationMinutes(int days, int hours, int minutes);
// "2 d 3 h 15 min", as the pages enter a duration.
QString DurationText(int minutes);

WriteWarning WriteConfirmation();

// The schedule questions to ask after the confirmation, in the order they are
// asked: the start in the past, then each pump's early and late start, then
// each pump's delay longer than the sample. Pumps are checked in the order
// given (A, B, C, D). The date checks apply only to a sample with a specific
// start; a start at the current time already counts as in the past.
QList<WriteWarning> ScheduleWarnings(const SampleSchedule &sample, const QList<PumpSchedule> &pumps,
                                     const QDateTime &nowUtc);

// The schedules a configuration holds, as its pages would show them: the
// sample's, and pumps A to D's.
SampleSchedule SampleScheduleOf(const InstrumentConfiguration &configuration);
QList<PumpSchedule> PumpSchedulesOf(const InstrumentConfiguration &configuration);
