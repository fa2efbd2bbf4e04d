// The configuration file's writer and its checking reader.
#include "core/configuration_file.h"

#include "core/gas_fields.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>
#include <cmath>

namespace ConfigurationFile {

namespace {

// Settings carry minutes while the file's own stamps, savedAt and readAt, carry seconds. The Z is
// plain text to Qt's format, not a zone, so every reader and writer here must see to UTC itself.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");
const QString savedAtFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// An empty unit leaves the entry out instead of writing an empty text, because ReadSettings
// refuses a unit on a setting that has none. A value 5 in "ppm" becomes {"value": 5, "unit":
// "ppm"}; without a unit it is {"value": 5}.
QJsonObject Entry(const QJsonValue &value, const QString &unit)
{
    QJsonObject entry{{QStringLiteral("value"), value}};
    if (!unit.isEmpty())
        entry.insert(QStringLiteral("unit"), unit);
    return entry;
}

// Failure is an invalid QDateTime, so callers test isValid(). A JSON value that is not a string
// arrives here as an empty text and fails the same way.
QDateTime ParseTime(const QString &text, const QString &format)
{
    QDateTime time = QDateTime::fromString(text, format);
    if (!time.isValid())
        return {};
    // The parse took the digits as local time, since the Z told it nothing. Setting the zone keeps
    // the clock reading and relabels it: 08:00 stays 08:00, now in UTC.
    time.setTimeZone(QTimeZone::utc());
    // Only a text that reads back exactly is one of ours.
    return time.toString(format) == text ? time : QDateTime();
}

// The deepest nesting of objects and arrays, counted over the raw bytes, so
// that a hostile file is refused before a parser recurses into it.
int NestingDepth(const QByteArray &bytes)
{
    // {"a":[1]} gives 2, and the brackets in {"a":"[["} do not count. The bytes are not known to
    // be JSON yet: a closer without an opener takes the depth below zero, and the parser rejects
    // such a text afterwards.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // Set for the one character after a backslash. In "a\"{" the inner quote therefore does not
    // end the string, while in "\\" the second backslash is used up and the last quote does.
    bool escaped = false;
    for (char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// The characters a box of the pages takes.
bool AllowedCharacter(QChar c)
{
    // Printable Latin-1: the control ranges below 0x20 and from 0x7F to 0x9F are left out.
    // ShownProblem applies this narrower test, ValueProblem the wider StoredCharacter.
    const ushort code = c.unicode();
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

// The characters the instrument stores: any byte but the 0 that ends a text.
bool StoredCharacter(QChar c)
{
    // A tab (0x09) passes here but not AllowedCharacter, so it can be loaded and is marked "held"
    // when saved. A euro sign (U+20AC) lies above 0xFF and is refused outright.
    return c.unicode() >= 0x01 && c.unicode() <= 0xFF;
}

// The keys that appear twice in one object, each with where it appears. A
// JSON reader keeps only the last of them, so a file that names a setting
// twice would be taken for what it says last. `bytes` is valid JSON.
QStringList DuplicateKeys(const QByteArray &bytes)
{
    // One entry per object or array still open, outermost first. The name is the key it was found
    // under, empty for the root and for array elements; keys are collected for objects alone.
    struct Level
    {
        bool object;
        QString name;
        QSet<QString> keys;
    };
    QList<Level> levels;
    QString lastKey;
    QStringList duplicates;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '{' || c == '[') {
            // The pending key names the level being opened and is then cleared, so that in
            // "a":[{...}] the array is called a and the object inside it stays nameless.
            levels.append({c == '{', lastKey, {}});
            lastKey.clear();
        } else if (c == '}' || c == ']') {
            if (!levels.isEmpty())
                levels.removeLast();
            lastKey.clear();
        } else if (c == '"') {
            const qsizetype start = at;
            // The string is consumed whole, leaving the index on its closing quote, so braces
            // inside it never open or close a level. Skipping the character after a backslash
            // keeps an escaped quote from ending it early.
            for (++at; at < bytes.size() && bytes[at] != '"'; ++at) {
                if (bytes[at] == '\\')
                    ++at;
            }
            // In valid JSON only a key is followed by a colon, with white space allowed between,
            // so this look ahead tells keys from text values.
            qsizetype next = at + 1;
            while (next < bytes.size() && QChar::isSpace(uchar(bytes[next])))
                ++next;
            if (next >= bytes.size() || bytes[next] != ':' || levels.isEmpty() ||
                !levels.last().object)
                continue;
            // The key as the reader sees it, escapes decoded.
            const QByteArray token = bytes.mid(start, at - start + 1);
            const QString key =
                token.contains('\\')
                    ? QJsonDocument::fromJson("[" + token + "]").array().at(0).toString()
                    : QString::fromUtf8(token.mid(1, token.size() - 2));
            if (levels.last().keys.contains(key)) {
                // The path is built from the names of the open levels, outermost first. A repeat
                // inside a board's settings is reported as "boards", the board, "settings", then
                // the key.
                QStringList where;
                for (const Level &level : levels) {
                    if (!level.name.isEmpty())
                        where.append(Shortened(level.name));
                }
                duplicates.append(
                    (where.isEmpty() ? QString()
                                     : where.join(QLatin1Char(' ')) + QStringLiteral(": ")) +
                    QCoreApplication::translate("ZYB_Configurator",
                                                "the entry \"%1\" appears more than once")
                        .arg(Shortened(key)));
            }
            levels.last().keys.insert(key);
            lastKey = key;
        }
    }
    return duplicates;
}

// Version 1 saved these codes as numbers.
void NameOldCodes(const QString &key, QJsonValue &value)
{
    // Only a number can be an old code; names and wrong types go on unchanged to ValueProblem.
    if (!value.isDouble())
        return;
    const double code = value.toDouble();
    QStringList names;
    if (key == QLatin1String("scd30.compensation"))
        names = Scd30Compensations();
    else if (key.startsWith(QLatin1String("alphasense")) &&
             key.endsWith(QLatin1String(".no2Algorithm")))
        names = No2Algorithms();
    else
        return;
    // The code is an index into the names: with three names, 2 becomes the third, while 3 and 1.5
    // stay numbers for ValueProblem to judge.
    if (code >= 0 && code < names.size() && code == std::floor(code))
        value = names[int(code)];
}

// Checks one file in two stages. Run returns at once on faults that make the rest unreadable, such
// as size, nesting, syntax, repeated keys, format or version. After that each method adds to the
// problem list and carries on, so one reading reports everything found, and a configuration is
// handed out only if the list stayed empty.
class Checker
{
public:
    explicit Checker(const Catalogue &catalogue) : catalogue(catalogue) {}

    // Meant for one call per object: the problem list is not cleared between runs, so a second
    // file would inherit the first one's problems.
    Reading Run(const QByteArray &bytes);

private:
    void Problem(const QString &where, const QString &what)
    {
        problems.append(where.isEmpty() ? what : where + QStringLiteral(": ") + what);
    }
    // Where in the file, by its own names, cut for a message.
    static QString Where(const QString &board, const QString &key = QString())
    {
        return key.isEmpty() ? Shortened(board)
                             : Shortened(board) + QLatin1Char(' ') + Shortened(key);
    }
    void OnlyKeys(const QJsonObject &object, const QStringList &known, const QString &where);
    void ReadBoard(const QString &board, const QJsonValue &value, Configuration &configuration);
    void ReadSettings(const BoardDefinition &definition, const QJsonValue &value,
                      FieldValues &settings);
    void ReadFacts(const QString &board, const QJsonValue &value, FieldValues &facts);

    // Held by reference, so the catalogue must outlive the checker.
    const Catalogue &catalogue;
    QStringList problems;
    // Set by Run before any board is read. ReadBoard and ReadSettings use it to decide whether
    // "unwritten" and "held" are known entries and whether old codes need names.
    int version = formatVersion;
};

// An unknown entry is a problem rather than ignored, so a misspelt name refuses the file instead
// of silently losing its value. Values are checked by the callers.
void Checker::OnlyKeys(const QJsonObject &object, const QStringList &known, const QString &where)
{
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!known.contains(entry.key()))
            Problem(where, QCoreApplication::translate("ZYB_Configurator", "unknown entry \"%1\"")
                               .arg(Shortened(entry.key())));
    }
}

Reading Checker::Run(const QByteArray &bytes)
{
    // The size comes first because the later steps walk all the bytes. A file of exactly
    // maximumBytes is still accepted.
    if (bytes.size() > maximumBytes)
        return {std::nullopt,
                {QCoreApplication::translate(
                     "ZYB_Configurator",
                     "The file is larger than %1 bytes; a configuration is far smaller.")
                     .arg(maximumBytes)}};
    if (NestingDepth(bytes) > maximumDepth)
        return {
            std::nullopt,
            {QCoreApplication::translate(
                "ZYB_Configurator", "The file is nested deeper than a configuration ever is.")}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                {QCoreApplication::translate("ZYB_Configurator",
                                             "The file is not readable JSON (%1 at byte %2).")
                     .arg(error.errorString())
                     .arg(error.offset)}};
    // This must follow the parse, since DuplicateKeys relies on valid JSON, and must scan the raw
    // bytes, since the parsed document no longer holds the repeats.
    const QStringList duplicates = DuplicateKeys(bytes);
    if (!duplicates.isEmpty())
        return {std::nullopt, duplicates};
    if (!document.isObject())
        return {std::nullopt,
                {QCoreApplication::translate("ZYB_Configurator",
                                             "The file holds no configuration object.")}};
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")) != formatName)
        return {std::nullopt,
                {QCoreApplication::translate("ZYB_Configurator",
                                             "The file is not a ZYBv2 configuration.")}};
    const QJsonValue versionValue = root.value(QStringLiteral("formatVersion"));
    // A value that is not a number becomes 0 here, which is why isDouble() is tested as well. The
    // message prints 17 digits so that a number just off a whole one, such as 2.0000000000000004,
    // is not shown as a plain 2.
    const double number = versionValue.toDouble();
    if (!versionValue.isDouble() || number != std::floor(number) || number < oldestFormatVersion ||
        number > formatVersion)
        return {std::nullopt,
                {QCoreApplication::translate(
                     "ZYB_Configurator",
                     "The file's format version is %1; this tool reads versions %2 to %3.")
                     .arg(versionValue.isDouble()
                              ? QString::number(number, 'g', 17)
                              : QCoreApplication::translate("ZYB_Configurator", "missing"))
                     .arg(oldestFormatVersion)
                     .arg(formatVersion)}};
    version = int(number);
    OnlyKeys(root,
             {QStringLiteral("format"), QStringLiteral("formatVersion"), QStringLiteral("savedAt"),
              QStringLiteral("readAt"), QStringLiteral("featureLevel"), QStringLiteral("boards")},
             QString());

    Configuration configuration;
    // Optional, and only checked: the configuration does not keep it. The readAt below is optional
    // too, but is kept.
    const QJsonValue savedAt = root.value(QStringLiteral("savedAt"));
    if (!savedAt.isUndefined() && !ParseTime(savedAt.toString(), savedAtFormat).isValid())
        Problem(QStringLiteral("savedAt"),
                QCoreApplication::translate("ZYB_Configurator", "not a UTC date and time"));
    const QJsonValue readAt = root.value(QStringLiteral("readAt"));
    if (!readAt.isUndefined()) {
        configuration.readAt = ParseTime(readAt.toString(), savedAtFormat);
        if (!configuration.readAt.isValid())
            Problem(QStringLiteral("readAt"),
                    QCoreApplication::translate("ZYB_Configurator", "not a UTC date and time"));
    }
    // Required, unlike the two times: a missing entry is not a number and so is a problem. The
    // whole-number test also matters for toInt(), which returns its default for a fraction.
    const QJsonValue level = root.value(QStringLiteral("featureLevel"));
    if (!level.isDouble() || level.toDouble() != std::floor(level.toDouble()) ||
        level.toDouble() < 0 || level.toDouble() > 65535)
        Problem(
            QStringLiteral("featureLevel"),
            QCoreApplication::translate("ZYB_Configurator", "not a feature level (0 to 65535)"));
    else
        configuration.featureLevel = level.toInt();

    const QJsonValue boards = root.value(QStringLiteral("boards"));
    if (!boards.isObject()) {
        Problem(QStringLiteral("boards"),
                QCoreApplication::translate("ZYB_Configurator", "missing, or not a set of boards"));
    } else {
        // Kept in a local so that begin() and end() belong to the same object; two calls of
        // toObject() would give iterators of two temporaries.
        const QJsonObject boardObject = boards.toObject();
        for (auto board = boardObject.begin(); board != boardObject.end(); ++board)
            ReadBoard(board.key(), board.value(), configuration);
    }
    // A single problem withholds the whole configuration, so callers never receive one that is
    // partly filled.
    if (!problems.isEmpty())
        return {std::nullopt, problems};
    return {configuration, {}};
}

void Checker::ReadBoard(const QString &board, const QJsonValue &value, Configuration &configuration)
{
    // Everything below needs the definition, so an unknown board ends here with one problem and
    // its contents are not examined. Its name is the file's own text and is shortened for the
    // message.
    const BoardDefinition *definition = FindBoard(catalogue, board);
    if (!definition) {
        Problem(Where(board),
                QCoreApplication::translate("ZYB_Configurator", "not a board of the ZYBv2"));
        return;
    }
    if (!value.isObject()) {
        Problem(board,
                QCoreApplication::translate("ZYB_Configurator", "not a board's configuration"));
        return;
    }
    const QJsonObject object = value.toObject();
    QStringList known = {QStringLiteral("identifier"), QStringLiteral("settings"),
                         QStringLiteral("readOnly")};
    if (version >= 2)
        known.append(QStringLiteral("unwritten"));
    OnlyKeys(object, known, board);
    // Creates the board's entry and fills it in place through the reference. It may stay
    // incomplete when problems follow, because Run then discards the configuration.
    BoardConfiguration &read = configuration.boards[board];
    const QJsonValue identifier = object.value(QStringLiteral("identifier"));
    // May be missing, but a null or a number is a problem, as is a text of more than 64
    // characters.
    if (identifier.isString() && identifier.toString().size() <= 64)
        read.identifier = identifier.toString();
    else if (!identifier.isUndefined())
        Problem(board + QStringLiteral(".identifier"),
                QCoreApplication::translate("ZYB_Configurator", "not a board identifier"));
    // The two differ when absent: a board without "settings" is a problem, one without "readOnly"
    // is not.
    ReadSettings(*definition, object.value(QStringLiteral("settings")), read.settings);
    ReadFacts(board, object.value(QStringLiteral("readOnly")), read.facts);
    const QJsonValue unwritten = object.value(QStringLiteral("unwritten"));
    if (unwritten.isUndefined())
        return;
    // For anything but an array this is empty, so the loop does nothing and the initial value of
    // sound carries the fault to the report below.
    const QJsonArray keys = unwritten.toArray();
    bool sound = unwritten.isArray();
    for (const QJsonValue &key : keys) {
        // Each entry must be a text, name a setting of this board and not be in the list already.
        // Once one fails, sound stays false, so the list gets a single problem however many
        // entries are wrong.
        sound = sound && key.isString() && definition->Find(key.toString()) &&
                !read.unwritten.contains(key.toString());
        if (sound)
            read.unwritten.append(key.toString());
    }
    if (!sound)
        Problem(
            board + QStringLiteral(".unwritten"),
            QCoreApplication::translate("ZYB_Configurator", "not a list of this board's settings"));
}

void Checker::ReadSettings(const BoardDefinition &definition, const QJsonValue &value,
                           FieldValues &settings)
{
    if (!value.isObject()) {
        Problem(definition.board, QCoreApplication::translate("ZYB_Configurator", "no settings"));
        return;
    }
    // Walks the entries the file has, not those the definition has, so a setting the file leaves
    // out is no problem and is simply absent from the result. A faulty entry is skipped and the
    // rest are still checked.
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString where = Where(definition.board, entry.key());
        const FieldDefinition *field = definition.Find(entry.key());
        if (!field) {
            Problem(where,
                    QCoreApplication::translate("ZYB_Configurator", "not a setting of this board"));
            continue;
        }
        if (!entry.value().isObject()) {
            Problem(where,
                    QCoreApplication::translate("ZYB_Configurator", "not a value with its unit"));
            continue;
        }
        const QJsonObject setting = entry.value().toObject();
        QStringList known = {QStringLiteral("value"), QStringLiteral("unit")};
        if (version >= 2)
            known.append(QStringLiteral("held"));
        OnlyKeys(setting, known, where);
        // Only its type is checked and its value is not kept: ToJson works the mark out anew from
        // ShownProblem at each save.
        const QJsonValue held = setting.value(QStringLiteral("held"));
        if (!held.isUndefined() && !held.isBool()) {
            Problem(where, QCoreApplication::translate("ZYB_Configurator",
                                                       "\"held\" is not true or false"));
            continue;
        }
        const QJsonValue unit = setting.value(QStringLiteral("unit"));
        // Units are compared, never converted. A field in "s" refuses both "ms" and a missing
        // unit, and a field without a unit refuses any unit entry.
        if (field->unit.isEmpty() ? !unit.isUndefined() : unit != field->unit) {
            Problem(where,
                    field->unit.isEmpty()
                        ? QCoreApplication::translate("ZYB_Configurator", "has no unit")
                        : QCoreApplication::translate("ZYB_Configurator", "the unit must be %1")
                              .arg(field->unit));
            continue;
        }
        // Not const, because NameOldCodes may replace a version 1 code with its name, and it has
        // to do so before the check. A missing value is undefined, which fails the check of each
        // kind.
        QJsonValue setValue = setting.value(QStringLiteral("value"));
        if (version == 1)
            NameOldCodes(field->key, setValue);
        const QString problem = ValueProblem(*field, setValue);
        if (!problem.isEmpty()) {
            Problem(where, problem);
            continue;
        }
        settings.insert(field->key, setValue);
    }
}

void Checker::ReadFacts(const QString &board, const QJsonValue &value, FieldValues &facts)
{
    // Facts are checked for shape alone. Their keys are not looked up in the board's definition,
    // so an unfamiliar one is kept.
    if (value.isUndefined())
        return;
    if (!value.isObject()) {
        Problem(board + QStringLiteral(".readOnly"),
                QCoreApplication::translate("ZYB_Configurator", "not a set of read-only values"));
        return;
    }
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString where = Where(board, entry.key());
        const QJsonObject fact = entry.value().toObject();
        const QJsonValue factValue = fact.value(QStringLiteral("value"));
        const QJsonValue unit = fact.value(QStringLiteral("unit"));
        // The size test below admits nothing beside the value and an optional unit: {"value": 3,
        // "unit": "V"} has two entries and passes, while {"value": 3, "note": "x"} has two without
        // a unit and is refused.
        const bool scalar = factValue.isString() || factValue.isDouble() || factValue.isBool();
        if (!entry.value().isObject() || !scalar || !(unit.isUndefined() || unit.isString()) ||
            fact.size() != (unit.isUndefined() ? 1 : 2) ||
            (factValue.isString() && factValue.toString().size() > 64)) {
            Problem(where,
                    QCoreApplication::translate("ZYB_Configurator", "not a read-only value"));
            continue;
        }
        // The whole object is stored, unit included, which lets ToJson write it back unchanged.
        facts.insert(entry.key(), fact);
    }
}

} // namespace

namespace {

// For flags and choices held as a bare number. The callers have already made sure it is one, and
// the field's maximum is the highest code: with 255, both 0 and 255 pass, 256 and 3.5 do not.
QString CodeProblem(const FieldDefinition &field, const QJsonValue &value)
{
    const double code = value.toDouble();
    if (code < 0 || code > field.maximum || code != std::floor(code))
        return QCoreApplication::translate("ZYB_Configurator", "not a code from 0 to %1")
            .arg(field.maximum);
    return {};
}

} // namespace

// Returns an empty text for an acceptable value. This is the wide test the reader uses;
// ShownProblem is the narrow one for the pages, so a value that passes here and fails there can
// still be loaded and saved.
QString ValueProblem(const FieldDefinition &field, const QJsonValue &value)
{
    switch (field.kind) {
    case FieldKind::Number:
    case FieldKind::Integer: {
        if (!value.isDouble())
            return QCoreApplication::translate("ZYB_Configurator", "not a number");
        const double number = value.toDouble();
        // The small margin forgives binary rounding at the limits: with a maximum of 0.3, a
        // computed 0.30000000000000004 still passes.
        if (!std::isfinite(number) || number < field.minimum - 1e-9 ||
            number > field.maximum + 1e-9)
            return QCoreApplication::translate("ZYB_Configurator", "%1 is outside %2 to %3")
                .arg(number)
                .arg(field.minimum)
                .arg(field.maximum);
        // Scaled by its decimals, a value must land on a whole number. With two decimals 1.25
        // gives 125 and passes, 1.255 gives 125.5 and fails; 0.29 gives 28.999999999999996, which
        // the tolerance accepts.
        const double steps = number * std::pow(10.0, field.decimals);
        if (std::fabs(steps - std::round(steps)) > 1e-6)
            return field.decimals == 0
                       ? QCoreApplication::translate("ZYB_Configurator", "not a whole number")
                       : QCoreApplication::translate("ZYB_Configurator",
                                                     "finer than %1 decimal places")
                             .arg(field.decimals);
        return {};
    }
    // Either true or false, or a number, which stands for a stored code that is neither.
    case FieldKind::Flag:
        if (value.isDouble())
            return CodeProblem(field, value);
        return value.isBool()
                   ? QString()
                   : QCoreApplication::translate("ZYB_Configurator", "not true or false");
    case FieldKind::Text: {
        if (!value.isString())
            return QCoreApplication::translate("ZYB_Configurator", "not a text");
        const QString text = value.toString();
        if (text.size() > field.maxLength)
            return QCoreApplication::translate("ZYB_Configurator", "longer than %1 characters")
                .arg(field.maxLength);
        // With no character above 0xFF let through, each one counted against maxLength is one
        // stored byte.
        for (QChar c : text) {
            if (!StoredCharacter(c))
                return QCoreApplication::translate("ZYB_Configurator",
                                                   "holds a character the ZYBv2 cannot store");
        }
        return {};
    }
    // A number is accepted as a code without a name; a text must match one of the choices exactly,
    // upper and lower case included.
    case FieldKind::Choice:
        if (value.isDouble())
            return CodeProblem(field, value);
        if (!value.isString() || !field.choices.contains(value.toString()))
            return QCoreApplication::translate("ZYB_Configurator", "not one of: %1")
                .arg(field.choices.join(QStringLiteral(", ")));
        return {};
    case FieldKind::DateTime: {
        // Null stands for a date and time that is not valid. It can be loaded, but ShownProblem
        // reports it, so it is saved as "held".
        if (value.isNull())
            return {};
        const QDateTime time = ParseTime(value.toString(), dateTimeFormat);
        if (!value.isString() || !time.isValid())
            return QCoreApplication::translate("ZYB_Configurator",
                                               "not a UTC date and time like 2025-06-01T08:00Z");
        if (time.date().year() < 2000 || time.date().year() > 2127)
            return QCoreApplication::translate("ZYB_Configurator",
                                               "outside the years 2000 to 2127");
        return {};
    }
    }
    // Each case above returns, so this is reached only by a kind outside them.
    return QCoreApplication::translate("ZYB_Configurator", "of an unknown kind");
}

QString ShownProblem(const FieldDefinition &field, const QJsonValue &value)
{
    // Running the wide test first means that the cases below can convert the value without
    // checking its type again.
    const QString problem = ValueProblem(field, value);
    if (!problem.isEmpty())
        return problem;
    switch (field.kind) {
    case FieldKind::Number:
    case FieldKind::Integer: {
        const double number = value.toDouble();
        // An empty list puts no restriction on the number.
        if (!field.allowed.isEmpty() && !field.allowed.contains(int(number)))
            return QCoreApplication::translate("ZYB_Configurator",
                                               "not one of the values the pages offer");
        // A shown maximum below the shown minimum turns this check off, so 1 to 0 means that the
        // pages set no range of their own.
        if (field.shownMaximum >= field.shownMinimum &&
            (number < field.shownMinimum - 1e-9 || number > field.shownMaximum + 1e-9))
            return QCoreApplication::translate("ZYB_Configurator",
                                               "%1 is outside the %2 to %3 the pages show")
                .arg(number)
                .arg(field.shownMinimum)
                .arg(field.shownMaximum);
        return {};
    }
    case FieldKind::Flag:
    case FieldKind::Choice:
        if (value.isDouble())
            return QCoreApplication::translate("ZYB_Configurator",
                                               "code %1, which the pages cannot show")
                .arg(value.toDouble());
        return {};
    case FieldKind::Text:
        // A length of 0 means that the box has no limit beyond the field's maxLength.
        if (field.shownLength > 0 && value.toString().size() > field.shownLength)
            return QCoreApplication::translate("ZYB_Configurator",
                                               "longer than the %1 characters the box takes")
                .arg(field.shownLength);
        for (QChar c : value.toString()) {
            if (!AllowedCharacter(c))
                return QCoreApplication::translate("ZYB_Configurator",
                                                   "holds a control character the box cannot show");
        }
        return {};
    case FieldKind::DateTime:
        if (value.isNull())
            return QCoreApplication::translate("ZYB_Configurator", "no valid date and time");
        // Only the upper end needs a test, since ValueProblem has refused years before 2000. The
        // years 2100 to 2127 can thus be stored but not shown.
        if (ParseTime(value.toString(), dateTimeFormat).date().year() > 2099)
            return QCoreApplication::translate("ZYB_Configurator",
                                               "outside the years 2000 to 2099 the pages show");
        return {};
    }
    return {};
}

// Always writes the current formatVersion, whichever version was read. Values are not refused
// here: one the pages cannot show is marked, and Read does the checking when the file is opened.
QByteArray ToJson(const Configuration &configuration, const QDateTime &savedAt,
                  const Catalogue &catalogue)
{
    QJsonObject boards;
    for (auto board = configuration.boards.begin(); board != configuration.boards.end(); ++board) {
        const BoardDefinition *definition = FindBoard(catalogue, board.key());
        QJsonObject settings;
        for (auto setting = board->settings.begin(); setting != board->settings.end(); ++setting) {
            // Without a definition the setting is still written, but with neither unit nor "held"
            // mark.
            const FieldDefinition *field = definition ? definition->Find(setting.key()) : nullptr;
            QJsonObject entry = Entry(setting.value(), field ? field->unit : QString());
            // Kept as the instrument held it, in a form no widget shows.
            if (field && !ShownProblem(*field, setting.value()).isEmpty())
                entry.insert(QStringLiteral("held"), true);
            settings.insert(setting.key(), entry);
        }
        QJsonObject facts;
        for (auto fact = board->facts.begin(); fact != board->facts.end(); ++fact)
            facts.insert(fact.key(), fact.value());
        // Settings are written even when empty because the reader requires them. The identifier,
        // the facts and the unwritten list are optional there and are left out when empty.
        QJsonObject object{{QStringLiteral("settings"), settings}};
        if (!board->identifier.isEmpty())
            object.insert(QStringLiteral("identifier"), board->identifier);
        if (!facts.isEmpty())
            object.insert(QStringLiteral("readOnly"), facts);
        if (!board->unwritten.isEmpty())
            object.insert(QStringLiteral("unwritten"),
                          QJsonArray::fromStringList(board->unwritten));
        boards.insert(board.key(), object);
    }
    // The save time is converted before formatting, since the format adds its Z whatever the zone:
    // 10:00 at two hours ahead of UTC is written as 08:00:00Z.
    QJsonObject root{{QStringLiteral("format"), formatName},
                     {QStringLiteral("formatVersion"), formatVersion},
                     {QStringLiteral("savedAt"), savedAt.toUTC().toString(savedAtFormat)},
                     {QStringLiteral("featureLevel"), configuration.featureLevel},
                     {QStringLiteral("boards"), boards}};
    // An invalid time would be written as an empty text, which the reader refuses, so the entry is
    // left out.
    if (configuration.readAt.isValid())
        root.insert(QStringLiteral("readAt"), configuration.readAt.toUTC().toString(savedAtFormat));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Reading Read(const QByteArray &bytes, const Catalogue &catalogue)
{
    // A new checker for each call, so no problems or version carry over from an earlier file.
    return Checker(catalogue).Run(bytes);
}

} // namespace ConfigurationFile
