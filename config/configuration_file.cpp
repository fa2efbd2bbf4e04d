// The configuration file's writer and its checking reader.
#include "config/configuration_file.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimeZone>
#include <cmath>

namespace ConfigurationFile {

namespace {

// Writes a configuration as indented JSON and gives one back from bytes only after checking them.
// Read hands the bytes to a Checker, which ends at once on a wrong size, nesting, syntax, format
// name or version. After that, problems are gathered in one list while boards, settings and facts
// are walked, so a single reading reports them together. A configuration comes out only if that
// list stays empty. ValueProblem judges each setting against its catalogue field; ToJson takes the
// units from the catalogue too, but does not check values.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");
const QString savedAtFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ssZ");

// A setting without a unit gets no unit member at all, because the reader refuses one there, even
// an empty text.
QJsonObject Entry(const QJsonValue &value, const QString &unit)
{
    QJsonObject entry{{QStringLiteral("value"), value}};
    if (!unit.isEmpty())
        entry.insert(QStringLiteral("unit"), unit);
    return entry;
}

QDateTime ParseTime(const QString &text, const QString &format)
{
    QDateTime time = QDateTime::fromString(text, format);
    if (!time.isValid())
        return {};
    // The Z in the formats is plain text to Qt, so the parsed time is not yet UTC. This relabels
    // it and keeps the clock reading: 08:00 stays 08:00.
    time.setTimeZone(QTimeZone::utc());
    // Only a text that reads back exactly is one of ours.
    return time.toString(format) == text ? time : QDateTime();
}

// The deepest nesting of objects and arrays, counted over the raw bytes, so
// that a hostile file is refused before a parser recurses into it.
int NestingDepth(const QByteArray &bytes)
{
    int depth = 0;
    int deepest = 0;
    // Brackets inside a string are text, not nesting: {"a":"[["} has depth 1. The escaped flag
    // keeps a quote after a backslash from ending the string too early.
    bool inString = false;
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
            // Incremented before the comparison so that the bracket just met counts itself: [[1]]
            // gives 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Printable ASCII and the printable upper part of Latin-1. é (U+00E9) passes; a tab, the codes
// 0x7F to 0x9F and € (U+20AC) do not.
bool AllowedCharacter(QChar c)
{
    const ushort code = c.unicode();
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFF);
}

// The state of one reading. The problem list is not cleared between runs, so each reading needs a
// Checker of its own, and the catalogue is held by reference and must outlive it.
class Checker
{
public:
    explicit Checker(const Catalogue &catalogue) : catalogue(catalogue) {}

    Reading Run(const QByteArray &bytes);

private:
    // An empty place stands for the top level of the file; the message then goes without a prefix.
    void Problem(const QString &where, const QString &what)
    {
        problems.append(where.isEmpty() ? what : where + QStringLiteral(": ") + what);
    }
    void OnlyKeys(const QJsonObject &object, const QStringList &known, const QString &where);
    void ReadBoard(const QString &board, const QJsonValue &value, Configuration &configuration);
    void ReadSettings(const BoardDefinition &definition, const QJsonValue &value,
                      FieldValues &settings);
    void ReadFacts(const QString &board, const QJsonValue &value, FieldValues &facts);

    const Catalogue &catalogue;
    QStringList problems;
};

// Reports a misspelt or foreign key instead of dropping it silently. Keys that are absent are not
// noticed here; the callers check those they require.
void Checker::OnlyKeys(const QJsonObject &object, const QStringList &known, const QString &where)
{
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (!known.contains(entry.key()))
            Problem(where, QCoreApplication::translate("ZYB_Configurator", "unknown entry \"%1\"")
                               .arg(entry.key()));
    }
}

Reading Checker::Run(const QByteArray &bytes)
{
    // Tested first, so that an oversized file costs neither the depth scan nor the parser. A file
    // of exactly the maximum size is still taken.
    if (bytes.size() > maximumBytes)
        return {std::nullopt,
                {QCoreApplication::translate(
                     "ZYB_Configurator",
                     "The file is larger than %1 bytes; a configuration is far smaller.")
                     .arg(maximumBytes)}};
    // Has to come before fromJson, since the parser is what the depth limit protects.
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
    if (!document.isObject())
        return {std::nullopt,
                {QCoreApplication::translate("ZYB_Configurator",
                                             "The file holds no configuration object.")}};
    const QJsonObject root = document.object();
    // An absent format is an undefined value, which differs from the name and is refused here as
    // well.
    if (root.value(QStringLiteral("format")) != formatName)
        return {std::nullopt,
                {QCoreApplication::translate("ZYB_Configurator",
                                             "The file is not a ZYBv2 configuration.")}};
    const QJsonValue version = root.value(QStringLiteral("formatVersion"));
    // The number must match exactly. A version written as text is refused like an absent one, and
    // the message calls both missing.
    if (!version.isDouble() || version.toDouble() != formatVersion)
        return {
            std::nullopt,
            {QCoreApplication::translate(
                 "ZYB_Configurator", "The file's format version is %1; this tool reads version %2.")
                 .arg(version.isDouble()
                          ? QString::number(version.toDouble())
                          : QCoreApplication::translate("ZYB_Configurator", "missing"))
                 .arg(formatVersion)}};
    // The format is settled from here on, so a problem no longer ends the reading but joins the
    // list.
    OnlyKeys(root,
             {QStringLiteral("format"), QStringLiteral("formatVersion"), QStringLiteral("savedAt"),
              QStringLiteral("readAt"), QStringLiteral("featureLevel"), QStringLiteral("boards")},
             QString());

    Configuration configuration;
    const QJsonValue savedAt = root.value(QStringLiteral("savedAt"));
    // Checked if present but not kept in the configuration, unlike readAt below. A value that is
    // not a string turns into an empty text, which ParseTime rejects.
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
    const QJsonValue level = root.value(QStringLiteral("featureLevel"));
    // Required, unlike the two times: an absent level is not a number and is reported. Comparing
    // with the floor refuses fractions such as 2.5, so toInt below gets a whole number within
    // range.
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
        const QJsonObject boardObject = boards.toObject();
        for (auto board = boardObject.begin(); board != boardObject.end(); ++board)
            ReadBoard(board.key(), board.value(), configuration);
    }
    // All or nothing: one problem anywhere withholds the whole configuration, including the parts
    // that were read without trouble.
    if (!problems.isEmpty())
        return {std::nullopt, problems};
    return {configuration, {}};
}

void Checker::ReadBoard(const QString &board, const QJsonValue &value, Configuration &configuration)
{
    // An unknown board is reported once and its contents are not looked at; the boards after it
    // are still checked.
    const BoardDefinition *definition = FindBoard(catalogue, board);
    if (!definition) {
        Problem(board, QCoreApplication::translate("ZYB_Configurator", "not a board of the ZYBv2"));
        return;
    }
    if (!value.isObject()) {
        Problem(board,
                QCoreApplication::translate("ZYB_Configurator", "not a board's configuration"));
        return;
    }
    const QJsonObject object = value.toObject();
    OnlyKeys(object,
             {QStringLiteral("identifier"), QStringLiteral("settings"), QStringLiteral("readOnly")},
             board);
    // Creates the board's entry before its contents are checked. A half-filled entry does not get
    // out, because whatever stopped it is in the problem list.
    BoardConfiguration &read = configuration.boards[board];
    const QJsonValue identifier = object.value(QStringLiteral("identifier"));
    // An absent identifier is no problem and stays empty, which matches ToJson leaving out an
    // empty one. Other types and texts over 64 characters are reported.
    if (identifier.isString() && identifier.toString().size() <= 64)
        read.identifier = identifier.toString();
    else if (!identifier.isUndefined())
        Problem(board + QStringLiteral(".identifier"),
                QCoreApplication::translate("ZYB_Configurator", "not a board identifier"));
    ReadSettings(*definition, object.value(QStringLiteral("settings")), read.settings);
    ReadFacts(board, object.value(QStringLiteral("readOnly")), read.facts);
}

void Checker::ReadSettings(const BoardDefinition &definition, const QJsonValue &value,
                           FieldValues &settings)
{
    // The settings object is required, though it may be empty; ToJson writes it even when it holds
    // nothing.
    if (!value.isObject()) {
        Problem(definition.board, QCoreApplication::translate("ZYB_Configurator", "no settings"));
        return;
    }
    const QJsonObject object = value.toObject();
    // Walks the entries of the file, not those of the catalogue, so a setting the file leaves out
    // is not a problem and is simply missing from the result.
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString where = definition.board + QLatin1Char(' ') + entry.key();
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
        OnlyKeys(setting, {QStringLiteral("value"), QStringLiteral("unit")}, where);
        const QJsonValue unit = setting.value(QStringLiteral("unit"));
        // A field without a unit must have no unit member. A field with one needs exactly that
        // text, and an absent unit fails as well, so a number is not taken in a unit the file does
        // not state.
        if (field->unit.isEmpty() ? !unit.isUndefined() : unit != field->unit) {
            Problem(where,
                    field->unit.isEmpty()
                        ? QCoreApplication::translate("ZYB_Configurator", "has no unit")
                        : QCoreApplication::translate("ZYB_Configurator", "the unit must be %1")
                              .arg(field->unit));
            continue;
        }
        const QJsonValue setValue = setting.value(QStringLiteral("value"));
        // An absent value arrives as undefined, which ValueProblem refuses for each kind, so it
        // needs no test of its own.
        const QString problem = ValueProblem(*field, setValue);
        if (!problem.isEmpty()) {
            Problem(where, problem);
            continue;
        }
        // Only the bare value is kept; the unit was just matched with the catalogue, and ToJson
        // adds it again from there.
        settings.insert(field->key, setValue);
    }
}

void Checker::ReadFacts(const QString &board, const QJsonValue &value, FieldValues &facts)
{
    // The read-only part may be absent, unlike the settings.
    if (value.isUndefined())
        return;
    if (!value.isObject()) {
        Problem(board + QStringLiteral(".readOnly"),
                QCoreApplication::translate("ZYB_Configurator", "not a set of read-only values"));
        return;
    }
    const QJsonObject object = value.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString where = board + QLatin1Char(' ') + entry.key();
        // Gives an empty object when the entry is not one; the isObject test below then reports
        // it.
        const QJsonObject fact = entry.value().toObject();
        const QJsonValue factValue = fact.value(QStringLiteral("value"));
        const QJsonValue unit = fact.value(QStringLiteral("unit"));
        const bool scalar = factValue.isString() || factValue.isDouble() || factValue.isBool();
        // Facts are not looked up in the catalogue, so only their shape is checked: one scalar
        // value and perhaps a unit. The size test catches extra members: {"value": 5, "unit": "V"}
        // has the 2 it should have, and a third member would make it 3.
        if (!entry.value().isObject() || !scalar || !(unit.isUndefined() || unit.isString()) ||
            fact.size() != (unit.isUndefined() ? 1 : 2) ||
            (factValue.isString() && factValue.toString().size() > 64)) {
            Problem(where,
                    QCoreApplication::translate("ZYB_Configurator", "not a read-only value"));
            continue;
        }
        // Stored whole, with its unit, since no definition supplies the unit later; ToJson writes
        // the object back as it is.
        facts.insert(entry.key(), fact);
    }
}

} // namespace

// Returns an empty text when the value fits the field, otherwise the reason it does not. The
// checks run from type to range to finer rules, and the first that fails is the one reported.
QString ValueProblem(const FieldDefinition &field, const QJsonValue &value)
{
    switch (field.kind) {
    case FieldKind::Number:
    case FieldKind::Integer: {
        if (!value.isDouble())
            return QCoreApplication::translate("ZYB_Configurator", "not a number");
        const double number = value.toDouble();
        // The small margin lets a value sitting on a limit pass in spite of floating-point
        // rounding.
        if (!std::isfinite(number) || number < field.minimum - 1e-9 ||
            number > field.maximum + 1e-9)
            return QCoreApplication::translate("ZYB_Configurator", "%1 is outside %2 to %3")
                .arg(number)
                .arg(field.minimum)
                .arg(field.maximum);
        // Scaling by the permitted decimals must give a whole number, apart from rounding error.
        // With one decimal, 0.3 becomes 3 and passes, while 0.25 becomes 2.5, which is 0.5 away
        // from the nearest whole number, and is refused.
        const double steps = number * std::pow(10.0, field.decimals);
        if (std::fabs(steps - std::round(steps)) > 1e-6)
            return field.decimals == 0
                       ? QCoreApplication::translate("ZYB_Configurator", "not a whole number")
                       : QCoreApplication::translate("ZYB_Configurator",
                                                     "finer than %1 decimal places")
                             .arg(field.decimals);
        // An empty list means that range and step are the only limits.
        if (!field.allowed.isEmpty() && !field.allowed.contains(int(number)))
            return QCoreApplication::translate("ZYB_Configurator",
                                               "not one of the values the ZYBv2 takes");
        return {};
    }
    case FieldKind::Flag:
        return value.isBool()
                   ? QString()
                   : QCoreApplication::translate("ZYB_Configurator", "not true or false");
    case FieldKind::Text: {
        if (!value.isString())
            return QCoreApplication::translate("ZYB_Configurator", "not a text");
        const QString text = value.toString();
        // Counts QChars. Each character allowed below is a single QChar, so for a text that passes
        // this is also its number of characters. An empty text is accepted.
        if (text.size() > field.maxLength)
            return QCoreApplication::translate("ZYB_Configurator", "longer than %1 characters")
                .arg(field.maxLength);
        for (QChar c : text) {
            if (!AllowedCharacter(c))
                return QCoreApplication::translate("ZYB_Configurator",
                                                   "holds a character the ZYBv2 cannot store");
        }
        return {};
    }
    case FieldKind::Choice:
        // The match is exact, including upper and lower case.
        if (!value.isString() || !field.choices.contains(value.toString()))
            return QCoreApplication::translate("ZYB_Configurator", "not one of: %1")
                .arg(field.choices.join(QStringLiteral(", ")));
        return {};
    case FieldKind::DateTime: {
        // This format stops at the minute, so 2025-06-01T08:00:30Z is refused although savedAt and
        // readAt are written with seconds.
        const QDateTime time = ParseTime(value.toString(), dateTimeFormat);
        if (!value.isString() || !time.isValid())
            return QCoreApplication::translate("ZYB_Configurator",
                                               "not a UTC date and time like 2025-06-01T08:00Z");
        if (time.date().year() < 2000 || time.date().year() > 2099)
            return QCoreApplication::translate("ZYB_Configurator",
                                               "outside the years 2000 to 2099");
        return {};
    }
    }
    // Each case above returns, so only a kind without a case gets here. Such a kind is refused
    // rather than let through unchecked.
    return QCoreApplication::translate("ZYB_Configurator", "of an unknown kind");
}

QByteArray ToJson(const Configuration &configuration, const QDateTime &savedAt,
                  const Catalogue &catalogue)
{
    QJsonObject boards;
    for (auto board = configuration.boards.begin(); board != configuration.boards.end(); ++board) {
        // May be null for a board the catalogue does not know. Its settings are then written
        // without units, and Read would refuse the board by its name.
        const BoardDefinition *definition = FindBoard(catalogue, board.key());
        QJsonObject settings;
        for (auto setting = board->settings.begin(); setting != board->settings.end(); ++setting) {
            const FieldDefinition *field = definition ? definition->Find(setting.key()) : nullptr;
            settings.insert(setting.key(), Entry(setting.value(), field ? field->unit : QString()));
        }
        QJsonObject facts;
        for (auto fact = board->facts.begin(); fact != board->facts.end(); ++fact)
            facts.insert(fact.key(), fact.value());
        // The settings go in even when empty because the reader requires them; identifier and
        // facts are optional there and are left out when empty.
        QJsonObject object{{QStringLiteral("settings"), settings}};
        if (!board->identifier.isEmpty())
            object.insert(QStringLiteral("identifier"), board->identifier);
        if (!facts.isEmpty())
            object.insert(QStringLiteral("readOnly"), facts);
        boards.insert(board.key(), object);
    }
    // The order here does not set the order in the file, as QJsonObject keeps its members sorted
    // by key. Times are converted to UTC before formatting because the format adds the Z as plain
    // text: 10:00 at UTC+2 has to become 08:00:00Z.
    QJsonObject root{{QStringLiteral("format"), formatName},
                     {QStringLiteral("formatVersion"), formatVersion},
                     {QStringLiteral("savedAt"), savedAt.toUTC().toString(savedAtFormat)},
                     {QStringLiteral("featureLevel"), configuration.featureLevel},
                     {QStringLiteral("boards"), boards}};
    // A configuration without a valid reading time gets no readAt, which the reader accepts; an
    // empty text there would be reported.
    if (configuration.readAt.isValid())
        root.insert(QStringLiteral("readAt"), configuration.readAt.toUTC().toString(savedAtFormat));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Reading Read(const QByteArray &bytes, const Catalogue &catalogue)
{
    return Checker(catalogue).Run(bytes);
}

} // namespace ConfigurationFile
