// One pump's page: its part of the read and write chains, its slots, its
// part in the sampling-start rules and the write checks, and its reset.
#include "pages/pump_page.h"

#include "core/codecs.h"
#include "pages/board_bindings.h"
#include "ui_zyb_configurator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>

namespace {

// The stages of a pump's part of the read chain, from the one that reads the
// flow reply on.
enum ReadStep
{
    ShowFlowStep,
    ShowInstalledStep,
    ShowRunTimeStep,
    ShowVolumeStep,
    ShowCartridgeStep,
    ShowStartStep,
    ShowDurationStep,
    ReadStepCount
};

// The stages of a pump's part of the write chain.
enum WriteStep
{
    WriteCartridgeStep,
    WriteFlowStep,
    WriteStartStep,
    WriteDurationStep,
    WriteStepCount
};

} // namespace

template <typename Widget> Widget *PumpPage::Find(const QString &suffix) const
{
    Widget *widget = page->findChild<Widget *>(prefix + suffix);
    if (!widget)
        qFatal("The form has no widget %s", qPrintable(prefix + suffix));
    return widget;
}

PumpPage::PumpPage(ConfiguratorForm &form, const PumpTable &table)
    : form(form), table(table), prefix(QStringLiteral("pump") + table.letter)
{
    page = form.configuratorTabs->findChild<QWidget *>(QStringLiteral("Tab_Pump") + table.letter);
    if (!page)
        qFatal("The form has no page for pump %c", table.letter.toLatin1());
    flowRate = Find<QDoubleSpinBox>("FlowRate");
    cartID = Find<QLineEdit>("CartID");
    install = Find<QLineEdit>("Install");
    run = Find<QLineEdit>("Run");
    volume = Find<QLineEdit>("Volume");
    for (const LogChannel &channel : table.ownChannels)
        ownLogBoxes.append(LogBox(channel.suffix));

    start = Find<QGroupBox>("Start");
    sampleStart = Find<QRadioButton>("SampleStart");
    delayedStart = Find<QRadioButton>("DelayedStart");
    specificDateTime = Find<QRadioButton>("SpecificDateTime");
    delay = {Find<QSpinBox>("DelayDays"), Find<QSpinBox>("DelayHours"),
             Find<QSpinBox>("DelayMinutes")};
    delayDaysLabel = Find<QLabel>("DelayDaysLabel");
    delayHoursLabel = Find<QLabel>("DelayHoursLabel");
    delayMinutesLabel = Find<QLabel>("DelayMinutesLabel");
    startDateTime = Find<QDateTimeEdit>("StartDateTime");

    duration = Find<QGroupBox>("Duration");
    fullSample = Find<QRadioButton>("FullSample");
    partialSample = Find<QRadioButton>("PartialSample");
    partialDuration = {Find<QSpinBox>("DurationDays"), Find<QSpinBox>("DurationHours"),
                       Find<QSpinBox>("DurationMinutes")};
    durationDaysLabel = Find<QLabel>("DurationDaysLabel");
    durationHoursLabel = Find<QLabel>("DurationHoursLabel");
    durationMinutesLabel = Find<QLabel>("DurationMinutesLabel");
}

bool PumpPage::InUse() const
{
    return page->isEnabled();
}

int PumpPage::ReadTransactions(int featureLevel) const
{
    if (!flowRate->isEnabled())
        return 1;
    // Flow, installation time, run time, volume and cartridge ID; start and
    // duration from feature level 2 on.
    return 5 + (featureLevel >= 2 ? 2 : 0);
}

int PumpPage::WriteTransactions(int featureLevel) const
{
    int sets = (NewCartridge() ? 1 : 0) + (flowRate->isEnabled() ? 1 : 0);
    if (featureLevel >= 2)
        sets += (start->isEnabled() ? 1 : 0) + (duration->isEnabled() ? 1 : 0);
    return sets;
}

QCheckBox *PumpPage::LogBox(const char *suffix) const
{
    return Find<QCheckBox>(QStringLiteral("Log") + QLatin1String(suffix));
}

void PumpPage::AddPage(int featureLevel)
{
    page->setEnabled(true);
    if (featureLevel < 2) {
        for (QWidget *widget : StartAndDurationWidgets()) {
            widget->setEnabled(false);
            widget->hide();
        }
    }
    // The tab's name in the window's language, as the form names the page.
    form.configuratorTabs->addTab(
        page, QCoreApplication::translate("ZYB_Configurator", "Pump %1").arg(table.letter));
}

std::optional<StageStep> PumpPage::RunStage(int stage, const StageFrames &frames,
                                            const PumpChainExit &exit)
{
    const int readStep = stage - table.flowReplyStage;
    if (readStep >= 0 && readStep < ReadStepCount)
        return ReadStage(readStep, frames, exit);
    const int writeStep = stage - table.firstWriteStage;
    if (writeStep >= 0 && writeStep < WriteStepCount)
        return WriteStage(writeStep, frames, exit);
    return std::nullopt;
}

std::optional<StageStep> PumpPage::ReadStage(int step, const StageFrames &frames,
                                             const PumpChainExit &exit)
{
    const ParamFrame &reply = frames.reply;
    ParamFrame &request = frames.request;
    const int next = table.flowReplyStage + step + 1;
    switch (step) {
    case ShowFlowStep:
        if (!ShowFlow(reply)) {
            MarkNotFitted(frames.featureLevel);
            return EndOfRead(request, exit);
        }
        return StageStep::Get(request, table.ids.installed, next);
    case ShowInstalledStep:
        install->setText(PackedDateText(reply, 2));
        return StageStep::Get(request, table.ids.runTime, next);
    case ShowRunTimeStep:
        run->setText(QString::number(ReadU32(reply, 2)));
        return StageStep::Get(request, table.ids.volume, next);
    case ShowVolumeStep:
        volume->setText(QString::number(ReadU32(reply, 2)));
        return StageStep::Get(request, table.ids.cartridgeId, next);
    case ShowCartridgeStep:
        // The box keeps at most 15 characters; what it shows is the ID read.
        cartID->setText(ReadText(reply, 2));
        cartIDAtRead = cartID->text();
        if (frames.featureLevel < 2)
            return EndOfRead(request, exit);
        return StageStep::Get(request, table.ids.start, next);
    case ShowStartStep:
        ShowStart(reply);
        return StageStep::Get(request, table.ids.duration, next);
    case ShowDurationStep:
        ShowDuration(reply);
        return EndOfRead(request, exit);
    default:
        return std::nullopt;
    }
}

std::optional<StageStep> PumpPage::WriteStage(int step, const StageFrames &frames,
                                              const PumpChainExit &exit)
{
    ParamFrame &request = frames.request;
    const int next = table.firstWriteStage + step + 1;
    auto send = [&](ParamId id, int nextStage) {
        if (!frames.configuration)
            return StageStep::GoTo(nextStage);
        return WriteFromModel(*frames.configuration, id, request, nextStage);
    };
    switch (step) {
    case WriteCartridgeStep: {
        const StageStep sent = send(table.ids.cartridgeId, next);
        if (sent.transaction == StageStep::Transaction::Set)
            RecordNewCartridge(request);
        return sent;
    }
    case WriteFlowStep: {
        const int afterFlow = StageAfterFlow(frames.featureLevel, exit);
        if (!flowRate->isEnabled())
            return StageStep::GoTo(afterFlow);
        return send(table.ids.flow, afterFlow);
    }
    case WriteStartStep:
        return send(table.ids.start, duration->isEnabled() ? next : exit.writeStage);
    case WriteDurationStep:
        return send(table.ids.duration, exit.writeStage);
    default:
        return std::nullopt;
    }
}

StageStep PumpPage::EndOfRead(ParamFrame &request, const PumpChainExit &exit) const
{
    if (exit.readRequest)
        return StageStep::Get(request, *exit.readRequest, exit.readStage);
    return StageStep::GoTo(exit.readStage);
}

bool PumpPage::ShowFlow(const ParamFrame &reply)
{
    if (ReadU8(reply, 2) == 0)
        return false;
    const double stepsPerUnit = table.flowStepsPerUnit;
    // The maximum first, so that it limits the setting shown.
    flowRate->setMaximum(ReadU16(reply, 5) / stepsPerUnit);
    flowRate->setValue(ReadU16(reply, 3) / stepsPerUnit);
    flowShownAtRead = flowRate->value();
    return true;
}

void PumpPage::MarkNotFitted(int featureLevel)
{
    // A board without its pump still logs its own channels.
    for (QCheckBox *box : ownLogBoxes)
        box->setEnabled(false);
    flowRate->setEnabled(false);
    cartID->setEnabled(false);
    // Below feature level 2 the start and duration settings are out of use already.
    if (featureLevel >= 2) {
        for (QWidget *widget : StartAndDurationWidgets())
            widget->setEnabled(false);
    }
}

void PumpPage::ShowStart(const ParamFrame &reply)
{
    const bool sampleStartsAtSpecificTime = form.startDateTime->isEnabled();
    sampleTimedAtRead = sampleStartsAtSpecificTime;
    delayShownAtRead.reset();
    if (ReadU32(reply, 2) != 0) {
        delay.Show(reply, 2);
        delayShownAtRead = SpanShown(delay);
        delayedStart->setChecked(true);
    } else if (ReadU32(reply, 6) != 0 && sampleStartsAtSpecificTime) {
        specificDateTime->setChecked(true);
        startDateTime->setDateTime(ReadPackedDateTime(reply, 6));
    } else {
        // A stored date-time is not offered while the sample starts at power-on.
        sampleStart->setChecked(true);
    }
    // Only the chosen option's fields are editable, as after a click on it.
    delay.SetEnabled(delayedStart->isChecked());
    startDateTime->setEnabled(specificDateTime->isChecked());
    specificDateTime->setEnabled(sampleStartsAtSpecificTime);
    // A start both delayed and timed, or timed while the sample starts at
    // power-on, shows as one option; it goes back as the instrument held it.
    startShownAtRead.reset();
    if (reply.length >= 2 + 8)
        startShownAtRead = StartShown();
}

void PumpPage::ShowDuration(const ParamFrame &reply)
{
    partialDurationShownAtRead.reset();
    if (ReadU32(reply, 2) != 0) {
        partialDuration.Show(reply, 2);
        partialDurationShownAtRead = SpanShown(partialDuration);
        partialSample->setChecked(true);
    } else {
        fullSample->setChecked(true);
    }
    partialDuration.SetEnabled(partialSample->isChecked());
    durationShownAtRead.reset();
    if (reply.length >= 2 + 4)
        durationShownAtRead = DurationShown();
}

bool PumpPage::NewCartridge() const
{
    return cartID->isEnabled() && cartID->text() != cartIDAtRead;
}

void PumpPage::RecordNewCartridge(ParamFrame &record)
{
    // A new ID means a new cartridge: the instrument takes its installation
    // time from the record and starts its run time and volume afresh.
    const QDateTime now = wallClock().toLocalTime();
    StampInstallation(record, now);
    // The date in the window's language, in the order the read shows it.
    install->setText(
        QCoreApplication::translate("ZYB_Configurator", "On %1 @ %2")
            .arg(now.toString(QCoreApplication::translate("ZYB_Configurator", "MM/dd/yyyy")),
                 now.toString(QStringLiteral("hh:mm"))));
    run->setText(QStringLiteral("0"));
    volume->setText(QStringLiteral("0"));
}

int PumpPage::StageAfterFlow(int featureLevel, const PumpChainExit &exit) const
{
    if (featureLevel < 2)
        return exit.writeStage;
    if (start->isEnabled())
        return table.firstWriteStage + WriteStartStep;
    if (duration->isEnabled())
        return table.firstWriteStage + WriteDurationStep;
    return exit.writeStage;
}

void PumpPage::AppendStartShown(ParamFrame &request) const
{
    if (specificDateTime->isChecked()) {
        AppendU32(request, 0);
        AppendPackedDateTime(request, startDateTime->dateTime().toUTC());
    } else if (delayedStart->isChecked()) {
        delay.Append(request);
        AppendU32(request, 0);
    } else {
        AppendU32(request, 0);
        AppendU32(request, 0);
    }
}

void PumpPage::AppendDurationShown(ParamFrame &request) const
{
    if (partialSample->isChecked()) {
        partialDuration.Append(request);
    } else {
        AppendU32(request, 0);
    }
}

QByteArray PumpPage::StartShown() const
{
    ParamFrame shown;
    AppendStartShown(shown);
    return FieldBytes(shown, 0, 8);
}

QByteArray PumpPage::DurationShown() const
{
    ParamFrame shown;
    AppendDurationShown(shown);
    return FieldBytes(shown, 0, 4);
}

std::optional<bool> PumpPage::LoggedAtRead(int bit) const
{
    if (!loggingMaskRead)
        return std::nullopt;
    return ((*loggingMaskRead >> bit) & 1) != 0;
}

bool PumpPage::StartAsRead() const
{
    // A date held behind a sample that started at power-on comes into force
    // once the sample starts at a time; the page never showed it, so from
    // then on the start goes as shown.
    const bool sampleStartAsRead = form.startDateTime->isEnabled() == sampleTimedAtRead;
    return sampleStartAsRead && startShownAtRead == StartShown();
}

std::optional<QJsonValue> PumpPage::EditedFlow() const
{
    if (flowShownAtRead && qFuzzyCompare(*flowShownAtRead + 1, flowRate->value() + 1))
        return std::nullopt;
    return flowRate->value();
}

std::optional<QJsonValue> PumpPage::EditedCartridgeId() const
{
    if (!NewCartridge())
        return std::nullopt;
    return cartID->text();
}

std::optional<QJsonValue> PumpPage::EditedStart() const
{
    // A start both delayed and timed, or timed while the sample starts at
    // power-on, shows as one option; while the widgets encode what they
    // showed, it goes back as the instrument held it.
    if (StartAsRead())
        return std::nullopt;
    if (specificDateTime->isChecked())
        return QStringLiteral("specificTime");
    if (delayedStart->isChecked())
        return QStringLiteral("delayed");
    return QStringLiteral("withSample");
}

std::optional<QJsonValue> PumpPage::EditedStartDelay(SpanPart part) const
{
    if (StartAsRead() || !delayedStart->isChecked())
        return std::nullopt;
    return EditedSpanPart(delay, delayShownAtRead, part);
}

std::optional<QJsonValue> PumpPage::EditedStartTime() const
{
    if (StartAsRead() || !specificDateTime->isChecked())
        return std::nullopt;
    return startDateTime->dateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mmZ"));
}

std::optional<QJsonValue> PumpPage::EditedDuration() const
{
    if (durationShownAtRead == DurationShown())
        return std::nullopt;
    return partialSample->isChecked() ? QStringLiteral("partial") : QStringLiteral("fullSample");
}

std::optional<QJsonValue> PumpPage::EditedPartialDuration(SpanPart part) const
{
    if (durationShownAtRead == DurationShown() || !partialSample->isChecked())
        return std::nullopt;
    return EditedSpanPart(partialDuration, partialDurationShownAtRead, part);
}

std::optional<QJsonValue> PumpPage::EditedSpanPart(const SpanBoxes &boxes,
                                                   const std::optional<SpanValues> &shownAtRead,
                                                   SpanPart part)
{
    // A box shows at most its maximum: a part goes back as held while its own
    // box shows what it showed after the read, whatever its siblings show.
    const SpanValues shown = SpanShown(boxes);
    if (shownAtRead && (*shownAtRead)[part] == shown[part])
        return std::nullopt;
    return shown[part];
}

PumpPage::SpanValues PumpPage::SpanShown(const SpanBoxes &boxes)
{
    return {boxes.days->value(), boxes.hours->value(), boxes.minutes->value()};
}

void PumpPage::SampleStartClicked()
{
    // A click on the option already shown changes no encoding and so
    // nothing: the start held still goes back.
    sampleStart->setChecked(true);
    delay.SetEnabled(false);
    startDateTime->setEnabled(false);
}

void PumpPage::DelayedStartClicked()
{
    delayedStart->setChecked(true);
    delay.SetEnabled(true);
    startDateTime->setEnabled(false);
}

void PumpPage::SpecificDateTimeClicked()
{
    specificDateTime->setChecked(true);
    delay.SetEnabled(false);
    startDateTime->setEnabled(true);
}

void PumpPage::FullSampleClicked()
{
    fullSample->setChecked(true);
    partialDuration.SetEnabled(false);
}

void PumpPage::PartialSampleClicked()
{
    partialSample->setChecked(true);
    partialDuration.SetEnabled(true);
}

void PumpPage::FollowSampleStart(bool sampleStartsAtSpecificTime)
{
    if (!InUse() || !start->isEnabled())
        return;
    if (!sampleStartsAtSpecificTime && specificDateTime->isChecked())
        sampleStart->setChecked(true);
    specificDateTime->setEnabled(sampleStartsAtSpecificTime);
    startDateTime->setEnabled(sampleStartsAtSpecificTime);
}

PumpSchedule PumpPage::Schedule() const
{
    PumpSchedule schedule;
    schedule.letter = table.letter;
    schedule.takesPart = InUse() && start->isEnabled();
    schedule.specificStart = specificDateTime->isChecked();
    schedule.start = startDateTime->dateTime().toUTC();
    schedule.delayedStart = delayedStart->isChecked();
    schedule.delayMinutes =
        DurationMinutes(delay.days->value(), delay.hours->value(), delay.minutes->value());
    return schedule;
}

void PumpPage::ResetValues()
{
    flowShownAtRead.reset();
    loggingMaskRead.reset();
    flowRate->setValue(0);
    flowRate->setEnabled(true);
    cartID->clear();
    cartID->setEnabled(true);
    install->clear();
    run->clear();
    volume->clear();
}

void PumpPage::ResetStartAndDuration()
{
    startShownAtRead.reset();
    durationShownAtRead.reset();
    delayShownAtRead.reset();
    partialDurationShownAtRead.reset();
    sampleStart->setChecked(true);
    fullSample->setChecked(true);
    delay.Clear();
    partialDuration.Clear();
    for (QWidget *widget : StartAndDurationWidgets()) {
        widget->setEnabled(true);
        widget->show();
    }
}

void PumpPage::RemovePage()
{
    RemoveBoardPage(form, page);
}

QList<QWidget *> PumpPage::StartAndDurationWidgets() const
{
    return {start,
            sampleStart,
            delayedStart,
            specificDateTime,
            delay.days,
            delayDaysLabel,
            delay.hours,
            delayHoursLabel,
            delay.minutes,
            delayMinutesLabel,
            startDateTime,
            duration,
            fullSample,
            partialSample,
            partialDuration.days,
            durationDaysLabel,
            partialDuration.hours,
            durationHoursLabel,
            partialDuration.minutes,
            durationMinutesLabel};
}
