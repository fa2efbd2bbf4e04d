// The configuration model seen through the window's pages.
#include "config/configuration_view.h"

#include "core/board_descriptions.h"
#include "core/load_rules.h"
#include "core/pump_fields.h"

#include "core/configuration_file.h"
#include "pages/alphasense_page.h"
#include "pages/board_chain.h"
#include "pages/gas_bindings.h"
#include "pages/gas_page.h"
#include "pages/main_bindings.h"
#include "pages/main_page.h"
#include "pages/pump_bindings.h"
#include "pages/pump_page.h"
#include "ui_zyb_configurator.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// A text as the user reads it: without the mnemonic marks of its shortcut.
QString Plain(const QString &text)
{
    // Drops a lone & and keeps the character after it, so "&Flow" becomes "Flow" and "Gas && Flow"
    // becomes "Gas & Flow".
    QString plain;
    for (int index = 0; index < text.size(); ++index) {
        // The size test keeps an & that ends the text: there is no character after it to step to.
        if (text[index] == QLatin1Char('&') && index + 1 < text.size())
            ++index;
        plain.append(text[index]);
    }
    // Line breaks and runs of spaces collapse to single spaces, so a label wrapped over two lines
    // still fits within a one-line name.
    return plain.simplified();
}

// The label that names `widget` on its page: its buddy, the label named
// after it, the one before it in its grid row, or the one beside it on the
// same line.
QString LabelOf(QWidget *widget)
{
    // A button carries its own name, so its text is returned even when empty, and the labels
    // around it are not tried.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return Plain(button->text());
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return {};
    // Labels nested deeper, such as those inside a group box beside the widget, belong to other
    // widgets and are left out. It also means that the rectangles compared further down share the
    // parent's coordinates.
    const QList<QLabel *> labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels) {
        if (label->buddy() == widget)
            return Plain(label->text());
    }
    // The full suffix is tried on the whole list of labels before the shorter one, so a label
    // ending in "Label" wins when both exist.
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
            // Walks left from the widget's own column and stops at the nearest label. Empty cells
            // and cells holding other widgets are stepped over: a field in column 3 with a unit
            // box in column 2 takes its name from a label in column 1.
            for (int before = column - 1; before >= 0; --before) {
                QLayoutItem *item = grid->itemAtPosition(row, before);
                if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                    return Plain(label->text());
            }
        }
    }
    // Last resort, by position: a label counts when it ends at or before the widget's left edge
    // and overlaps it in height. Of those, the one reaching furthest right wins; for a widget
    // starting at 200, a label ending at 180 beats one ending at 90.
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

} // namespace

ConfigurationView::ConfigurationView(const ConfigurationPages &pages) : pages(pages)
{
    catalogue = ConfigurationCatalogue();
    // The groups are taken by value because the elements of a braced list are const; the bindings
    // can then be moved out of the copy into the one flat list that Find indexes.
    for (SettingBindings board :
         {MainBindings(pages.form, pages.main),
          GasBindings(pages.form, pages.gas, pages.alphasense), PumpBindings(pages.pumps)}) {
        for (SettingBinding &binding : board)
            bindings.push_back(std::move(binding));
    }
}

// Maps the key of a board in use to the text of its identifier box. A board with an empty
// identifier is still listed, so presence in the map is what tells that it is in use. Comparing
// two such maps, as is done before kept changes are offered, compares both the set of boards and
// their identifiers.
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

// A setting is offered when the catalogue describes it, a widget is bound to it, the level lies
// within the field's range with both ends included, and the binding is fitted at that level. The
// two pointers are tested first, since the later conditions read through them.
bool ConfigurationView::Offered(const QString &board, const QString &key, int featureLevel) const
{
    const BoardDefinition *definition = FindBoard(catalogue, board);
    const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
    const SettingBinding *binding = Find(board, key);
    return field && binding && featureLevel >= field->fromLevel && featureLevel <= field->toLevel &&
           binding->fitted(featureLevel);
}

// Builds the configuration as the pages now show it: the values read with the widgets' edits laid
// over them, then identifiers and facts for the boards in use, and last the cartridge IDs, which
// come straight from their boxes.
Configuration ConfigurationView::Capture(int featureLevel) const
{
    Configuration configuration = Shown(featureLevel).ToConfiguration();
    // The list of unwritten edits describes a saved file, not the pages; SavedJson fills it afresh
    // from the baseline.
    for (BoardConfiguration &board : configuration.boards)
        board.unwritten.clear();
    const QMap<QString, QString> inUse = BoardsInUse();
    for (auto board = inUse.begin(); board != inUse.end(); ++board) {
        // The [] creates the entry when it is absent, so a board in use appears in the result even
        // if it has no settings.
        BoardConfiguration &captured = configuration.boards[board.key()];
        captured.identifier = board.value();
        captured.facts = Facts(board.key(), featureLevel);
    }
    // Has to follow the loop above: that loop assigns the facts whole, and would bring back those
    // removed here.
    for (const PumpPage *pump : pages.pumps) {
        const QLineEdit *id = CartridgeBox(*pump);
        if (!id)
            continue;
        const QChar letter = pump->Table().letter;
        const QString board = PumpBoardOf(letter);
        const QString key = CartridgeIdKey(letter);
        BoardConfiguration &captured = configuration.boards[board];
        captured.settings[key] = id->text();
        // The installation, run time and volume read are the cartridge read;
        // beside another ID (written since, or to be written) they would
        // describe a cartridge that is no longer in the pump.
        if (!SameValue(pages.asRead.AsReadValue(board, key).value, QJsonValue(id->text()))) {
            // The names are built from the pump's letter: for letter A, the facts dropped are
            // pumpA.installed, pumpA.runTime and pumpA.volume. The board's other facts stay.
            for (const char *fact : {"installed", "runTime", "volume"})
                captured.facts.remove(QStringLiteral("pump%1.").arg(letter) + QLatin1String(fact));
        }
    }
    return configuration;
}

// The settings of one board with the cartridge IDs laid over them as in Capture, but without
// identifier and facts. PutIntoWidgets compares against this after a change, where a whole Capture
// would do needless work.
FieldValues ConfigurationView::CapturedSettings(const QString &board, int featureLevel) const
{
    FieldValues settings = Shown(featureLevel).Settings(board);
    for (const PumpPage *pump : pages.pumps) {
        const QLineEdit *id = CartridgeBox(*pump);
        const QChar letter = pump->Table().letter;
        if (id && PumpBoardOf(letter) == board)
            settings[CartridgeIdKey(letter)] = id->text();
    }
    return settings;
}

// Gives null when the pump is not in use or its ID box is disabled. Both callers then leave the ID
// out of what they capture, so that a stale text in an unused box is not taken for a setting.
const QLineEdit *ConfigurationView::CartridgeBox(const PumpPage &pump) const
{
    const QLineEdit *id = Bindings::Named<QLineEdit>(
        pump.Page(), QStringLiteral("pump%1CartID").arg(pump.Table().letter));
    return pump.InUse() && id->isEnabled() ? id : nullptr;
}

// Filters the descriptions by the boards in use and keeps their own order, not the key order of
// the map.
QList<BoardFields> ConfigurationView::DescriptionsInUse() const
{
    const QMap<QString, QString> inUse = BoardsInUse();
    QList<BoardFields> descriptions;
    for (const BoardFields &description : BoardDescriptions()) {
        if (inUse.contains(description.settings.board))
            descriptions.append(description);
    }
    return descriptions;
}

// Worked out anew on each call, so the result reflects the widgets at that moment. Callers that
// need a before and an after must hold on to their own copies.
InstrumentConfiguration ConfigurationView::Shown(int featureLevel) const
{
    return WithWidgetEdits(pages.asRead, bindings, featureLevel);
}

FieldValues ConfigurationView::Facts(const QString &board, int featureLevel) const
{
    // The facts the read brought, as the boards' descriptions decode them
    // from its frames: what zyb-provision saves, in no window's language.
    Q_UNUSED(featureLevel);
    return pages.asRead.Facts(board);
}

// Looks a binding up by "board/key" in an index built on first use. The pointer returned leads
// into the bindings list itself, so it must not be kept across a change to that list.
const SettingBinding *ConfigurationView::Find(const QString &board, const QString &key) const
{
    // The sizes differ before the first lookup and after bindings are added, and either rebuilds
    // the index. This relies on a board and key pair being bound once: replacing a binding without
    // changing the count would go unnoticed.
    if (size_t(bindingIndex.size()) != bindings.size()) {
        bindingIndex.clear();
        for (size_t at = 0; at < bindings.size(); ++at)
            bindingIndex.insert(bindings[at].board + QLatin1Char('/') + bindings[at].key, at);
    }
    const auto found = bindingIndex.constFind(board + QLatin1Char('/') + key);
    return found == bindingIndex.cend() ? nullptr : &bindings[*found];
}

// Loading -------------------------------------------------------------------

ConfigurationView::LoadPlan ConfigurationView::PlanLoad(const Configuration &file,
                                                        int featureLevel) const
{
    // Works out what a load would do without touching a widget, so the caller can still ask about
    // cartridge IDs, or give up, before PutIntoWidgets applies plan.values.
    LoadPlan plan;
    InstrumentConfiguration target = Shown(featureLevel);
    // The merge is given target to work on; before keeps the state ahead of it, from which the
    // field definitions and the text of the value being kept are taken.
    const InstrumentConfiguration before = target;
    // Named as the page names the setting; a name the pages do not know, as
    // the file gives it.
    auto passOver = [&](const QString &board, const QString &key, const QString &reason) {
        // An empty key marks a remark about the board as a whole, which is listed as the bare
        // reason. Otherwise the line reads "name: reason".
        QString name = key.isEmpty() ? QString() : SettingName(board, key, featureLevel);
        if (name.isEmpty() && !key.isEmpty())
            name = Shortened(key);
        plan.passedOver[board].append(name.isEmpty() ? reason
                                                     : name + QStringLiteral(": ") + reason);
    };
    const LoadOutcome outcome = MergeFile(file, target, LoadOptions{true});
    for (const PassedOver &setting : outcome.passedOver)
        passOver(setting.board, setting.key, setting.reason);
    // A value accepted by the merge must also fit its widget. capacity returns an empty text when
    // it does and the problem otherwise; a value with a problem is reported and kept out of
    // plan.values.
    for (const AppliedSetting &setting : outcome.applied) {
        const std::optional<FieldDefinition> field = before.Setting(setting.board, setting.key);
        const SettingBinding *binding = Find(setting.board, setting.key);
        const QString problem =
            binding
                ? binding->capacity(setting.after)
                : QCoreApplication::translate("ZYB_Configurator", "not a setting of this board");
        if (!problem.isEmpty()) {
            passOver(setting.board, setting.key,
                     QCoreApplication::translate("ZYB_Configurator", "%1; this ZYBv2 keeps %2")
                         .arg(problem, HeldText(before, setting.board, setting.key)));
            continue;
        }
        // A cartridge ID goes both into the question's lines and into plan.values. When the user
        // declines, PutIntoWidgets skips it by its field flag, and the other settings still load.
        if (field && field->identifiesCartridge)
            plan.cartridgeChanges.append(
                QCoreApplication::translate("ZYB_Configurator", "%1: \"%2\" → \"%3\"")
                    .arg(SettingName(setting.board, setting.key, featureLevel),
                         setting.before.toString(), setting.after.toString()));
        plan.values[setting.board].insert(setting.key, setting.after);
    }
    return plan;
}

// One heading per board, then its lines indented by four spaces. Load tells parts from headings by
// that leading space when it counts: one board with two settings passed over gives three lines and
// a count of two.
QStringList ConfigurationView::LoadPlan::PassedOverLines() const
{
    QStringList lines;
    for (const QString &board : BoardsInPageOrder(passedOver.keys())) {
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
    // What the pages send of each board, taken again only once a value was put.
    QMap<QString, FieldValues> shown;
    // Puts one value, and leaves the widget alone if nothing is bound, the binding is not fitted
    // at this level, or the value is already shown.
    auto put = [&](const QString &board, const FieldDefinition &field, const QJsonValue &value) {
        const SettingBinding *binding = Find(board, field.key);
        if (!binding || !binding->fitted(featureLevel))
            return;
        if (!shown.contains(board))
            shown.insert(board, CapturedSettings(board, featureLevel));
        const QJsonValue current =
            shown.value(board).value(field.key, QJsonValue(QJsonValue::Undefined));
        if (SameValue(current, value))
            return;
        binding->apply(value, featureLevel);
        // The whole cache goes, not just this board's entry: applying one value can move other
        // widgets, and the next comparison must see where they ended up.
        shown.clear();
    };
    // A second round settles what a put-back switch changed in turn.
    for (int round = 0; round < 2; ++round) {
        // A field listed ahead of the switch that disturbs it has already been passed when the
        // switch is put, so it is the second round that restores it.
        for (const BoardDefinition &definition : catalogue) {
            const FieldValues board = values.value(definition.board);
            const FieldValues was = before.boards.value(definition.board).settings;
            for (const FieldDefinition &field : definition.fields) {
                if (field.identifiesCartridge && !withCartridges)
                    continue;
                // The given value comes first; failing that, the value from before the load is put
                // back. A setting found in neither is left as it is, and a cartridge ID is not
                // among those put back.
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
    // Builds a path of tab, enclosing groups and label, joined by "›". The result is empty when no
    // widget stands for the setting, and callers such as PlanLoad then fall back to the key.
    const SettingBinding *binding = Find(board, key);
    if (!binding)
        return {};
    const QList<QWidget *> widgets = binding->widgets(featureLevel);
    if (widgets.isEmpty())
        return {};
    // A logging bit shared by two pages is named on the first page in use.
    QWidget *widget = widgets.first();
    // When none of the widgets is enabled, the first one still gives the name.
    for (QWidget *candidate : widgets) {
        if (candidate->isEnabled()) {
            widget = candidate;
            break;
        }
    }
    QTabWidget *tabs = pages.form.configuratorTabs;
    QStringList parts;
    QWidget *page = widget;
    // Climbs until an ancestor is one of the tab pages. If the top is reached without one, page is
    // null and the board's title takes the place of the tab's text.
    while (page && tabs->indexOf(page) < 0)
        page = page->parentWidget();
    if (page)
        parts.append(Plain(tabs->tabText(tabs->indexOf(page))));
    else
        parts.append(BoardTitle(board));
    QStringList groups;
    // The walk goes from the inside out, so prepending puts the outermost group first.
    for (QWidget *parent = widget->parentWidget(); parent && parent != page;
         parent = parent->parentWidget()) {
        if (auto *group = qobject_cast<QGroupBox *>(parent))
            groups.prepend(Plain(group->title()));
    }
    parts += groups;
    // A choice between options is named by the group that holds them.
    const bool options = widgets.size() > 1 && qobject_cast<QRadioButton *>(widget);
    const QString label = options ? QString() : LabelOf(widget);
    // A label that repeats the part before it, such as a group's title, is not added a second
    // time. parts has at least the tab or board name here, so last() has something to return.
    if (!label.isEmpty() && label != parts.last())
        parts.append(label);
    return parts.join(QStringLiteral(" › "));
}

QList<FieldChange> ConfigurationView::WithNames(QList<FieldChange> changes, int featureLevel) const
{
    // The list came in by value, so the caller's own stays unnamed. Order is kept, and a change
    // without a widget gets an empty name.
    for (FieldChange &change : changes)
        change.name = SettingName(change.board, change.key, featureLevel);
    return changes;
}

QString ConfigurationView::ParameterName(ParamId id, int featureLevel) const
{
    return ParameterPageName(Shown(featureLevel), id);
}

// Marks ---------------------------------------------------------------------

void ConfigurationView::Mark(const QList<FieldChange> &changes, int featureLevel,
                             const QList<FieldChange> &mismatches)
{
    // Earlier marks come off first; otherwise the style sheets saved below would already contain a
    // mark's colour, and clearing would restore that instead of the original look.
    ClearMarks();
    auto mark = [this, featureLevel](const FieldChange &change, const char *colour,
                                     const QString &toolTip) {
        const SettingBinding *binding = Find(change.board, change.key);
        if (!binding)
            return;
        for (QWidget *widget : binding->widgets(featureLevel)) {
            // The first mark on a widget stays. As edits are marked before mismatches, a field
            // that is both shows as edited, and a widget shared by two changes carries the tool
            // tip of the first.
            if (IsMarked(widget))
                continue;
            marked.append({widget, widget->styleSheet(), widget->toolTip()});
            // The rule is added after the widget's own style sheet and selects by object name,
            // which keeps the colour from spreading to child widgets. The widget therefore needs
            // an object name.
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
                                         "Written %1; the ZYBv2 holds %2, and this field now "
                                         "shows what it holds.")
                 .arg(ValueText(mismatch, mismatch.before), ValueText(mismatch, mismatch.after)));
}

// Puts back the style sheet and tool tip saved when the mark was set. A style or tool tip given to
// a marked widget in the meantime is overwritten by this.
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
    for (const SettingBinding &binding : bindings) {
        // A binding may use different widgets at the two feature levels, so both are asked. The
        // contains test keeps a widget that serves both levels, or several settings, from being
        // listed twice.
        for (int level : {0, 1}) {
            for (QWidget *widget : binding.widgets(level)) {
                if (!widgets.contains(widget))
                    widgets.append(widget);
            }
        }
    }
    return widgets;
}
