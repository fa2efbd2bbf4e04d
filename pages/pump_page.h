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

#include <QJsonValue>
#include <QList>
#include <QString>
#include <array>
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

    // What the user changed since the read showed it, as the configuration's
    // values; none while the widgets show what the read showed. The page's
    // own rules decide: a click that leaves the encoding as it was changes
    // nothing, a span's edited box goes as edited and its siblings as held.
    enum SpanPart
    {
        Days,
        Hours,
        Minutes
    };
    std::optional<QJsonValue> EditedFlow() const;
    std::optional<QJsonValue> EditedCartridgeId() const;
    std::optional<QJsonValue> EditedStart() const;
    std::optional<QJsonValue> EditedStartDelay(SpanPart part) const;
    std::optional<QJsonValue> EditedStartTime() const;
    std::optional<QJsonValue> EditedDuration() const;
    std::optional<QJsonValue> EditedPartialDuration(SpanPart part) const;

    // The board's logging word as the last read found it, for the channels
    // on this page: whether a channel was logged then.
    void RememberLoggingMask(uint32_t mask) { loggingMaskRead = mask; }
    std::optional<bool> LoggedAtRead(int bit) const;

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

    // Stamps the record the configuration sends with the page clock's time
    // and shows the new cartridge's readings.
    void RecordNewCartridge(ParamFrame &record);
    int StageAfterFlow(int featureLevel, const PumpChainExit &exit) const;
    using SpanValues = std::array<int, 3>;
    // The start goes back as the instrument held it: the widgets encode what
    // they showed, and the sample starts as it did at the read.
    bool StartAsRead() const;
    static std::optional<QJsonValue> EditedSpanPart(const SpanBoxes &boxes,
                                                    const std::optional<SpanValues> &shownAtRead,
                                                    SpanPart part);
    static SpanValues SpanShown(const SpanBoxes &boxes);
    // The bytes the widgets encode, to tell whether they still show the read.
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
    // What the widgets showed right after the read; none where the reply was
    // too short to hold the field, or held no delay or partial duration.
    std::optional<double> flowShownAtRead;
    std::optional<uint32_t> loggingMaskRead;
    std::optional<QByteArray> startShownAtRead;
    std::optional<QByteArray> durationShownAtRead;
    std::optional<SpanValues> delayShownAtRead;
    std::optional<SpanValues> partialDurationShownAtRead;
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
