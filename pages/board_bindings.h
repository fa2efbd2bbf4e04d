// How a board's settings sit in its pages' widgets: for each setting,
// whether this instrument has what it is for, whether the widgets can hold a
// value, how a value is put in as the user would, and the widgets that show
// it; and the pieces each board's bindings are built of. Each board's own
// bindings are beside its page (main_bindings, gas_bindings, pump_bindings).
#pragma once

#include "core/instrument_configuration.h"
#include "pages/board_page.h"
#include "sequencer/stage_step.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QDateTime;
class QSpinBox;

struct SettingBinding
{
    QString board;
    QString key;
    // Whether this instrument has what the setting is for (the sensor,
    // the pump, the option); otherwise the load passes over it.
    std::function<bool(int featureLevel)> fitted;
    // Why the widgets cannot hold the value, or empty.
    std::function<QString(const QJsonValue &)> capacity;
    std::function<void(const QJsonValue &, int featureLevel)> apply;
    std::function<QList<QWidget *>(int featureLevel)> widgets;
    // The value the widgets hold where the user changed the setting since
    // the read showed it; none while they show what the read showed, so
    // that a value held as read stays held.
    std::function<std::optional<QJsonValue>(int featureLevel)> edited;
};

using SettingBindings = std::vector<SettingBinding>;

// A setting its page shows as the board's description has it, with no rule
// of the page's own: one widget that shows the value as read and holds what
// the user makes of it. The page's plain stages read and write its
// parameter; its level and fitting are the description's.
struct PlainSetting
{
    QString key;
    QWidget *widget = nullptr;
    // Shows a value as read: set, not clicked, so that no slot takes it as
    // the user's.
    std::function<void(const QJsonValue &)> show;
    // What the widget holds now, as the setting's value.
    std::function<QJsonValue()> value;
    // Puts a value in as the user would (a file's load).
    std::function<void(const QJsonValue &)> apply;
    // Why the widget cannot hold a value, or empty.
    std::function<QString(const QJsonValue &)> capacity;
};

// A write stage of a page that is a view of the configuration: the set the
// configuration sends for `id` into `request`, or straight on to
// `nextStage` where it sends none.
StageStep WriteFromModel(const InstrumentConfiguration &configuration, ParamId id,
                         ParamFrame &request, int nextStage);

// `configuration` with what the widgets hold laid over it: every fitted
// setting the user changed since the read, as an edit. The edits are what
// the widgets hold now, not what an earlier write took from them.
InstrumentConfiguration WithWidgetEdits(InstrumentConfiguration configuration,
                                        const SettingBindings &bindings, int featureLevel);

namespace Bindings {

template <typename Widget> Widget *Named(QWidget *root, const QString &name)
{
    Widget *widget = root->findChild<Widget *>(name);
    if (!widget)
        qFatal("The form has no widget %s", qPrintable(name));
    return widget;
}

std::function<QList<QWidget *>(int)> Widgets(QList<QWidget *> widgets);
std::function<bool(int)> EnabledAndFrom(QWidget *widget, int fromLevel = 0);

// A Flag in a check box (a code neither on nor off shows unchecked), an
// Integer in a spin box (a value past its range shows at its end).
PlainSetting PlainCheck(const QString &key, QCheckBox *box);
PlainSetting PlainSpin(const QString &key, QSpinBox *spin);
// The binding of a plain setting: the instrument has it where the board's
// description in use (`description`, none before a read) carries it at the
// level and its widget is in use, so its levels are written only there.
SettingBinding PlainBinding(const QString &board, const PlainSetting &plain,
                            std::function<const BoardFields *()> description,
                            std::function<std::optional<QJsonValue>()> edited);

// A box set as the user sets it: clicked, so that its slot runs.
void SetBox(QAbstractButton *box, bool checked);
// An option is clicked even when it is the one shown: the page then takes it
// as the user's choice, not as a start the instrument held in a form no
// option shows, which it would otherwise send back as held.
void ChooseOption(QAbstractButton *option);

QString RangeProblem(double value, double minimum, double maximum);
QString SpinProblem(const QSpinBox *spin, const QJsonValue &value);
QDateTime TimeOf(const QJsonValue &value);

} // namespace Bindings
