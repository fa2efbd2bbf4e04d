// One instrument's configuration: the frames as its read brought them, and
// the edits laid over them. Every setting's value is read from its frame
// through its board's description; a value no page can show is held, its
// bytes kept. The frame a write sends is the frame as read with the edited
// fields laid over it, so a value nobody changed goes back as read, pad
// bytes included. Pure: no widget.
#pragma once

#include "core/board_fields.h"
#include "core/configuration.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

struct SettingState
{
    // Undefined where the instrument lacks the setting.
    QJsonValue value = QJsonValue(QJsonValue::Undefined);
    // A value no page can show, kept as the instrument holds it.
    bool held = false;

    bool Present() const { return !value.isUndefined(); }
};

class InstrumentConfiguration
{
public:
    InstrumentConfiguration() = default;
    // The boards in use with their descriptions, at the instrument's level.
    InstrumentConfiguration(const QList<BoardFields> &boards, int featureLevel);

    int FeatureLevel() const { return featureLevel; }
    bool HasBoard(const QString &board) const;
    QStringList Boards() const;
    const BoardFields *Description(const QString &board) const;

    // The read: each reply kept as it came.
    void TakeReply(const ParamFrame &reply);
    const ParamFrame *AsRead(ParamId id) const;
    // The next parameter the read asks for after `previous` (none: the
    // first), as the frames read so far decide; none when the read is done.
    std::optional<ParamId> NextRead(std::optional<ParamId> previous) const;
    // Every parameter the read asks for has been read.
    bool Complete() const;

    // Whether the frames say `part` of `board` is fitted; a board's part
    // nobody reads about is fitted with its board.
    bool Fitted(const QString &board, const QString &part) const;
    // Whether this instrument has the setting: its board, its level, its
    // part fitted and its parameter read.
    bool Has(const QString &board, const QString &key) const;
    std::optional<FieldDefinition> Setting(const QString &board, const QString &key) const;

    SettingState AsReadValue(const QString &board, const QString &key) const;
    // The edit where there is one, else the value as read.
    SettingState Value(const QString &board, const QString &key) const;
    bool Edited(const QString &board, const QString &key) const;
    QStringList EditedKeys(const QString &board) const;

    // Takes `value` as an edit of the setting; an edit back to the value as
    // read is no edit. The problem, translated, when the instrument cannot
    // take it (then nothing changes).
    QString Edit(const QString &board, const QString &key, const QJsonValue &value);
    // As Edit, for a value a page's widgets hold: it is shown there, so
    // only what the instrument cannot store stops it.
    QString EditShown(const QString &board, const QString &key, const QJsonValue &value);
    void Revert(const QString &board, const QString &key);
    void RevertAll();

    // The frame the write sends for `id`: the frame as read with the edited
    // fields laid over it; none when the write leaves the parameter alone.
    std::optional<ParamFrame> WriteFrame(ParamId id) const;
    // The write job's set requests in its order.
    QList<ParamFrame> WriteFrames() const;

    // What the frames as read say of the board's hardware (serial numbers,
    // run hours, stamps, what is fitted), by the description's facts.
    FieldValues Facts(const QString &board) const;

    // The settings and their values by board, as files and the change
    // review see them, with each board's facts; identifiers and times are
    // the caller's.
    Configuration ToConfiguration() const;
    // One board's settings of ToConfiguration(); none for a board not held.
    FieldValues Settings(const QString &board) const;

private:
    struct BoardState
    {
        BoardFields description;
        FieldValues edits;
    };

    const BoardState *Find(const QString &board) const;
    FieldValues WrittenBesideEdits(const BoardState &board) const;
    FieldValues Settings(const BoardState &board) const;
    bool Asked(const BoardState &board, const ParameterDescription &parameter) const;
    bool AskedInRead(const BoardState &board, const ParameterDescription &parameter) const;
    // The frame of `id` as read with the board's edits of it laid over it;
    // `edited` tells whether any were.
    // `set`, when given, lays the frame out as its set request first.
    std::optional<ParamFrame> LaidOver(const BoardState &board, ParamId id, bool *edited = nullptr,
                                       const ParameterDescription *set = nullptr) const;

    int featureLevel = 0;
    QList<BoardState> boards;
    QMap<quint16, ParamFrame> frames;
};

// Reading and laying out one setting in a frame, by its place.
namespace WireValue {

QJsonValue Decode(const FieldDefinition &field, const ParamFrame &frame);
// Lays `value` over the frame; a value of no valid date leaves the bytes as
// they are.
void Encode(const FieldDefinition &field, ParamFrame &frame, const QJsonValue &value);
// A value the page's boxes cannot show.
bool Held(const FieldDefinition &field, const QJsonValue &value);

} // namespace WireValue
