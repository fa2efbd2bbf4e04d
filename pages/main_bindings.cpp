// The main board's settings in its page's widgets, and the facts its page
// shows.
#include "pages/main_bindings.h"

#include "core/main_fields.h"
#include "core/main_parameters.h"
#include "pages/main_page.h"
#include "ui_zyb_configurator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

using namespace Bindings;

SettingBindings MainBindings(ConfiguratorForm &form, const MainPage &page)
{
    SettingBindings bindings;
    auto bind = [&bindings](SettingBinding binding) { bindings.push_back(std::move(binding)); };
    const QString board = QStringLiteral("main");
    auto spin = [&](const QString &key, QSpinBox *box, QWidget *inUse) {
        bind({board, key, EnabledAndFrom(inUse),
              [box](const QJsonValue &v) { return SpinProblem(box, v); },
              [box](const QJsonValue &v, int) { box->setValue(v.toInt()); }, Widgets({box})});
    };
    auto check = [&](const QString &boardName, const QString &key, QCheckBox *box, int level) {
        bind({boardName, key, EnabledAndFrom(box, level),
              [](const QJsonValue &) { return QString(); },
              [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box})});
    };
    auto combo = [&](const QString &key, QComboBox *box, QWidget *inUse,
                     std::function<int(const QJsonValue &)> index) {
        bind({board, key, EnabledAndFrom(inUse),
              [box, index](const QJsonValue &v) {
                  const int wanted = index(v);
                  return wanted >= 0 && wanted < box->count()
                             ? QString()
                             : QCoreApplication::translate("ZYB_Configurator",
                                                           "not offered by this ZYBv2");
              },
              [box, index](const QJsonValue &v, int) { box->setCurrentIndex(index(v)); },
              Widgets({box})});
    };

    bind({board, QStringLiteral("utcOffset"), EnabledAndFrom(form.tzOffset),
          [&form](const QJsonValue &v) {
              return RangeProblem(v.toDouble(), form.tzOffset->minimum(), form.tzOffset->maximum());
          },
          [&form](const QJsonValue &v, int) { form.tzOffset->setValue(v.toDouble()); },
          Widgets({form.tzOffset})});
    bind({board, QStringLiteral("sampleId"), EnabledAndFrom(form.sampleID),
          [&form](const QJsonValue &v) {
              return v.toString().size() > form.sampleID->maxLength()
                         ? QCoreApplication::translate("ZYB_Configurator",
                                                       "longer than the box takes")
                         : QString();
          },
          [&form](const QJsonValue &v, int) { form.sampleID->setText(v.toString()); },
          Widgets({form.sampleID})});
    const QList<std::pair<QString, QRadioButton *>> starts = {
        {QStringLiteral("specificTime"), form.specificTime},
        {QStringLiteral("nextPowerOn"), form.nextPowerOn},
        {QStringLiteral("everyPowerOn"), form.alwaysPowerOn}};
    bind({board, QStringLiteral("sampleStart"), EnabledAndFrom(form.Tab_Main),
          [](const QJsonValue &) { return QString(); },
          [starts](const QJsonValue &v, int) {
              for (const auto &[name, radio] : starts) {
                  if (name == v.toString())
                      ChooseOption(radio);
              }
          },
          Widgets({form.specificTime, form.nextPowerOn, form.alwaysPowerOn})});
    bind({board, QStringLiteral("sampleStartTime"), EnabledAndFrom(form.Tab_Main),
          [&form](const QJsonValue &v) {
              const QDateTime time = TimeOf(v);
              return time < form.startDateTime->minimumDateTime() ||
                             time > form.startDateTime->maximumDateTime()
                         ? QCoreApplication::translate("ZYB_Configurator",
                                                       "outside the dates the box takes")
                         : QString();
          },
          [&form](const QJsonValue &v, int) { form.startDateTime->setDateTime(TimeOf(v)); },
          Widgets({form.startDateTime})});
    spin(QStringLiteral("sampleDuration.days"), form.durationDays, form.Tab_Main);
    spin(QStringLiteral("sampleDuration.hours"), form.durationHours, form.Tab_Main);
    spin(QStringLiteral("sampleDuration.minutes"), form.durationMinutes, form.Tab_Main);
    combo(QStringLiteral("logInterval"), form.logInterval, form.Tab_Main, [](const QJsonValue &v) {
        const auto &intervals = MainParameter::logIntervals;
        const auto found = std::find(intervals.begin(), intervals.end(), v.toInt());
        return found == intervals.end() ? -1 : int(found - intervals.begin());
    });
    combo(QStringLiteral("stopState"), form.stopState, form.Tab_Main, [](const QJsonValue &v) {
        return QStringList{QStringLiteral("idle"), QStringLiteral("shutdown")}.indexOf(
            v.toString());
    });
    combo(QStringLiteral("sen55.mode"), form.sen55Mode, form.sen55, [](const QJsonValue &v) {
        return QStringList{QStringLiteral("idle"), QStringLiteral("rhTGas"),
                           QStringLiteral("rhTGasPms")}
            .indexOf(v.toString());
    });
    spin(QStringLiteral("sen55.cleaningInterval"), form.sen55Interval, form.sen55);
    QMap<int, QString> channels;
    for (const ChannelName &channel : MainLoggingChannels())
        channels.insert(channel.bit, channel.name);
    for (const LogBit &row : page.LoggingTable())
        check(board, QStringLiteral("logging.") + channels.value(row.bit), row.box, 0);
    return bindings;
}

FieldValues MainFacts(const ConfiguratorForm &form)
{
    FieldValues facts;
    facts[QStringLiteral("sen55.fitted")] = Fitted(form.sen55->isEnabled());
    if (form.sen55->isEnabled()) {
        facts[QStringLiteral("sen55.serialNumber")] = Fact(form.sen55ID->text());
        facts[QStringLiteral("sen55.runTime")] = Fact(form.sen55Run->text(), "h");
        facts[QStringLiteral("sen55.fanTime")] = Fact(form.sen55Fan->text(), "h");
    }
    return facts;
}
