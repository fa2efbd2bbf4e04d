// The pieces the boards' widget bindings and facts are built of.
#include "pages/board_bindings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QSpinBox>
#include <QTimeZone>

// Ties configuration settings to widgets through callbacks. Each binding's functions read the
// widgets when called, and WithWidgetEdits lays what they report over a configuration, whose
// frames a write stage then sends through WriteFromModel. Where there is no frame, the request
// stays untouched. The callbacks hold plain widget pointers, so the widgets must outlive the
// bindings.
StageStep WriteFromModel(const InstrumentConfiguration &configuration, ParamId id,
                         ParamFrame &request, int nextStage)
{
    const std::optional<ParamFrame> set = configuration.WriteFrame(id);
    if (!set)
        return StageStep::GoTo(nextStage);
    request = *set;
    return StageStep::Set(nextStage);
}

InstrumentConfiguration WithWidgetEdits(InstrumentConfiguration configuration,
                                        const SettingBindings &bindings, int featureLevel)
{
    // Edits already in the configuration go first, or a widget put back to its read value, which
    // reports none, would leave its old edit standing.
    configuration.RevertAll();
    for (const SettingBinding &binding : bindings) {
        // An empty std::function throws when called, so `edited` is tested first; `fitted` is
        // called untested and must be set wherever `edited` is.
        if (!binding.edited || !binding.fitted(featureLevel) ||
            !configuration.Has(binding.board, binding.key))
            continue;
        if (const std::optional<QJsonValue> value = binding.edited(featureLevel))
            configuration.EditShown(binding.board, binding.key, *value);
    }
    return configuration;
}

namespace Bindings {

std::function<QList<QWidget *>(int)> Widgets(QList<QWidget *> widgets)
{
    return [widgets](int) { return widgets; };
}

std::function<bool(int)> EnabledAndFrom(QWidget *widget, int fromLevel)
{
    // A widget in a disabled group counts as disabled too, so switching off a sensor's group takes
    // its settings out.
    return [widget, fromLevel](int level) { return level >= fromLevel && widget->isEnabled(); };
}

PlainSetting PlainCheck(const QString &key, QCheckBox *box)
{
    return {key,
            box,
            [box](const QJsonValue &value) { box->setChecked(value == QJsonValue(true)); },
            [box] { return QJsonValue(box->isChecked()); },
            [box](const QJsonValue &value) { SetBox(box, value.toBool()); },
            [](const QJsonValue &) { return QString(); }};
}

PlainSetting PlainSpin(const QString &key, QSpinBox *spin)
{
    // setValue clamps: with a maximum of 100, a 250 shows as 100, while SpinProblem reports it.
    auto put = [spin](const QJsonValue &value) { spin->setValue(value.toInt()); };
    return {key, spin,
            put, [spin] { return QJsonValue(spin->value()); },
            put, [spin](const QJsonValue &value) { return SpinProblem(spin, value); }};
}

SettingBinding PlainBinding(const QString &board, const PlainSetting &plain,
                            std::function<const BoardFields *()> description,
                            std::function<std::optional<QJsonValue>()> edited)
{
    // Copied out because the callbacks outlive the reference to `plain`.
    QWidget *widget = plain.widget;
    const QString key = plain.key;
    return {board,
            key,
            [widget, key, description](int level) {
                // Asked anew at each call, so a changed description counts at once; none means not
                // fitted.
                const BoardFields *board = description();
                return board && board->Setting(key, level) && widget->isEnabled();
            },
            plain.capacity,
            [apply = plain.apply](const QJsonValue &value, int) { apply(value); },
            Widgets({widget}),
            [edited](int) { return edited(); }};
}

void SetBox(QAbstractButton *box, bool checked)
{
    // A click toggles a check box, so clicking one that already matches would invert it.
    if (box->isChecked() != checked)
        box->click();
}

void ChooseOption(QAbstractButton *option)
{
    option->click();
}

QString RangeProblem(double value, double minimum, double maximum)
{
    // The margin absorbs floating-point rounding: 0.1 + 0.2 still passes a maximum of 0.3.
    if (value < minimum - 1e-9 || value > maximum + 1e-9)
        return QCoreApplication::translate("ZYB_Configurator",
                                           "%1 is outside what this ZYBv2 takes (%2 to %3)")
            .arg(value)
            .arg(minimum)
            .arg(maximum);
    return {};
}

QString SpinProblem(const QSpinBox *spin, const QJsonValue &value)
{
    return RangeProblem(value.toDouble(), spin->minimum(), spin->maximum());
}

QDateTime TimeOf(const QJsonValue &value)
{
    QDateTime time = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-ddTHH:mmZ"));
    // Relabels the parsed clock reading as UTC without shifting it: T12:30Z stays 12:30.
    time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace Bindings
