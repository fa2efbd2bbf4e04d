// The pump boards' settings in the pump pages' widgets.
#include "pages/pump_bindings.h"

#include "core/pump_fields.h"
#include "pages/pump_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

using namespace Bindings;

namespace {

// A logging setting is named by its channel's name in the description; the
// page's table gives the bit its box shows.
QString ChannelNamed(const QList<ChannelName> &names, int bit)
{
    // The bit joins the two tables: the page's table gives bit and box, the description gives bit
    // and name. The first match wins.
    for (const ChannelName &channel : names) {
        if (channel.bit == bit)
            return channel.name;
    }
    // qFatal ends the program, so a bit that the page's table has and the description lacks shows
    // up while the bindings are built, not later as a setting without a name.
    qFatal("The pump description names no channel of bit %d", bit);
}

// Any letter other than A, B or C gets pump D's description; nothing here rejects an unknown
// letter.
PumpDescription DescriptionOf(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'A':
        return PumpADescription();
    case 'B':
        return PumpBDescription();
    case 'C':
        return PumpCDescription();
    default:
        return PumpDDescription();
    }
}

// A channel is logged while any of its boxes in use is checked; it is
// edited where that differs from the word as read.
std::function<std::optional<QJsonValue>(int)> EditedChannel(const QList<QCheckBox *> &boxes,
                                                            const PumpPage *pump, int bit)
{
    // The boxes' pointers are copied into the closure, which runs long after this function has
    // returned, so the boxes and the pump page must outlive the binding.
    return [boxes, pump, bit](int) -> std::optional<QJsonValue> {
        // A disabled box counts as unchecked, and an empty list gives false.
        const bool logged = std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox *box) {
            return box->isEnabled() && box->isChecked();
        });
        // Without a pump, or without a word read, this is nullopt, which equals neither true nor
        // false. The channel then counts as edited whatever its boxes show, even when the result
        // is false. With true as read, a checked box gives nullopt and an unchecked one gives
        // false.
        const std::optional<bool> atRead = pump ? pump->LoggedAtRead(bit) : std::nullopt;
        if (atRead == logged)
            return std::nullopt;
        return logged;
    };
}

} // namespace

// Works in two passes. The first binds what belongs to one pump and sorts the pumps by board; the
// second uses that sorting to bind the channels that a board's pages share. The closures keep
// pointers to pages and widgets, so the bindings must not be used after those are gone.
SettingBindings PumpBindings(const QList<PumpPage *> &pumps)
{
    SettingBindings bindings;
    auto bind = [&bindings](SettingBinding binding) { bindings.push_back(std::move(binding)); };
    // The check for settings with nothing to refuse: an empty string means no problem, as in the
    // checks written out below.
    auto none = [](const QJsonValue &) { return QString(); };
    // Pumps keep the order of `pumps` within their board, so the sorbent board's list is C, then
    // D. The second pass takes the first entry to speak for the board.
    QMap<QString, QList<PumpPage *>> pumpsOfBoard;
    for (PumpPage *pump : pumps) {
        const QChar letter = pump->Table().letter;
        const QString board = PumpBoardOf(letter);
        pumpsOfBoard[board].append(pump);
        QWidget *page = pump->Page();
        // The same stem names widgets and settings: for pump A, `pumpAFlowRate` is the widget and
        // `pumpA.flowRate` the setting.
        const QString name = QStringLiteral("pump%1").arg(letter);
        const QString key = name + QLatin1Char('.');
        auto find = [page, name](const char *suffix) {
            return Named<QWidget>(page, name + QLatin1String(suffix));
        };
        using Edited = std::optional<QJsonValue> (PumpPage::*)(PumpPage::SpanPart) const;
        // Binds one number of a span. `spin` itself captures by reference and is called only
        // within this turn of the loop, but the closures it stores live on, so they copy `box`,
        // `pump`, `edited` and `part`. Capturing those by reference would leave them dangling.
        auto spin = [&](const QString &field, const char *suffix, QWidget *inUse, Edited edited,
                        PumpPage::SpanPart part) {
            QSpinBox *box = Named<QSpinBox>(page, name + QLatin1String(suffix));
            // Use is judged by the group `inUse` that the caller passes, not by the box. The
            // member pointer `edited` picks the span and `part` the number in it, so one lambda
            // serves the start delay and the partial duration.
            bind({board, key + field, EnabledAndFrom(inUse, 2),
                  [box](const QJsonValue &v) { return SpinProblem(box, v); },
                  [box](const QJsonValue &v, int) { box->setValue(v.toInt()); }, Widgets({box}),
                  [pump, edited, part](int) { return (pump->*edited)(part); }});
        };
        // Binds a choice shown as radio buttons. Each name in `choices` must be spelled as the
        // setting's value is, since the name is compared with the value as text.
        auto radios = [&](const QString &field, QWidget *group,
                          const QList<std::pair<QString, QRadioButton *>> &choices,
                          std::optional<QJsonValue> (PumpPage::*edited)() const) {
            QList<QWidget *> widgets;
            for (const auto &choice : choices)
                widgets.append(choice.second);
            // No check is made on the value: a name that is not in `choices` matches no button,
            // and the buttons stay as they are.
            bind({board, key + field, EnabledAndFrom(group, 2), none,
                  [choices](const QJsonValue &v, int) {
                      for (const auto &[choiceName, radio] : choices) {
                          if (choiceName == v.toString())
                              ChooseOption(radio);
                      }
                  },
                  Widgets(widgets), [pump, edited](int) { return (pump->*edited)(); }});
        };

        QDoubleSpinBox *flow = Named<QDoubleSpinBox>(page, name + QStringLiteral("FlowRate"));
        bind({board, key + QStringLiteral("flowRate"), EnabledAndFrom(flow),
              [flow](const QJsonValue &v) {
                  // The limits are the box's own. QDoubleSpinBox silently moves a value outside
                  // them to the nearest limit, so the check has to come before setValue to report
                  // it.
                  return RangeProblem(v.toDouble(), flow->minimum(), flow->maximum());
              },
              [flow](const QJsonValue &v, int) { flow->setValue(v.toDouble()); }, Widgets({flow}),
              [pump](int) { return pump->EditedFlow(); }});
        QLineEdit *cartridge = Named<QLineEdit>(page, name + QStringLiteral("CartID"));
        bind({board, key + QStringLiteral("cartridgeId"), EnabledAndFrom(cartridge),
              [cartridge](const QJsonValue &v) {
                  // QLineEdit cuts text longer than maxLength when it is set, so a long ID must be
                  // refused here or it would lose its end unnoticed.
                  return v.toString().size() > cartridge->maxLength()
                             ? QCoreApplication::translate("ZYB_Configurator",
                                                           "longer than the box takes")
                             : QString();
              },
              [cartridge](const QJsonValue &v, int) { cartridge->setText(v.toString()); },
              Widgets({cartridge}), [pump](int) { return pump->EditedCartridgeId(); }});

        // The group holding the start options stands for all of them: its state decides for the
        // choice, the three delay boxes and the start time alike.
        QWidget *start = find("Start");
        radios(QStringLiteral("start"), start,
               {{QStringLiteral("withSample"), Named<QRadioButton>(page, name + "SampleStart")},
                {QStringLiteral("delayed"), Named<QRadioButton>(page, name + "DelayedStart")},
                {QStringLiteral("specificTime"),
                 Named<QRadioButton>(page, name + "SpecificDateTime")}},
               &PumpPage::EditedStart);
        spin(QStringLiteral("startDelay.days"), "DelayDays", start, &PumpPage::EditedStartDelay,
             PumpPage::Days);
        spin(QStringLiteral("startDelay.hours"), "DelayHours", start, &PumpPage::EditedStartDelay,
             PumpPage::Hours);
        spin(QStringLiteral("startDelay.minutes"), "DelayMinutes", start,
             &PumpPage::EditedStartDelay, PumpPage::Minutes);
        QDateTimeEdit *startTime = Named<QDateTimeEdit>(page, name + "StartDateTime");
        bind({board, key + QStringLiteral("startTime"), EnabledAndFrom(start, 2),
              [startTime](const QJsonValue &v) {
                  const QDateTime time = TimeOf(v);
                  // Both ends are allowed: a time equal to the minimum or the maximum passes.
                  return time < startTime->minimumDateTime() || time > startTime->maximumDateTime()
                             ? QCoreApplication::translate("ZYB_Configurator",
                                                           "outside the dates the box takes")
                             : QString();
              },
              [startTime](const QJsonValue &v, int) { startTime->setDateTime(TimeOf(v)); },
              Widgets({startTime}), [pump](int) { return pump->EditedStartTime(); }});
        QWidget *duration = find("Duration");
        radios(QStringLiteral("duration"), duration,
               {{QStringLiteral("fullSample"), Named<QRadioButton>(page, name + "FullSample")},
                {QStringLiteral("partial"), Named<QRadioButton>(page, name + "PartialSample")}},
               &PumpPage::EditedDuration);
        spin(QStringLiteral("partialDuration.days"), "DurationDays", duration,
             &PumpPage::EditedPartialDuration, PumpPage::Days);
        spin(QStringLiteral("partialDuration.hours"), "DurationHours", duration,
             &PumpPage::EditedPartialDuration, PumpPage::Hours);
        spin(QStringLiteral("partialDuration.minutes"), "DurationMinutes", duration,
             &PumpPage::EditedPartialDuration, PumpPage::Minutes);

        // The setting's name comes from the description and the box from the page's table, so each
        // channel bit in the table must also be in the description; ChannelNamed stops the program
        // otherwise.
        const QList<ChannelName> ownNames = DescriptionOf(letter).ownChannels;
        for (const LogChannel &channel : pump->Table().ownChannels) {
            QCheckBox *box = pump->LogBox(channel.suffix);
            bind({board, key + QStringLiteral("logging.") + ChannelNamed(ownNames, channel.bit),
                  EnabledAndFrom(box), none,
                  [box](const QJsonValue &v, int) { SetBox(box, v.toBool()); }, Widgets({box}),
                  EditedChannel({box}, pump, channel.bit)});
        }
    }
    // Each description is paired with the page table of the same board. The order is free, as the
    // pumps are looked up by board key.
    const std::pair<PumpBoardDescription, PumpBoardTable> boards[] = {
        {PumpABoardDescription(), PumpABoardTable()},
        {PumpBBoardDescription(), PumpBBoardTable()},
        {SorbentBoardDescription(), SorbentBoardTable()}};
    for (const auto &[description, table] : boards) {
        const QString board = BoardKey(description.board);
        for (const LogChannel &channel : table.boardChannels) {
            QList<QCheckBox *> boxes;
            QList<QWidget *> widgets;
            // A board with no pump in `pumps` yields an empty list; its shared channels are still
            // bound, but firstInUse then finds no box and they are never in use.
            for (const PumpPage *pump : pumpsOfBoard.value(board)) {
                boxes.append(pump->LogBox(channel.suffix));
                widgets.append(boxes.last());
            }
            // Looked up at each call rather than once, because pages are enabled and disabled
            // while the bindings exist. On the sorbent board, with C's box disabled and D's
            // enabled, it gives D's box.
            auto firstInUse = [boxes]() -> QCheckBox * {
                for (QCheckBox *box : boxes) {
                    if (box->isEnabled())
                        return box;
                }
                return nullptr;
            };
            // One bit for the boxes on each of the board's pages: a click on
            // one keeps the others in step.
            const PumpPage *first = pumpsOfBoard.value(board).value(0);
            // Any pump of the board can answer for the word as read, since PumpBoardPage hands the
            // same word to all its pumps. value(0) is null for an empty list, which EditedChannel
            // accepts.
            bind({board,
                  QStringLiteral("logging.") + ChannelNamed(description.boardChannels, channel.bit),
                  [firstInUse](int) { return firstInUse() != nullptr; }, none,
                  [firstInUse](const QJsonValue &v, int) {
                      // Only the first box in use is set; this binding does not touch the others
                      // itself.
                      if (QCheckBox *box = firstInUse())
                          SetBox(box, v.toBool());
                  },
                  Widgets(widgets), EditedChannel(boxes, first, channel.bit)});
        }
    }
    return bindings;
}
