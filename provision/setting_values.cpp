// The settings given beside the configuration file.
#include "provision/setting_values.h"

#include "core/configuration_file.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Checks only that the text can be read as the field's kind; whether the value is allowed is asked
// separately in ParseSetting. When ok comes back false the returned value means nothing.
QJsonValue Typed(const FieldDefinition &field, const QString &text, bool *ok)
{
    *ok = true;
    switch (field.kind) {
    // QString's conversion ignores the system's locale: "1.5" is read everywhere and "1,5" fails
    // everywhere, which ParseSetting then explains as a decimal comma.
    case FieldKind::Number:
        return text.trimmed().toDouble(ok);
    // Read as a whole number first, so "3.0" and "1e3" are refused rather than rounded. It is then
    // stored as a double, which holds whole numbers exactly up to 2^53.
    case FieldKind::Integer: {
        const qlonglong number = text.trimmed().toLongLong(ok);
        return double(number);
    }
    case FieldKind::Flag: {
        // Case and outer spaces do not matter, so "Yes" and "TRUE" both give true. Any other word
        // fails instead of counting as false.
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
    // These kinds are passed on exactly as typed, spaces included, because a space may be part of
    // a text. There is no default branch, so a compiler can warn when a new kind is not handled.
    case FieldKind::Text:
    case FieldKind::Choice:
    case FieldKind::DateTime:
        break;
    }
    return text;
}

// A cell of the table and where it starts in the file, as an editor shows
// it: the physical line (a quoted cell may span lines) and the column.
struct Cell
{
    QString text;
    int line = 1;
    int column = 1;
    bool quoted = false;
};
using Record = QList<Cell>;

QString Where(int line, int column)
{
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

// RFC 4180 records: a quote opens a cell only at its start, a doubled quote
// inside a quoted cell is one quote and leaves the cell open, a closing quote
// is followed by a comma or the end of the line. Anything else is refused
// with where it stands, so that a stray quote never swallows the lines after it.
QList<Record> CsvRecords(const QString &text, QStringList *problems)
{
    QList<Record> records;
    Record record;
    Cell cell;
    int line = 1;
    int column = 1;
    bool inQuotes = false;
    bool closed = false; // after a quoted cell's closing quote
    // Runs while column still stands on the comma, hence the next cell starts one further.
    const auto endCell = [&] {
        record.append(cell);
        cell = Cell{QString(), line, column + 1, false};
        closed = false;
    };
    // Leaves cell as it is: the next cell's position depends on the new line number, so the
    // line-end branch resets it after counting. At the end of the text no cell follows.
    const auto endRecord = [&] {
        record.append(cell);
        records.append(record);
        record.clear();
        closed = false;
    };
    // i and column advance together. A line end sets column to 0 so that this step brings it to 1
    // for the first character of the next line.
    for (int i = 0; i < text.size(); ++i, ++column) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // Both quotes are consumed in one pass, so "a""b" in quotes gives a"b. Column
                // moves with i here to keep later positions right.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell.text += c;
                    ++i;
                    ++column;
                } else {
                    inQuotes = false;
                    closed = true;
                }
            } else {
                cell.text += c;
                // A line break inside quotes is part of the cell, yet it still counts as a line,
                // so that later problems name the line an editor shows.
                if (c == QLatin1Char('\n')) {
                    ++line;
                    column = 0;
                }
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is one line end, not two; a CR alone ends a record as well.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            column = 0;
            cell = Cell{QString(), line, 1, false};
        } else if (closed) {
            // Reached for anything but a comma or line end after a closing quote, even a space.
            // Returning an empty list gives up on the whole text, as the cells after this point
            // cannot be relied on.
            problems->append(QStringLiteral("%1: text after the closing quote of a cell")
                                 .arg(Where(line, column)));
            return {};
        } else if (c == QLatin1Char('"')) {
            if (!cell.text.isEmpty()) {
                problems->append(
                    QStringLiteral("%1: a quote inside a cell that does not start with one; "
                                   "quote the whole cell and double the quote")
                        .arg(Where(line, column)));
                return {};
            }
            inQuotes = true;
            // Remembers that the cell was written as "", which otherwise looks the same as nothing
            // at all when blank lines are recognised.
            cell.quoted = true;
        } else {
            cell.text += c;
        }
    }
    // Names where the quote was opened, not the end of the text, because everything after that
    // quote was taken into the cell.
    if (inQuotes) {
        problems->append(QStringLiteral("%1: the quote that opens this cell is never closed")
                             .arg(Where(cell.line, cell.column)));
        return {};
    }
    // Closes a last line that has no line end. After a final line end all three conditions are
    // false and no empty record is added; a text ending in a comma still gets its last, empty
    // cell.
    if (!cell.text.isEmpty() || cell.quoted || !record.isEmpty())
        endRecord();
    return records;
}

// A line of nothing but commas is not blank: it has several cells and is later refused for its
// missing identifier.
bool BlankRecord(const Record &record)
{
    return record.size() == 1 && record[0].text.isEmpty() && !record[0].quoted;
}

bool SpacesAround(const QString &text)
{
    // front() and back() need at least one character, so the test for empty must come first.
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// "1,5" for one and a half: a comma where the setting takes a point.
bool DecimalComma(const FieldDefinition &field, const QString &text)
{
    // One comma between digits, as in "1,5" or "-0,25"; "1,5,2" and ",5" do not match and get the
    // general message.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+,[0-9]+$"));
    return (field.kind == FieldKind::Number || field.kind == FieldKind::Integer) &&
           number.match(text.trimmed()).hasMatch();
}

} // namespace

namespace {

// The board and setting `name` stands for, or false with `problem` set.
bool Resolve(const QString &name, const Catalogue &catalogue, const BoardDefinition **board,
             const FieldDefinition **field, QString *problem)
{
    *board = nullptr;
    *field = nullptr;
    // A name with a dot is first tried as board and key, split at the first dot. Keys can contain
    // dots themselves, so a failed split is not yet an error: the search below tries the whole
    // name as a key on each board.
    const int dot = int(name.indexOf(QLatin1Char('.')));
    if (dot > 0) {
        *board = FindBoard(catalogue, name.left(dot));
        *field = *board ? (*board)->Find(name.mid(dot + 1)) : nullptr;
    }
    if (!*field) {
        *board = nullptr;
        int found = 0;
        for (const BoardDefinition &candidate : catalogue) {
            if (const FieldDefinition *match = candidate.Find(name)) {
                *board = &candidate;
                *field = match;
                // The last match stays in board and field, which is right only when it is the sole
                // one; two or more are refused below. The pointers lead into the catalogue, which
                // must outlive their use.
                ++found;
            }
        }
        if (found > 1) {
            *problem = QStringLiteral("%1: more than one board has this setting; name it as "
                                      "board.%1")
                           .arg(name);
            return false;
        }
    }
    if (!*field) {
        *problem = QStringLiteral("%1: no such setting").arg(name);
        return false;
    }
    return true;
}

} // namespace

// Shared by --set and the table's cells, so both accept the same names and values. It finds the
// field, converts the text to its kind, then asks whether the value is allowed; `problem` is set
// by whichever step fails.
std::optional<SettingValue> ParseSetting(const QString &name, const QString &text,
                                         const Catalogue &catalogue, QString *problem)
{
    const BoardDefinition *board = nullptr;
    const FieldDefinition *field = nullptr;
    if (!Resolve(name, catalogue, &board, &field, problem))
        return std::nullopt;
    bool ok = false;
    const QJsonValue value = Typed(*field, text, &ok);
    // ValueProblem is asked only about a converted value, and the decimal comma is considered only
    // after conversion failed. For a number given as "1,5" the message suggests 1.5.
    const QString valueProblem =
        ok ? ConfigurationFile::ValueProblem(*field, value)
        : DecimalComma(*field, text)
            ? QStringLiteral("a decimal comma; write the number with a point (%1)")
                  .arg(QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')))
            : QStringLiteral("not a value of this setting");
    if (!valueProblem.isEmpty()) {
        *problem =
            QStringLiteral("%1.%2 = %3: %4").arg(board->board, field->key, text, valueProblem);
        return std::nullopt;
    }
    // Board and key come from the definitions, not from the name as typed, so "sampleId" and
    // "main.sampleId" give the same result.
    return SettingValue{board->board, field->key, value, field->identifiesCartridge};
}

// Goes in stages: decoding, records, headings, rows. A stage with problems stops the next one,
// which would only repeat them, but within the headings and the rows reading goes on so that all
// their problems are listed together.
InstrumentTable ReadInstrumentTable(const QByteArray &csv, const Catalogue &catalogue)
{
    InstrumentTable table;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // A spreadsheet's export may start with a byte order mark; it is no part
    // of the first heading.
    QString text = decoder(csv.startsWith("\xEF\xBB\xBF") ? csv.mid(3) : csv);
    // Asked only after the conversion above has run. Bytes that are not UTF-8 refuse the table,
    // rather than ending up as replacement characters in an identifier or sample ID.
    if (decoder.hasError()) {
        table.problems.append(QStringLiteral("not UTF-8 text"));
        return table;
    }
    const QList<Record> records = CsvRecords(text, &table.problems);
    if (!table.problems.isEmpty())
        return table;
    // The first cell can be read without a further check, since each record is given at least one
    // cell. A blank line at the top is a record too, so it fails this test.
    if (records.isEmpty() ||
        records[0][0].text.compare(QLatin1String("identifier"), Qt::CaseInsensitive) != 0) {
        table.problems.append(
            QStringLiteral("line 1, column 1: the first column's heading must be \"identifier\""));
        return table;
    }

    // Every heading names one setting, each setting once.
    const Record &heading = records[0];
    QList<const FieldDefinition *> fields(heading.size(), nullptr);
    // Keyed by board and key after lookup, so "sampleId" and "main.sampleId" in two columns are
    // found to be the same setting.
    QMap<QString, int> columnOfSetting;
    for (int column = 1; column < heading.size(); ++column) {
        const Cell &cell = heading[column];
        const QString where = Where(cell.line, cell.column);
        if (cell.text.isEmpty()) {
            table.problems.append(QStringLiteral("%1: a column without a heading").arg(where));
            continue;
        }
        if (SpacesAround(cell.text)) {
            table.problems.append(QStringLiteral("%1: the heading \"%2\" has spaces around it")
                                      .arg(where, cell.text));
            continue;
        }
        const BoardDefinition *board = nullptr;
        const FieldDefinition *field = nullptr;
        QString problem;
        if (!Resolve(cell.text, catalogue, &board, &field, &problem)) {
            table.problems.append(QStringLiteral("%1: %2").arg(where, problem));
            continue;
        }
        const QString setting = board->board + QLatin1Char('.') + field->key;
        // The map holds the index of the heading, while the message gives the cell's character
        // column, which is where an editor would show it.
        if (columnOfSetting.contains(setting)) {
            const Cell &first = heading[columnOfSetting.value(setting)];
            table.problems.append(
                first.text == cell.text
                    ? QStringLiteral("%1: the heading %2 is in the table twice (also column %3)")
                          .arg(where, cell.text)
                          .arg(first.column)
                    : QStringLiteral("%1: %2 names %3 again, as column %4 does (%5)")
                          .arg(where, cell.text, setting)
                          .arg(first.column)
                          .arg(first.text));
            continue;
        }
        columnOfSetting.insert(setting, column);
        fields[column] = field;
        // The value stays null: this entry only records that the setting has a column and whether
        // it identifies a cartridge.
        table.settingsNamed.append(
            SettingValue{board->board, field->key, QJsonValue(), field->identifiesCartridge});
    }
    if (!table.problems.isEmpty())
        return table;

    for (int index = 1; index < records.size(); ++index) {
        const Record &record = records[index];
        if (BlankRecord(record))
            continue;
        const Cell &identifier = record[0];
        const int line = identifier.line;
        // An unquoted 1,5 splits into two cells and is caught here, as 4 cells where the heading
        // names 3. Without this check the values after it would move to the wrong settings.
        if (record.size() != heading.size()) {
            table.problems.append(QStringLiteral("line %1: %2 cells, the heading names %3")
                                      .arg(line)
                                      .arg(record.size())
                                      .arg(heading.size()));
            continue;
        }
        if (identifier.text.isEmpty()) {
            table.problems.append(
                QStringLiteral("%1: no identifier").arg(Where(line, identifier.column)));
            continue;
        }
        if (SpacesAround(identifier.text)) {
            table.problems.append(QStringLiteral("%1: the identifier \"%2\" has spaces around it")
                                      .arg(Where(line, identifier.column), identifier.text));
            continue;
        }
        // Insertion in a map would replace the earlier row without a word, so a repeated
        // identifier is refused and the first one's line named.
        if (table.rows.contains(identifier.text)) {
            table.problems.append(QStringLiteral("%1: %2 is in the table twice (also line %3)")
                                      .arg(Where(line, identifier.column), identifier.text)
                                      .arg(table.lines.value(identifier.text)));
            continue;
        }
        SettingValues values;
        for (int column = 1; column < record.size(); ++column) {
            const Cell &cell = record[column];
            // Skipped before any parsing, quoted or not, so an empty cell adds no value for this
            // instrument.
            if (cell.text.isEmpty())
                continue;
            const QString where = Where(cell.line, cell.column);
            // A space a spreadsheet kept around a value would be written as
            // part of a sample ID; a space meant as a value is no ID at all.
            if (SpacesAround(cell.text)) {
                table.problems.append(
                    QStringLiteral("%1: \"%2\" has spaces around it").arg(where, cell.text));
                continue;
            }
            // The heading was already resolved above, so what can still fail here is the cell's
            // value.
            QString problem;
            if (const std::optional<SettingValue> value =
                    ParseSetting(heading[column].text, cell.text, catalogue, &problem))
                values.append(*value);
            else
                table.problems.append(QStringLiteral("%1: %2").arg(where, problem));
        }
        // Inserted even with no values: an instrument whose cells are all empty is still listed in
        // the table, which differs from being missing from it.
        table.rows.insert(identifier.text, values);
        table.lines.insert(identifier.text, line);
    }
    // Rows and problems can both be filled, so the caller has to look at problems before using any
    // row.
    return table;
}

// Works on its own copy, so the caller's configuration stays unchanged. Values are laid on in
// order, so the last one for a setting wins, and a board or key not yet in the file is added.
Configuration WithValues(Configuration file, const SettingValues &values)
{
    for (const SettingValue &value : values)
        file.boards[value.board].settings[value.key] = value.value;
    return file;
}
