// The gas board page: reading and writing the SGP41, SCD30 and SFA30, the
// housing fan and the gas logging mask, the forced CO2 calibration, the
// sensor slots and the reset at disconnect.
#include "pages/gas_page.h"

#include "pages/alphasense_page.h"
#include "core/gas_parameters.h"
#include "core/codecs.h"
#include "ui_zyb_configurator.h"

namespace {

// A digital sensor's mode as it travels.
enum SensorMode
{
    NotFitted = 0,
    Disabled = 1,
    Enabled = 2
};

constexpr int firstAlphasenseBit = 16;

uint32_t ModeOf(const QCheckBox *enable)
{
    return enable->isChecked() ? Enabled : Disabled;
}

} // namespace

GasPage::GasPage(ConfiguratorForm &form, AlphasensePage &alphasense)
    : form(form), alphasense(alphasense)
{
    sensors[Sgp41] = {GasParameter::sgp41, form.sgp41,
                      form.sgp41Mode,      {form.gasLogSGP41RawVOC, form.gasLogSGP41RawNOX},
                      {form.sgp41ID},      {}};
    sensors[Scd30] = {GasParameter::scd30,
                      form.scd30,
                      form.scd30Mode,
                      {form.gasLogSCD30CO2, form.gasLogSCD30T, form.gasLogSCD30RH},
                      {form.scd30ID, form.scd30Run, form.scd30Calibrated},
                      {}};
    sensors[Sfa30] = {GasParameter::sfa30,
                      form.sfa30,
                      form.sfa30Mode,
                      {form.gasLogSFA30Formald, form.gasLogSFA30RH, form.gasLogSFA30T},
                      {form.sfa30ID, form.sfa30Run},
                      {}};
    logTable = {
        {0, form.gasLog5V0},           {1, form.gasLog3V3},          {6, form.gasLogBMP581P},
        {7, form.gasLogBMP581T},       {8, form.gasLogSCD30CO2},     {9, form.gasLogSCD30T},
        {10, form.gasLogSCD30RH},      {11, form.gasLogSGP41RawVOC}, {12, form.gasLogSGP41RawNOX},
        {13, form.gasLogSFA30Formald}, {14, form.gasLogSFA30RH},     {15, form.gasLogSFA30T},
        {16, form.gasLogAS1Raw},       {17, form.gasLogAS2Raw},      {18, form.gasLogAS3Raw},
        {19, form.gasLogAS4Raw},
    };
    for (const LogBit &row : logTable)
        (row.bit < firstAlphasenseBit ? boardLogRows : alphasenseLogRows).append(row);
}

std::optional<StageStep> GasPage::RunStage(int stage, const StageFrames &frames)
{
    const ParamFrame &reply = frames.reply;
    ParamFrame &request = frames.request;
    switch (stage) {
    // The instrument is asked in this order, not in the order of its ParamIds.
    case 200:
        return StageStep::Get(request, GasParameter::sgp41, 201);
    case 201:
        if (ShowSensorMode(sensors[Sgp41], reply))
            form.sgp41ID->setText(ReadHexId(reply, 4));
        return StageStep::Get(request, GasParameter::scd30, 202);
    case 202:
        if (ShowSensorMode(sensors[Scd30], reply))
            ShowScd30(reply);
        return StageStep::Get(request, GasParameter::sfa30, 203);
    case 203:
        if (ShowSensorMode(sensors[Sfa30], reply)) {
            form.sfa30Run->setText(QString::number(ReadU32(reply, 4)));
            form.sfa30ID->setText(ReadText(reply, 8));
        }
        return StageStep::Get(request, GasParameter::alphasenseSensor(1), 204);
    case 207:
        alphasense.ShowSensor(4, frames);
        return FanStep(frames);
    case 208:
        // Only 1 means on.
        form.gasFanState->setChecked(ReadU16(reply, 2) == 1);
        fanAsRead.RememberFrom(reply, 2, 2, ReadU16(reply, 2), FanShown());
        return StageStep::GoTo(297);
    case 297:
        return StageStep::Get(request, GasParameter::loggingMask, 298);
    case 298:
        ShowLoggingMask(ReadU32(reply, 2), frames.featureLevel);
        if (frames.featureLevel == 0)
            return StageStep::GoTo(300);
        return StageStep::Get(request, GasParameter::alphasenseLoggingMask, 299);
    case 700:
        return WriteSensorMode(sensors[Sgp41], request, 701);
    case 701:
        return WriteSensorMode(sensors[Sfa30], request, 702);
    case 702:
        return WriteScd30(request, 703);
    case 704:
        request.start(GasParameter::housingFan);
        AppendU16(request, *fanAsRead.ToWrite(FanShown()));
        return StageStep::Set(795);
    case 795: {
        // Bits no box shows, the Alphasense ones among them from feature
        // level 1 on, stay as the instrument holds them.
        const uint32_t shown = LogTableBits(frames.featureLevel == 0 ? logTable : boardLogRows);
        request.start(GasParameter::loggingMask);
        AppendU32(request, BoxesToLogMask(logTable) | (loggingMaskRead & ~shown));
        return StageStep::Set(796);
    }
    case 796:
        if (frames.featureLevel == 0)
            return StageStep::GoTo(800);
        request.start(GasParameter::alphasenseLoggingMask);
        AppendU32(request, alphasense.LoggingMask());
        return StageStep::Set(797);
    case 797:
        return StageStep::GoTo(800);
    case 798:
        return WriteCalibration(request);
    default:
        return std::nullopt;
    }
}

// A sensor that is not fitted is switched off with its logging; only the
// reset at disconnect offers it again.
bool GasPage::ShowSensorMode(Sensor &sensor, const ParamFrame &reply)
{
    const uint32_t mode = ReadU16(reply, 2);
    if (mode == NotFitted) {
        sensor.group->setEnabled(false);
        sensor.mode->setChecked(false);
        for (QCheckBox *box : sensor.logBoxes)
            DisableAndUncheck(box);
        return false;
    }
    sensor.mode->setChecked(mode == Enabled);
    sensor.modeAsRead.Remember(mode, ModeOf(sensor.mode));
    return true;
}

void GasPage::ShowScd30(const ParamFrame &reply)
{
    form.scd30Run->setText(QString::number(ReadU32(reply, 4)));
    const uint32_t compensation = ReadU16(reply, 8);
    // An index the box does not offer leaves it without a current item.
    const bool offered = compensation < uint32_t(form.scd30Compensation->count());
    form.scd30Compensation->setCurrentIndex(offered ? int(compensation) : -1);
    compensationAsRead.RememberFrom(reply, 8, 2, compensation, CompensationShown());
    form.scd30Calibrated->setText(PackedDateText(reply, 10));
    form.scd30ID->setText(ReadText(reply, 14));
}

StageStep GasPage::FanStep(const StageFrames &frames)
{
    // Only boards from feature level 3 on have the housing fan.
    const bool fanFitted = frames.featureLevel > 2;
    for (QWidget *widget :
         {static_cast<QWidget *>(form.gasFanGroup), static_cast<QWidget *>(form.gasFanState)}) {
        widget->setEnabled(fanFitted);
        widget->setVisible(fanFitted);
    }
    if (fanFitted)
        return StageStep::Get(frames.request, GasParameter::housingFan, 208);
    return StageStep::GoTo(297);
}

void GasPage::ShowLoggingMask(uint32_t mask, int featureLevel)
{
    loggingMaskRead = mask;
    LogMaskToBoxes(mask, boardLogRows);
    // From feature level 1 on the Alphasense sensors log through a mask of
    // their own on the Alphasense page.
    if (featureLevel != 0) {
        for (const LogBit &row : alphasenseLogRows) {
            row.box->setEnabled(false);
            row.box->hide();
        }
        return;
    }
    for (const LogBit &row : alphasenseLogRows)
        row.box->show();
    LogMaskToBoxes(mask, alphasenseLogRows);
}

// A sensor that was not fitted at the last read is never written.
StageStep GasPage::WriteSensorMode(const Sensor &sensor, ParamFrame &request, int nextStage) const
{
    if (!sensor.group->isEnabled())
        return StageStep::GoTo(nextStage);
    request.start(sensor.id);
    AppendU16(request, *sensor.modeAsRead.ToWrite(ModeOf(sensor.mode)));
    return StageStep::Set(nextStage);
}

StageStep GasPage::WriteScd30(ParamFrame &request, int nextStage) const
{
    const Sensor &scd30 = sensors[Scd30];
    if (!scd30.group->isEnabled())
        return StageStep::GoTo(nextStage);
    request.start(scd30.id);
    AppendU16(request, *scd30.modeAsRead.ToWrite(ModeOf(scd30.mode)));
    AppendU16(request, *compensationAsRead.ToWrite(CompensationShown()));
    return StageStep::Set(nextStage);
}

// A disabled SCD30 does not compensate; a box without an item encodes as
// the index -1 would travel.
uint32_t GasPage::CompensationShown() const
{
    if (!sensors[Scd30].mode->isChecked())
        return 0;
    return uint32_t(form.scd30Compensation->currentIndex()) & 0xFFFF;
}

uint32_t GasPage::FanShown() const
{
    return form.gasFanState->isChecked() ? 1 : 0;
}

StageStep GasPage::WriteCalibration(ParamFrame &request) const
{
    request.start(GasParameter::scd30Calibration);
    AppendU16(request, uint32_t(form.scd30CalValue->value()));
    // The instrument keeps the calibration time in the computer's local time.
    AppendPackedDateTime(request, localClock());
    return StageStep::Set(799);
}

int GasPage::ReadTransactions(int featureLevel)
{
    // The three digital sensors, the four Alphasense sensors and the
    // logging word; the housing fan from feature level 3 on, the Alphasense
    // logging word from feature level 1 on.
    return 8 + (featureLevel >= 3 ? 1 : 0) + (featureLevel >= 1 ? 1 : 0);
}

int GasPage::WriteTransactions(int featureLevel) const
{
    int sets = 0;
    for (const Sensor &sensor : sensors)
        sets += sensor.group->isEnabled() ? 1 : 0;
    sets += alphasense.WritesModes(featureLevel) ? 1 : 0;
    sets += featureLevel >= 3 ? 1 : 0;
    return sets + 1 + (featureLevel >= 1 ? 1 : 0);
}

void GasPage::ShowCalibration(const ParamFrame &reply)
{
    form.scd30Calibrated->setText(PackedDateText(reply, 4));
}

void GasPage::SensorModeChanged(DigitalSensor sensor, bool newState)
{
    for (QCheckBox *box : sensors[sensor].logBoxes)
        box->setChecked(newState);
}

void GasPage::Reset()
{
    for (Sensor &sensor : sensors)
        sensor.modeAsRead.Forget();
    compensationAsRead.Forget();
    fanAsRead.Forget();
    loggingMaskRead = 0;
    for (const LogBit &row : logTable) {
        row.box->setEnabled(true);
        row.box->setChecked(false);
    }
    for (const Sensor &sensor : sensors) {
        sensor.group->setEnabled(true);
        sensor.mode->setChecked(false);
        for (QLineEdit *text : sensor.texts)
            text->clear();
    }
    form.scd30Compensation->setCurrentIndex(0);
    alphasense.ResetGasPageGroups();
    form.gasFanGroup->setEnabled(true);
    form.gasFanState->setEnabled(true);
    form.gasFanState->setChecked(false);
    RemoveBoardPage(form, form.Tab_Gas);
}
