// The main board page: its read, write and clock stages, its SEN55 and
// sampling-start rules, and its reset at disconnect.
#pragma once

#include "pages/board_page.h"
#include "pages/page_clock.h"
#include "sequencer/widget_codecs.h"

class MainPage : public BoardPage
{
public:
    explicit MainPage(ConfiguratorForm &form);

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
    // The clock the RTC set sends, in UTC.
    void SetWallClock(PageClock clock) { wallClock = std::move(clock); }

private:
    void ShowSchedule(const ParamFrame &reply);
    void AppendSchedule(ParamFrame &request) const;
    QByteArray StartShown() const;
    QByteArray SampleIdShown() const;
    uint32_t LogIntervalShown() const;
    uint32_t StopStateShown() const;
    uint32_t Sen55ModeShown() const;
    StageStep ShowSen55(const StageFrames &frames);
    QList<QCheckBox *> Sen55LogBoxes() const;
    SpanBoxes SampleDuration() const;

    ConfiguratorForm &form;
    LogTable logTable;
    PageClock wallClock = SystemClockUtc;
    // The coded fields of the schedule, the sample ID, the SEN55 mode and
    // cleaning interval and the logging bits without a box, as the last read
    // found them.
    AsRead<QByteArray> startAsRead;
    SpanAsRead durationAsRead;
    AsRead<QByteArray> sampleIdAsRead;
    AsRead<uint32_t> sen55IntervalAsRead;
    AsRead<uint32_t> logIntervalAsRead;
    AsRead<uint32_t> stopStateAsRead;
    AsRead<uint32_t> sen55ModeAsRead;
    uint32_t loggingMaskRead = 0;
};
