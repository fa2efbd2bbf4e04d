// The pieces the boards' widget bindings and facts are built of.
#include "pages/board_bindings.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeZone>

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
    configuration.RevertAll();
    for (const SettingBinding &binding : bindings) {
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
    return [widget, fromLevel](int level) { return level >= fromLevel && widget->isEnabled(); };
}

void SetBox(QAbstractButton *box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

void ChooseOption(QAbstractButton *option)
{
    option->click();
}

QString RangeProblem(double value, double minimum, double maximum)
{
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
    time.setTimeZone(QTimeZone::utc());
    return time;
}

QJsonValue Fact(const QString &text, const QString &unit)
{
    QJsonObject fact{{QStringLiteral("value"), text}};
    if (!unit.isEmpty())
        fact.insert(QStringLiteral("unit"), unit);
    return fact;
}

QJsonValue Fitted(bool fitted)
{
    return QJsonObject{{QStringLiteral("value"), fitted}};
}

QJsonValue DateFact(const QString &text)
{
    static const QRegularExpression shown(
        QStringLiteral("^On (\\d+)/(\\d+)/(\\d+) @ (\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = shown.match(text);
    if (!match.hasMatch())
        return Fact(text.trimmed().isEmpty() || text == QLatin1String("None")
                        ? QStringLiteral("none")
                        : text);
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt());
    const QDateTime local(date, time);
    if (!local.isValid())
        return Fact(text);
    return Fact(QDateTime(date, time, QTimeZone(local.offsetFromUtc())).toString(Qt::ISODate));
}

} // namespace Bindings
