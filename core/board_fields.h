// What a board's description says of its settings, for every feature that
// saves, loads, compares or verifies them: each setting's name, kind, unit,
// range, allowed values and feature levels, and a decoder that finds the
// settings in the board's frames. Pure: no widget. Each board's own
// description is beside its page (main_fields, gas_fields, pump_fields).
#pragma once

#include "core/boards.h"
#include "link/param_frame.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <climits>
#include <functional>
#include <optional>

enum class FieldKind
{
    Number,   // a decimal value in `unit`, `decimals` places
    Integer,  // a whole number in `unit`
    Flag,     // true or false; a code up to `maximum` the instrument held otherwise
    Text,     // at most `maxLength` Latin-1 characters
    Choice,   // one of `choices`; a code up to `maximum` that no choice names
    DateTime, // UTC, to the minute, "yyyy-MM-ddTHH:mmZ"; null: held as no valid time
};

// Where a setting lies in its parameter's frame, as the instrument replies to
// a get and takes a set.
struct WirePlace
{
    enum class Encoding
    {
        None,       // the setting decodes and encodes itself (`FieldDefinition::decode`)
        Unsigned,   // a big-endian unsigned of `width` bytes (1, 2 or 4)
        Bits,       // `bitCount` bits from `firstBit` of the unsigned of `width` bytes
        Text,       // Latin-1 in `width` bytes, zero-filled
        PackedDate, // the packed date-time, UTC, 4 bytes
    };

    ParamId param;
    // The byte position in the frame; the ParamId is bytes 0 and 1.
    int offset = 2;
    int width = 0;
    Encoding encoding = Encoding::None;
    int firstBit = 0;
    int bitCount = 1;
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

    WirePlace place;
    // A Number travels as round(value * scale + zero).
    double scale = 1;
    double zero = 0;
    // A Flag travels as one of these codes; any other code is held as read.
    uint32_t offCode = 0;
    uint32_t onCode = 1;
    // A Choice travels as firstCode plus its index in `choices`.
    uint32_t firstCode = 0;
    // Each choice as its page shows it, in the order of `choices`.
    QStringList choiceTexts;
    // The range the page's boxes show (a Number or Integer); a value outside
    // it is held as read. Unset (maximum below minimum): the whole range.
    double shownMinimum = 0;
    double shownMaximum = -1;
    // The characters a Text's box takes; 0: `maxLength`, which is what the
    // instrument stores.
    int shownLength = 0;
    // The part of the board this setting needs fitted ("scd30",
    // "alphasense2", "sen55"); empty: the board alone.
    QString part;
    // The span it is one part of ("pumpA.startDelay"): the parts move
    // together, all or none.
    QString span;
    // The same setting's key on the feature levels where it lies elsewhere
    // ("logging.AS1Raw" at level 0 is "alphasenseLogging.AS1Raw" later): a
    // file of one level moves it on the other.
    QString otherLevelKey;
    // An option's values that need a setting or span beside them (a start
    // at a specific time needs its time): a file choosing the option
    // without it does not hold the start it means.
    QMap<QString, QString> valueNeeds;
    // Where a setting's meaning lies across fields of its frame (a pump's
    // start, told by which of its fields hold a value), it reads and lays
    // itself out.
    std::function<QJsonValue(const ParamFrame &frame)> decode;
    std::function<void(ParamFrame &frame, const QJsonValue &value)> encode;
    // Where the setting lies elsewhere on some feature levels (the Alphasense
    // sensors' raw logging), the setting as it lies at a level.
    std::function<FieldDefinition(const FieldDefinition &field, int featureLevel)> atLevel;
    // The setting as its page names it: the tab, the groups around its
    // widget and its label, each as the form writes it (its translation
    // context, its "&&" for an ampersand), so that the form's translation
    // names it in the user's language. Empty: no page shows it.
    QStringList pageName;
};

// What a set is built from where it is not the first bytes of the frame as
// read with the edits laid over it.
struct SetContext
{
    int featureLevel = 0;
    // The frame of `id` as read with the edits laid over it, at its whole
    // length as read; none where it was not read.
    std::function<std::optional<ParamFrame>(ParamId id)> laidOver;
    std::function<bool(const QString &key)> edited;
    std::function<bool(const QString &part)> fitted;
};

// One parameter of a board: when the read asks for it and what a write sends.
struct ParameterDescription
{
    ParamId id;
    int fromLevel = 0;
    int toLevel = INT_MAX;
    // Asked for and written only where this part is fitted; empty: always.
    QString part;
    // The length of the write's set request, ParamId included; 0: a fact the
    // write leaves alone.
    int writeLength = 0;
    // Sent only when one of its settings was edited.
    bool sentOnlyWhenEdited = false;
    // Never asked for: a set built from other parameters' frames (the
    // Alphasense sensors' modes, from their status words).
    bool writtenOnly = false;
    // Where the set is laid out apart from the reply (the SCD30's
    // compensation follows its mode at once), or is built from other frames:
    // the set request, none to leave it out.
    std::function<std::optional<ParamFrame>(const SetContext &context)> set = nullptr;
    // Where the set request lays its fields out otherwise than the reply
    // (the SEN55's cleaning interval follows its mode, without the sensor's
    // counters between them): the request the frame as read makes, before
    // any edit is laid over it. Unset: the frame as read.
    std::function<ParamFrame(const ParamFrame &asRead)> writeLayout;
};

// How the frames tell whether a part of a board is fitted.
struct PartRule
{
    QString part;
    ParamId id;
    std::function<bool(const ParamFrame &frame, int featureLevel)> fitted;
};

struct BoardDefinition
{
    QString board;
    QList<FieldDefinition> fields;

    const FieldDefinition *Find(const QString &key) const;
};

using FieldValues = QMap<QString, QJsonValue>;

// A logging channel by its bit, the name of its setting and its box's text.
struct ChannelName
{
    int bit;
    QString name;
    QString label = {};
};

// A read-only value a board's frames carry (a serial number, a run time, a
// stamp), saved beside the settings for reference and never loaded.
struct FactDefinition
{
    QString key;
    // The part it is a fact of: stated only where that part is fitted.
    // Empty: the board's own.
    QString part;
    ParamId param;
    int fromLevel = 0;
    int toLevel = INT_MAX;
    // The fact as its page shows it, from the frame as read; unset: whether
    // `part` is fitted, stated whether or not it is.
    std::function<QJsonValue(const ParamFrame &frame)> decode;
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

    // The board's parameters in the order the read job asks for them.
    QList<ParameterDescription> parameters;
    // The order of the write job's set requests.
    QList<ParamId> writeOrder;
    QList<PartRule> parts;
    // What the board's pages show of its hardware, for a file's facts.
    QList<FactDefinition> facts;

    const ParameterDescription *Parameter(ParamId id) const;
    // The setting of `key` at `featureLevel`: a key may lie elsewhere on
    // another level.
    std::optional<FieldDefinition> Setting(const QString &key, int featureLevel) const;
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
// The parameter whose frame holds `field` alone: asked for and written at
// the field's levels and with its part, its set `writeLength` bytes long
// (ParamId included).
ParameterDescription ParameterOf(const FieldDefinition &field, int writeLength);
// The setting named as its page names it (`pageName`).
FieldDefinition Named(FieldDefinition field, const QStringList &pageName);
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

// A fact as the page shows it: its text and unit.
QJsonValue Fact(const QString &text, const QString &unit = QString());
QJsonValue FittedFact(bool fitted);
// A stamp the instrument keeps in the local time of the computer that set
// it, as its page shows it ("On 11/30/2026 @ 14:07"): ISO 8601 with that
// zone's offset, "none" where none is kept, otherwise the text as shown.
QJsonValue StampFact(const QString &shown);
// The packed stamp at `pos` of the frame, as StampFact has it.
QJsonValue StampFact(const ParamFrame &frame, int pos);
// Facts of `part` read from the frame of `id`; a part's "fitted" fact.
FactDefinition FactOf(const QString &key, const QString &part, ParamId id,
                      std::function<QJsonValue(const ParamFrame &frame)> decode);
FactDefinition FittedOf(const QString &key, const QString &part);

// The decoder of a board whose settings all have their places (or decode
// themselves): every setting of the frame's parameter at the level.
std::function<void(const ParamFrame &frame, int featureLevel, FieldValues &values)>
DecodeByPlaces(const BoardDefinition &settings);

} // namespace Fields
