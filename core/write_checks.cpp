// The questions asked before a configuration write.
#include "core/write_checks.h"

#include <QCoreApplication>
#include <QTimeZone>

namespace {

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
    // The first arg(pump) fills %1. The two-string arg() then fills %2 and %3 in a single pass,
    // with the delay as %2 and the sample's length as %3.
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

// The end of sampling, found by adding the duration to the start. With 1 day, 2 hours and 30
// minutes it lies one day, 7200 s and 1800 s after the start. The hours and minutes are widened to
// qint64 first, so the multiplication to seconds cannot overflow an int.
QDateTime SampleStop(const SampleSchedule &sample)
{
    return sample.start.addDays(sample.durationDays)
        .addSecs(qint64(sample.durationHours) * 3600)
        .addSecs(qint64(sample.durationMinutes) * 60);
}

// Compares absolute times, so it makes sense only for a sample that starts at a specific time,
// which ScheduleWarnings checks before calling. Warnings are appended to the caller's list, the
// sample's own first and then those of the pumps in list order.
void AddDateWarnings(const SampleSchedule &sample, const QList<PumpSchedule> &pumps,
                     const QDateTime &nowUtc, QList<WriteWarning> &warnings)
{
    // A start equal to the current time already counts as past.
    if (nowUtc >= sample.start)
        warnings << StartInPast();
    const QDateTime stop = SampleStop(sample);
    for (const PumpSchedule &pump : pumps) {
        // The start of a pump that is left out, or that starts in another way, is not a time the
        // user chose, so it must not be compared.
        if (!pump.takesPart || !pump.specificStart)
            continue;
        // Strictly earlier: a pump that starts together with the sample raises no warning here.
        if (pump.start < sample.start)
            warnings << PumpStartEarly(pump.letter);
        // The stop itself counts as late, because a pump starting at that moment would have no
        // sampling time left.
        if (pump.start >= stop)
            warnings << PumpStartLate(pump.letter);
    }
}

} // namespace

// 1 day, 2 hours and 30 minutes give 1440 + 120 + 30 = 1590. The parts are not range checked, so
// 26 hours count the same as 1 day and 2 hours.
int DurationMinutes(int days, int hours, int minutes)
{
    return days * 1440 + hours * 60 + minutes;
}

// The reverse of DurationMinutes: 1590 gives 1590 / 1440 = 1 day, 26 % 24 = 2 hours and 1590 % 60
// = 30 minutes.
QString DurationText(int minutes)
{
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

// An empty result means the schedule raises no question. Date warnings come first, then the delay
// warnings in the order of the pumps. WriteConfirmation is not among them, so a caller has to ask
// it separately.
QList<WriteWarning> ScheduleWarnings(const SampleSchedule &sample, const QList<PumpSchedule> &pumps,
                                     const QDateTime &nowUtc)
{
    QList<WriteWarning> warnings;
    // Without a specific start time, sample.start is no basis for comparing dates. The delay check
    // below still applies, since a delay counts from the sample's start however that is set.
    if (sample.specificTime)
        AddDateWarnings(sample, pumps, nowUtc, warnings);
    const int duration =
        DurationMinutes(sample.durationDays, sample.durationHours, sample.durationMinutes);
    for (const PumpSchedule &pump : pumps) {
        // A delay equal to the duration warns too: with a sample of 1590 minutes, 1589 passes and
        // 1590 warns.
        if (pump.takesPart && pump.delayedStart && pump.delayMinutes >= duration)
            warnings << PumpDelayTooLong(pump.letter, pump.delayMinutes, duration);
    }
    return warnings;
}

namespace {

// toInt() gives 0 for a value that is not a number, so such a part adds nothing to a duration.
int Whole(const InstrumentConfiguration &configuration, const QString &board, const QString &key)
{
    return configuration.Value(board, key).value.toInt();
}

// `span` is the common prefix of three keys: "pumpA.startDelay" reads "pumpA.startDelay.days",
// ".hours" and ".minutes".
int SpanMinutes(const InstrumentConfiguration &configuration, const QString &board,
                const QString &span)
{
    return DurationMinutes(Whole(configuration, board, span + QStringLiteral(".days")),
                           Whole(configuration, board, span + QStringLiteral(".hours")),
                           Whole(configuration, board, span + QStringLiteral(".minutes")));
}

// A start the instrument holds as no valid date is no time at all.
QDateTime UtcOf(const QJsonValue &value)
{
    QDateTime time = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-ddTHH:mmZ"));
    // The Z in the format is matched as a plain letter, so the parsed time is taken as local.
    // setTimeZone keeps the clock reading and changes only the zone: 08:30Z stays 08:30 in UTC,
    // where a conversion would shift it by the computer's offset.
    time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace

SampleSchedule SampleScheduleOf(const InstrumentConfiguration &configuration)
{
    const QString main = QStringLiteral("main");
    SampleSchedule sample;
    // Compared as JSON values, so a value that is not this exact string leaves specificTime false.
    sample.specificTime = configuration.Value(main, QStringLiteral("sampleStart")).value ==
                          QJsonValue(QStringLiteral("specificTime"));
    sample.start = UtcOf(configuration.Value(main, QStringLiteral("sampleStartTime")).value);
    const QString duration = QStringLiteral("sampleDuration");
    sample.durationDays = Whole(configuration, main, duration + QStringLiteral(".days"));
    sample.durationHours = Whole(configuration, main, duration + QStringLiteral(".hours"));
    sample.durationMinutes = Whole(configuration, main, duration + QStringLiteral(".minutes"));
    return sample;
}

// Returns an entry for each of the four pumps, fitted or not, so users of the list must test
// takesPart before relying on the other fields.
QList<PumpSchedule> PumpSchedulesOf(const InstrumentConfiguration &configuration)
{
    // Pumps C and D are filed under the same board, so only the letter in the key prefix keeps
    // their settings apart.
    const std::pair<QChar, Board> pumps[] = {{QLatin1Char('A'), Board::PumpA},
                                             {QLatin1Char('B'), Board::PumpB},
                                             {QLatin1Char('C'), Board::Sorbent},
                                             {QLatin1Char('D'), Board::Sorbent}};
    QList<PumpSchedule> schedules;
    for (const auto &[letter, board] : pumps) {
        const QString key = BoardKey(board);
        const QString prefix = QStringLiteral("pump") + letter + QLatin1Char('.');
        PumpSchedule schedule;
        schedule.letter = letter;
        // A pump takes part where its start is a setting of this instrument:
        // its board, its pump fitted and a level with pump schedules.
        schedule.takesPart = configuration.Has(key, prefix + QStringLiteral("start"));
        // One setting selects the way of starting, so specificStart and delayedStart are never
        // both true. Both are false for other values.
        const QJsonValue start = configuration.Value(key, prefix + QStringLiteral("start")).value;
        schedule.specificStart = start == QJsonValue(QStringLiteral("specificTime"));
        schedule.delayedStart = start == QJsonValue(QStringLiteral("delayed"));
        // The start time and the delay are read whichever way of starting is chosen; the two flags
        // tell the checks which one counts.
        schedule.start =
            UtcOf(configuration.Value(key, prefix + QStringLiteral("startTime")).value);
        schedule.delayMinutes =
            SpanMinutes(configuration, key, prefix + QStringLiteral("startDelay"));
        schedules.append(schedule);
    }
    return schedules;
}
