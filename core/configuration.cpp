// The configuration model's comparisons and texts.
#include "core/configuration.h"

#include "core/boards.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

// The result points into the catalogue's own storage, so it holds only while that list lives and
// stays unchanged. A null result means the board is not described, and callers must expect it.
const BoardDefinition *FindBoard(const Catalogue &catalogue, const QString &board)
{
    for (const BoardDefinition &definition : catalogue) {
        if (definition.board == board)
            return &definition;
    }
    return nullptr;
}

QString Shortened(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    // The ellipsis takes the place of one character, so the result is exactly `length` long: at
    // 60, the first 59 and the ellipsis.
    return text.left(length - 1) + QChar(0x2026);
}

bool Configuration::operator==(const Configuration &other) const
{
    // The key lists are compared first, so the loop below can look up each board in `other`
    // without meeting a missing one.
    if (readAt != other.readAt || featureLevel != other.featureLevel ||
        boards.keys() != other.boards.keys())
        return false;
    for (auto board = boards.begin(); board != boards.end(); ++board) {
        const BoardConfiguration &mine = board.value();
        const BoardConfiguration &theirs = other.boards[board.key()];
        // The values are compared directly, not through SameValue, so two configurations can be
        // unequal here while Differences lists no change. Facts and unwritten names count here
        // too, which Differences leaves out.
        if (mine.identifier != theirs.identifier || mine.settings != theirs.settings ||
            mine.facts != theirs.facts || mine.unwritten != theirs.unwritten)
            return false;
    }
    return true;
}

// Values of different types differ: the number 1 is not the text "1", and undefined, a key that is
// absent, is not null, a key held without a value.
bool SameValue(const QJsonValue &a, const QJsonValue &b)
{
    // Decimal settings travel as whole steps; a difference far below the
    // finest step is the same value.
    if (a.isDouble() && b.isDouble())
        return std::fabs(a.toDouble() - b.toDouble()) < 1e-9;
    return a == b;
}

QStringList BoardsInPageOrder(QStringList boards)
{
    const QStringList order = BoardOrder();
    std::stable_sort(boards.begin(), boards.end(), [&order](const QString &a, const QString &b) {
        // An unknown name gets the position past the last known one, so it sorts behind all of
        // them, and two unknown names fall back to alphabetical order. With five known boards,
        // "gas" ranks 1 and a foreign name 5.
        const qsizetype left = order.contains(a) ? order.indexOf(a) : order.size();
        const qsizetype right = order.contains(b) ? order.indexOf(b) : order.size();
        return left != right ? left < right : (left == order.size() && a < b);
    });
    return boards;
}

QStringList KeysInPageOrder(const BoardDefinition *definition, QStringList keys)
{
    // Without a description the order stays empty, every key ranks equal at 0, and the result is
    // purely alphabetical.
    QStringList order;
    if (definition) {
        for (const FieldDefinition &field : definition->fields)
            order.append(field.key);
    }
    std::stable_sort(keys.begin(), keys.end(), [&order](const QString &a, const QString &b) {
        const qsizetype left = order.contains(a) ? order.indexOf(a) : order.size();
        const qsizetype right = order.contains(b) ? order.indexOf(b) : order.size();
        return left != right ? left < right : (left == order.size() && a < b);
    });
    return keys;
}

// The names must match those BoardKey gives. A name outside the table is returned untranslated, so
// a foreign board still has something to show.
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

// Works on the union of both sides, first of the boards and then of each board's keys, so a
// setting held on one side only is found whichever side that is. Only settings are compared. The
// change's `name` is left empty, and SettingText then falls back to the board's title and the key
// until a caller fills it in.
QList<FieldChange> Differences(const Configuration &before, const Configuration &after,
                               const Catalogue &catalogue)
{
    QList<FieldChange> changes;
    QStringList boards = before.boards.keys();
    for (const QString &board : after.boards.keys()) {
        if (!boards.contains(board))
            boards.append(board);
    }
    for (const QString &board : BoardsInPageOrder(boards)) {
        // For a board missing on one side, value() gives an empty BoardConfiguration, so each of
        // the other side's settings shows up as a change.
        const FieldValues was = before.boards.value(board).settings;
        const FieldValues now = after.boards.value(board).settings;
        QStringList keys = was.keys();
        for (const QString &key : now.keys()) {
            if (!was.contains(key))
                keys.append(key);
        }
        const BoardDefinition *definition = FindBoard(catalogue, board);
        for (const QString &key : KeysInPageOrder(definition, keys)) {
            // The default is undefined rather than null, because null is a value a setting can
            // hold: ValueText shows it for a date as "no valid date and time".
            const QJsonValue old = was.value(key, QJsonValue(QJsonValue::Undefined));
            const QJsonValue value = now.value(key, QJsonValue(QJsonValue::Undefined));
            if (SameValue(old, value))
                continue;
            const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
            FieldChange change{board,     key,         old, value, field ? field->unit : QString(),
                               QString(), std::nullopt};
            // The change takes a copy of the description, so it does not depend on the catalogue
            // living on.
            if (field)
                change.field = *field;
            changes.append(change);
        }
    }
    return changes;
}

namespace {

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString WithUnit(const QString &text, const QString &unit)
{
    const QString shown = UnitText(unit);
    return shown.isEmpty() ? text : text + QLatin1Char(' ') + shown;
}

QString NumberText(double value)
{
    // As the page's boxes show it: a decimal comma in a German window, and
    // no thousands' separators a count would be misread with.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // At most 12 significant digits hide the tail of binary fractions: 0.1 + 0.2 shows as 0.3.
    return locale.toString(value, 'g', 12);
}

// A code the page has no option or box state for, as the instrument holds it.
QString CodeText(const QJsonValue &value)
{
    return QCoreApplication::translate("ZYB_Configurator", "code %1")
        .arg(NumberText(value.toDouble()));
}

QString DateText(const QString &utc)
{
    QDateTime time = QDateTime::fromString(utc, QStringLiteral("yyyy-MM-ddTHH:mm'Z'"));
    if (!time.isValid())
        return Quoted(utc);
    // The parsed text carries its Z as a plain letter, so the result counts as local time at
    // first. Naming the zone keeps the clock figures and changes their meaning to UTC; only then
    // does the conversion shift them, 12:00 to 14:00 where local time is two hours ahead.
    time.setTimeZone(QTimeZone::utc());
    const QDateTime local = time.toLocalTime();
    // In the order the pages' date edits show, and in local time with the
    // zone named: the technician reads it against the clock on the wall.
    return local.toString(QCoreApplication::translate("ZYB_Configurator", "MM/dd/yyyy hh:mm")) +
           QLatin1Char(' ') + local.timeZoneAbbreviation();
}

} // namespace

QString UnitText(const QString &unit)
{
    // The description's units, spelled as the pages' labels spell them.
    static const std::pair<const char *, const char *> spellings[] = {
        {"L/min", QT_TRANSLATE_NOOP("ZYB_Configurator", "LPM")},
        {"mL/min", QT_TRANSLATE_NOOP("ZYB_Configurator", "mLPM")},
        {"h", QT_TRANSLATE_NOOP("ZYB_Configurator", "Hrs")},
        {"s", QT_TRANSLATE_NOOP("ZYB_Configurator", "seconds")}};
    for (const auto &[described, shown] : spellings) {
        if (unit == QLatin1String(described))
            return QCoreApplication::translate("ZYB_Configurator", shown);
    }
    return unit;
}

// The generic form, which knows only the JSON type. Numbers and texts carry the unit, on and off
// do not, and arrays and objects end up as unreadable.
QString ValueText(const QJsonValue &value, const QString &unit)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QCoreApplication::translate("ZYB_Configurator", "nothing");
    case QJsonValue::Bool:
        return value.toBool() ? QCoreApplication::translate("ZYB_Configurator", "on")
                              : QCoreApplication::translate("ZYB_Configurator", "off");
    case QJsonValue::Double:
        return WithUnit(NumberText(value.toDouble()), unit);
    case QJsonValue::String:
        return WithUnit(Quoted(value.toString()), unit);
    default:
        return QCoreApplication::translate("ZYB_Configurator", "(unreadable)");
    }
}

// Handles the cases where the kind of the setting changes the text and leaves the rest to the
// generic form. A number in a choice or a flag is a raw code, since known states come as a name or
// a boolean.
QString ValueText(const FieldDefinition &field, const QJsonValue &value)
{
    // This comes before the kinds so that an absent date reads "nothing", while a null one reaches
    // the DateTime case and is named as invalid.
    if (value.isUndefined())
        return QCoreApplication::translate("ZYB_Configurator", "nothing");
    switch (field.kind) {
    case FieldKind::Choice: {
        if (value.isDouble())
            return CodeText(value);
        const qsizetype index = field.choices.indexOf(value.toString());
        // The page's option text where the description gives one; the
        // choice's own name otherwise.
        if (index >= 0 && index < field.choiceTexts.size() && !field.choiceTexts[index].isEmpty())
            return Quoted(QCoreApplication::translate(
                "ZYB_Configurator", field.choiceTexts[index].toUtf8().constData()));
        break;
    }
    case FieldKind::Flag:
        if (value.isDouble())
            return CodeText(value);
        break;
    case FieldKind::DateTime:
        if (value.isNull())
            return QCoreApplication::translate("ZYB_Configurator", "no valid date and time");
        if (value.isString())
            return DateText(value.toString());
        break;
    default:
        break;
    }
    return ValueText(value, field.unit);
}

QString ValueText(const FieldChange &change, const QJsonValue &value)
{
    return change.field ? ValueText(*change.field, value) : ValueText(value, change.unit);
}

QString PageName(const FieldDefinition &field)
{
    QStringList parts;
    for (const QString &part : field.pageName) {
        // As the user reads the form's text: without the mark of its
        // shortcut, an ampersand written twice shown once.
        const QString text =
            QCoreApplication::translate("ZYB_Configurator", part.toUtf8().constData());
        QString shown;
        for (int index = 0; index < text.size(); ++index) {
            // Skipping one ampersand and then appending whatever follows covers both forms:
            // "&Days" gives "Days" and "A && B" gives "A & B". An ampersand at the very end has
            // nothing to mark and stays.
            if (text[index] == QLatin1Char('&') && index + 1 < text.size())
                ++index;
            shown.append(text[index]);
        }
        parts.append(shown.simplified());
    }
    return parts.join(QStringLiteral(" › "));
}

QString SettingText(const FieldChange &change)
{
    if (!change.name.isEmpty())
        return change.name;
    return BoardTitle(change.board) + QStringLiteral(" › ") + change.key;
}

QString ChangeText(const FieldChange &change)
{
    // All three texts go into one arg() call, which replaces the markers in a single pass; a
    // setting whose value contains "%2" is therefore shown unchanged.
    return QCoreApplication::translate("ZYB_Configurator", "%1: %2 → %3")
        .arg(SettingText(change), ValueText(change, change.before),
             ValueText(change, change.after));
}

// Expects a difference whose `before` is what was written and whose `after` is what was read back;
// swapped, the sentence would claim the opposite.
QString VerifyText(const FieldChange &difference)
{
    return QCoreApplication::translate("ZYB_Configurator", "%1: written %2, the ZYBv2 holds %3")
        .arg(SettingText(difference), ValueText(difference, difference.before),
             ValueText(difference, difference.after));
}

QString ChangeList(const QList<FieldChange> &changes)
{
    if (changes.isEmpty())
        return QCoreApplication::translate(
            "ZYB_Configurator", "No change: the window shows what was last read from the ZYBv2.");
    QStringList lines;
    for (const FieldChange &change : changes)
        lines.append(ChangeText(change));
    return lines.join(QLatin1Char('\n'));
}
