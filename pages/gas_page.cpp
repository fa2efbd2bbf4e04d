// The gas board page: reading and writing the SGP41, SCD30 and SFA30, the
// housing fan, the plain parameters and the gas logging mask, the forced CO2
// calibration, the sensor slots and the reset at disconnect.
#include "pages/gas_page.h"

#include "core/codecs.h"
#include "core/gas_fields.h"
#include "core/gas_parameters.h"
#include "pages/alphasense_page.h"
#include "pages/gas_bindings.h"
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

// The plain parameters' stages: the stage after the get or set of the plain
// parameter at index N is the first stage plus N.
constexpr int firstPlainReadStage = 240;
constexpr int firstPlainWriteStage = 740;
constexpr int plainStageCount = 50;

const QString gasBoard = QStringLiteral("gas");

bool SameId(ParamId a, ParamId b)
{
    return a.group == b.group && a.index == b.index;
}

// The parameters the gas and Alphasense pages' own stages ask for or send,
// each shown or laid out by rules of those pages.
bool NamedByPageStages(ParamId id)
{
    using namespace GasParameter;
    for (ParamId named : {sgp41, scd30, sfa30, alphasenseSensor(1), alphasenseSensor(2),
                          alphasenseSensor(3), alphasenseSensor(4), alphasenseModes,
                          scd30Calibration, alphasenseLoggingMask, housingFan, loggingMask}) {
        if (SameId(named, id))
            return true;
    }
    return false;
}

int IndexOf(const QList<ParamId> &ids, ParamId id)
{
    for (int index = 0; index < ids.size(); ++index) {
        if (SameId(ids[index], id))
            return index;
    }
    return -1;
}

// A plain parameter's stage: more plain parameters than stages is a board
// description the page cannot run.
int PlainStage(int firstStage, int index)
{
    if (index >= plainStageCount)
        qFatal("The gas board describes more plain parameters than its %d stages", plainStageCount);
    return firstStage + index;
}

// A box's state as an edit: none while it shows what the read showed.
std::optional<QJsonValue> BoxEdited(bool checked, std::optional<bool> shown)
{
    if (shown && *shown == checked)
        return std::nullopt;
    return checked;
}

} // namespace

GasPage::GasPage(ConfiguratorForm &form, AlphasensePage &alphasense,
                 const InstrumentConfiguration &configuration)
    : form(form), alphasense(alphasense), configuration(configuration)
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
    for (const PlainSetting &plain : GasPlainSettings(form))
        BindPlain(plain);
}

void GasPage::BindPlain(const PlainSetting &plain)
{
    plainSettings.append(plain);
    plainStartValues.append(plain.value());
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
        // A reply too short to carry the fan showed nothing of it.
        fanShown =
            reply.length >= 4 ? std::optional<bool>(form.gasFanState->isChecked()) : std::nullopt;
        return ReadPlainAfter(std::nullopt, request);
    case 297:
        return StageStep::Get(request, GasParameter::loggingMask, 298);
    case 298:
        ShowLoggingMask(ReadU32(reply, 2), frames.featureLevel);
        if (frames.featureLevel == 0)
            return StageStep::GoTo(300);
        return StageStep::Get(request, GasParameter::alphasenseLoggingMask, 299);
    // The sets are the configuration's: a sensor not fitted at the last
    // read is not written.
    case 700:
        return WriteFromModel(*frames.configuration, GasParameter::sgp41, request, 701);
    case 701:
        return WriteFromModel(*frames.configuration, GasParameter::sfa30, request, 702);
    case 702:
        return WriteScd30(*frames.configuration, request);
    case 704:
        return WriteFromModel(*frames.configuration, GasParameter::housingFan, request, 795);
    case 795:
        return WriteFromModel(*frames.configuration, GasParameter::loggingMask, request, 796);
    case 796:
        if (frames.featureLevel == 0)
            return WritePlainAfter(std::nullopt, *frames.configuration, request);
        return WriteFromModel(*frames.configuration, GasParameter::alphasenseLoggingMask, request,
                              797);
    case 797:
        return WritePlainAfter(std::nullopt, *frames.configuration, request);
    case 798:
        return WriteCalibration(request);
    default:
        break;
    }
    // The configuration took the plain parameter's reply: its settings are
    // shown from there.
    if (stage >= firstPlainReadStage && stage < firstPlainReadStage + plainStageCount) {
        const QList<ParamId> plain = PlainParameters();
        const int index = stage - firstPlainReadStage;
        if (index >= plain.size())
            return StageStep::GoTo(297);
        ShowPlain(plain[index]);
        return ReadPlainAfter(plain[index], request);
    }
    if (stage >= firstPlainWriteStage && stage < firstPlainWriteStage + plainStageCount) {
        const QList<ParamId> plain = PlainParameters();
        const int index = stage - firstPlainWriteStage;
        if (index >= plain.size())
            return StageStep::GoTo(800);
        return WritePlainAfter(plain[index], *frames.configuration, request);
    }
    return std::nullopt;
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
    sensor.enabledShown = sensor.mode->isChecked();
    return true;
}

void GasPage::ShowScd30(const ParamFrame &reply)
{
    form.scd30Run->setText(QString::number(ReadU32(reply, 4)));
    const uint32_t compensation = ReadU16(reply, 8);
    // An index the box does not offer leaves it without a current item.
    const bool offered = compensation < uint32_t(form.scd30Compensation->count());
    form.scd30Compensation->setCurrentIndex(offered ? int(compensation) : -1);
    if (reply.length >= 10) {
        compensationShown = CompensationCode();
        compensationItemShown = form.scd30Compensation->currentIndex();
    } else {
        compensationShown.reset();
        compensationItemShown.reset();
    }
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
    return ReadPlainAfter(std::nullopt, frames.request);
}

const BoardFields *GasPage::DescriptionInUse() const
{
    if (const BoardFields *inUse = configuration.Description(gasBoard))
        return inUse;
    static const BoardFields board = GasFields();
    return &board;
}

QList<ParamId> GasPage::PlainParameters() const
{
    QList<ParamId> plain;
    for (const ParameterDescription &parameter : DescriptionInUse()->parameters) {
        if (!NamedByPageStages(parameter.id))
            plain.append(parameter.id);
    }
    return plain;
}

// The plain parameters come after the housing fan and before the logging
// words, in the description's read order.
StageStep GasPage::ReadPlainAfter(std::optional<ParamId> previous, ParamFrame &request)
{
    if (!previous) {
        // A widget is in use once the read has shown its setting.
        plainShown.clear();
        for (const PlainSetting &plain : plainSettings)
            plain.widget->setEnabled(false);
    }
    const QList<ParamId> plain = PlainParameters();
    for (std::optional<ParamId> next = configuration.NextRead(previous); next;
         next = configuration.NextRead(next)) {
        const int index = IndexOf(plain, *next);
        if (index >= 0)
            return StageStep::Get(request, *next, PlainStage(firstPlainReadStage, index));
    }
    return StageStep::GoTo(297);
}

void GasPage::ShowPlain(ParamId id)
{
    for (const PlainSetting &plain : plainSettings) {
        const std::optional<FieldDefinition> field = configuration.Setting(gasBoard, plain.key);
        if (!field || !SameId(field->place.param, id))
            continue;
        const bool has = configuration.Has(gasBoard, plain.key);
        plain.widget->setEnabled(has);
        if (!has)
            continue;
        // A value past what the widget shows is held: an unchanged widget
        // sends the value as read.
        plain.show(configuration.AsReadValue(gasBoard, plain.key).value);
        plainShown.insert(plain.key, plain.value());
    }
}

StageStep GasPage::WritePlainAfter(std::optional<ParamId> previous,
                                   const InstrumentConfiguration &sending,
                                   ParamFrame &request) const
{
    const QList<ParamId> plain = PlainParameters();
    bool passed = !previous;
    for (ParamId id : DescriptionInUse()->writeOrder) {
        if (!passed) {
            passed = SameId(id, *previous);
            continue;
        }
        const int index = IndexOf(plain, id);
        if (index < 0)
            continue;
        if (const std::optional<ParamFrame> set = sending.WriteFrame(id)) {
            request = *set;
            return StageStep::Set(PlainStage(firstPlainWriteStage, index));
        }
    }
    return StageStep::GoTo(800);
}

std::optional<QJsonValue> GasPage::PlainEdited(const QString &key) const
{
    for (const PlainSetting &plain : plainSettings) {
        if (plain.key != key)
            continue;
        const QJsonValue held = plain.value();
        const auto shown = plainShown.constFind(key);
        if (shown != plainShown.constEnd() && *shown == held)
            return std::nullopt;
        return held;
    }
    return std::nullopt;
}

void GasPage::ShowLoggingMask(uint32_t mask, int featureLevel)
{
    LogMaskToBoxes(mask, boardLogRows);
    // From feature level 1 on the Alphasense sensors log through a mask of
    // their own on the Alphasense page.
    if (featureLevel != 0) {
        for (const LogBit &row : alphasenseLogRows) {
            row.box->setEnabled(false);
            row.box->hide();
        }
    } else {
        for (const LogBit &row : alphasenseLogRows)
            row.box->show();
        LogMaskToBoxes(mask, alphasenseLogRows);
    }
    loggingShown = BoxesToLogMask(logTable);
}

std::optional<QJsonValue> GasPage::ModeEdited(DigitalSensor sensor) const
{
    return BoxEdited(sensors[sensor].mode->isChecked(), sensors[sensor].enabledShown);
}

std::optional<QJsonValue> GasPage::CompensationEdited() const
{
    if ((compensationShown && *compensationShown == CompensationCode()) ||
        !sensors[Scd30].mode->isChecked())
        return std::nullopt;
    const int index = form.scd30Compensation->currentIndex();
    const QStringList codes = Scd30Compensations();
    if (index < 0 || index >= codes.size())
        return std::nullopt;
    return codes[index];
}

// A disabled SCD30 does not compensate; a list without an item shows the
// code the index -1 would travel as.
uint32_t GasPage::CompensationCode() const
{
    if (!sensors[Scd30].mode->isChecked())
        return 0;
    return uint32_t(form.scd30Compensation->currentIndex()) & 0xFFFF;
}

bool GasPage::CompensationLeftWithoutItem() const
{
    return sensors[Scd30].mode->isChecked() && form.scd30Compensation->currentIndex() < 0 &&
           compensationItemShown && *compensationItemShown >= 0;
}

StageStep GasPage::WriteScd30(const InstrumentConfiguration &sending, ParamFrame &request)
{
    const StageStep step = WriteFromModel(sending, GasParameter::scd30, request, 703);
    // A list left without an item (none the user picks; a copy of a list
    // that showed none leaves it so) travels as the index -1 would.
    if (step.transaction == StageStep::Transaction::Set && CompensationLeftWithoutItem()) {
        request.bytes[4] = 0xFF;
        request.bytes[5] = 0xFF;
    }
    return step;
}

std::optional<QJsonValue> GasPage::FanEdited() const
{
    return BoxEdited(form.gasFanState->isChecked(), fanShown);
}

std::optional<QJsonValue> GasPage::LoggingEdited(int bit) const
{
    for (const LogBit &row : logTable) {
        if (row.bit != bit)
            continue;
        std::optional<bool> shown;
        if (loggingShown)
            shown = bool((*loggingShown >> bit) & 1);
        // A box out of use logs nothing.
        return BoxEdited(row.box->isEnabled() && row.box->isChecked(), shown);
    }
    return std::nullopt;
}

StageStep GasPage::WriteCalibration(ParamFrame &request) const
{
    request.start(GasParameter::scd30Calibration);
    AppendU16(request, uint32_t(form.scd30CalValue->value()));
    // The instrument keeps the calibration time in the computer's local time.
    AppendPackedDateTime(request, localClock());
    return StageStep::Set(799);
}

int GasPage::ReadTransactions(int featureLevel) const
{
    // The three digital sensors, the four Alphasense sensors and the
    // logging word; the housing fan from feature level 3 on, the Alphasense
    // logging word from feature level 1 on.
    int gets = 8 + (featureLevel >= 3 ? 1 : 0) + (featureLevel >= 1 ? 1 : 0);
    // A plain parameter's part is as the last read found it.
    const QList<ParamId> plain = PlainParameters();
    for (const ParameterDescription &parameter : DescriptionInUse()->parameters) {
        if (IndexOf(plain, parameter.id) >= 0 && !parameter.writtenOnly &&
            featureLevel >= parameter.fromLevel && featureLevel <= parameter.toLevel &&
            (parameter.part.isEmpty() || configuration.Fitted(gasBoard, parameter.part)))
            ++gets;
    }
    return gets;
}

int GasPage::WriteTransactions(int featureLevel) const
{
    int sets = 0;
    for (const Sensor &sensor : sensors)
        sets += sensor.group->isEnabled() ? 1 : 0;
    sets += alphasense.WritesModes(featureLevel) ? 1 : 0;
    sets += featureLevel >= 3 ? 1 : 0;
    // The plain parameters' sets are the configuration's.
    const QList<ParamId> plain = PlainParameters();
    for (ParamId id : DescriptionInUse()->writeOrder) {
        if (IndexOf(plain, id) >= 0 && configuration.WriteFrame(id))
            ++sets;
    }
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
        sensor.enabledShown.reset();
    compensationShown.reset();
    compensationItemShown.reset();
    fanShown.reset();
    loggingShown.reset();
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
    plainShown.clear();
    for (int index = 0; index < plainSettings.size(); ++index) {
        plainSettings[index].widget->setEnabled(true);
        plainSettings[index].show(plainStartValues[index]);
    }
    RemoveBoardPage(form, form.Tab_Gas);
}
