// The main board page: its read, write and clock chains, its slots and its
// reset at disconnect.
#include "app/zyb_configurator.h"

#include "sequencer/codecs.h"
#include "sequencer/stages.h"
#include "ui_zyb_configurator.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr ParamId mainLoggingMask{0x00, 0x00};
constexpr ParamId realTimeClock{0x00, 0x10};
constexpr ParamId utcOffset{0x00, 0x20};
constexpr ParamId sampleIdentifier{0x00, 0x30};
constexpr ParamId samplingSchedule{0x00, 0x40};
constexpr ParamId sen55SerialNumber{0x00, 0x50};
constexpr ParamId sen55Settings{0x00, 0x60};

constexpr int utcOffsetZero = 32768;
constexpr int sampleIdentifierWidth = 31;
const QString clockFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss");

enum StartCode
{
    StartAtSpecificTime = 0,
    StartOnceNextPowerOn = 1,
    StartAlwaysNextPowerOn = 2
};

int LogIntervalIndex(uint32_t seconds)
{
    switch (seconds) {
    case 5:
        return 0;
    case 15:
        return 1;
    case 30:
        return 2;
    default:
        return 3;
    }
}

// "RH/T/Gas" and "RH/T/Gas/PMS"; anything else, no item included, runs as Idle.
uint32_t Sen55ModeCode(int index)
{
    return index == 1 ? 2 : index == 2 ? 3 : 1;
}

int LogIntervalSeconds(int index)
{
    static constexpr int seconds[] = {5, 15, 30};
    return index >= 0 && index < 3 ? seconds[index] : 60;
}

} // namespace

void ZYB_Configurator::ConnectMainPage()
{
    connect(form->setRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBSetRTCPressed);
    connect(form->readRTC, &QPushButton::pressed, this, &ZYB_Configurator::ZYBReadRTCPressed);
    connect(form->alwaysPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleAlwaysPowerOnClicked);
    connect(form->nextPowerOn, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleNextPowerOnClicked);
    connect(form->specificTime, &QRadioButton::clicked, this,
            &ZYB_Configurator::SampleSpecificTimeClicked);
    connect(form->sen55Mode, &QComboBox::currentIndexChanged, this,
            &ZYB_Configurator::SEN55ModeChanged);

    mainLogTable = {
        {0, form->mainLogVBUS},
        {1, form->mainLogVSUPPLY},
        {2, form->mainLog5V0},
        {3, form->mainLog3V3},
        {4, form->mainLogVBAT},
        {5, form->mainLogTBAT},
        {6, form->mainLogBMP581P},
        {7, form->mainLogBMP581T},
        {8, form->mainLogSEN55_PM1_0},
        {9, form->mainLogSEN55_PM2_5},
        {10, form->mainLogSEN55_PM4_0},
        {11, form->mainLogSEN55_PM10},
        {12, form->mainLogVSEN55RH},
        {13, form->mainLogSEN55T},
        {14, form->mainLogSEN55RawVOC},
        {15, form->mainLogSEN55RawNOx},
        {16, form->mainLogAccelerometer},
    };
}

QList<QCheckBox *> ZYB_Configurator::Sen55LogBoxes() const
{
    return {form->mainLogSEN55_PM1_0, form->mainLogSEN55_PM2_5, form->mainLogSEN55_PM4_0,
            form->mainLogSEN55_PM10,  form->mainLogVSEN55RH,    form->mainLogSEN55T,
            form->mainLogSEN55RawVOC, form->mainLogSEN55RawNOx};
}

void ZYB_Configurator::MainPageStage(int stage)
{
    switch (stage) {
    case 100:
        Get(realTimeClock, 101);
        break;
    case 101:
        ShowClock();
        Get(utcOffset, 102);
        break;
    case 102:
        form->tzOffset->setValue((int(ReadU16(reply, 2)) - utcOffsetZero) * 0.01);
        Get(sampleIdentifier, 103);
        break;
    case 103:
        form->sampleID->setText(ReadText(reply, 2));
        Get(samplingSchedule, 104);
        break;
    case 104:
        ShowSchedule();
        Get(sen55Settings, 105);
        break;
    case 105:
        ShowSen55();
        break;
    case 106:
        form->sen55ID->setText(ReadText(reply, 2));
        SequencerStage = 195;
        break;
    case 195:
        Get(mainLoggingMask, 196);
        break;
    case 196:
        LogMaskToBoxes(ReadU32(reply, 2), mainLogTable);
        SequencerStage = 200;
        break;
    case StageSetClock:
        request.start(realTimeClock);
        AppendClockDateTime(request, QDateTime::currentDateTimeUtc());
        Set(StageReadClock);
        break;
    case StageReadClock:
        Get(realTimeClock, 199);
        break;
    case 199:
        ShowClock();
        EndSequence();
        break;
    case 600:
        request.start(utcOffset);
        // The box holds hundredths exactly; rounding keeps binary fractions
        // such as 5.3 * 100 = 529.999... from writing one hundredth less.
        AppendU16(request, uint32_t(std::lround(form->tzOffset->value() * 100) + utcOffsetZero));
        Set(601);
        break;
    case 601:
        request.start(sampleIdentifier);
        AppendFixedText(request, form->sampleID->text(), sampleIdentifierWidth);
        Set(602);
        break;
    case 602:
        request.start(samplingSchedule);
        AppendSchedule();
        Set(603);
        break;
    case 603:
        request.start(sen55Settings);
        AppendU16(request, Sen55ModeCode(form->sen55Mode->currentIndex()));
        AppendU32(request, uint32_t(form->sen55Interval->value()));
        Set(698);
        break;
    case 698:
        request.start(mainLoggingMask);
        AppendU32(request, BoxesToLogMask(mainLogTable));
        Set(699);
        break;
    case 699:
        SequencerStage = 700;
        break;
    default:
        break;
    }
}

void ZYB_Configurator::ShowClock()
{
    const QDateTime clock = ReadClockDateTime(reply, 2);
    form->utcText->setText(clock.toString(clockFormat));
    form->localText->setText(clock.toLocalTime().toString(clockFormat));
}

void ZYB_Configurator::ShowSchedule()
{
    switch (ReadU16(reply, 2)) {
    case StartAlwaysNextPowerOn:
        form->alwaysPowerOn->setChecked(true);
        form->startDateTime->setEnabled(false);
        break;
    case StartOnceNextPowerOn:
        form->nextPowerOn->setChecked(true);
        form->startDateTime->setEnabled(false);
        break;
    default:
        form->specificTime->setChecked(true);
        form->startDateTime->setEnabled(true);
        // An unset date decodes as invalid, which the edit ignores.
        form->startDateTime->setDateTime(ReadPackedDateTime(reply, 4));
        break;
    }
    form->durationDays->setValue(int(ReadU16(reply, 8)));
    form->durationHours->setValue(int(ReadU8(reply, 10)));
    form->durationMinutes->setValue(int(ReadU8(reply, 11)));
    form->logInterval->setCurrentIndex(LogIntervalIndex(ReadU8(reply, 12)));
    form->stopState->setCurrentIndex(ReadU8(reply, 13) == 0 ? 0 : 1);
}

void ZYB_Configurator::AppendSchedule()
{
    if (form->alwaysPowerOn->isChecked()) {
        AppendU16(request, StartAlwaysNextPowerOn);
        AppendU32(request, 0);
    } else if (form->nextPowerOn->isChecked()) {
        AppendU16(request, StartOnceNextPowerOn);
        AppendU32(request, 0);
    } else {
        AppendU16(request, StartAtSpecificTime);
        AppendPackedDateTime(request, form->startDateTime->dateTime().toUTC());
    }
    AppendU16(request, uint32_t(form->durationDays->value()));
    AppendU8(request, uint32_t(form->durationHours->value()));
    AppendU8(request, uint32_t(form->durationMinutes->value()));
    AppendU8(request, uint32_t(LogIntervalSeconds(form->logInterval->currentIndex())));
    AppendU8(request, form->stopState->currentIndex() != 0 ? 1 : 0);
}

void ZYB_Configurator::ShowSen55()
{
    const uint32_t mode = ReadU16(reply, 2);
    if (mode == 0) {
        form->sen55->setEnabled(false);
        for (QCheckBox *box : Sen55LogBoxes()) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        SequencerStage = 195;
        return;
    }
    form->sen55->setEnabled(true);
    // The mode presets the SEN55 logging boxes; the stored mask read later wins.
    form->sen55Mode->setCurrentIndex(int(mode) - 1);
    form->sen55Run->setText(QString::number(ReadU32(reply, 4)));
    form->sen55Fan->setText(QString::number(ReadU32(reply, 8)));
    form->sen55Interval->setValue(int32_t(ReadU32(reply, 12)));
    Get(sen55SerialNumber, 106);
}

void ZYB_Configurator::ResetMainPage()
{
    for (const LogBit &row : mainLogTable) {
        row.box->setEnabled(true);
        row.box->setChecked(false);
    }
    form->sen55ID->clear();
    form->sen55Run->clear();
    form->sen55Fan->clear();
    form->sen55Mode->setCurrentIndex(0);
    form->sen55Interval->setValue(0);
    RemovePage(form->Tab_Main);
}

void ZYB_Configurator::RemovePage(QWidget *page)
{
    page->setEnabled(false);
    form->configuratorTabs->removeTab(form->configuratorTabs->indexOf(page));
}

void ZYB_Configurator::ZYBSetRTCPressed()
{
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageSetClock;
}

void ZYB_Configurator::ZYBReadRTCPressed()
{
    if (!JobMayStart())
        return;
    DisableSequenceButtons();
    SequencerStage = StageReadClock;
}

void ZYB_Configurator::SEN55ModeChanged(int NewMode)
{
    const QList<QCheckBox *> boxes = Sen55LogBoxes();
    for (int channel = 0; channel < boxes.size(); ++channel) {
        // RH/T/Gas logs the last four channels; with PMS all eight.
        const bool particles = channel < 4;
        boxes[channel]->setChecked(NewMode == 2 || (NewMode == 1 && !particles));
    }
}

void ZYB_Configurator::SampleAlwaysPowerOnClicked()
{
    // A pump can start at a specific time only when the sample does.
    form->startDateTime->setEnabled(false);
    for (const PumpWidgets &pump : pumps) {
        if (!pump.page->isEnabled() || !pump.start->isEnabled())
            continue;
        if (pump.specificDateTime->isChecked())
            pump.sampleStart->setChecked(true);
        pump.specificDateTime->setEnabled(false);
        pump.startDateTime->setEnabled(false);
    }
}

void ZYB_Configurator::SampleNextPowerOnClicked()
{
    SampleAlwaysPowerOnClicked();
}

void ZYB_Configurator::SampleSpecificTimeClicked()
{
    form->startDateTime->setEnabled(true);
    for (const PumpWidgets &pump : pumps) {
        if (!pump.page->isEnabled() || !pump.start->isEnabled())
            continue;
        pump.specificDateTime->setEnabled(true);
        pump.startDateTime->setEnabled(true);
    }
}
