// The main board page: its read, write and clock chains, its slots and its
// reset at disconnect.
#include "pages/main_page.h"

#include "core/codecs.h"
#include "core/main_parameters.h"
#include "pages/board_bindings.h"
#include "pages/main_bindings.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QCoreApplication>

#include <QDateTime>
#include <cmath>

namespace {

using namespace MainParameter;

constexpr int utcOffsetZero = 32768;
constexpr int sampleIdentifierWidth = 31;
// The instrument keeps the sample ID in 32 bytes; a write of the box's text
// fills 31 of them and the pad byte the last.
constexpr int sampleIdentifierStored = 32;

enum StartCode
{
    StartAtSpecificTime = 0,
    StartOnceNextPowerOn = 1,
    StartAlwaysNextPowerOn = 2
};

// An interval the box does not list shows as the last, 60 s.
int LogIntervalIndex(uint32_t seconds)
{
    for (int index = 0; index < int(logIntervals.size()) - 1; ++index) {
        if (uint32_t(logIntervals[index]) == seconds)
            return index;
    }
    return int(logIntervals.size()) - 1;
}

// "RH/T/Gas" and "RH/T/Gas/PMS"; anything else, no item included, runs as Idle.
uint32_t Sen55ModeCode(int index)
{
    return index == 1 ? 2 : index == 2 ? 3 : 1;
}

int LogIntervalSeconds(int index)
{
    return index >= 0 && index < int(logIntervals.size()) ? logIntervals[index]
                                                          : logIntervals.back();
}

} // namespace

MainPage::MainPage(ConfiguratorForm &form, const InstrumentConfiguration &configuration)
    : form(form), configuration(configuration)
{
    logTable = {
        {0, form.mainLogVBUS},
        {1, form.mainLogVSUPPLY},
        {2, form.mainLog5V0},
        {3, form.mainLog3V3},
        {4, form.mainLogVBAT},
        {5, form.mainLogTBAT},
        {6, form.mainLogBMP581P},
        {7, form.mainLogBMP581T},
        {8, form.mainLogSEN55_PM1_0},
        {9, form.mainLogSEN55_PM2_5},
        {10, form.mainLogSEN55_PM4_0},
        {11, form.mainLogSEN55_PM10},
        {12, form.mainLogVSEN55RH},
        {13, form.mainLogSEN55T},
        {14, form.mainLogSEN55RawVOC},
        {15, form.mainLogSEN55RawNOx},
        {16, form.mainLogAccelerometer},
    };
}

SpanBoxes MainPage::SampleDuration() const
{
    return {form.durationDays, form.durationHours, form.durationMinutes};
}

QList<QCheckBox *> MainPage::Sen55LogBoxes() const
{
    return {form.mainLogSEN55_PM1_0, form.mainLogSEN55_PM2_5, form.mainLogSEN55_PM4_0,
            form.mainLogSEN55_PM10,  form.mainLogVSEN55RH,    form.mainLogSEN55T,
            form.mainLogSEN55RawVOC, form.mainLogSEN55RawNOx};
}

std::optional<StageStep> MainPage::RunStage(int stage, const StageFrames &frames)
{
    const ParamFrame &reply = frames.reply;
    ParamFrame &request = frames.request;
    switch (stage) {
    case 100:
        chosen.clear();
        return StageStep::Get(request, realTimeClock, 101);
    case 101:
        ShowClock(reply);
        return StageStep::Get(request, utcOffset, 102);
    case 102:
        form.tzOffset->setValue((int(ReadU16(reply, 2)) - utcOffsetZero) * 0.01);
        // The box offers -12 to +14 hours; the instrument may hold more.
        utcOffsetAsRead.RememberFrom(reply, 2, 2, ReadU16(reply, 2), UtcOffsetShown());
        return StageStep::Get(request, sampleIdentifier, 103);
    case 103:
        form.sampleID->setText(ReadText(reply, 2));
        sampleIdAsRead.RememberFrom(reply, 2, sampleIdentifierStored,
                                    FieldBytes(reply, 2, sampleIdentifierStored), SampleIdShown());
        return StageStep::Get(request, samplingSchedule, 104);
    case 104:
        ShowSchedule(reply);
        return StageStep::Get(request, sen55Settings, 105);
    case 105:
        return ShowSen55(frames);
    case 106:
        form.sen55ID->setText(ReadText(reply, 2));
        return StageStep::GoTo(195);
    case 195:
        return StageStep::Get(request, loggingMask, 196);
    case 196:
        LogMaskToBoxes(ReadU32(reply, 2), logTable);
        return StageStep::GoTo(200);
    case StageSetClock:
        request.start(realTimeClock);
        AppendClockDateTime(request, wallClock().toUTC());
        return StageStep::Set(StageReadClock);
    case StageReadClock:
        return StageStep::Get(request, realTimeClock, 199);
    // The sets are the configuration's: the frames as read with the user's
    // edits laid over them, which the window took from the widgets at the
    // write's start.
    case 600:
        return WriteFromModel(*frames.configuration, utcOffset, request, 601);
    case 601:
        return WriteFromModel(*frames.configuration, sampleIdentifier, request, 602);
    case 602:
        return WriteFromModel(*frames.configuration, samplingSchedule, request, 603);
    case 603:
        return WriteFromModel(*frames.configuration, sen55Settings, request, 698);
    case 698:
        return WriteFromModel(*frames.configuration, loggingMask, request, 699);
    case 699:
        return StageStep::GoTo(700);
    default:
        return std::nullopt;
    }
}

void MainPage::ShowClock(const ParamFrame &reply)
{
    const QDateTime clock = ReadClockDateTime(reply, 2);
    // Month, day and year in the order of the window's language, as the
    // date edits show them.
    const QString clockFormat =
        QCoreApplication::translate("ZYB_Configurator", "MM/dd/yyyy hh:mm:ss");
    form.utcText->setText(clock.toString(clockFormat));
    form.localText->setText(clock.toLocalTime().toString(clockFormat));
}

void MainPage::ShowSchedule(const ParamFrame &reply)
{
    switch (ReadU16(reply, 2)) {
    case StartAlwaysNextPowerOn:
        form.alwaysPowerOn->setChecked(true);
        form.startDateTime->setEnabled(false);
        break;
    case StartOnceNextPowerOn:
        form.nextPowerOn->setChecked(true);
        form.startDateTime->setEnabled(false);
        break;
    default:
        form.specificTime->setChecked(true);
        form.startDateTime->setEnabled(true);
        // An unset date decodes as invalid, which the edit ignores.
        form.startDateTime->setDateTime(ReadPackedDateTime(reply, 4));
        break;
    }
    SampleDuration().Show(reply, 8);
    form.logInterval->setCurrentIndex(LogIntervalIndex(ReadU8(reply, 12)));
    form.stopState->setCurrentIndex(ReadU8(reply, 13) == 0 ? 0 : 1);
    startAsRead.RememberFrom(reply, 2, 6, FieldBytes(reply, 2, 6), StartShown());
    logIntervalAsRead.RememberFrom(reply, 12, 1, ReadU8(reply, 12), LogIntervalShown());
    stopStateAsRead.RememberFrom(reply, 13, 1, ReadU8(reply, 13), StopStateShown());
    // A box shows at most 300 days, 23 hours and 59 minutes.
    durationAsRead[0].RememberFrom(reply, 8, 2, ReadU16(reply, 8),
                                   uint32_t(form.durationDays->value()));
    durationAsRead[1].RememberFrom(reply, 10, 1, ReadU8(reply, 10),
                                   uint32_t(form.durationHours->value()));
    durationAsRead[2].RememberFrom(reply, 11, 1, ReadU8(reply, 11),
                                   uint32_t(form.durationMinutes->value()));
}

QByteArray MainPage::SampleIdShown() const
{
    ParamFrame shown;
    AppendFixedText(shown, form.sampleID->text(), sampleIdentifierWidth);
    return FieldBytes(shown, 0, sampleIdentifierWidth);
}

QByteArray MainPage::StartShown() const
{
    ParamFrame start;
    if (form.alwaysPowerOn->isChecked()) {
        AppendU16(start, StartAlwaysNextPowerOn);
        AppendU32(start, 0);
    } else if (form.nextPowerOn->isChecked()) {
        AppendU16(start, StartOnceNextPowerOn);
        AppendU32(start, 0);
    } else {
        AppendU16(start, StartAtSpecificTime);
        AppendPackedDateTime(start, form.startDateTime->dateTime().toUTC());
    }
    return FieldBytes(start, 0, 6);
}

uint32_t MainPage::LogIntervalShown() const
{
    return uint32_t(LogIntervalSeconds(form.logInterval->currentIndex()));
}

uint32_t MainPage::StopStateShown() const
{
    return form.stopState->currentIndex() != 0 ? 1 : 0;
}

uint32_t MainPage::Sen55ModeShown() const
{
    return Sen55ModeCode(form.sen55Mode->currentIndex());
}

uint32_t MainPage::UtcOffsetShown() const
{
    // Many offsets in hours, 0.29 among them, times 100 land just below the
    // whole number of hundredths (28.999...); truncating them would take one
    // hundredth less than the box shows.
    return uint32_t(std::lround(form.tzOffset->value() * 100) + utcOffsetZero);
}

bool MainPage::ShowsAsRead(const QString &key) const
{
    if (chosen.contains(key))
        return false;
    if (key == QLatin1String("utcOffset"))
        return utcOffsetAsRead.Unchanged(UtcOffsetShown());
    if (key == QLatin1String("sampleId"))
        return sampleIdAsRead.Unchanged(SampleIdShown());
    // A click that leaves the start's encoding as read changes nothing: the
    // held start still goes back.
    if (key == QLatin1String("sampleStart") || key == QLatin1String("sampleStartTime"))
        return startAsRead.Unchanged(StartShown());
    // Editing one box of the duration changes that part only, never its
    // clamped siblings.
    if (key == QLatin1String("sampleDuration.days"))
        return durationAsRead[0].Unchanged(uint32_t(form.durationDays->value()));
    if (key == QLatin1String("sampleDuration.hours"))
        return durationAsRead[1].Unchanged(uint32_t(form.durationHours->value()));
    if (key == QLatin1String("sampleDuration.minutes"))
        return durationAsRead[2].Unchanged(uint32_t(form.durationMinutes->value()));
    if (key == QLatin1String("logInterval"))
        return logIntervalAsRead.Unchanged(LogIntervalShown());
    if (key == QLatin1String("stopState"))
        return stopStateAsRead.Unchanged(StopStateShown());
    if (key == QLatin1String("sen55.mode"))
        return sen55ModeAsRead.Unchanged(Sen55ModeShown());
    if (key == QLatin1String("sen55.cleaningInterval"))
        return sen55IntervalAsRead.Unchanged(uint32_t(form.sen55Interval->value()));
    return false;
}

StageStep MainPage::ShowSen55(const StageFrames &frames)
{
    const ParamFrame &reply = frames.reply;
    const uint32_t mode = ReadU16(reply, 2);
    if (mode == 0) {
        form.sen55->setEnabled(false);
        for (QCheckBox *box : Sen55LogBoxes()) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        sen55ModeAsRead.RememberFrom(reply, 2, 2, mode, Sen55ModeShown());
        sen55IntervalAsRead.Forget();
        return StageStep::GoTo(195);
    }
    form.sen55->setEnabled(true);
    // The mode presets the SEN55 logging boxes; the stored mask read later wins.
    form.sen55Mode->setCurrentIndex(int(mode) - 1);
    form.sen55Run->setText(QString::number(ReadU32(reply, 4)));
    form.sen55Fan->setText(QString::number(ReadU32(reply, 8)));
    form.sen55Interval->setValue(int32_t(ReadU32(reply, 12)));
    sen55ModeAsRead.RememberFrom(reply, 2, 2, mode, Sen55ModeShown());
    // The box offers 0 to 1000 hours; the sensor may hold more.
    sen55IntervalAsRead.RememberFrom(reply, 12, 4, ReadU32(reply, 12),
                                     uint32_t(form.sen55Interval->value()));
    return StageStep::Get(frames.request, sen55SerialNumber, 106);
}

int MainPage::ReadTransactions() const
{
    // Clock, UTC offset, sample ID, schedule, SEN55 settings and the
    // logging word; the serial number follows the settings of a fitted SEN55.
    return 6 + (form.sen55->isEnabled() ? 1 : 0);
}

int MainPage::WriteTransactions() const
{
    // UTC offset, sample ID, schedule and the logging word; the SEN55's
    // settings only while it is fitted.
    return 4 + (form.sen55->isEnabled() ? 1 : 0);
}

void MainPage::Reset()
{
    for (auto *asRead :
         {&utcOffsetAsRead, &logIntervalAsRead, &stopStateAsRead, &sen55ModeAsRead,
          &sen55IntervalAsRead, &durationAsRead[0], &durationAsRead[1], &durationAsRead[2]})
        asRead->Forget();
    startAsRead.Forget();
    sampleIdAsRead.Forget();
    chosen.clear();
    for (const LogBit &row : logTable) {
        row.box->setEnabled(true);
        row.box->setChecked(false);
    }
    form.sen55ID->clear();
    form.sen55Run->clear();
    form.sen55Fan->clear();
    form.sen55Mode->setCurrentIndex(0);
    form.sen55Interval->setValue(0);
    RemoveBoardPage(form, form.Tab_Main);
}

void MainPage::Sen55ModeChanged(int newMode)
{
    const QList<QCheckBox *> boxes = Sen55LogBoxes();
    for (int channel = 0; channel < boxes.size(); ++channel) {
        // RH/T/Gas logs the last four channels; with PMS all eight.
        const bool particles = channel < 4;
        boxes[channel]->setChecked(newMode == 2 || (newMode == 1 && !particles));
    }
}

void MainPage::SampleStartsAtPowerOn()
{
    // A click that leaves the start's encoding as read changes nothing: the
    // held start still goes back.
    form.startDateTime->setEnabled(false);
}

void MainPage::SampleStartsAtSpecificTime()
{
    form.startDateTime->setEnabled(true);
}
