// The questions asked before a configuration write.
#include "pages/write_checks.h"

#include <QCoreApplication>

namespace {

// Decides which questions a configuration write has to ask and builds their texts.
// ScheduleWarnings compares the sample's schedule with the clock and with each pump's schedule and
// returns the warnings in the order they are to be shown, an empty list meaning nothing to ask.
// The date checks apply only to a sample with a specific start, the delay check to any sample. It
// works on plain values, with all date-times in UTC and delays and durations in whole minutes, and
// leaves the asking to its caller.
WriteWarning StartInPast()
{
    return {QCoreApplication::translate("ZYB_Configurator", "Start Date and Time In Past"),
            QCoreApplication::translate(
                "ZYB_Configurator",
                "You are specifying that the sampling starts on a specific UTC date and "
                "time, which is earlier than the computer clock.  Are you sure you wish to "
                "proceed?")};
}

WriteWarning PumpStartEarly(QChar pump)
{
    return {
        QCoreApplication::translate("ZYB_Configurator", "Pump %1 Start Date/Time Early").arg(pump),
        QCoreApplication::translate(
            "ZYB_Configurator",
            "You are specifying that Pump %1 starts at a specific UTC date/time that "
            "is earlier than the sample starting UTC date/time.  Are you sure you wish "
            "to proceed?")
            .arg(pump)};
}

WriteWarning PumpStartLate(QChar pump)
{
    return {
        QCoreApplication::translate("ZYB_Configurator", "Pump %1 Start Date/Time Late").arg(pump),
        QCoreApplication::translate(
            "ZYB_Configurator",
            "You are specifying that Pump %1 starts at a specific UTC date/time that "
            "is later than when the sample will stop.  Are you sure you wish to "
            "proceed?")
            .arg(pump)};
}

WriteWarning PumpDelayTooLong(QChar pump, int delayMinutes, int sampleMinutes)
{
    // Unlike the other warnings this one carries a third text, which puts the two times side by
    // side. The first arg fills %1 in it, and the two-argument arg then fills %2 and %3 together.
    return {
        QCoreApplication::translate("ZYB_Configurator", "Pump %1 Delay Longer Than Sample Duration")
            .arg(pump),
        QCoreApplication::translate(
            "ZYB_Configurator",
            "You are specifying that the starting delay for Pump %1 is longer than the "
            "total sample duration.  Are you sure you wish to proceed?")
            .arg(pump),
        QCoreApplication::translate("ZYB_Configurator",
                                    "Pump %1 starts %2 after the sample starts; the sample runs "
                                    "for %3.")
            .arg(pump)
            .arg(DurationText(delayMinutes), DurationText(sampleMinutes))};
}

QDateTime SampleStop(const SampleSchedule &sample)
{
    // The stop is the first moment after the sample: a start at 08:00 with 1 h 30 min gives 09:30.
    // Widening to qint64 comes before the multiplication, so the seconds are not worked out in
    // int.
    return sample.start.addDays(sample.durationDays)
        .addSecs(qint64(sample.durationHours) * 3600)
        .addSecs(qint64(sample.durationMinutes) * 60);
}

void AddDateWarnings(const SampleSchedule &sample, const QList<PumpSchedule> &pumps,
                     const QDateTime &nowUtc, QList<WriteWarning> &warnings)
{
    if (nowUtc >= sample.start)
        warnings << StartInPast();
    const QDateTime stop = SampleStop(sample);
    for (const PumpSchedule &pump : pumps) {
        // A pump that starts with the sample or after a delay has no date of its own to compare;
        // its startDateTime may hold any leftover value.
        if (!pump.takesPart || !pump.specificStart)
            continue;
        if (pump.start < sample.start)
            warnings << PumpStartEarly(pump.letter);
        // The stop itself counts as late: for a sample from 08:00 to 09:30, a pump start at 09:29
        // passes and one at 09:30 is asked about.
        if (pump.start >= stop)
            warnings << PumpStartLate(pump.letter);
    }
}

} // namespace

int DurationMinutes(int days, int hours, int minutes)
{
    return days * 1440 + hours * 60 + minutes;
}

QString DurationText(int minutes)
{
    // Undoes DurationMinutes: 1590 minutes give 1590 / 1440 = 1 d, 26 % 24 = 2 h and 1590 % 60 =
    // 30 min.
    return QCoreApplication::translate("ZYB_Configurator", "%1 d %2 h %3 min")
        .arg(minutes / 1440)
        .arg(minutes / 60 % 24)
        .arg(minutes % 60);
}

WriteWarning WriteConfirmation()
{
    return {
        QCoreApplication::translate("ZYB_Configurator", "Write configuration data to the ZYBv2."),
        QCoreApplication::translate(
            "ZYB_Configurator",
            "This operation will overwrite all existing ZYBv2 configuration data.  Are "
            "you sure you wish to proceed?")};
}

QList<WriteWarning> ScheduleWarnings(const SampleSchedule &sample, const QList<PumpSchedule> &pumps,
                                     const QDateTime &nowUtc)
{
    QList<WriteWarning> warnings;
    if (sample.specificTime)
        AddDateWarnings(sample, pumps, nowUtc, warnings);
    const int duration =
        DurationMinutes(sample.durationDays, sample.durationHours, sample.durationMinutes);
    for (const PumpSchedule &pump : pumps) {
        // A delay equal to the duration is asked about too, since the pump would then start just
        // as the sample stops. With a duration of zero, even a delay of zero is.
        if (pump.takesPart && pump.delayedStart && pump.delayMinutes >= duration)
            warnings << PumpDelayTooLong(pump.letter, pump.delayMinutes, duration);
    }
    return warnings;
}
