// One pump's page, for each of pumps A to D: the pump's part of the read and
// write chains (flow, cartridge, start and duration of pumping), its five
// start and duration slots, its part in the main page's sampling-start rules
// and in the write checks, and its share of its board's reset.
#pragma once

#include "core/write_checks.h"
#include "pages/board_page.h"
#include "pages/page_clock.h"
#include "pages/pump_table.h"
#include "sequencer/widget_codecs.h"

#include <QList>
#include <QString>
#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// Where a chain goes once a pump's part of it ends: on to the next pump of
// the board, whose flow the read requests at once, or to the board's logging
// word.
struct PumpChainExit
{
    std::optional<ParamId> readRequest;
    int readStage;
    int writeStage;
};

class PumpPage
{
public:
    PumpPage(ConfiguratorForm &form, const PumpTable &table);

    const PumpTable &Table() const { return table; }
    QWidget *Page() const { return page; }
    bool InUse() const;
    // The transactions of this pump's part of the read and write blocks at
    // `featureLevel`: a pump not fitted at the last read answers only its
    // flow; a cartridge is recorded only under a new ID.
    int ReadTransactions(int featureLevel) const;
    int WriteTransactions(int featureLevel) const;
    // The check box of one of this page's logging channels.
    QCheckBox *LogBox(const char *suffix) const;

    // Adds the page to the tabs. Timed and delayed pumping need feature level 2.
    void AddPage(int featureLevel);

    std::optional<StageStep> RunStage(int stage, const StageFrames &frames,
                                      const PumpChainExit &exit);

    void SampleStartClicked();
    void DelayedStartClicked();
    void SpecificDateTimeClicked();
    void FullSampleClicked();
    void PartialSampleClicked();

    // A pump can start at a specific date-time only while the sample does.
    void FollowSampleStart(bool sampleStartsAtSpecificTime);

    PumpSchedule Schedule() const;

    // The board's reset: values first, then the start and duration
    // settings, then the page leaves the tabs.
    void ResetValues();
    void ResetStartAndDuration();
    void RemovePage();

    // The cartridge ID as the last read found it.
    QString CartIdAtRead() const { return cartIDAtRead; }
    // The clock a new cartridge's installation time is taken from.
    void SetWallClock(PageClock clock) { wallClock = std::move(clock); }

private:
    std::optional<StageStep> ReadStage(int step, const StageFrames &frames,
                                       const PumpChainExit &exit);
    std::optional<StageStep> WriteStage(int step, const StageFrames &frames,
                                        const PumpChainExit &exit);
    StageStep EndOfRead(ParamFrame &request, const PumpChainExit &exit) const;

    bool ShowFlow(const ParamFrame &reply);
    void MarkNotFitted(int featureLevel);
    void ShowStart(const ParamFrame &reply);
    void ShowDuration(const ParamFrame &reply);

    bool NewCartridge() const;

    bool RecordNewCartridge(ParamFrame &request);
    int StageAfterFlow(int featureLevel, const PumpChainExit &exit) const;
    void AppendFlow(ParamFrame &request) const;
    // What a write sends: the start or duration held while the widgets
    // encode what they showed; otherwise the option shown, a delay or
    // partial duration with the parts whose boxes were not edited as held.
    void AppendStart(ParamFrame &request) const;
    void AppendDuration(ParamFrame &request) const;
    void AppendStartShown(ParamFrame &request) const;
    void AppendDurationShown(ParamFrame &request) const;
    QByteArray StartShown() const;
    QByteArray DurationShown() const;

    QList<QWidget *> StartAndDurationWidgets() const;

    template <typename Widget> Widget *Find(const QString &suffix) const;

    ConfiguratorForm &form;
    PumpTable table;
    QString prefix;
    QString cartIDAtRead;
    PageClock wallClock = SystemClockUtc;
    AsRead<QByteArray> startAsRead;
    AsRead<QByteArray> durationAsRead;
    SpanAsRead delayAsRead;
    SpanAsRead partialDurationAsRead;
    // Whether the sample started at a specific time when the start was read.
    bool sampleTimedAtRead = false;

    QWidget *page;
    QDoubleSpinBox *flowRate;
    QLineEdit *cartID;
    QLineEdit *install;
    QLineEdit *run;
    QLineEdit *volume;
    QList<QCheckBox *> ownLogBoxes;

    QGroupBox *start;
    QRadioButton *sampleStart;
    QRadioButton *delayedStart;
    QRadioButton *specificDateTime;
    SpanBoxes delay;
    QLabel *delayDaysLabel;
    QLabel *delayHoursLabel;
    QLabel *delayMinutesLabel;
    QDateTimeEdit *startDateTime;

    QGroupBox *duration;
    QRadioButton *fullSample;
    QRadioButton *partialSample;
    SpanBoxes partialDuration;
    QLabel *durationDaysLabel;
    QLabel *durationHoursLabel;
    QLabel *durationMinutesLabel;
};
