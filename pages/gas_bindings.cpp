// The gas board's settings in the gas and Alphasense pages' widgets.
#include "pages/gas_bindings.h"

#include "core/gas_fields.h"
#include "pages/alphasense_page.h"
#include "pages/gas_page.h"
#include "ui_zyb_configurator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>

using namespace Bindings;

// Builds the list through which the gas board's settings reach their widgets, each entry pairing a
// key with callbacks that test, fill and read them. Putting a value in goes straight to the
// widget, while the question of what the user changed goes to the gas or Alphasense page, which
// remembers what the read showed. The callbacks keep references to both pages, so the pages must
// outlive the returned bindings. Plain settings join at the end, from the list the gas page holds.
QList<PlainSetting> GasPlainSettings(ConfiguratorForm &form)
{
    Q_UNUSED(form);
    // One line a setting: PlainCheck(key, box) or PlainSpin(key, spin).
    return {};
}

SettingBindings GasBindings(ConfiguratorForm &form, const GasPage &gas,
                            const AlphasensePage &alphasense)
{
    SettingBindings bindings;
    auto bind = [&bindings](SettingBinding binding) { bindings.push_back(std::move(binding)); };
    const QString board = QStringLiteral("gas");
    auto none = [](const QJsonValue &) { return QString(); };
    using Edited = std::function<std::optional<QJsonValue>(int)>;
    // Captures by reference because it runs only inside this function; the callbacks it stores
    // outlive the call and take the box by value.
    auto check = [&](const QString &key, QCheckBox *box, int level, Edited edited) {
        bind({board, key, EnabledAndFrom(box, level), none,
              [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box}),
              std::move(edited)});
    };
    auto mode = [&gas](GasPage::DigitalSensor sensor) {
        return [&gas, sensor](int) { return gas.ModeEdited(sensor); };
    };
    check(QStringLiteral("sgp41.enabled"), form.sgp41Mode, 0, mode(GasPage::Sgp41));
    check(QStringLiteral("sfa30.enabled"), form.sfa30Mode, 0, mode(GasPage::Sfa30));
    check(QStringLiteral("scd30.enabled"), form.scd30Mode, 0, mode(GasPage::Scd30));
    QComboBox *compensation = form.scd30Compensation;
    auto compensationIndex = [](const QJsonValue &v) {
        // An unknown name, or a value that is not a string, gives -1.
        return int(Scd30Compensations().indexOf(v.toString()));
    };
    bind({board, QStringLiteral("scd30.compensation"), EnabledAndFrom(compensation),
          [compensation, compensationIndex](const QJsonValue &v) {
              const int index = compensationIndex(v);
              // The list may hold fewer items than there are codes, so the upper bound is the
              // widget's own count.
              return index >= 0 && index < compensation->count()
                         ? QString()
                         : QCoreApplication::translate("ZYB_Configurator",
                                                       "not offered by this ZYBv2");
          },
          [compensation, compensationIndex](const QJsonValue &v, int) {
              // Needs a value the capacity check accepts: an index of -1 would leave the list
              // without a current item.
              compensation->setCurrentIndex(compensationIndex(v));
          },
          Widgets({compensation}), [&gas](int) { return gas.CompensationEdited(); }});
    for (int number = 1; number <= 4; ++number) {
        QCheckBox *gasMode = Named<QCheckBox>(form.Tab_Gas, QStringLiteral("as%1Mode").arg(number));
        QCheckBox *ownMode =
            Named<QCheckBox>(form.Tab_Alphasense, QStringLiteral("as%1Mode_3").arg(number));
        // One setting has two boxes: the gas page's at level 0, the Alphasense page's from level 1
        // on. The level picks the box at each call, so testing, filling and reading all use the
        // same one.
        auto mode = [gasMode, ownMode](int level) { return level == 0 ? gasMode : ownMode; };
        bind(
            {board, QStringLiteral("alphasense%1.enabled").arg(number),
             [mode](int level) { return mode(level)->isEnabled(); }, none,
             [mode](const QJsonValue &v, int level) { SetBox(mode(level), v.toBool()); },
             [mode](int level) { return QList<QWidget *>{mode(level)}; },
             [&alphasense, number](int level) { return alphasense.EnabledEdited(number, level); }});
        QComboBox *algorithm =
            Named<QComboBox>(form.Tab_Alphasense, QStringLiteral("as%1_NO2_Algorithm").arg(number));
        // Finds the item by its text, so a list that lacks some algorithms still works: code 2
        // looks for "Algorithm #2" wherever it stands, and a missing item gives -1. The texts here
        // must match the list's items exactly.
        auto index = [algorithm](const QJsonValue &v) {
            const int code = int(No2Algorithms().indexOf(v.toString()));
            if (code < 0)
                return -1;
            return code == 0 ? algorithm->findText(QStringLiteral("None"))
                             : algorithm->findText(QStringLiteral("Algorithm #%1").arg(code));
        };
        // Bound from level 1 on, as the gas page's small group has no algorithm list.
        bind(
            {board, QStringLiteral("alphasense%1.no2Algorithm").arg(number),
             EnabledAndFrom(algorithm, 1),
             [index](const QJsonValue &v) {
                 return index(v) >= 0 ? QString()
                                      : QCoreApplication::translate("ZYB_Configurator",
                                                                    "not offered by this sensor");
             },
             [algorithm, index](const QJsonValue &v, int) { algorithm->setCurrentIndex(index(v)); },
             Widgets({algorithm}),
             [&alphasense, number](int) { return alphasense.AlgorithmEdited(number); }});
    }
    // Level 3 matches GasPage::FanStep, which enables the fan's box only above level 2.
    check(QStringLiteral("housingFan"), form.gasFanState, 3,
          [&gas](int) { return gas.FanEdited(); });
    // The pages' boxes by bit, the settings by the description's names.
    auto logging = [&](const LogTable &table, const QList<ChannelName> &channels,
                       const QString &prefix, int level,
                       const std::function<std::optional<QJsonValue>(int bit)> &edited) {
        // Table and names meet by bit number, so their orders may differ; a box whose bit has no
        // channel name gets no binding.
        for (const LogBit &row : table) {
            for (const ChannelName &channel : channels) {
                if (channel.bit == row.bit)
                    check(prefix + channel.name, row.box, level,
                          [edited, bit = row.bit](int) { return edited(bit); });
            }
        }
    };
    // Bound after the sensors' "enabled" settings: SensorModeChanged sets a sensor's logging boxes
    // to its new state, so logging values applied before it would be overwritten. The table's
    // Alphasense rows, bits 16 to 19, drop out from level 1 on because ShowLoggingMask disables
    // their boxes.
    logging(gas.LoggingTable(), GasLoggingChannels(), QStringLiteral("logging."), 0,
            [&gas](int bit) { return gas.LoggingEdited(bit); });
    logging(alphasense.LoggingTable(), AlphasenseLoggingChannels(),
            QStringLiteral("alphasenseLogging."), 1,
            [&alphasense](int bit) { return alphasense.LoggingEdited(bit); });
    // The key is copied into the callback, since `plain` ends with its turn of the loop.
    for (const PlainSetting &plain : gas.PlainSettings())
        bind(PlainBinding(
            board, plain, [&gas] { return gas.DescriptionInUse(); },
            [&gas, key = plain.key] { return gas.PlainEdited(key); }));
    return bindings;
}
