// The pieces the boards' descriptions are built of.
#include "core/board_fields.h"

#include "core/codecs.h"
#include "core/instrument_configuration.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

// The pointer goes into `fields`, so it holds only while that list is neither changed nor
// destroyed. With a duplicate key the first definition wins.
const FieldDefinition *BoardDefinition::Find(const QString &key) const
{
    for (const FieldDefinition &field : fields) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

const ParameterDescription *BoardFields::Parameter(ParamId id) const
{
    for (const ParameterDescription &parameter : parameters) {
        if (parameter.id.group == id.group && parameter.id.index == id.index)
            return &parameter;
    }
    return nullptr;
}

// Returns a copy rather than a pointer because `atLevel` may build a definition that lies in no
// list. None means either that the key is unknown or that the level lacks the setting.
std::optional<FieldDefinition> BoardFields::Setting(const QString &key, int featureLevel) const
{
    for (const FieldDefinition &field : settings.fields) {
        if (field.key != key)
            continue;
        // Resolved before the level check, since the definition for a level may bring its own
        // `fromLevel` and `toLevel`.
        const FieldDefinition atLevel = field.atLevel ? field.atLevel(field, featureLevel) : field;
        if (featureLevel < atLevel.fromLevel || featureLevel > atLevel.toLevel)
            return std::nullopt;
        return atLevel;
    }
    return std::nullopt;
}

namespace Fields {

namespace {

// The Z is plain text to the formatter and converts nothing, so the time formatted with it must
// already be in UTC.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");

} // namespace

FieldDefinition Integer(const QString &key, const QString &unit, double minimum, double maximum)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Integer;
    field.unit = unit;
    field.minimum = minimum;
    field.maximum = maximum;
    return field;
}

FieldDefinition Number(const QString &key, const QString &unit, double minimum, double maximum,
                       int decimals)
{
    FieldDefinition field = Integer(key, unit, minimum, maximum);
    field.kind = FieldKind::Number;
    field.decimals = decimals;
    return field;
}

// The maximum leaves room for a held code that is neither `offCode` nor `onCode`; with a maximum
// of 1 such a code would fall outside the range.
FieldDefinition Flag(const QString &key)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Flag;
    field.maximum = 65535;
    return field;
}

FieldDefinition Text(const QString &key, int maxLength)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Text;
    field.maxLength = maxLength;
    return field;
}

FieldDefinition Choice(const QString &key, const QStringList &choices, int maximumCode)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Choice;
    field.choices = choices;
    field.maximum = maximumCode;
    return field;
}

FieldDefinition DateTime(const QString &key)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::DateTime;
    field.unit = QStringLiteral("UTC");
    return field;
}

FieldDefinition FromLevel(FieldDefinition field, int level)
{
    field.fromLevel = level;
    return field;
}

// Copies the place, levels and part as they stand at the call, so the field must have them set
// first; later changes to the field do not reach the parameter.
ParameterDescription ParameterOf(const FieldDefinition &field, int writeLength)
{
    ParameterDescription parameter;
    parameter.id = field.place.param;
    parameter.fromLevel = field.fromLevel;
    parameter.toLevel = field.toLevel;
    parameter.part = field.part;
    parameter.writeLength = writeLength;
    return parameter;
}

FieldDefinition Named(FieldDefinition field, const QStringList &pageName)
{
    field.pageName = pageName;
    return field;
}

QJsonValue Fact(const QString &text, const QString &unit)
{
    QJsonObject fact{{QStringLiteral("value"), text}};
    if (!unit.isEmpty())
        fact.insert(QStringLiteral("unit"), unit);
    return fact;
}

QJsonValue FittedFact(bool fitted)
{
    return QJsonObject{{QStringLiteral("value"), fitted}};
}

// Turns the page's text into ISO 8601 by matching it as month/day/year and hour:minute. Text of
// another form is kept as it is, except that blank text and "None" become "none".
QJsonValue StampFact(const QString &shown)
{
    static const QRegularExpression stamp(
        QStringLiteral("^On (\\d+)/(\\d+)/(\\d+) @ (\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = stamp.match(shown);
    if (!match.hasMatch())
        return Fact(shown.trimmed().isEmpty() || shown == QLatin1String("None")
                        ? QStringLiteral("none")
                        : shown);
    // The text gives the month first, while QDate takes year, month, day: hence captures 3, 1, 2.
    const QDate date(match.captured(3).toInt(), match.captured(1).toInt(),
                     match.captured(2).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt());
    const QDateTime local(date, time);
    // Digits can match and still name no real time, such as month 13 or hour 63; the fact then
    // keeps the text as shown.
    if (!local.isValid())
        return Fact(shown);
    // A local QDateTime prints in ISO form without an offset, so the time is rebuilt with the
    // offset in force on that very date, summer time included. Where that is one hour ahead of
    // UTC, "On 11/30/2026 @ 14:07" gives 2026-11-30T14:07:00+01:00.
    return Fact(QDateTime(date, time, QTimeZone(local.offsetFromUtc())).toString(Qt::ISODate));
}

// Unpacks the stamp into the page's text and hands it to the overload above, so both sources give
// the same fact. A frame too short for the four bytes counts as holding no stamp.
QJsonValue StampFact(const ParamFrame &frame, int pos)
{
    // The page's own text of the stamp, in the instrument's English.
    if (pos + 4 > qMin(int(frame.length), ParamFrame::capacity))
        return StampFact(QString());
    const uint32_t word = ReadU16(frame, pos);
    // A zero date word has month 0 and so means no stamp, whatever the time word holds.
    if (word == 0)
        return StampFact(QStringLiteral("None"));
    const uint32_t time = ReadU16(frame, pos + 2);
    // The date word holds the month in its top 4 bits, the day in the next 5 and the years since
    // 2000 in the low 7; the time word holds the hour from bit 8 and the minute in the low 6 bits.
    // 0xBF1A and 0x0E07 give "On 11/30/2026 @ 14:07".
    return StampFact(QStringLiteral("On %1/%2/%3 @ %4:%5")
                         .arg(word >> 12)
                         .arg((word >> 7) & 0x1F)
                         .arg(2000 + (word & 0x7F))
                         .arg((time >> 8) & 0x3F)
                         .arg(time & 0x3F, 2, 10, QLatin1Char('0')));
}

FactDefinition FactOf(const QString &key, const QString &part, ParamId id,
                      std::function<QJsonValue(const ParamFrame &frame)> decode)
{
    FactDefinition fact;
    fact.key = key;
    fact.part = part;
    fact.param = id;
    fact.decode = std::move(decode);
    return fact;
}

FactDefinition FittedOf(const QString &key, const QString &part)
{
    FactDefinition fact;
    fact.key = key;
    fact.part = part;
    return fact;
}

// The ranges are those of the stored widths, not of a clock, so 200 hours is within range. The
// suffixes must match those DecodeSpan writes. Place, part and `span` are left unset.
QList<FieldDefinition> Span(const QString &key, int fromLevel)
{
    return {
        FromLevel(Integer(key + QStringLiteral(".days"), QStringLiteral("d"), 0, 65535), fromLevel),
        FromLevel(Integer(key + QStringLiteral(".hours"), QStringLiteral("h"), 0, 255), fromLevel),
        FromLevel(Integer(key + QStringLiteral(".minutes"), QStringLiteral("min"), 0, 255),
                  fromLevel)};
}

QList<FieldDefinition> Logging(const QString &prefix, const QList<ChannelName> &channels,
                               int fromLevel)
{
    QList<FieldDefinition> fields;
    for (const ChannelName &channel : channels)
        fields.append(FromLevel(Flag(prefix + channel.name), fromLevel));
    return fields;
}

// The length is tested first, so that a frame too short to hold a ParamId matches none.
bool Is(const ParamFrame &frame, ParamId id)
{
    return frame.length >= 2 && frame.bytes[0] == id.group && frame.bytes[1] == id.index;
}

QJsonValue DateValue(const ParamFrame &frame, int pos)
{
    const QDateTime time = ReadPackedDateTime(frame, pos);
    if (!time.isValid())
        return QJsonValue(QJsonValue::Null);
    return time.toString(dateTimeFormat);
}

// `index` and `code` differ where the first choice does not travel as 0. With three choices
// starting at code 1, code 2 comes as index 1 and gives the second name; code 0 comes as index -1
// and stays the number 0.
QJsonValue ChoiceValue(const QStringList &choices, int index, int code)
{
    if (index >= 0 && index < choices.size())
        return choices[index];
    return code;
}

QJsonValue ChoiceValue(const QStringList &choices, int code)
{
    return ChoiceValue(choices, code, code);
}

// Reads four bytes from `pos`: a days word of 2 followed by bytes 5 and 30 gives 2 days, 5 hours,
// 30 minutes.
void DecodeSpan(FieldValues &values, const QString &key, const ParamFrame &frame, int pos)
{
    values[key + QStringLiteral(".days")] = int(ReadU16(frame, pos));
    values[key + QStringLiteral(".hours")] = int(ReadU8(frame, pos + 2));
    values[key + QStringLiteral(".minutes")] = int(ReadU8(frame, pos + 3));
}

// Writes the keys that Logging defines for the same prefix and channels. Each bit must be from 0
// to 31, as a wider shift of the 32-bit mask is undefined.
void DecodeMask(FieldValues &values, const QString &prefix, const QList<ChannelName> &channels,
                uint32_t mask)
{
    for (const ChannelName &channel : channels)
        values[prefix + channel.name] = bool((mask >> channel.bit) & 1);
}

std::function<void(const ParamFrame &frame, int featureLevel, FieldValues &values)>
DecodeByPlaces(const BoardDefinition &settings)
{
    // Captures the settings by copy, so the decoder stays usable after the caller's definition is
    // gone; settings added later are not seen by it.
    return [settings](const ParamFrame &frame, int featureLevel, FieldValues &values) {
        for (const FieldDefinition &field : settings.fields) {
            const FieldDefinition atLevel =
                field.atLevel ? field.atLevel(field, featureLevel) : field;
            // Tested on the resolved definition, because a setting may lie in a different
            // parameter at another level.
            if (featureLevel < atLevel.fromLevel || featureLevel > atLevel.toLevel ||
                !Is(frame, atLevel.place.param))
                continue;
            const QJsonValue value = WireValue::Decode(atLevel, frame);
            // An undefined result leaves the key out, or leaves a value already in the map
            // untouched, whereas a JSON null is stored. The value goes under the catalogue's own
            // key, even if `atLevel` returns a definition with another.
            if (!value.isUndefined())
                values[field.key] = value;
        }
    };
}

} // namespace Fields
