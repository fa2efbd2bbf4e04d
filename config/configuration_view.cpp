// The configuration model seen through the window's pages.
#include "config/configuration_view.h"

#include "config/configuration_file.h"
#include "pages/alphasense_page.h"
#include "pages/board_chain.h"
#include "pages/gas_page.h"
#include "pages/main_page.h"
#include "pages/main_parameters.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {

const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");

template <typename Widget> Widget *Named(QWidget *root, const QString &name)
{
    Widget *widget = root->findChild<Widget *>(name);
    if (!widget)
        qFatal("The form has no widget %s", qPrintable(name));
    return widget;
}

QList<ChannelName> NamesOf(const LogTable &table, const QString &prefix)
{
    QList<ChannelName> names;
    for (const LogBit &row : table) {
        QString name = row.box->objectName();
        if (name.startsWith(prefix))
            name.remove(0, prefix.size());
        names.append({row.bit, name});
    }
    return names;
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

QDateTime TimeOf(const QJsonValue &value)
{
    QDateTime time = QDateTime::fromString(value.toString(), dateTimeFormat);
    time.setTimeZone(QTimeZone::utc());
    return time;
}

// A board as its page or pages are named.
QString BoardTitle(const QString &board)
{
    static const std::pair<const char *, const char *> titles[] = {
        {"main", QT_TRANSLATE_NOOP("ZYB_Configurator", "Mainboard")},
        {"gas", QT_TRANSLATE_NOOP("ZYB_Configurator", "Gas")},
        {"pumpA", QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump A")},
        {"pumpB", QT_TRANSLATE_NOOP("ZYB_Configurator", "Pump B")},
        {"sorbent", QT_TRANSLATE_NOOP("ZYB_Configurator", "Pumps C and D")}};
    for (const auto &[name, title] : titles) {
        if (board == QLatin1String(name))
            return QCoreApplication::translate("ZYB_Configurator", title);
    }
    return board;
}

// A text as the user reads it: without the mnemonic marks of its shortcut.
QString Plain(const QString &text)
{
    QString plain;
    for (int index = 0; index < text.size(); ++index) {
        if (text[index] == QLatin1Char('&') && index + 1 < text.size())
            ++index;
        plain.append(text[index]);
    }
    return plain.simplified();
}

// The label that names `widget` on its page: its buddy, the label named
// after it, the one before it in its grid row, or the one beside it on the
// same line.
QString LabelOf(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return Plain(button->text());
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    const QList<QLabel *> labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->buddy() == widget)
            return Plain(label->text());
    }
    for (const QString &suffix : {QStringLiteral("Label"), QStringLiteral("Labe")}) {
        for (QLabel *label : labels) {
            if (label->objectName() == widget->objectName() + suffix)
                return Plain(label->text());
        }
    }
    if (auto *grid = qobject_cast<QGridLayout *>(parent->layout())) {
        const int index = grid->indexOf(widget);
        if (index >= 0) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            for (int before = column - 1; before >= 0; --before) {
                QLayoutItem *item = grid->itemAtPosition(row, before);
                if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                    return Plain(label->text());
            }
        }
    }
    QLabel *nearest = nullptr;
    const QRect place = widget->geometry();
    for (QLabel *label : labels) {
        const QRect at = label->geometry();
        if (at.right() <= place.left() && at.top() < place.bottom() && at.bottom() > place.top() &&
            (!nearest || at.right() > nearest->geometry().right()))
            nearest = label;
    }
    return nearest ? Plain(nearest->text()) : QString();
}

QJsonValue Fact(const QString &text, const QString &unit = QString())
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

// A date the instrument keeps as this computer's local time when it was
// stamped ("On 11/30/2026 @ 14:07"), as ISO 8601 with that zone's offset.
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

} // namespace

ConfigurationView::ConfigurationView(const ConfigurationPages &pages) : pages(pages)
{
    channels.main = NamesOf(pages.main.LoggingTable(), QStringLiteral("mainLog"));
    channels.gas = NamesOf(pages.gas.LoggingTable(), QStringLiteral("gasLog"));
    channels.alphasense = NamesOf(pages.alphasense.LoggingTable(), QStringLiteral("alphasenseLog"));
    catalogue = ConfigurationCatalogue(channels);
    BindMainBoard();
    BindGasBoard();
    BindPumps();
}

QList<ParamFrame> ConfigurationView::WriteRequests(int featureLevel) const
{
    const QList<StageSkip> skips = StageSkips(pages.form);
    QList<int> cartridgeStages;
    for (const PumpPage *pump : pages.pumps)
        cartridgeStages.append(pump->Table().firstWriteStage);

    QList<ParamFrame> sets;
    const ParamFrame reply;
    ParamFrame request;
    const StageFrames frames{reply, request, featureLevel};
    int stage = StageWriteStart;
    // The bound only guards against a chain that would not end.
    for (int step = 0; step < 200 && stage != StageWriteDone; ++step) {
        bool skipped = false;
        for (const StageSkip &skip : skips) {
            if (skip.stage == stage && !skip.inUse->isEnabled()) {
                stage = skip.next;
                skipped = true;
                break;
            }
        }
        if (skipped)
            continue;
        if (cartridgeStages.contains(stage)) {
            ++stage;
            continue;
        }
        std::optional<StageStep> next;
        for (BoardPage *page : pages.chain) {
            if ((next = page->RunStage(stage, frames)))
                break;
        }
        if (!next)
            break;
        if (next->transaction == StageStep::Transaction::Set)
            sets.append(request);
        stage = next->nextStage;
    }
    return sets;
}

QMap<QString, QString> ConfigurationView::BoardsInUse() const
{
    QMap<QString, QString> boards;
    for (const BoardBlocks &blocks : boardChain) {
        if (InUse(pages.form, blocks.board))
            boards.insert(QLatin1String(blocks.key),
                          IdentifierBox(pages.form, blocks.board)->text());
    }
    return boards;
}

bool ConfigurationView::BoardInUse(const QString &board) const
{
    return BoardsInUse().contains(board);
}

bool ConfigurationView::Offered(const QString &board, const QString &key, int featureLevel) const
{
    const BoardDefinition *definition = FindBoard(catalogue, board);
    const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
    const Binding *binding = Find(board, key);
    return field && binding && featureLevel >= field->fromLevel && featureLevel <= field->toLevel &&
           binding->fitted(featureLevel);
}

Configuration ConfigurationView::Capture(int featureLevel) const
{
    Configuration configuration =
        DecodeWriteRequests(WriteRequests(featureLevel), featureLevel, channels);
    // The write also carries the bits and bytes of hardware this instrument
    // lacks (a mask's channels, a sensor's mode byte), as read; they are no
    // setting of this instrument, and another instrument must never take
    // them for one.
    for (auto board = configuration.boards.begin(); board != configuration.boards.end(); ++board) {
        FieldValues &settings = board.value().settings;
        for (auto value = settings.begin(); value != settings.end();) {
            if (Offered(board.key(), value.key(), featureLevel))
                ++value;
            else
                value = settings.erase(value);
        }
    }
    const QMap<QString, QString> inUse = BoardsInUse();
    for (auto board = inUse.begin(); board != inUse.end(); ++board) {
        BoardConfiguration &captured = configuration.boards[board.key()];
        captured.identifier = board.value();
        captured.facts = Facts(board.key(), featureLevel);
    }
    for (const PumpPage *pump : pages.pumps) {
        QLineEdit *id = Named<QLineEdit>(pump->Page(),
                                         QStringLiteral("pump%1CartID").arg(pump->Table().letter));
        if (pump->InUse() && id->isEnabled())
            configuration.boards[PumpBoardOf(pump->Table().letter)]
                .settings[QStringLiteral("pump%1.cartridgeId").arg(pump->Table().letter)] =
                id->text();
    }
    return configuration;
}

FieldValues ConfigurationView::Facts(const QString &board, int featureLevel) const
{
    ConfiguratorForm &form = pages.form;
    FieldValues facts;
    if (board == QLatin1String("main")) {
        facts[QStringLiteral("sen55.fitted")] = Fitted(form.sen55->isEnabled());
        if (form.sen55->isEnabled()) {
            facts[QStringLiteral("sen55.serialNumber")] = Fact(form.sen55ID->text());
            facts[QStringLiteral("sen55.runTime")] = Fact(form.sen55Run->text(), "h");
            facts[QStringLiteral("sen55.fanTime")] = Fact(form.sen55Fan->text(), "h");
        }
    } else if (board == QLatin1String("gas")) {
        const std::pair<QGroupBox *, const char *> sensors[] = {
            {form.sgp41, "sgp41"}, {form.scd30, "scd30"}, {form.sfa30, "sfa30"}};
        for (const auto &[group, name] : sensors) {
            const QString prefix = QLatin1String(name) + QLatin1Char('.');
            facts[prefix + QStringLiteral("fitted")] = Fitted(group->isEnabled());
            if (!group->isEnabled())
                continue;
            facts[prefix + QStringLiteral("serialNumber")] =
                Fact(Named<QLineEdit>(group, QLatin1String(name) + QStringLiteral("ID"))->text());
            if (QLineEdit *run =
                    group->findChild<QLineEdit *>(QLatin1String(name) + QStringLiteral("Run")))
                facts[prefix + QStringLiteral("runTime")] = Fact(run->text(), "h");
        }
        if (form.scd30->isEnabled())
            facts[QStringLiteral("scd30.calibrated")] = DateFact(form.scd30Calibrated->text());
        for (int number = 1; number <= 4; ++number) {
            const QString suffix = featureLevel == 0 ? QString() : QStringLiteral("_3");
            QWidget *page = featureLevel == 0 ? form.Tab_Gas : form.Tab_Alphasense;
            QGroupBox *group = Named<QGroupBox>(page, QStringLiteral("as%1").arg(number) + suffix);
            const QString prefix = QStringLiteral("alphasense%1.").arg(number);
            facts[prefix + QStringLiteral("fitted")] = Fitted(group->isEnabled());
            if (!group->isEnabled())
                continue;
            facts[prefix + QStringLiteral("serialNumber")] =
                Fact(Named<QLineEdit>(page, QStringLiteral("as%1ID").arg(number) + suffix)->text());
            facts[prefix + QStringLiteral("runTime")] =
                Fact(Named<QLineEdit>(page, QStringLiteral("as%1Run").arg(number) + suffix)->text(),
                     "h");
            if (featureLevel != 0)
                facts[prefix + QStringLiteral("type")] =
                    Fact(Named<QLineEdit>(page, QStringLiteral("as%1Type").arg(number))->text());
        }
    } else {
        for (const PumpPage *pump : pages.pumps) {
            const QChar letter = pump->Table().letter;
            if (PumpBoardOf(letter) != board || !pump->InUse())
                continue;
            const QString prefix = QStringLiteral("pump%1").arg(letter);
            auto text = [&](const char *suffix) {
                return Named<QLineEdit>(pump->Page(), prefix + QLatin1String(suffix))->text();
            };
            const bool litres = pump->Table().flowStepsPerUnit == 1000;
            QDoubleSpinBox *flow = Named<QDoubleSpinBox>(pump->Page(), prefix + "FlowRate");
            facts[prefix + QStringLiteral(".fitted")] = Fitted(flow->isEnabled());
            if (!flow->isEnabled())
                continue;
            facts[prefix + QStringLiteral(".installed")] = DateFact(text("Install"));
            facts[prefix + QStringLiteral(".runTime")] = Fact(text("Run"), "h");
            facts[prefix + QStringLiteral(".volume")] = Fact(text("Volume"), litres ? "L" : "mL");
            QJsonObject maximum{{QStringLiteral("value"), flow->maximum()},
                                {QStringLiteral("unit"), litres ? "L/min" : "mL/min"}};
            facts[prefix + QStringLiteral(".flowMaximum")] = maximum;
        }
    }
    return facts;
}

// Bindings ------------------------------------------------------------------

namespace {

std::function<QList<QWidget *>(int)> Widgets(QList<QWidget *> widgets)
{
    return [widgets](int) { return widgets; };
}

std::function<bool(int)> EnabledAndFrom(QWidget *widget, int fromLevel = 0)
{
    return [widget, fromLevel](int level) { return level >= fromLevel && widget->isEnabled(); };
}

// A box set as the user sets it: clicked, so that its slot runs.
void SetBox(QAbstractButton *box, bool checked)
{
    if (box->isChecked() != checked)
        box->click();
}

// An option is clicked even when it is the one shown: the page then takes it
// as the user's choice, not as a start the instrument held in a form no
// option shows, which it would otherwise send back as held.
void ChooseOption(QAbstractButton *option)
{
    option->click();
}

QString SpinProblem(const QSpinBox *spin, const QJsonValue &value)
{
    return RangeProblem(value.toDouble(), spin->minimum(), spin->maximum());
}

} // namespace

void ConfigurationView::BindMainBoard()
{
    ConfiguratorForm &form = pages.form;
    const QString board = QStringLiteral("main");
    auto spin = [&](const QString &key, QSpinBox *box, QWidget *inUse) {
        Bind({board, key, EnabledAndFrom(inUse),
              [box](const QJsonValue &v) { return SpinProblem(box, v); },
              [box](const QJsonValue &v, int) { box->setValue(v.toInt()); }, Widgets({box})});
    };
    auto check = [&](const QString &boardName, const QString &key, QCheckBox *box, int level) {
        Bind({boardName, key, EnabledAndFrom(box, level),
              [](const QJsonValue &) { return QString(); },
              [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box})});
    };
    auto combo = [&](const QString &key, QComboBox *box, QWidget *inUse,
                     std::function<int(const QJsonValue &)> index) {
        Bind({board, key, EnabledAndFrom(inUse),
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

    Bind({board, QStringLiteral("utcOffset"), EnabledAndFrom(form.tzOffset),
          [&form](const QJsonValue &v) {
              return RangeProblem(v.toDouble(), form.tzOffset->minimum(), form.tzOffset->maximum());
          },
          [&form](const QJsonValue &v, int) { form.tzOffset->setValue(v.toDouble()); },
          Widgets({form.tzOffset})});
    Bind({board, QStringLiteral("sampleId"), EnabledAndFrom(form.sampleID),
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
    Bind({board, QStringLiteral("sampleStart"), EnabledAndFrom(form.Tab_Main),
          [](const QJsonValue &) { return QString(); },
          [starts](const QJsonValue &v, int) {
              for (const auto &[name, radio] : starts) {
                  if (name == v.toString())
                      ChooseOption(radio);
              }
          },
          Widgets({form.specificTime, form.nextPowerOn, form.alwaysPowerOn})});
    Bind({board, QStringLiteral("sampleStartTime"), EnabledAndFrom(form.Tab_Main),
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
    for (const LogBit &row : pages.main.LoggingTable()) {
        const QString name = row.box->objectName().mid(int(qstrlen("mainLog")));
        check(board, QStringLiteral("logging.") + name, row.box, 0);
    }
}

void ConfigurationView::BindGasBoard()
{
    ConfiguratorForm &form = pages.form;
    const QString board = QStringLiteral("gas");
    auto none = [](const QJsonValue &) { return QString(); };
    auto check = [&](const QString &key, QCheckBox *box, int level) {
        Bind({board, key, EnabledAndFrom(box, level), none,
              [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box})});
    };
    check(QStringLiteral("sgp41.enabled"), form.sgp41Mode, 0);
    check(QStringLiteral("sfa30.enabled"), form.sfa30Mode, 0);
    check(QStringLiteral("scd30.enabled"), form.scd30Mode, 0);
    QComboBox *compensation = form.scd30Compensation;
    auto compensationIndex = [](const QJsonValue &v) {
        return int(Scd30Compensations().indexOf(v.toString()));
    };
    Bind({board, QStringLiteral("scd30.compensation"), EnabledAndFrom(compensation),
          [compensation, compensationIndex](const QJsonValue &v) {
              const int index = compensationIndex(v);
              return index >= 0 && index < compensation->count()
                         ? QString()
                         : QCoreApplication::translate("ZYB_Configurator",
                                                       "not offered by this ZYBv2");
          },
          [compensation, compensationIndex](const QJsonValue &v, int) {
              compensation->setCurrentIndex(compensationIndex(v));
          },
          Widgets({compensation})});
    for (int number = 1; number <= 4; ++number) {
        QCheckBox *gasMode = Named<QCheckBox>(form.Tab_Gas, QStringLiteral("as%1Mode").arg(number));
        QCheckBox *ownMode =
            Named<QCheckBox>(form.Tab_Alphasense, QStringLiteral("as%1Mode_3").arg(number));
        auto mode = [gasMode, ownMode](int level) { return level == 0 ? gasMode : ownMode; };
        Bind({board, QStringLiteral("alphasense%1.enabled").arg(number),
              [mode](int level) { return mode(level)->isEnabled(); }, none,
              [mode](const QJsonValue &v, int level) { SetBox(mode(level), v.toBool()); },
              [mode](int level) { return QList<QWidget *>{mode(level)}; }});
        QComboBox *algorithm =
            Named<QComboBox>(form.Tab_Alphasense, QStringLiteral("as%1_NO2_Algorithm").arg(number));
        auto index = [algorithm](const QJsonValue &v) {
            const int code = int(No2Algorithms().indexOf(v.toString()));
            if (code < 0)
                return -1;
            return code == 0 ? algorithm->findText(QStringLiteral("None"))
                             : algorithm->findText(QStringLiteral("Algorithm #%1").arg(code));
        };
        Bind(
            {board, QStringLiteral("alphasense%1.no2Algorithm").arg(number),
             EnabledAndFrom(algorithm, 1),
             [index](const QJsonValue &v) {
                 return index(v) >= 0 ? QString()
                                      : QCoreApplication::translate("ZYB_Configurator",
                                                                    "not offered by this sensor");
             },
             [algorithm, index](const QJsonValue &v, int) { algorithm->setCurrentIndex(index(v)); },
             Widgets({algorithm})});
    }
    check(QStringLiteral("housingFan"), form.gasFanState, 3);
    for (const LogBit &row : pages.gas.LoggingTable())
        check(QStringLiteral("logging.") + row.box->objectName().mid(int(qstrlen("gasLog"))),
              row.box, 0);
    for (const LogBit &row : pages.alphasense.LoggingTable())
        check(QStringLiteral("alphasenseLogging.") +
                  row.box->objectName().mid(int(qstrlen("alphasenseLog"))),
              row.box, 1);
}

void ConfigurationView::BindPumps()
{
    auto none = [](const QJsonValue &) { return QString(); };
    QMap<QString, QList<PumpPage *>> pumpsOfBoard;
    for (PumpPage *pump : pages.pumps) {
        const QChar letter = pump->Table().letter;
        const QString board = PumpBoardOf(letter);
        pumpsOfBoard[board].append(pump);
        QWidget *page = pump->Page();
        const QString name = QStringLiteral("pump%1").arg(letter);
        const QString key = name + QLatin1Char('.');
        auto find = [page, name](const char *suffix) {
            return Named<QWidget>(page, name + QLatin1String(suffix));
        };
        auto spin = [&](const QString &field, const char *suffix, QWidget *inUse) {
            QSpinBox *box = Named<QSpinBox>(page, name + QLatin1String(suffix));
            Bind({board, key + field, EnabledAndFrom(inUse, 2),
                  [box](const QJsonValue &v) { return SpinProblem(box, v); },
                  [box](const QJsonValue &v, int) { box->setValue(v.toInt()); }, Widgets({box})});
        };
        auto radios = [&](const QString &field, QWidget *group,
                          const QList<std::pair<QString, QRadioButton *>> &choices) {
            QList<QWidget *> widgets;
            for (const auto &choice : choices)
                widgets.append(choice.second);
            Bind({board, key + field, EnabledAndFrom(group, 2), none,
                  [choices](const QJsonValue &v, int) {
                      for (const auto &[choiceName, radio] : choices) {
                          if (choiceName == v.toString())
                              ChooseOption(radio);
                      }
                  },
                  Widgets(widgets)});
        };

        QDoubleSpinBox *flow = Named<QDoubleSpinBox>(page, name + QStringLiteral("FlowRate"));
        Bind({board, key + QStringLiteral("flowRate"), EnabledAndFrom(flow),
              [flow](const QJsonValue &v) {
                  return RangeProblem(v.toDouble(), flow->minimum(), flow->maximum());
              },
              [flow](const QJsonValue &v, int) { flow->setValue(v.toDouble()); }, Widgets({flow})});
        QLineEdit *cartridge = Named<QLineEdit>(page, name + QStringLiteral("CartID"));
        Bind({board, key + QStringLiteral("cartridgeId"), EnabledAndFrom(cartridge),
              [cartridge](const QJsonValue &v) {
                  return v.toString().size() > cartridge->maxLength()
                             ? QCoreApplication::translate("ZYB_Configurator",
                                                           "longer than the box takes")
                             : QString();
              },
              [cartridge](const QJsonValue &v, int) { cartridge->setText(v.toString()); },
              Widgets({cartridge})});

        QWidget *start = find("Start");
        radios(QStringLiteral("start"), start,
               {{QStringLiteral("withSample"), Named<QRadioButton>(page, name + "SampleStart")},
                {QStringLiteral("delayed"), Named<QRadioButton>(page, name + "DelayedStart")},
                {QStringLiteral("specificTime"),
                 Named<QRadioButton>(page, name + "SpecificDateTime")}});
        spin(QStringLiteral("startDelay.days"), "DelayDays", start);
        spin(QStringLiteral("startDelay.hours"), "DelayHours", start);
        spin(QStringLiteral("startDelay.minutes"), "DelayMinutes", start);
        QDateTimeEdit *startTime = Named<QDateTimeEdit>(page, name + "StartDateTime");
        Bind({board, key + QStringLiteral("startTime"), EnabledAndFrom(start, 2),
              [startTime](const QJsonValue &v) {
                  const QDateTime time = TimeOf(v);
                  return time < startTime->minimumDateTime() || time > startTime->maximumDateTime()
                             ? QCoreApplication::translate("ZYB_Configurator",
                                                           "outside the dates the box takes")
                             : QString();
              },
              [startTime](const QJsonValue &v, int) { startTime->setDateTime(TimeOf(v)); },
              Widgets({startTime})});
        QWidget *duration = find("Duration");
        radios(QStringLiteral("duration"), duration,
               {{QStringLiteral("fullSample"), Named<QRadioButton>(page, name + "FullSample")},
                {QStringLiteral("partial"), Named<QRadioButton>(page, name + "PartialSample")}});
        spin(QStringLiteral("partialDuration.days"), "DurationDays", duration);
        spin(QStringLiteral("partialDuration.hours"), "DurationHours", duration);
        spin(QStringLiteral("partialDuration.minutes"), "DurationMinutes", duration);

        for (const LogChannel &channel : pump->Table().ownChannels) {
            QCheckBox *box = pump->LogBox(channel.suffix);
            Bind({board, key + QStringLiteral("logging.") + QLatin1String(channel.suffix),
                  EnabledAndFrom(box), none,
                  [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box})});
        }
    }
    const std::pair<QString, PumpBoardTable> boards[] = {
        {QLatin1String(BlocksOf(Board::PumpA).key), PumpABoardTable()},
        {QLatin1String(BlocksOf(Board::PumpB).key), PumpBBoardTable()},
        {QLatin1String(BlocksOf(Board::Sorbent).key), SorbentBoardTable()}};
    for (const auto &[board, table] : boards) {
        for (const LogChannel &channel : table.boardChannels) {
            QList<QCheckBox *> boxes;
            QList<QWidget *> widgets;
            for (const PumpPage *pump : pumpsOfBoard.value(board)) {
                boxes.append(pump->LogBox(channel.suffix));
                widgets.append(boxes.last());
            }
            auto firstInUse = [boxes]() -> QCheckBox * {
                for (QCheckBox *box : boxes) {
                    if (box->isEnabled())
                        return box;
                }
                return nullptr;
            };
            // One bit for the boxes on each of the board's pages: a click on
            // one keeps the others in step.
            Bind({board, QStringLiteral("logging.") + QLatin1String(channel.suffix),
                  [firstInUse](int) { return firstInUse() != nullptr; }, none,
                  [firstInUse](const QJsonValue &v, int) {
                      if (QCheckBox *box = firstInUse())
                          SetBox(box, v.toBool());
                  },
                  Widgets(widgets)});
        }
    }
}

const ConfigurationView::Binding *ConfigurationView::Find(const QString &board,
                                                          const QString &key) const
{
    if (size_t(bindingIndex.size()) != bindings.size()) {
        bindingIndex.clear();
        for (size_t at = 0; at < bindings.size(); ++at)
            bindingIndex.insert(bindings[at].board + QLatin1Char('/') + bindings[at].key, at);
    }
    const auto found = bindingIndex.constFind(board + QLatin1Char('/') + key);
    return found == bindingIndex.cend() ? nullptr : &bindings[*found];
}

// Loading -------------------------------------------------------------------

namespace {

// The Alphasense Raw logging of sensor 1 to 4 is one bit of the gas board's
// mask at feature level 0 and one of the Alphasense mask from level 1 on:
// the same setting under the other level's name, or empty.
QString RawLoggingAtLevel(const QString &key, int featureLevel)
{
    static const QRegularExpression raw(
        QStringLiteral("^(logging|alphasenseLogging)\\.(AS[1-4]Raw)$"));
    const QRegularExpressionMatch match = raw.match(key);
    if (!match.hasMatch())
        return {};
    const QString wanted =
        featureLevel == 0 ? QStringLiteral("logging") : QStringLiteral("alphasenseLogging");
    if (match.captured(1) == wanted)
        return {};
    return wanted + QLatin1Char('.') + match.captured(2);
}

} // namespace

ConfigurationView::LoadPlan ConfigurationView::PlanLoad(const Configuration &file,
                                                        int featureLevel) const
{
    LoadPlan plan;
    const Configuration shown = Capture(featureLevel);
    // Named as the page names the setting; a name the pages do not know, as
    // the file gives it.
    auto passOver = [&](const QString &board, const QString &key, const QString &reason) {
        QString name = key.isEmpty() ? QString() : SettingName(board, key, featureLevel);
        if (name.isEmpty() && !key.isEmpty())
            name = Shortened(key);
        plan.passedOver[board].append(name.isEmpty() ? reason
                                                     : name + QStringLiteral(": ") + reason);
    };
    for (auto board = file.boards.begin(); board != file.boards.end(); ++board) {
        if (!BoardInUse(board.key())) {
            passOver(
                board.key(), QString(),
                QCoreApplication::translate("ZYB_Configurator", "this ZYBv2 has no such board"));
            continue;
        }
        const BoardDefinition *definition = FindBoard(catalogue, board.key());
        for (auto value = board->settings.begin(); value != board->settings.end(); ++value) {
            QString key = value.key();
            const QString atThisLevel = board.key() == QLatin1String("gas")
                                            ? RawLoggingAtLevel(key, featureLevel)
                                            : QString();
            if (!atThisLevel.isEmpty()) {
                // A file of both levels names it twice; this level's name wins.
                if (board->settings.contains(atThisLevel))
                    continue;
                key = atThisLevel;
            }
            const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
            const Binding *binding = Find(board.key(), key);
            if (!field || !binding) {
                passOver(
                    board.key(), key,
                    QCoreApplication::translate("ZYB_Configurator", "not a setting of this board"));
                continue;
            }
            if (featureLevel < field->fromLevel || featureLevel > field->toLevel) {
                passOver(board.key(), key,
                         QCoreApplication::translate("ZYB_Configurator",
                                                     "needs feature level %1; this ZYBv2 has %2")
                             .arg(field->fromLevel)
                             .arg(featureLevel));
                continue;
            }
            if (!binding->fitted(featureLevel)) {
                passOver(
                    board.key(), key,
                    QCoreApplication::translate("ZYB_Configurator", "not fitted on this ZYBv2"));
                continue;
            }
            // What this instrument already holds needs nothing: not even a
            // code the pages cannot show, which then stays as it is.
            const QJsonValue current = shown.boards.value(board.key())
                                           .settings.value(key, QJsonValue(QJsonValue::Undefined));
            if (SameValue(current, value.value()))
                continue;
            QString problem = ConfigurationFile::ShownProblem(*field, value.value());
            if (problem.isEmpty())
                problem = binding->capacity(value.value());
            if (!problem.isEmpty()) {
                passOver(board.key(), key,
                         QCoreApplication::translate("ZYB_Configurator", "%1; this ZYBv2 keeps %2")
                             .arg(problem, ValueText(current, field->unit)));
                continue;
            }
            if (field->identifiesCartridge)
                plan.cartridgeChanges.append(
                    QCoreApplication::translate("ZYB_Configurator", "%1: \"%2\" → \"%3\"")
                        .arg(SettingName(board.key(), key, featureLevel), current.toString(),
                             value.value().toString()));
            plan.values[board.key()].insert(key, value.value());
        }
    }
    return plan;
}

QStringList ConfigurationView::LoadPlan::PassedOverLines() const
{
    QStringList lines;
    for (const QString &board : BoardOrder()) {
        if (!passedOver.contains(board))
            continue;
        lines.append(QCoreApplication::translate("ZYB_Configurator", "%1:").arg(BoardTitle(board)));
        for (const QString &line : passedOver.value(board))
            lines.append(QStringLiteral("    ") + line);
    }
    return lines;
}

void ConfigurationView::PutIntoWidgets(const QMap<QString, FieldValues> &values, int featureLevel,
                                       bool withCartridges)
{
    // In the catalogue's order: a sensor's or a mode's switch presets its
    // logging boxes, which the file's own logging settings then overrule, and
    // an option comes before the values it makes count. A value the pages
    // already send is left alone, so that a click does not turn a value held
    // as read into one of the widgets' own. What a switch changed beside the
    // settings it is given is put back: those stay as they were.
    const Configuration before = Capture(featureLevel);
    std::optional<Configuration> shown;
    auto put = [&](const QString &board, const FieldDefinition &field, const QJsonValue &value) {
        const Binding *binding = Find(board, field.key);
        if (!binding || !binding->fitted(featureLevel))
            return;
        if (!shown)
            shown = Capture(featureLevel);
        const QJsonValue current =
            shown->boards.value(board).settings.value(field.key, QJsonValue(QJsonValue::Undefined));
        if (SameValue(current, value))
            return;
        binding->apply(value, featureLevel);
        shown.reset();
    };
    // A second round settles what a put-back switch changed in turn.
    for (int round = 0; round < 2; ++round) {
        for (const BoardDefinition &definition : catalogue) {
            const FieldValues board = values.value(definition.board);
            const FieldValues was = before.boards.value(definition.board).settings;
            for (const FieldDefinition &field : definition.fields) {
                if (field.identifiesCartridge && !withCartridges)
                    continue;
                if (board.contains(field.key))
                    put(definition.board, field, board.value(field.key));
                else if (was.contains(field.key) && !field.identifiesCartridge)
                    put(definition.board, field, was.value(field.key));
            }
        }
    }
}

// Names ---------------------------------------------------------------------

QString ConfigurationView::SettingName(const QString &board, const QString &key,
                                       int featureLevel) const
{
    const Binding *binding = Find(board, key);
    if (!binding)
        return {};
    const QList<QWidget *> widgets = binding->widgets(featureLevel);
    if (widgets.isEmpty())
        return {};
    // A logging bit shared by two pages is named on the first page in use.
    QWidget *widget = widgets.first();
    for (QWidget *candidate : widgets) {
        if (candidate->isEnabled()) {
            widget = candidate;
            break;
        }
    }
    QTabWidget *tabs = pages.form.configuratorTabs;
    QStringList parts;
    QWidget *page = widget;
    while (page && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    if (page)
        parts.append(Plain(tabs->tabText(tabs->indexOf(page))));
    else
        parts.append(BoardTitle(board));
    QStringList groups;
    for (QWidget *parent = widget->parentWidget(); parent && parent != page;
         parent = parent->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(parent))
            groups.prepend(Plain(group->title()));
    }
    parts += groups;
    // A choice between options is named by the group that holds them.
    const bool options = widgets.size() > 1 && qobject_cast<QRadioButton *>(widget);
    const QString label = options ? QString() : LabelOf(widget);
    if (!label.isEmpty() && label != parts.last())
        parts.append(label);
    return parts.join(QStringLiteral(" › "));
}

QList<FieldChange> ConfigurationView::WithNames(QList<FieldChange> changes, int featureLevel) const
{
    for (FieldChange &change : changes)
        change.name = SettingName(change.board, change.key, featureLevel);
    return changes;
}

QString ConfigurationView::ParameterName(ParamId id, int featureLevel) const
{
    for (const ParamFrame &request : WriteRequests(featureLevel)) {
        if (request.bytes[0] != id.group || request.bytes[1] != id.index)
            continue;
        const Configuration carried = DecodeWriteRequests({request}, featureLevel, channels);
        QStringList names;
        for (auto board = carried.boards.begin(); board != carried.boards.end(); ++board) {
            for (const QString &key : board->settings.keys()) {
                const QString name = SettingName(board.key(), key, featureLevel);
                if (!name.isEmpty() && !names.contains(name))
                    names.append(name);
            }
        }
        // A word of many logging bits is named by the group its boxes
        // share, a schedule by its groups.
        const QString separator = QStringLiteral(" › ");
        if (names.size() > 1) {
            QStringList common = names.first().split(separator);
            for (const QString &name : names) {
                const QStringList parts = name.split(separator);
                int shared = 0;
                while (shared < common.size() && shared < parts.size() &&
                       common[shared] == parts[shared])
                    ++shared;
                common = common.mid(0, shared);
            }
            if (common.size() > 1)
                return common.join(separator);
            QStringList groups;
            for (const QString &name : names) {
                const QString group = name.split(separator).mid(0, 2).join(separator);
                if (!groups.contains(group))
                    groups.append(group);
            }
            return groups.join(QStringLiteral(", "));
        }
        return names.join(QStringLiteral(", "));
    }
    return {};
}

// Marks ---------------------------------------------------------------------

void ConfigurationView::Mark(const QList<FieldChange> &changes, int featureLevel,
                             const QList<FieldChange> &mismatches)
{
    ClearMarks();
    auto mark = [this, featureLevel](const FieldChange &change, const char *colour,
                                     const QString &toolTip) {
        const Binding *binding = Find(change.board, change.key);
        if (!binding)
            return;
        for (QWidget *widget : binding->widgets(featureLevel)) {
            if (IsMarked(widget))
                continue;
            marked.append({widget, widget->styleSheet(), widget->toolTip()});
            widget->setStyleSheet(widget->styleSheet() +
                                  QStringLiteral("\n#%1 { background-color: %2; }")
                                      .arg(widget->objectName(), QLatin1String(colour)));
            widget->setToolTip(toolTip);
        }
    };
    for (const FieldChange &change : changes)
        mark(change, "#ffe38a",
             QCoreApplication::translate("ZYB_Configurator", "Changed, not yet written: %1")
                 .arg(ChangeText(change)));
    // What the user edited since is marked as an edit above.
    for (const FieldChange &mismatch : mismatches)
        mark(mismatch, "#f7b2a8",
             QCoreApplication::translate("ZYB_Configurator",
                                         "Written %1; the ZYBv2 holds %2. Write again to send it.")
                 .arg(ValueText(mismatch.before, mismatch.unit),
                      ValueText(mismatch.after, mismatch.unit)));
}

void ConfigurationView::ClearMarks()
{
    for (const MarkedWidget &mark : marked) {
        if (!mark.widget)
            continue;
        mark.widget->setStyleSheet(mark.styleSheet);
        mark.widget->setToolTip(mark.toolTip);
    }
    marked.clear();
}

bool ConfigurationView::IsMarked(const QWidget *widget) const
{
    for (const MarkedWidget &mark : marked) {
        if (mark.widget == widget)
            return true;
    }
    return false;
}

QList<QWidget *> ConfigurationView::SettingWidgets() const
{
    QList<QWidget *> widgets;
    for (const Binding &binding : bindings) {
        for (int level : {0, 1}) {
            for (QWidget *widget : binding.widgets(level)) {
                if (!widgets.contains(widget))
                    widgets.append(widget);
            }
        }
    }
    return widgets;
}
