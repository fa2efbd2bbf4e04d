// What a board's description says of its settings, for every feature that
// saves, loads, compares or verifies them: each setting's name, kind, unit,
// range, allowed values and feature levels, and a decoder that finds the
// settings in the board's frames. Pure: no widget. Each board's own
// description is beside its page (main_fields, gas_fields, pump_fields).
#pragma once

#include "link/param_frame.h"
#include "core/boards.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <climits>
#include <functional>

enum class FieldKind
{
    Number,   // a decimal value in `unit`, `decimals` places
    Integer,  // a whole number in `unit`
    Flag,     // true or false; a code up to `maximum` the instrument held otherwise
    Text,     // at most `maxLength` Latin-1 characters
    Choice,   // one of `choices`; a code up to `maximum` that no choice names
    DateTime, // UTC, to the minute, "yyyy-MM-ddTHH:mmZ"; null: held as no valid time
};

struct FieldDefinition
{
    QString key;
    FieldKind kind = FieldKind::Integer;
    QString unit;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    // An Integer that the instrument takes only from this set.
    QList<int> allowed;
    QStringList choices;
    int maxLength = 0;
    // The lowest and highest feature level whose instrument carries it.
    int fromLevel = 0;
    int toLevel = INT_MAX;
    // Names the physical cartridge or sorbent, not the campaign's set-up.
    bool identifiesCartridge = false;
};

struct BoardDefinition
{
    QString board;
    QList<FieldDefinition> fields;

    const FieldDefinition *Find(const QString &key) const;
};

using FieldValues = QMap<QString, QJsonValue>;

// A logging channel by its bit and the name of its setting.
struct ChannelName
{
    int bit;
    QString name;
};

struct BoardFields
{
    // Its blocks, its page in use and its name in files: board_chain.h.
    Board board;
    BoardDefinition settings;
    // Whether a frame is one of the board's.
    std::function<bool(const ParamFrame &frame)> carries;
    // The settings a set request of the write job carries, which are laid
    // out as the instrument's reply to a get of the same ParamId.
    std::function<void(const ParamFrame &frame, int featureLevel, FieldValues &values)> decode;
};

// The pieces the boards' descriptions are built of.
namespace Fields {

FieldDefinition Integer(const QString &key, const QString &unit, double minimum, double maximum);
FieldDefinition Number(const QString &key, const QString &unit, double minimum, double maximum,
                       int decimals);
// A switch the instrument holds in a code that is neither on nor off travels
// as that code, from 0 to 65535.
FieldDefinition Flag(const QString &key);
FieldDefinition Text(const QString &key, int maxLength);
// A code the choices do not name travels as the number the instrument
// holds, from 0 to `maximumCode`.
FieldDefinition Choice(const QString &key, const QStringList &choices, int maximumCode = 65535);
FieldDefinition DateTime(const QString &key);
FieldDefinition FromLevel(FieldDefinition field, int level);
// A span the instrument stores as 16-bit days, then a byte of hours and one
// of minutes.
QList<FieldDefinition> Span(const QString &key, int fromLevel = 0);
QList<FieldDefinition> Logging(const QString &prefix, const QList<ChannelName> &channels,
                               int fromLevel = 0);

bool Is(const ParamFrame &frame, ParamId id);
QJsonValue DateValue(const ParamFrame &frame, int pos);
// A code the choices name travels as its name; one they do not, as the
// code the instrument holds.
QJsonValue ChoiceValue(const QStringList &choices, int index, int code);
QJsonValue ChoiceValue(const QStringList &choices, int code);
void DecodeSpan(FieldValues &values, const QString &key, const ParamFrame &frame, int pos);
void DecodeMask(FieldValues &values, const QString &prefix, const QList<ChannelName> &channels,
                uint32_t mask);

} // namespace Fields
