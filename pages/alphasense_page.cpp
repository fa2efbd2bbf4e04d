// The Alphasense sensors: reading their status words into the gas page's
// small groups or the Alphasense page, the mode write, the logging mask, the
// "Enable" rules and the reset.
#include "pages/alphasense_page.h"

#include "core/codecs.h"
#include "core/gas_fields.h"
#include "core/gas_parameters.h"
#include "pages/board_bindings.h"
#include "ui_zyb_configurator.h"

#include <QCoreApplication>

namespace {

// A missing name ends the program in qFatal while the page is being built, so the pointers kept in
// the sensors are never null and are used without a check.
template <typename Widget> Widget *Find(QWidget *page, const QString &name)
{
    Widget *widget = page->findChild<Widget *>(name);
    if (!widget)
        qFatal("The form has no widget %s", qPrintable(name));
    return widget;
}

// From feature level 1 on the status word is a bit field.
struct SensorStatus
{
    // The word comes from a 16-bit field. 0x323E, for example, reads as mode 2 (enabled), second
    // algorithm logged and offered, type 3, partner 2 and algorithm 3.
    explicit SensorStatus(uint32_t word) : word(word) {}

    // 0 not fitted, 2 enabled, 1 or 3 fitted and disabled.
    uint32_t Mode() const { return word & 0x3; }
    // This bit decides whether the logging box of algorithm 2 can be used, the next one whether
    // the NO2 list has an entry for it. They are read independently of each other.
    bool SecondAlgorithmLogged() const { return word & 0x4; }
    bool SecondAlgorithmOffered() const { return word & 0x8; }
    uint32_t Type() const { return (word >> 4) & 0xF; }
    int Partner() const { return int((word >> 8) & 0xF); }
    int Algorithm() const { return int((word >> 12) & 0xF); }

    uint32_t word;
};

enum SensorType
{
    CarbonMonoxide = 1,
    NitrogenDioxide = 2,
    OxidisingGas = 3,
    NitricOxide = 4
};

QString TypeText(uint32_t type)
{
    switch (type) {
    case CarbonMonoxide:
        return QStringLiteral("CO-B4");
    case NitrogenDioxide:
        return QStringLiteral("NO2-B43F");
    case OxidisingGas:
        return QStringLiteral("OX-B431");
    case NitricOxide:
        return QStringLiteral("NO-B4");
    // Type 0 and the unlisted values 5 to 15 end here.
    default:
        return QStringLiteral("None");
    }
}

// With "Algorithm #2" present an item's index equals its algorithm number. Without it the list has
// four items, and No2AlgorithmIndex makes up for the gap.
QStringList No2AlgorithmItems(bool secondOffered)
{
    QStringList items = {QStringLiteral("None"), QStringLiteral("Algorithm #1")};
    if (secondOffered)
        items.append(QStringLiteral("Algorithm #2"));
    items << QStringLiteral("Algorithm #3") << QStringLiteral("Algorithm #4");
    return items;
}

// Without "Algorithm #2" in the list, the items after it move up by one.
int No2AlgorithmIndex(int algorithm, bool secondOffered)
{
    // "None" and "Algorithm #1" stand in front of the gap and keep their index. Algorithm 4 sits
    // at index 4 in the full list and at index 3 in the short one.
    if (secondOffered || algorithm <= 1)
        return algorithm;
    return algorithm - 1;
}

// Only an OX-B431 with a partner sensor can tell NO2 from ozone.
void ShowNo2Algorithms(QLabel *label, QComboBox *list, const SensorStatus &status)
{
    if (status.Type() != OxidisingGas || status.Partner() == 0) {
        label->hide();
        list->hide();
        // Disabling is more than looks: AlgorithmShown reads a disabled list as algorithm 0,
        // whatever item it still holds.
        list->setEnabled(false);
        return;
    }
    label->show();
    list->setEnabled(true);
    // addItems appends, so the items of an earlier reading have to go first.
    list->clear();
    const QStringList items = No2AlgorithmItems(status.SecondAlgorithmOffered());
    list->addItems(items);
    // The four algorithm bits can hold up to 15. Algorithm 5 in the full list gives index 5 of
    // five items, so no item is selected.
    const int index = No2AlgorithmIndex(status.Algorithm(), status.SecondAlgorithmOffered());
    // An algorithm the list does not offer leaves it without a current item.
    list->setCurrentIndex(index < items.size() ? index : -1);
    list->show();
}

// The highest NO2 algorithm the three bits of a mode byte carry.
constexpr int highestAlgorithmCarried = 7;

const QString gasBoard = QStringLiteral("gas");

QString SensorKey(int number, const char *field)
{
    return QStringLiteral("alphasense%1.").arg(number) + QLatin1String(field);
}

} // namespace

// A checked box in a disabled group counts as off, so a sensor that is not fitted never shows as
// enabled. The feature level picks the page whose widgets count.
bool AlphasensePage::Sensor::EnabledShown(int featureLevel) const
{
    if (featureLevel == 0)
        return gasGroup->isEnabled() && gasMode->isChecked();
    return group->isEnabled() && mode->isChecked();
}

// The list's index would not do as the algorithm, since index 2 is "Algorithm #3" when the second
// one is not offered.
uint32_t AlphasensePage::Sensor::AlgorithmShown() const
{
    return no2Algorithm->isEnabled() ? uint32_t(AlgorithmCode(no2Algorithm)) : 0;
}

// The order is that of the logging mask's bits. The constructor numbers the boxes by their place
// here, so a reordering would move every output to another bit.
QList<QCheckBox *> AlphasensePage::Sensor::LogBoxes() const
{
    return {logRaw, logAlgorithm[0], logAlgorithm[1], logAlgorithm[2], logAlgorithm[3]};
}

AlphasensePage::AlphasensePage(ConfiguratorForm &form, const InstrumentConfiguration &configuration)
    : form(form), configuration(configuration)
{
    for (int index = 0; index < sensorCount; ++index) {
        // Widget names, stages and configuration keys count sensors from 1, the arrays from 0.
        const int number = index + 1;
        auto name = [number](const char *pattern) {
            return QString::fromLatin1(pattern).arg(number);
        };
        Sensor &sensor = sensors[index];
        sensor.gasGroup = Find<QGroupBox>(form.Tab_Gas, name("as%1"));
        sensor.gasMode = Find<QCheckBox>(form.Tab_Gas, name("as%1Mode"));
        sensor.gasRun = Find<QLineEdit>(form.Tab_Gas, name("as%1Run"));
        sensor.gasSerial = Find<QLineEdit>(form.Tab_Gas, name("as%1ID"));
        sensor.gasLogRaw = Find<QCheckBox>(form.Tab_Gas, name("gasLogAS%1Raw"));
        QWidget *page = form.Tab_Alphasense;
        sensor.group = Find<QGroupBox>(page, name("as%1_3"));
        sensor.mode = Find<QCheckBox>(page, name("as%1Mode_3"));
        sensor.serial = Find<QLineEdit>(page, name("as%1ID_3"));
        sensor.type = Find<QLineEdit>(page, name("as%1Type"));
        sensor.run = Find<QLineEdit>(page, name("as%1Run_3"));
        sensor.no2Label = Find<QLabel>(page, name("as%1_NO2_Label"));
        sensor.no2Algorithm = Find<QComboBox>(page, name("as%1_NO2_Algorithm"));
        sensor.logRaw = Find<QCheckBox>(page, name("alphasenseLogAS%1Raw"));
        for (int algorithm = 1; algorithm <= 4; ++algorithm)
            sensor.logAlgorithm[algorithm - 1] = Find<QCheckBox>(
                page, QStringLiteral("alphasenseLogAS%1Algorithm%2").arg(number).arg(algorithm));
        // Each sensor owns five bits: the raw signal, then algorithms 1 to 4.
        const QList<QCheckBox *> boxes = sensor.LogBoxes();
        // Sensor 2 has index 1 and takes bits 5 to 9, so its algorithm 3 is bit 8.
        for (int output = 0; output < boxes.size(); ++output)
            logTable.append({5 * index + output, boxes[output]});
    }
}

// Each step shows the reply that has just arrived and names what comes next. A stage that is not
// handled here gives nullopt and changes nothing.
std::optional<StageStep> AlphasensePage::RunStage(int stage, const StageFrames &frames)
{
    switch (stage) {
    case 204:
    case 205:
    case 206: {
        // The reply at hand is this sensor's, while the request prepared below is already for the
        // next one. Stage 204 shows sensor 1, asks for sensor 2 and goes on to 205; stage 206 asks
        // for sensor 4.
        const int number = stage - 203;
        ShowSensor(number, frames);
        return StageStep::Get(frames.request, GasParameter::alphasenseSensor(number + 1),
                              stage + 1);
    }
    case 299:
        LogMaskToBoxes(ReadU32(frames.reply, 2), logTable);
        // Read back from the boxes once they are set, not copied from the reply, so that
        // LoggingEdited compares the boxes with what they showed at this point. Taken earlier, it
        // would hold the state before the reply.
        loggingShown = BoxesToLogMask(logTable);
        return StageStep::GoTo(300);
    case 703:
        // The set is taken from the configuration with what the sensors'
        // widgets hold laid over it, whether a write sends it or the
        // configuration the window shows is taken from it.
        return WriteFromModel(*frames.configuration, GasParameter::alphasenseModes, frames.request,
                              frames.featureLevel > 2 ? 704 : 795);
    default:
        return std::nullopt;
    }
}

void AlphasensePage::ShowSensor(int number, const StageFrames &frames)
{
    const int index = number - 1;
    Sensor &sensor = sensors[index];
    if (frames.featureLevel == 0)
        ShowOnGasPage(sensor, frames.reply);
    else
        ShowOnOwnPage(sensor, alphasensePartner[index], frames.reply);
    // The baselines are taken from the widgets after the reply is shown, through the same methods
    // that EnabledEdited and AlgorithmEdited use later. What the display itself turned off, as for
    // a sensor not fitted, therefore does not count as an edit.
    sensor.enabledShown = sensor.EnabledShown(frames.featureLevel);
    // The gas page has no algorithm list, so a baseline from an earlier reading at a higher level
    // must not stay.
    if (frames.featureLevel == 0)
        sensor.algorithmShown.reset();
    else
        sensor.algorithmShown = sensor.AlgorithmShown();
}

void AlphasensePage::ShowOnGasPage(Sensor &sensor, const ParamFrame &reply)
{
    // Before feature level 1 the status word is a plain mode.
    const uint32_t mode = ReadU16(reply, 2);
    sensor.gasGroup->show();
    // Not fitted: the group goes out of use. Nothing in this method enables it again;
    // ResetGasPageGroups does, and has to run before a fitted sensor is shown in the same group.
    if (mode == 0) {
        sensor.gasGroup->setEnabled(false);
        sensor.gasMode->setChecked(false);
        DisableAndUncheck(sensor.gasLogRaw);
        return;
    }
    // Modes 1 and 3 leave the box clear but usable, so the user can switch a fitted sensor on.
    sensor.gasMode->setChecked(mode == 2);
    sensor.gasRun->setText(QString::number(ReadU32(reply, 4)));
    sensor.gasSerial->setText(ReadText(reply, 8));
}

void AlphasensePage::ShowOnOwnPage(Sensor &sensor, int &partner, const ParamFrame &reply)
{
    const SensorStatus status(ReadU16(reply, 2));
    sensor.gasGroup->hide();
    // As on the gas page, only a reset enables the group and its boxes again.
    if (status.Mode() == 0) {
        sensor.group->setEnabled(false);
        sensor.mode->setChecked(false);
        for (QCheckBox *box : sensor.LogBoxes())
            DisableAndUncheck(box);
        // AlgorithmShown now gives 0, which ShowSensor then takes as the baseline.
        sensor.no2Algorithm->setEnabled(false);
        return;
    }
    // This only takes the box out of use, whatever the sensor's mode. A set bit does not enable
    // it; Reset does.
    if (!status.SecondAlgorithmLogged())
        DisableAndUncheck(sensor.logAlgorithm[1]);
    sensor.mode->setChecked(status.Mode() == 2);
    sensor.run->setText(QString::number(ReadU32(reply, 4)));
    sensor.serial->setText(ReadText(reply, 8));
    // The reference is this sensor's entry in alphasensePartner, where ModeChanged looks up which
    // sensor to switch on along with it.
    partner = status.Partner();
    sensor.type->setText(TypeText(status.Type()));
    ShowNo2Algorithms(sensor.no2Label, sensor.no2Algorithm, status);
}

std::optional<QJsonValue> AlphasensePage::EnabledEdited(int number, int featureLevel) const
{
    const Sensor &sensor = sensors[number - 1];
    const bool enabled = sensor.EnabledShown(featureLevel);
    // Without a baseline the shown state counts as an edit. With one, only a difference does:
    // shown as on and now cleared gives false, and set again gives nullopt.
    if (sensor.enabledShown && *sensor.enabledShown == enabled)
        return std::nullopt;
    return enabled;
}

std::optional<QJsonValue> AlphasensePage::AlgorithmEdited(int number) const
{
    const Sensor &sensor = sensors[number - 1];
    if (sensor.algorithmShown && *sensor.algorithmShown == sensor.AlgorithmShown())
        return std::nullopt;
    // The configuration holds the entry from No2Algorithms, not the bare number from the list.
    return No2Algorithms().value(int(sensor.AlgorithmShown()));
}

std::optional<QJsonValue> AlphasensePage::LoggingEdited(int bit) const
{
    for (const LogBit &row : logTable) {
        if (row.bit != bit)
            continue;
        // A box out of use logs nothing.
        const bool checked = row.box->isEnabled() && row.box->isChecked();
        // For bit 8 and a baseline of 0x100, a checked box is no edit and a cleared one gives
        // false.
        if (loggingShown && bool((*loggingShown >> bit) & 1) == checked)
            return std::nullopt;
        return checked;
    }
    // A bit that belongs to no box here is never an edit.
    return std::nullopt;
}

// The edits go into a copy, so asking what a write would send leaves the held configuration as it
// is.
InstrumentConfiguration AlphasensePage::WithEdits(int featureLevel) const
{
    InstrumentConfiguration edited = configuration;
    for (int number = 1; number <= sensorCount; ++number) {
        const Sensor &sensor = sensors[number - 1];
        const QCheckBox *enable = featureLevel == 0 ? sensor.gasMode : sensor.mode;
        // An enable box out of use makes no edit, and the copy keeps the configuration's own
        // value. The algorithm below is compared even when its list is disabled.
        if (enable->isEnabled()) {
            if (const std::optional<QJsonValue> value = EnabledEdited(number, featureLevel))
                edited.Edit(gasBoard, SensorKey(number, "enabled"), *value);
        }
        if (featureLevel == 0)
            continue;
        // A list out of use shows no algorithm, which travels as none.
        if (const std::optional<QJsonValue> value = AlgorithmEdited(number))
            edited.Edit(gasBoard, SensorKey(number, "no2Algorithm"), *value);
    }
    return edited;
}

// Runs the same overlay and asks only whether a frame would come of it; nothing is sent.
bool AlphasensePage::WritesModes(int featureLevel) const
{
    return WithEdits(featureLevel).WriteFrame(GasParameter::alphasenseModes).has_value();
}

QStringList AlphasensePage::ReplacedAlgorithms() const
{
    // The set carries an algorithm past what its bits carry as none: the
    // note names each sensor whose stored algorithm goes so unasked.
    QStringList notes;
    const int featureLevel = configuration.FeatureLevel();
    const InstrumentConfiguration edited = WithEdits(featureLevel);
    // Without a frame to write, nothing stored is replaced and there is nothing to note.
    if (!edited.WriteFrame(GasParameter::alphasenseModes))
        return notes;
    for (int number = 1; number <= sensorCount; ++number) {
        const QString key = SensorKey(number, "no2Algorithm");
        // Looked up in the held configuration, not in the edited copy, because the note is about
        // what was stored before the edits.
        const QJsonValue held = configuration.AsReadValue(gasBoard, key).value;
        // Up to 7 fits the three bits. A stored 9 gets a note unless the user has chosen another
        // algorithm, which is then a wanted replacement.
        if (!held.isDouble() || held.toInt() <= highestAlgorithmCarried ||
            edited.Edited(gasBoard, key))
            continue;
        notes.append(QCoreApplication::translate(
                         "ZYB_Configurator",
                         "Alphasense sensor %1 holds NO2 algorithm %2, which the write cannot "
                         "carry: it will be replaced by algorithm %3 (0: none).")
                         .arg(number)
                         .arg(held.toInt())
                         .arg(0));
    }
    return notes;
}

// Raw logging follows the mode both ways here, so switching on sets it even if the user had
// cleared it before.
void AlphasensePage::GasModeChanged(int number, bool newState)
{
    sensors[number - 1].gasLogRaw->setChecked(newState);
}

void AlphasensePage::ModeChanged(int number, bool newState)
{
    const Sensor &sensor = sensors[number - 1];
    // Switching off clears all five outputs and leaves the partner on. Switching on sets only the
    // raw signal.
    if (!newState) {
        for (QCheckBox *box : sensor.LogBoxes())
            box->setChecked(false);
        return;
    }
    sensor.logRaw->setChecked(true);
    // The pair works only with both sensors on. The partner's box is set,
    // not clicked, so the partner's own logging stays as the user left it.
    const int partner = alphasensePartner[number - 1];
    // The partner number comes from four bits of the reply, with 0 for none and values up to 15.
    // The range check keeps the index inside the sensors, and a partner whose box is out of use is
    // left alone.
    if (partner >= 1 && partner <= sensorCount && sensors[partner - 1].mode->isEnabled())
        sensors[partner - 1].mode->setChecked(true);
}

void AlphasensePage::ResetGasPageGroups()
{
    for (const Sensor &sensor : sensors) {
        // Undoes what ShowOnGasPage does for a sensor that is not fitted.
        sensor.gasGroup->setEnabled(true);
        sensor.gasMode->setChecked(false);
        sensor.gasSerial->clear();
        sensor.gasRun->clear();
    }
}

// Brings the page back to its state before any reading. removeTab takes the page out of the tabs
// without deleting it, so the widget pointers found by the constructor stay valid.
void AlphasensePage::Reset()
{
    for (Sensor &sensor : sensors) {
        // Until the next reading sets new baselines, EnabledEdited, AlgorithmEdited and
        // LoggingEdited hand back whatever the widgets show as an edit.
        sensor.enabledShown.reset();
        sensor.algorithmShown.reset();
    }
    loggingShown.reset();
    for (const Sensor &sensor : sensors) {
        for (QCheckBox *box : sensor.LogBoxes()) {
            // Showing a sensor only ever disables these boxes, so without this an output missing
            // on one instrument would stay out of use for the next.
            box->setEnabled(true);
            box->setChecked(false);
        }
        sensor.group->setEnabled(true);
        sensor.mode->setChecked(false);
        sensor.serial->clear();
        sensor.run->clear();
    }
    // The page is never disabled; out of the tabs it is out of use.
    form.configuratorTabs->removeTab(form.configuratorTabs->indexOf(form.Tab_Alphasense));
}
