// The settings given beside the configuration file.
#include "provision/setting_values.h"

#include "core/configuration_file.h"

namespace {

QJsonValue Typed(const FieldDefinition &field, const QString &text, bool *ok)
{
    *ok = true;
    switch (field.kind) {
    case FieldKind::Number:
        return text.trimmed().toDouble(ok);
    case FieldKind::Integer: {
        const qlonglong number = text.trimmed().toLongLong(ok);
        return double(number);
    }
    case FieldKind::Flag: {
        const QString flag = text.trimmed().toLower();
        if (flag == QLatin1String("true") || flag == QLatin1String("1") ||
            flag == QLatin1String("yes"))
            return true;
        if (flag == QLatin1String("false") || flag == QLatin1String("0") ||
            flag == QLatin1String("no"))
            return false;
        *ok = false;
        return {};
    }
    case FieldKind::Text:
    case FieldKind::Choice:
    case FieldKind::DateTime:
        break;
    }
    return text;
}

// One CSV record per line; quoted cells may hold commas and doubled quotes.
QList<QStringList> CsvRecords(const QByteArray &csv)
{
    QList<QStringList> records;
    QStringList record;
    QString cell;
    bool quoted = false;
    const QString text = QString::fromUtf8(csv);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record.append(cell);
            cell.clear();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record.append(cell);
            cell.clear();
            records.append(record);
            record.clear();
        } else {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !record.isEmpty()) {
        record.append(cell);
        records.append(record);
    }
    return records;
}

} // namespace

std::optional<SettingValue> ParseSetting(const QString &name, const QString &text,
                                         const Catalogue &catalogue, QString *problem)
{
    const BoardDefinition *board = nullptr;
    const FieldDefinition *field = nullptr;
    const int dot = int(name.indexOf(QLatin1Char('.')));
    if (dot > 0) {
        board = FindBoard(catalogue, name.left(dot));
        field = board ? board->Find(name.mid(dot + 1)) : nullptr;
    }
    if (!field) {
        board = nullptr;
        int found = 0;
        for (const BoardDefinition &candidate : catalogue) {
            if (const FieldDefinition *match = candidate.Find(name)) {
                board = &candidate;
                field = match;
                ++found;
            }
        }
        if (found > 1) {
            *problem = QStringLiteral("%1: more than one board has this setting; name it as "
                                      "board.%1")
                           .arg(name);
            return std::nullopt;
        }
    }
    if (!field) {
        *problem = QStringLiteral("%1: no such setting").arg(name);
        return std::nullopt;
    }
    bool ok = false;
    const QJsonValue value = Typed(*field, text, &ok);
    const QString valueProblem = ok ? ConfigurationFile::ValueProblem(*field, value)
                                    : QStringLiteral("not a value of this setting");
    if (!valueProblem.isEmpty()) {
        *problem =
            QStringLiteral("%1.%2 = %3: %4").arg(board->board, field->key, text, valueProblem);
        return std::nullopt;
    }
    return SettingValue{board->board, field->key, value, field->identifiesCartridge};
}

InstrumentTable ReadInstrumentTable(const QByteArray &csv, const Catalogue &catalogue)
{
    InstrumentTable table;
    const QList<QStringList> records = CsvRecords(csv);
    if (records.isEmpty() || records[0].value(0).trimmed().compare(QLatin1String("identifier"),
                                                                   Qt::CaseInsensitive) != 0) {
        table.problems.append(
            QStringLiteral("line 1: the first column's heading must be \"identifier\""));
        return table;
    }
    const QStringList heading = records[0];
    for (int line = 1; line < records.size(); ++line) {
        const QStringList &record = records[line];
        if (record.size() == 1 && record[0].trimmed().isEmpty())
            continue;
        const QString identifier = record[0].trimmed();
        if (identifier.isEmpty()) {
            table.problems.append(QStringLiteral("line %1: no identifier").arg(line + 1));
            continue;
        }
        if (record.size() > heading.size()) {
            table.problems.append(
                QStringLiteral("line %1: more cells than the heading names").arg(line + 1));
            continue;
        }
        if (table.rows.contains(identifier)) {
            table.problems.append(
                QStringLiteral("line %1: %2 is in the table twice").arg(line + 1).arg(identifier));
            continue;
        }
        SettingValues values;
        for (int column = 1; column < record.size(); ++column) {
            if (record[column].isEmpty())
                continue;
            QString problem;
            if (const std::optional<SettingValue> value =
                    ParseSetting(heading[column].trimmed(), record[column], catalogue, &problem))
                values.append(*value);
            else
                table.problems.append(QStringLiteral("line %1: %2").arg(line + 1).arg(problem));
        }
        table.rows.insert(identifier, values);
    }
    // A heading that names no setting refuses the table even where its
    // cells are empty.
    for (int column = 1; column < heading.size(); ++column) {
        QString problem;
        const QString name = heading[column].trimmed();
        if (!ParseSetting(name, QString(), catalogue, &problem) &&
            problem.endsWith(QLatin1String("no such setting")))
            table.problems.prepend(QStringLiteral("line 1: %1").arg(problem));
    }
    return table;
}

Configuration WithValues(Configuration file, const SettingValues &values)
{
    for (const SettingValue &value : values)
        file.boards[value.board].settings[value.key] = value.value;
    return file;
}
