// The main board page: its read, write and clock stages, its SEN55 and
// sampling-start rules, and its reset at disconnect.
#pragma once

#include "pages/board_page.h"
#include "sequencer/widget_codecs.h"

class MainPage : public BoardPage
{
public:
    explicit MainPage(ConfiguratorForm &form);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames) override;

    // The clock read back by the clock job, in UTC and in local time.
    void ShowClock(const ParamFrame &reply);

    void Sen55ModeChanged(int newMode);
    // The sample starts at power-on (always or once) or at its start date-time.
    void SampleStartsAtPowerOn();
    void SampleStartsAtSpecificTime();

    void Reset();

    const LogTable &LoggingTable() const { return logTable; }

private:
    void ShowSchedule(const ParamFrame &reply);
    void AppendSchedule(ParamFrame &request) const;
    StageStep ShowSen55(const StageFrames &frames);
    QList<QCheckBox *> Sen55LogBoxes() const;
    SpanBoxes SampleDuration() const;

    ConfiguratorForm &form;
    LogTable logTable;
};
