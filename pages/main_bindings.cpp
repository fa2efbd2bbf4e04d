// The main board's settings in its page's widgets.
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

// Ties each main board setting to the widget that shows it: a key, a test whether it is in use, a
// check of a new value, a way to put it in the widget and a way to take it back out. The local
// helpers spin, check and combo fill these in for the common widget kinds, and all of them pass
// through bind, which wraps the apply and edit functions with the page's record of what was read.
// The returned functions keep references to the form and the page, so both must outlive the
// bindings.
SettingBindings MainBindings(ConfiguratorForm &form, MainPage &page)
{
    SettingBindings bindings;
    // What the widgets hold is an edit once they no longer show what the
    // read put in them; until then the value as read goes, held values
    // included, whatever an earlier write sent. A value put in as a file's
    // load puts it in goes as put in.
    auto bind = [&bindings, &page](SettingBinding binding, std::function<QJsonValue()> value) {
        // Copied out because the two closures below need the key and the binding is moved away at
        // the end.
        const QString key = binding.key;
        // The capture takes the plain apply function before the assignment replaces it, so the
        // wrapper calls the original and not itself. A chosen key no longer counts as shown as
        // read: with 400 days held and 300 shown, a loaded 300 goes as 300, where the comparison
        // alone would bring back the 400.
        binding.apply = [&page, key, apply = binding.apply](const QJsonValue &v, int level) {
            page.TakeAsChosen(key);
            apply(v, level);
        };
        binding.edited = [&page, key, value](int) -> std::optional<QJsonValue> {
            if (page.ShowsAsRead(key)) {
                const SettingState asRead =
                    page.Configuration().AsReadValue(QStringLiteral("main"), key);
                // With no value from a read there is nothing to hand back, so the setting counts
                // as not edited.
                if (!asRead.Present())
                    return std::nullopt;
                return asRead.value;
            }
            const QJsonValue shown = value();
            // Undefined marks a setting that does not apply at present; only the start time below
            // yields it.
            if (shown.isUndefined())
                return std::nullopt;
            return shown;
        };
        bindings.push_back(std::move(binding));
    };
    const QString board = QStringLiteral("main");
    // The helpers capture by reference and end with this function; the closures they build outlive
    // it, so those take the box pointer by copy.
    auto spin = [&](const QString &key, QSpinBox *box, QWidget *inUse) {
        bind({board, key, EnabledAndFrom(inUse),
              [box](const QJsonValue &v) { return SpinProblem(box, v); },
              [box](const QJsonValue &v, int) { box->setValue(v.toInt()); }, Widgets({box})},
             [box] { return QJsonValue(box->value()); });
    };
    auto check = [&](const QString &boardName, const QString &key, QCheckBox *box, int level) {
        bind({boardName, key, EnabledAndFrom(box, level),
              [](const QJsonValue &) { return QString(); },
              [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box})},
             [box] { return QJsonValue(box->isChecked()); });
    };
    // index turns a value into an item's row, or -1 for an unknown one; valueAt goes the other way
    // and must also cope with -1, the row of a box with no item chosen.
    auto combo = [&](const QString &key, QComboBox *box, QWidget *inUse,
                     std::function<int(const QJsonValue &)> index,
                     std::function<QJsonValue(int)> valueAt) {
        bind({board, key, EnabledAndFrom(inUse),
              [box, index](const QJsonValue &v) {
                  // Checked against the items the box really has, so a row past its end is refused
                  // as well as -1.
                  const int wanted = index(v);
                  return wanted >= 0 && wanted < box->count()
                             ? QString()
                             : QCoreApplication::translate("ZYB_Configurator",
                                                           "not offered by this ZYBv2");
              },
              [box, index](const QJsonValue &v, int) { box->setCurrentIndex(index(v)); },
              Widgets({box})},
             [box, valueAt] { return valueAt(box->currentIndex()); });
    };

    // In hours, while the page compares in hundredths: 5.5 becomes 550 + 32768 = 33318. The range
    // check matters because the box would quietly clamp a value such as 15 to its maximum of 14.
    bind({board, QStringLiteral("utcOffset"), EnabledAndFrom(form.tzOffset),
          [&form](const QJsonValue &v) {
              return RangeProblem(v.toDouble(), form.tzOffset->minimum(), form.tzOffset->maximum());
          },
          [&form](const QJsonValue &v, int) { form.tzOffset->setValue(v.toDouble()); },
          Widgets({form.tzOffset})},
         [&form] { return QJsonValue(form.tzOffset->value()); });
    bind({board, QStringLiteral("sampleId"), EnabledAndFrom(form.sampleID),
          [&form](const QJsonValue &v) {
              // The box would cut a longer text at its maximum length, so it is refused instead.
              return v.toString().size() > form.sampleID->maxLength()
                         ? QCoreApplication::translate("ZYB_Configurator",
                                                       "longer than the box takes")
                         : QString();
          },
          [&form](const QJsonValue &v, int) { form.sampleID->setText(v.toString()); },
          Widgets({form.sampleID})},
         [&form] { return QJsonValue(form.sampleID->text()); });
    const QList<std::pair<QString, QRadioButton *>> starts = {
        {QStringLiteral("specificTime"), form.specificTime},
        {QStringLiteral("nextPowerOn"), form.nextPowerOn},
        {QStringLiteral("everyPowerOn"), form.alwaysPowerOn}};
    bind({board, QStringLiteral("sampleStart"), EnabledAndFrom(form.Tab_Main),
          [](const QJsonValue &) { return QString(); },
          [starts](const QJsonValue &v, int) {
              // A name that matches none of the three leaves the options as they are.
              for (const auto &[name, radio] : starts) {
                  if (name == v.toString())
                      ChooseOption(radio);
              }
          },
          Widgets({form.specificTime, form.nextPowerOn, form.alwaysPowerOn})},
         [starts] {
             for (const auto &[name, radio] : starts) {
                 if (radio->isChecked())
                     return QJsonValue(name);
             }
             // With no option checked the start counts as a specific time, as the page's
             // StartShown encodes it.
             return QJsonValue(starts.front().first);
         });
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
          Widgets({form.startDateTime})},
         // The date-time counts only for a start at a specific time; the
         // start's option lays out the rest.
         [&form] {
             // The box's time goes out in UTC to the minute: 14:30 at two hours ahead of UTC
             // becomes 12:30Z.
             return form.specificTime->isChecked()
                        ? QJsonValue(form.startDateTime->dateTime().toUTC().toString(
                              QStringLiteral("yyyy-MM-ddTHH:mmZ")))
                        : QJsonValue(QJsonValue::Undefined);
         });
    // Each part has its own key, so changing the hours still sends a held 400 days back, though
    // the days box shows 300.
    spin(QStringLiteral("sampleDuration.days"), form.durationDays, form.Tab_Main);
    spin(QStringLiteral("sampleDuration.hours"), form.durationHours, form.Tab_Main);
    spin(QStringLiteral("sampleDuration.minutes"), form.durationMinutes, form.Tab_Main);
    combo(
        QStringLiteral("logInterval"), form.logInterval, form.Tab_Main,
        [](const QJsonValue &v) {
            // The position in this table is the row in the box, so both must keep the same order.
            // An unlisted interval gives -1 and is refused here, whereas a read shows it as the
            // last item.
            const auto &intervals = MainParameter::logIntervals;
            const auto found = std::find(intervals.begin(), intervals.end(), v.toInt());
            return found == intervals.end() ? -1 : int(found - intervals.begin());
        },
        [](int index) {
            // An interval the box does not list is taken as the last, 60 s.
            const auto &intervals = MainParameter::logIntervals;
            return QJsonValue(index >= 0 && index < int(intervals.size()) ? intervals[index]
                                                                          : intervals.back());
        });
    combo(
        QStringLiteral("stopState"), form.stopState, form.Tab_Main,
        [](const QJsonValue &v) {
            return QStringList{QStringLiteral("idle"), QStringLiteral("shutdown")}.indexOf(
                v.toString());
        },
        [](int index) {
            // Any row but the first counts as shutdown, no item included, matching the page's
            // StopStateShown.
            return QJsonValue(index != 0 ? QStringLiteral("shutdown") : QStringLiteral("idle"));
        });
    combo(
        QStringLiteral("sen55.mode"), form.sen55Mode, form.sen55,
        [](const QJsonValue &v) {
            // The rows are the instrument's mode codes less one: code 3 is shown at row 2 and
            // comes back as rhTGasPms.
            return QStringList{QStringLiteral("idle"), QStringLiteral("rhTGas"),
                               QStringLiteral("rhTGasPms")}
                .indexOf(v.toString());
        },
        [](int index) {
            // No item chosen runs the SEN55 as Idle.
            return QJsonValue(index == 1   ? QStringLiteral("rhTGas")
                              : index == 2 ? QStringLiteral("rhTGasPms")
                                           : QStringLiteral("idle"));
        });
    spin(QStringLiteral("sen55.cleaningInterval"), form.sen55Interval, form.sen55);
    QMap<int, QString> channels;
    for (const ChannelName &channel : MainLoggingChannels())
        channels.insert(channel.bit, channel.name);
    // These follow sen55.mode in the list: a mode change presets the eight SEN55 boxes, so a pass
    // in list order must set the boxes last to keep their own values. ShowsAsRead knows no logging
    // key, so the box's state is what counts. Each bit of the table needs a name among the
    // channels, or its key ends at the dot.
    for (const LogBit &row : page.LoggingTable())
        check(board, QStringLiteral("logging.") + channels.value(row.bit), row.box, 0);
    return bindings;
}
