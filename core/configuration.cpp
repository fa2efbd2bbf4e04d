// The configuration model's comparisons and texts.
#include "core/configuration.h"

#include "core/boards.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <cmath>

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
    return text.left(length - 1) + QChar(0x2026);
}

bool Configuration::operator==(const Configuration &other) const
{
    if (readAt != other.readAt || featureLevel != other.featureLevel ||
        boards.keys() != other.boards.keys())
        return false;
    for (auto board = boards.begin(); board != boards.end(); ++board) {
        const BoardConfiguration &mine = board.value();
        const BoardConfiguration &theirs = other.boards[board.key()];
        if (mine.identifier != theirs.identifier || mine.settings != theirs.settings ||
            mine.facts != theirs.facts || mine.unwritten != theirs.unwritten)
            return false;
    }
    return true;
}

bool SameValue(const QJsonValue &a, const QJsonValue &b)
{
    // Decimal settings travel as whole steps; a difference far below the
    // finest step is the same value.
    if (a.isDouble() && b.isDouble())
        return std::fabs(a.toDouble() - b.toDouble()) < 1e-9;
    return a == b;
}

QList<FieldChange> Differences(const Configuration &before, const Configuration &after,
                               const Catalogue &catalogue)
{
    QList<FieldChange> changes;
    QStringList boards = BoardOrder();
    for (const QString &board : before.boards.keys() + after.boards.keys()) {
        if (!boards.contains(board))
            boards.append(board);
    }
    for (const QString &board : boards) {
        if (!before.boards.contains(board) && !after.boards.contains(board))
            continue;
        const FieldValues was = before.boards.value(board).settings;
        const FieldValues now = after.boards.value(board).settings;
        QStringList keys = was.keys();
        for (const QString &key : now.keys()) {
            if (!was.contains(key))
                keys.append(key);
        }
        keys.sort();
        const BoardDefinition *definition = FindBoard(catalogue, board);
        for (const QString &key : keys) {
            const QJsonValue old = was.value(key, QJsonValue(QJsonValue::Undefined));
            const QJsonValue value = now.value(key, QJsonValue(QJsonValue::Undefined));
            if (SameValue(old, value))
                continue;
            const FieldDefinition *field = definition ? definition->Find(key) : nullptr;
            changes.append({board, key, old, value, field ? field->unit : QString(), QString()});
        }
    }
    return changes;
}

QString ValueText(const QJsonValue &value, const QString &unit)
{
    QString text;
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QCoreApplication::translate("ZYB_Configurator", "not sent");
    case QJsonValue::Bool:
        return value.toBool() ? QCoreApplication::translate("ZYB_Configurator", "on")
                              : QCoreApplication::translate("ZYB_Configurator", "off");
    case QJsonValue::Double: {
        // As the page's boxes show it: a decimal comma in a German window.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        text = locale.toString(value.toDouble(), 'g', 12);
        break;
    }
    case QJsonValue::String:
        text = QLatin1Char('"') + value.toString() + QLatin1Char('"');
        break;
    default:
        text = QCoreApplication::translate("ZYB_Configurator", "(unreadable)");
        break;
    }
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

QString SettingText(const FieldChange &change)
{
    return change.name.isEmpty() ? change.board + QLatin1Char(' ') + change.key : change.name;
}

QString ChangeText(const FieldChange &change)
{
    return QCoreApplication::translate("ZYB_Configurator", "%1: %2 → %3")
        .arg(SettingText(change), ValueText(change.before, change.unit),
             ValueText(change.after, change.unit));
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
