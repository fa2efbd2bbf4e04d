// One instrument's configuration: frames as read, edits laid over them.
#include "core/instrument_configuration.h"

#include <QSet>

#include "core/codecs.h"
#include "core/configuration_file.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <cmath>

namespace {

// Keeps the latest reply for each parameter id and, board by board, a map of edits by setting key;
// values are worked out from these two on demand. TakeReply fills the frames while NextRead
// consults them, since a part found missing drops its parameters from the read. Has gates both
// showing and editing a setting, and an edit that matches the frame is dropped. WriteFrame lays
// edits over a copy, so the frames as read stay unchanged, and Settings reports what that write
// would leave on the instrument.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");

// Packs both id bytes into one map key, group in the high byte: {0x40, 0x36} gives 0x4036.
// WrittenBesideEdits unpacks it the same way, so the two must change together.
quint16 Key(ParamId id)
{
    return quint16((id.group << 8) | id.index);
}

// The first two bytes of a frame are its parameter id, so the frame must hold at least two;
// TakeReply checks this before it calls here.
ParamId IdOf(const ParamFrame &frame)
{
    return {frame.bytes[0], frame.bytes[1]};
}

bool SameId(ParamId a, ParamId b)
{
    return a.group == b.group && a.index == b.index;
}

// Any width other than 1 or 2 is read as four bytes.
uint32_t Unsigned(const ParamFrame &frame, int offset, int width)
{
    switch (width) {
    case 1:
        return ReadU8(frame, offset);
    case 2:
        return ReadU16(frame, offset);
    default:
        return ReadU32(frame, offset);
    }
}

// Grows the frame with zeros so that `width` bytes from `offset` lie in it.
void Reach(ParamFrame &frame, int offset, int width)
{
    // The end is cut at the frame's capacity, so the zeros cannot run past the byte array.
    const int end = std::min(offset + width, int(ParamFrame::capacity));
    for (int at = frame.length; at < end; ++at)
        frame.bytes[at] = 0;
    // The length only grows here: a field inside the frame leaves it as it was.
    frame.length = uint16_t(std::max(int(frame.length), end));
}

// Writes the value high byte first, so 0x1234 in two bytes becomes 0x12, 0x34. A field that would
// pass the frame's capacity is left out whole rather than written in part.
void PutUnsigned(ParamFrame &frame, int offset, int width, uint32_t value)
{
    if (offset + width > ParamFrame::capacity)
        return;
    Reach(frame, offset, width);
    for (int byte = 0; byte < width; ++byte)
        frame.bytes[offset + byte] = uint8_t(value >> (8 * (width - 1 - byte)));
}

uint32_t BitMask(int bitCount)
{
    // Shifting a 32-bit number by 32 is undefined in C++, so the full width has its own case.
    // Three bits give (1 << 3) - 1 = 7.
    return bitCount >= 32 ? 0xFFFFFFFFu : (1u << bitCount) - 1;
}

// The field's code before any scaling or naming. For a bit field, the word is shifted down and
// masked: with firstBit 4 and bitCount 3, the word 0xA5 gives 0xA & 7 = 2.
uint32_t RawOf(const FieldDefinition &field, const ParamFrame &frame)
{
    const WirePlace &place = field.place;
    const uint32_t word = Unsigned(frame, place.offset, place.width);
    if (place.encoding == WirePlace::Encoding::Bits)
        return (word >> place.firstBit) & BitMask(place.bitCount);
    return word;
}

// Turns a code into the value that pages and files use. A code that fits neither flag code nor any
// choice comes back as a plain number, so it is kept instead of being forced into a valid option.
QJsonValue ValueOfRaw(const FieldDefinition &field, uint32_t raw)
{
    switch (field.kind) {
    case FieldKind::Flag:
        if (raw == field.onCode)
            return true;
        if (raw == field.offCode)
            return false;
        return double(raw);
    case FieldKind::Choice: {
        // Taken in 64 bits so that a code below firstCode gives a negative index instead of
        // wrapping round. With firstCode 1, code 3 is choice 2 and code 0 gives -1, which falls
        // through to the number.
        const qint64 index = qint64(raw) - qint64(field.firstCode);
        if (index >= 0 && index < field.choices.size())
            return field.choices[int(index)];
        return double(raw);
    }
    case FieldKind::Number:
        // With zero 400 and scale 10, code 650 reads as (650 - 400) / 10 = 25; RawOfValue turns 25
        // back into 25 * 10 + 400 = 650.
        return (double(raw) - field.zero) / field.scale;
    default:
        return double(raw);
    }
}

// The reverse of ValueOfRaw. A flag or choice given as a number, as ValueOfRaw returns for an
// unknown code, drops to the last line and goes back as that same code.
uint32_t RawOfValue(const FieldDefinition &field, const QJsonValue &value)
{
    switch (field.kind) {
    case FieldKind::Flag:
        if (value.isBool())
            return value.toBool() ? field.onCode : field.offCode;
        break;
    case FieldKind::Choice:
        if (value.isString())
            return field.firstCode + uint32_t(field.choices.indexOf(value.toString()));
        break;
    case FieldKind::Number:
        // Rounded to the nearest code, because a decimal value times its scale can land just
        // beside the whole number and a plain cast would cut it down by one.
        return uint32_t(std::llround(value.toDouble() * field.scale + field.zero));
    default:
        break;
    }
    return uint32_t(std::llround(value.toDouble()));
}

// Reads one character per byte and stops at the first zero, the field's width or the end of the
// frame, whichever comes first. A text that fills its width therefore needs no closing zero.
QString TextAt(const ParamFrame &frame, int offset, int width)
{
    QString text;
    const int end = std::min(offset + width, int(frame.length));
    for (int at = offset; at < end && frame.bytes[at] != 0; ++at)
        text.append(QChar(frame.bytes[at]));
    return text;
}

void PutText(ParamFrame &frame, int offset, int width, const QString &text)
{
    if (offset + width > ParamFrame::capacity)
        return;
    Reach(frame, offset, width);
    for (int at = 0; at < width; ++at) {
        // Bytes past the text's end are zeroed, so nothing of a longer earlier text remains, and a
        // text beyond the width is cut. A character above 0xFF is also stored as zero, where
        // TextAt then stops reading.
        const ushort code = at < text.size() ? text[at].unicode() : 0;
        frame.bytes[offset + at] = code <= 0xFF ? uint8_t(code) : 0;
    }
}

void PutDate(ParamFrame &frame, int offset, const QJsonValue &value)
{
    QDateTime time = QDateTime::fromString(value.toString(), dateTimeFormat);
    // A text that does not match the format, or a place without room for four bytes, leaves the
    // frame untouched.
    if (!time.isValid() || offset + 4 > ParamFrame::capacity)
        return;
    // The Z in the format is matched as a plain letter, so the parsed time does not yet count as
    // UTC. This keeps the clock digits and marks them as UTC without shifting the hour.
    time.setTimeZone(QTimeZone::utc());
    // The packing function appends to the end of a frame, so it works on an empty one here and its
    // four bytes are then copied to the field's offset.
    ParamFrame packed;
    AppendPackedDateTime(packed, time);
    Reach(frame, offset, 4);
    std::copy(packed.bytes, packed.bytes + 4, frame.bytes + offset);
}

} // namespace

namespace WireValue {

QJsonValue Decode(const FieldDefinition &field, const ParamFrame &frame)
{
    // A field's own decoder takes precedence over its place, for values that a single offset and
    // width cannot describe.
    if (field.decode)
        return field.decode(frame);
    const WirePlace &place = field.place;
    switch (place.encoding) {
    case WirePlace::Encoding::None:
        return QJsonValue(QJsonValue::Undefined);
    case WirePlace::Encoding::Text:
        return TextAt(frame, place.offset, place.width);
    case WirePlace::Encoding::PackedDate: {
        const QDateTime time = ReadPackedDateTime(frame, place.offset);
        // Null stands for a date the frame carries but which is not valid; undefined stands for a
        // setting that is not there. Present() counts the first as present.
        if (!time.isValid())
            return QJsonValue(QJsonValue::Null);
        return time.toString(dateTimeFormat);
    }
    case WirePlace::Encoding::Unsigned:
    case WirePlace::Encoding::Bits:
        break;
    }
    return ValueOfRaw(field, RawOf(field, frame));
}

void Encode(const FieldDefinition &field, ParamFrame &frame, const QJsonValue &value)
{
    if (field.encode) {
        field.encode(frame, value);
        return;
    }
    const WirePlace &place = field.place;
    switch (place.encoding) {
    case WirePlace::Encoding::None:
        return;
    case WirePlace::Encoding::Text:
        PutText(frame, place.offset, place.width, value.toString());
        return;
    case WirePlace::Encoding::PackedDate:
        // No valid date is never made into one: the bytes stay as read.
        if (value.isString())
            PutDate(frame, place.offset, value);
        return;
    case WirePlace::Encoding::Unsigned:
        PutUnsigned(frame, place.offset, place.width, RawOfValue(field, value));
        return;
    case WirePlace::Encoding::Bits: {
        // Only the field's own bits change. With firstBit 4 and bitCount 3 the mask is 0x70, so
        // laying 2 over 0xFF gives 0x8F | 0x20 = 0xAF. The shifted value is masked again so that
        // one too large cannot spill into its neighbours.
        const uint32_t mask = BitMask(place.bitCount) << place.firstBit;
        const uint32_t word = Unsigned(frame, place.offset, place.width) & ~mask;
        PutUnsigned(frame, place.offset, place.width,
                    word | ((RawOfValue(field, value) << place.firstBit) & mask));
        return;
    }
    }
}

bool Held(const FieldDefinition &field, const QJsonValue &value)
{
    // A setting its frame does not carry now (a start time under a power-on
    // start) holds nothing.
    return !value.isUndefined() && !ConfigurationFile::ShownProblem(field, value).isEmpty();
}

} // namespace WireValue

// The order of the descriptions is the order in which boards are read and written. Each board
// starts without edits.
InstrumentConfiguration::InstrumentConfiguration(const QList<BoardFields> &descriptions,
                                                 int featureLevel)
    : featureLevel(featureLevel)
{
    for (const BoardFields &description : descriptions)
        boards.append({description, {}});
}

bool InstrumentConfiguration::HasBoard(const QString &board) const
{
    return Find(board) != nullptr;
}

QStringList InstrumentConfiguration::Boards() const
{
    QStringList keys;
    for (const BoardState &board : boards)
        keys.append(board.description.settings.board);
    return keys;
}

const BoardFields *InstrumentConfiguration::Description(const QString &board) const
{
    const BoardState *state = Find(board);
    return state ? &state->description : nullptr;
}

// Returns a pointer into the board list, or null for an unknown board. Callers that need to change
// the board turn it into an index, since this pointer is const.
const InstrumentConfiguration::BoardState *InstrumentConfiguration::Find(const QString &board) const
{
    for (const BoardState &state : boards) {
        if (state.description.settings.board == board)
            return &state;
    }
    return nullptr;
}

// Files the reply under the id in its first two bytes; a later reply for the same id replaces the
// earlier one. Edits are left alone and lie over the new frame from then on. A reply too short for
// an id is dropped.
void InstrumentConfiguration::TakeReply(const ParamFrame &reply)
{
    if (reply.length < 2)
        return;
    ParamFrame kept = reply;
    // Bytes past the reply are none of the instrument's.
    std::fill(kept.bytes + kept.length, kept.bytes + ParamFrame::capacity, uint8_t(0));
    frames.insert(Key(IdOf(reply)), kept);
}

// Null until a reply for the id has come. The pointer leads into the map of frames, so use it at
// once and do not keep it across a TakeReply.
const ParamFrame *InstrumentConfiguration::AsRead(ParamId id) const
{
    const auto found = frames.constFind(Key(id));
    return found == frames.constEnd() ? nullptr : &*found;
}

// Whether the parameter applies to this instrument: both level limits are inclusive, and a
// parameter tied to a part needs that part fitted.
bool InstrumentConfiguration::Asked(const BoardState &board,
                                    const ParameterDescription &parameter) const
{
    if (featureLevel < parameter.fromLevel || featureLevel > parameter.toLevel)
        return false;
    return parameter.part.isEmpty() || Fitted(board.description.settings.board, parameter.part);
}

// The parameter whose own frame tells whether its part is fitted is asked
// for to find out.
bool InstrumentConfiguration::AskedInRead(const BoardState &board,
                                          const ParameterDescription &parameter) const
{
    if (parameter.writtenOnly || featureLevel < parameter.fromLevel ||
        featureLevel > parameter.toLevel)
        return false;
    // Fitted answers no until the rule's frame has been read. Without this exception the frame
    // would wait for the part and the part for the frame, and neither would be found.
    for (const PartRule &rule : board.description.parts) {
        if (rule.part == parameter.part && SameId(rule.id, parameter.id))
            return true;
    }
    return Asked(board, parameter);
}

// Walks the list afresh on each call, skipping up to and including `previous`, because replies
// taken since may have shown a part to be fitted. Hand each reply to TakeReply before asking for
// the next id, and list a parameter that tells of a part before those that depend on it. An id in
// no description ends the read.
std::optional<ParamId> InstrumentConfiguration::NextRead(std::optional<ParamId> previous) const
{
    bool passed = !previous.has_value();
    for (const BoardState &board : boards) {
        for (const ParameterDescription &parameter : board.description.parameters) {
            if (!passed) {
                passed = SameId(parameter.id, *previous);
                continue;
            }
            if (AskedInRead(board, parameter))
                return parameter.id;
        }
    }
    return std::nullopt;
}

bool InstrumentConfiguration::Complete() const
{
    for (const BoardState &board : boards) {
        for (const ParameterDescription &parameter : board.description.parameters) {
            if (AskedInRead(board, parameter) && !AsRead(parameter.id))
                return false;
        }
    }
    return true;
}

bool InstrumentConfiguration::Fitted(const QString &board, const QString &part) const
{
    const BoardState *state = Find(board);
    if (!state)
        return false;
    for (const PartRule &rule : state->description.parts) {
        if (rule.part != part)
            continue;
        // The first rule naming the part decides. Until its frame has been read, the part counts
        // as not fitted.
        const ParamFrame *frame = AsRead(rule.id);
        return frame && rule.fitted(*frame, featureLevel);
    }
    return true;
}

std::optional<FieldDefinition> InstrumentConfiguration::Setting(const QString &board,
                                                                const QString &key) const
{
    const BoardState *state = Find(board);
    if (!state)
        return std::nullopt;
    return state->description.Setting(key, featureLevel);
}

// The gate for reading and editing a setting. When it returns true, both Setting and AsRead of the
// field's parameter have a result, which is why callers dereference them without a further check.
bool InstrumentConfiguration::Has(const QString &board, const QString &key) const
{
    const std::optional<FieldDefinition> field = Setting(board, key);
    if (!field)
        return false;
    if (!field->part.isEmpty() && !Fitted(board, field->part))
        return false;
    const BoardState *state = Find(board);
    const ParameterDescription *parameter = state->description.Parameter(field->place.param);
    // A parameter missing from the description's list is not refused here; then only whether its
    // frame was read counts.
    if (parameter && !Asked(*state, *parameter))
        return false;
    return AsRead(field->place.param) != nullptr;
}

SettingState InstrumentConfiguration::AsReadValue(const QString &board, const QString &key) const
{
    if (!Has(board, key))
        return {};
    const FieldDefinition field = *Setting(board, key);
    const QJsonValue value = WireValue::Decode(field, *AsRead(field.place.param));
    return {value, WireValue::Held(field, value)};
}

SettingState InstrumentConfiguration::Value(const QString &board, const QString &key) const
{
    const BoardState *state = Find(board);
    // An edit is shown only while the instrument has the setting; otherwise AsReadValue answers
    // with an undefined value. An edit does not count as held, as that word is for values taken
    // from the frame.
    if (state && state->edits.contains(key) && Has(board, key))
        return {state->edits.value(key), false};
    return AsReadValue(board, key);
}

bool InstrumentConfiguration::Edited(const QString &board, const QString &key) const
{
    const BoardState *state = Find(board);
    return state && state->edits.contains(key);
}

QStringList InstrumentConfiguration::EditedKeys(const QString &board) const
{
    const BoardState *state = Find(board);
    return state ? state->edits.keys() : QStringList();
}

// Stricter than EditShown: a value that no page can show is refused unless it equals the value as
// read, so a held value can still be put back. An empty text means the edit was taken.
QString InstrumentConfiguration::Edit(const QString &board, const QString &key,
                                      const QJsonValue &value)
{
    if (!Has(board, key))
        return QCoreApplication::translate("ZYB_Configurator", "this ZYBv2 does not have it");
    const FieldDefinition field = *Setting(board, key);
    QString problem = ConfigurationFile::ValueProblem(field, value);
    if (problem.isEmpty() && WireValue::Held(field, value) &&
        !SameValue(value, AsReadValue(board, key).value))
        problem = ConfigurationFile::ShownProblem(field, value);
    if (!problem.isEmpty())
        return problem;
    return EditShown(board, key, value);
}

QString InstrumentConfiguration::EditShown(const QString &board, const QString &key,
                                           const QJsonValue &value)
{
    if (!Has(board, key))
        return QCoreApplication::translate("ZYB_Configurator", "this ZYBv2 does not have it");
    // A box takes only what its range allows; a text it holds goes with
    // each character the instrument cannot store as the zero it stores.
    const FieldDefinition field = *Setting(board, key);
    if (field.kind != FieldKind::Text) {
        const QString problem = ConfigurationFile::ValueProblem(field, value);
        if (!problem.isEmpty())
            return problem;
    }
    // Has has already found the board, so Find is not null here and the pointer difference is a
    // valid index. Indexing the list gives the board in changeable form.
    BoardState &state = boards[int(Find(board) - boards.constData())];
    // Dropping an edit that matches the frame matters for the write too: a parameter marked
    // sentOnlyWhenEdited would otherwise be sent with nothing changed.
    if (SameValue(value, AsReadValue(board, key).value))
        state.edits.remove(key);
    else
        state.edits.insert(key, value);
    return {};
}

void InstrumentConfiguration::Revert(const QString &board, const QString &key)
{
    if (const BoardState *state = Find(board))
        boards[int(state - boards.constData())].edits.remove(key);
}

void InstrumentConfiguration::RevertAll()
{
    for (BoardState &board : boards)
        board.edits.clear();
}

std::optional<ParamFrame> InstrumentConfiguration::LaidOver(const BoardState &board, ParamId id,
                                                            bool *edited,
                                                            const ParameterDescription *set) const
{
    const ParamFrame *read = AsRead(id);
    if (!read)
        return std::nullopt;
    // Works on a copy. Where the set request is laid out differently from the reply, the copy is
    // rearranged first, so the edits below land at the places of the write layout.
    ParamFrame frame = set && set->writeLayout ? set->writeLayout(*read) : *read;
    // A setting that lays itself out across fields (a pump's start option)
    // is laid over the fields it speaks for, so that the option chosen
    // clears what it does not use.
    for (const bool ownLayout : {false, true}) {
        for (auto edit = board.edits.begin(); edit != board.edits.end(); ++edit) {
            const std::optional<FieldDefinition> field =
                board.description.Setting(edit.key(), featureLevel);
            // Skips edits of other parameters, those without a setting at this level, and those
            // that belong to the other of the two passes.
            if (!field || !SameId(field->place.param, id) || bool(field->encode) != ownLayout)
                continue;
            WireValue::Encode(*field, frame, edit.value());
            if (edited)
                *edited = true;
        }
    }
    return frame;
}

// The first board that lists the id decides. A write length of zero marks a parameter that is not
// written, and one whose part is missing is left alone as well.
std::optional<ParamFrame> InstrumentConfiguration::WriteFrame(ParamId id) const
{
    for (const BoardState &board : boards) {
        const ParameterDescription *parameter = board.description.Parameter(id);
        if (!parameter)
            continue;
        if (parameter->writeLength == 0 || !Asked(board, *parameter))
            return std::nullopt;
        // Some set requests are built by the description's own function, which may draw on several
        // parameters. It sees them with their edits laid over, and decides itself whether to send
        // anything. The callbacks refer to this object and board, so they must not outlive the
        // call.
        if (parameter->set) {
            SetContext context;
            context.featureLevel = featureLevel;
            context.laidOver = [this, &board](ParamId other) { return LaidOver(board, other); };
            context.edited = [&board](const QString &key) { return board.edits.contains(key); };
            context.fitted = [this, &board](const QString &part) {
                return Fitted(board.description.settings.board, part);
            };
            return parameter->set(context);
        }
        bool edited = false;
        std::optional<ParamFrame> frame = LaidOver(board, id, &edited, parameter);
        if (!frame || (parameter->sentOnlyWhenEdited && !edited))
            return std::nullopt;
        // The request has the write's own length, not the reply's. Where the request is longer
        // than the reply, the added bytes are zero, because TakeReply cleared everything past the
        // reply.
        frame->length = uint16_t(std::min(parameter->writeLength, int(ParamFrame::capacity)));
        return frame;
    }
    return std::nullopt;
}

QList<ParamFrame> InstrumentConfiguration::WriteFrames() const
{
    QList<ParamFrame> sets;
    for (const BoardState &board : boards) {
        for (ParamId id : board.description.writeOrder) {
            if (const std::optional<ParamFrame> frame = WriteFrame(id))
                sets.append(*frame);
        }
    }
    return sets;
}

// An edit can change more of its frame than its own setting: an option
// clears the span it does not use, a sensor switched off compensates
// nothing. The other settings of an edited parameter are what its write
// leaves on the instrument; a setting the write leaves without a value is
// there undefined.
FieldValues InstrumentConfiguration::WrittenBesideEdits(const BoardState &board) const
{
    // Holds each parameter with an edit once, so a frame with several edited settings is built and
    // decoded a single time.
    QSet<quint16> edited;
    for (const FieldDefinition &field : board.description.settings.fields) {
        if (board.edits.contains(field.key))
            edited.insert(Key(field.place.param));
    }
    FieldValues written;
    for (const quint16 key : edited) {
        const ParamId id{uint8_t(key >> 8), uint8_t(key)};
        const std::optional<ParamFrame> frame = WriteFrame(id);
        // Nothing is sent for this parameter, so its settings stay out of the result and Settings
        // falls back on their current values.
        if (!frame)
            continue;
        FieldValues decoded;
        board.description.decode(*frame, featureLevel, decoded);
        for (const FieldDefinition &field : board.description.settings.fields) {
            if (SameId(field.place.param, id))
                written.insert(field.key,
                               decoded.value(field.key, QJsonValue(QJsonValue::Undefined)));
        }
    }
    return written;
}

Configuration InstrumentConfiguration::ToConfiguration() const
{
    Configuration configuration;
    configuration.featureLevel = featureLevel;
    for (const BoardState &board : boards) {
        const QString key = board.description.settings.board;
        BoardConfiguration &saved = configuration.boards[key];
        // These are the values as they will stand after a write, while `unwritten` names the
        // settings whose edits have not been sent.
        saved.settings.insert(Settings(board));
        saved.unwritten = board.edits.keys();
        saved.facts = Facts(key);
    }
    return configuration;
}

FieldValues InstrumentConfiguration::Settings(const QString &board) const
{
    const BoardState *state = Find(board);
    return state ? Settings(*state) : FieldValues();
}

FieldValues InstrumentConfiguration::Settings(const BoardState &board) const
{
    const QString key = board.description.settings.board;
    FieldValues settings;
    const FieldValues written = WrittenBesideEdits(board);
    for (const FieldDefinition &field : board.description.settings.fields) {
        // An unedited setting that shares a parameter with an edit takes its value from the frame
        // to be written, and is left out if that frame gives it none. Edited settings and those of
        // untouched parameters go through Value.
        if (!board.edits.contains(field.key) && written.contains(field.key)) {
            const QJsonValue value = written.value(field.key);
            if (!value.isUndefined() && Has(key, field.key))
                settings.insert(field.key, value);
            continue;
        }
        const SettingState state = Value(key, field.key);
        if (state.Present())
            settings.insert(field.key, state.value);
    }
    return settings;
}

FieldValues InstrumentConfiguration::Facts(const QString &board) const
{
    FieldValues facts;
    const BoardState *state = Find(board);
    if (!state)
        return facts;
    for (const FactDefinition &fact : state->description.facts) {
        if (featureLevel < fact.fromLevel || featureLevel > fact.toLevel)
            continue;
        const bool fitted = fact.part.isEmpty() || Fitted(board, fact.part);
        // A fact without a decoder is the answer to whether its part is fitted, so it is given for
        // a missing part too. The other facts need both the part and its frame and are left out
        // otherwise.
        if (!fact.decode) {
            facts.insert(fact.key, Fields::FittedFact(fitted));
            continue;
        }
        const ParamFrame *frame = AsRead(fact.param);
        if (fitted && frame)
            facts.insert(fact.key, fact.decode(*frame));
    }
    return facts;
}
