// The main board page: its read, write and clock stages, its SEN55 and
// sampling-start rules, and its reset at disconnect.
#pragma once

#include "core/instrument_configuration.h"
#include "pages/board_page.h"
#include "pages/page_clock.h"
#include "sequencer/widget_codecs.h"

#include <QSet>
#include <QString>

class MainPage : public BoardPage
{
public:
    // The write stages send `configuration`'s sets: the window's, which it
    // takes the widgets' edits into at a write's start.
    MainPage(ConfiguratorForm &form, const InstrumentConfiguration &configuration);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;
    // The transactions the page's read and write blocks make: the SEN55's
    // serial number is asked for, and its settings written, only while the
    // SEN55 is fitted as last read.
    int ReadTransactions() const;
    int WriteTransactions() const;

    // The clock read back by the clock job, in UTC and in local time.
    void ShowClock(const ParamFrame &reply);

    void Sen55ModeChanged(int newMode);
    // The sample starts at power-on (always or once) or at its start date-time.
    void SampleStartsAtPowerOn();
    void SampleStartsAtSpecificTime();

    void Reset();

    const LogTable &LoggingTable() const { return logTable; }
    // Whether the widgets of the setting `key` still show what the read put
    // in them, so that a value held as read stays held; a span's parts each
    // on their own, the start's option and date-time together.
    bool ShowsAsRead(const QString &key) const;
    // The setting `key` was put in as a user puts it in (a file's load): its
    // widgets' value goes even where it is what they showed of a value held
    // past them.
    void TakeAsChosen(const QString &key) { chosen.insert(key); }
    const InstrumentConfiguration &Configuration() const { return configuration; }
    // The clock the RTC set sends, in UTC.
    void SetWallClock(PageClock clock) { wallClock = std::move(clock); }

private:
    void ShowSchedule(const ParamFrame &reply);
    QByteArray StartShown() const;
    QByteArray SampleIdShown() const;
    uint32_t LogIntervalShown() const;
    uint32_t StopStateShown() const;
    uint32_t Sen55ModeShown() const;
    uint32_t UtcOffsetShown() const;
    StageStep ShowSen55(const StageFrames &frames);
    QList<QCheckBox *> Sen55LogBoxes() const;
    SpanBoxes SampleDuration() const;

    ConfiguratorForm &form;
    const InstrumentConfiguration &configuration;
    LogTable logTable;
    PageClock wallClock = SystemClockUtc;
    // What the widgets showed of the UTC offset, the sample ID, the
    // schedule's coded fields and the SEN55 mode and cleaning interval after
    // the last read; the values themselves are the configuration's.
    AsRead<uint32_t> utcOffsetAsRead;
    AsRead<QByteArray> startAsRead;
    AsRead<uint32_t> durationAsRead[3];
    AsRead<QByteArray> sampleIdAsRead;
    AsRead<uint32_t> sen55IntervalAsRead;
    AsRead<uint32_t> logIntervalAsRead;
    AsRead<uint32_t> stopStateAsRead;
    AsRead<uint32_t> sen55ModeAsRead;
    QSet<QString> chosen;
};
