// Every configuration setting: its name, kind and unit, and where the write
// job's requests carry it.
#include "app/configuration_fields.h"

#include "pages/pump_table.h"
#include "sequencer/codecs.h"

#include <QTimeZone>

namespace {

// Formatting keeps whole minutes and drops the seconds, as in 2024-05-06T07:08Z. The Z is literal
// text to Qt and converts nothing, so a time must already be in UTC when it is formatted.
const QString dateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mmZ");

// One board can carry several pumps that share its logging mask, so the mask sits in the board's
// table and the other request ids in each pump's table.
struct PumpBoard
{
    // The key of the board in `Configuration::boards`; it has to match what PumpBoardOf returns
    // for the board's pumps.
    QString board;
    PumpBoardTable table;
    QList<PumpTable> pumps;
};

// The order here is the order in which the catalogue lists the pump boards, after main and gas.
// The catalogue and the decoder both start from this list, so a board added here reaches both.
QList<PumpBoard> PumpBoards()
{
    return {{QStringLiteral("pumpA"), PumpABoardTable(), {PumpATable()}},
            {QStringLiteral("pumpB"), PumpBBoardTable(), {PumpBTable()}},
            {QStringLiteral("sorbent"), SorbentBoardTable(), {PumpCTable(), PumpDTable()}}};
}

// Keeps the settings of two pumps on one board apart: letter C gives "pumpC.flowRate", letter D
// "pumpD.flowRate". ConfigurationFiles::TakeBaseline builds the cartridge ID's key by itself in
// the same form, so the two must change together.
QString PumpPrefix(const PumpTable &pump)
{
    return QStringLiteral("pump") + pump.letter + QLatin1Char('.');
}

// The limits are doubles so that a full 32-bit range fits. MainBoard and PumpBoardDefinition also
// start from this for decimal settings and then change the kind to Number.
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

// A switch the instrument holds in a code that is neither on nor off travels
// as that code, from 0 to 65535.
FieldDefinition Flag(const QString &key)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Flag;
    field.maximum = 65535;
    return field;
}

// The length limit is the only bound a text gets; no numeric range is set.
FieldDefinition Text(const QString &key, int maxLength)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Text;
    field.maxLength = maxLength;
    return field;
}

// A code the choices do not name travels as the number the instrument
// holds, from 0 to `maximumCode`.
FieldDefinition Choice(const QString &key, const QStringList &choices, int maximumCode = 65535)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::Choice;
    field.choices = choices;
    field.maximum = maximumCode;
    return field;
}

// The values come from DateValue as text in `dateTimeFormat`, or as null when the instrument's
// time is not valid.
FieldDefinition DateTime(const QString &key)
{
    FieldDefinition field;
    field.key = key;
    field.kind = FieldKind::DateTime;
    field.unit = QStringLiteral("UTC");
    return field;
}

// Takes the field by value and returns the changed copy, so it can wrap the result of any builder
// above. DecodeGas has to test the same level where an older instrument's bytes would be misread.
FieldDefinition FromLevel(FieldDefinition field, int level)
{
    field.fromLevel = level;
    return field;
}

// A span the instrument stores as 16-bit days, then a byte of hours and one
// of minutes.
QList<FieldDefinition> Span(const QString &key, int fromLevel = 0)
{
    // The limits are what the bytes can hold, not what a clock shows: 255 hours or 90 minutes are
    // within range. DecodeSpan fills the same three keys.
    return {
        FromLevel(Integer(key + QStringLiteral(".days"), QStringLiteral("d"), 0, 65535), fromLevel),
        FromLevel(Integer(key + QStringLiteral(".hours"), QStringLiteral("h"), 0, 255), fromLevel),
        FromLevel(Integer(key + QStringLiteral(".minutes"), QStringLiteral("min"), 0, 255),
                  fromLevel)};
}

// Makes one switch for each channel. The bit number plays no part here; DecodeMask uses it to fill
// the same keys, so both must be given the same prefix and channels.
QList<FieldDefinition> Logging(const QString &prefix, const QList<ChannelName> &channels,
                               int fromLevel = 0)
{
    QList<FieldDefinition> fields;
    for (const ChannelName &channel : channels)
        fields.append(FromLevel(Flag(prefix + channel.name), fromLevel));
    return fields;
}

// Brings the pump tables' channels into the form the page tables use, so that Logging and
// DecodeMask serve both.
QList<ChannelName> Names(const QList<LogChannel> &channels)
{
    QList<ChannelName> names;
    for (const LogChannel &channel : channels)
        names.append({channel.bit, QString::fromLatin1(channel.suffix)});
    return names;
}

// The position is the code in the request: 0 is specificTime, the one start for which DecodeMain
// reads a start time. Reordering the list would change what a decoded code means.
const QStringList sampleStarts = {QStringLiteral("specificTime"), QStringLiteral("nextPowerOn"),
                                  QStringLiteral("everyPowerOn")};
const QStringList stopStates = {QStringLiteral("idle"), QStringLiteral("shutdown")};
// These codes count from 1, not 0, so DecodeMain looks up `mode - 1`: code 3 is rhTGasPms.
const QStringList sen55Modes = {QStringLiteral("idle"), QStringLiteral("rhTGas"),
                                QStringLiteral("rhTGasPms")};
// No request carries these as a code. DecodePump picks the position, 0 to 2, from which of the
// delay and the start time is set.
const QStringList pumpStarts = {QStringLiteral("withSample"), QStringLiteral("delayed"),
                                QStringLiteral("specificTime")};
// DecodePump picks position 1 when the partial duration is not zero, else position 0.
const QStringList pumpDurations = {QStringLiteral("fullSample"), QStringLiteral("partial")};
// The order must match `sensorIds` in DecodeGas, which pairs the two by index and reads the
// compensation for index 2.
const char *const digitalSensors[] = {"sgp41", "sfa30", "scd30"};

QString Key(const char *name)
{
    return QString::fromLatin1(name);
}

// Sensor numbers count from 1, so the second sensor's switch is "alphasense2.enabled".
QString AlphasenseKey(int number, const char *field)
{
    return QStringLiteral("alphasense%1.").arg(number) + QLatin1String(field);
}

BoardDefinition MainBoard(const LoggingChannels &channels)
{
    BoardDefinition board{QStringLiteral("main"), {}};
    // The instrument holds hundredths of an hour in a 16-bit word shifted by 32768, which gives
    // the limits: 0 is -327.68 and 65535 is 327.67. Integer sets key, unit and limits; the next
    // lines turn the field into a number with two decimals.
    FieldDefinition offset = Integer(Key("utcOffset"), QStringLiteral("h"), -327.68, 327.67);
    offset.kind = FieldKind::Number;
    offset.decimals = 2;
    board.fields << offset << Text(Key("sampleId"), 31) << Choice(Key("sampleStart"), sampleStarts)
                 << DateTime(Key("sampleStartTime")) << Span(Key("sampleDuration"));
    // The range is that of the single byte in the request, and the list narrows it to four values.
    // DecodeMain passes on whatever the byte holds.
    FieldDefinition interval = Integer(Key("logInterval"), QStringLiteral("s"), 0, 255);
    interval.allowed = {5, 15, 30, 60};
    board.fields << interval << Choice(Key("stopState"), stopStates)
                 << Choice(Key("sen55.mode"), sen55Modes)
                 << Integer(Key("sen55.cleaningInterval"), QStringLiteral("h"), 0, 4294967295.0)
                 << Logging(QStringLiteral("logging."), channels.main);
    return board;
}

BoardDefinition GasBoard(const LoggingChannels &channels)
{
    BoardDefinition board{QStringLiteral("gas"), {}};
    for (const char *sensor : digitalSensors)
        board.fields << Flag(Key(sensor) + QStringLiteral(".enabled"));
    board.fields << Choice(Key("scd30.compensation"), Scd30Compensations());
    for (int number = 1; number <= 4; ++number) {
        // The algorithm shares a byte with the enable switch in bit 0, which leaves seven bits for
        // its code, hence the limit of 127.
        board.fields << Flag(AlphasenseKey(number, "enabled"))
                     << FromLevel(
                            Choice(AlphasenseKey(number, "no2Algorithm"), No2Algorithms(), 127), 1);
    }
    // The levels differ by setting: the fan needs level 3, Alphasense logging level 1, and the gas
    // board's own logging has no minimum above 0.
    board.fields << FromLevel(Flag(Key("housingFan")), 3)
                 << Logging(QStringLiteral("logging."), channels.gas)
                 << Logging(QStringLiteral("alphasenseLogging."), channels.alphasense, 1);
    return board;
}

BoardDefinition PumpBoardDefinition(const PumpBoard &pumpBoard)
{
    BoardDefinition board{pumpBoard.board, {}};
    for (const PumpTable &pump : pumpBoard.pumps) {
        const QString prefix = PumpPrefix(pump);
        // The step size settles unit and decimals together. With 1000 steps a unit, one step is
        // 0.001 L/min and a full word reaches 65.535; other pumps count in mL/min and show two
        // decimals.
        const bool litres = pump.flowStepsPerUnit == 1000;
        FieldDefinition flow = Integer(prefix + QStringLiteral("flowRate"),
                                       litres ? QStringLiteral("L/min") : QStringLiteral("mL/min"),
                                       0, 65535.0 / pump.flowStepsPerUnit);
        flow.kind = FieldKind::Number;
        flow.decimals = litres ? 3 : 2;
        // The mark makes ConfigurationFiles::Load ask before it takes this value from a file.
        FieldDefinition cartridge = Text(prefix + QStringLiteral("cartridgeId"), 15);
        cartridge.identifiesCartridge = true;
        board.fields << flow << cartridge
                     << FromLevel(Choice(prefix + QStringLiteral("start"), pumpStarts), 2)
                     << Span(prefix + QStringLiteral("startDelay"), 2)
                     << FromLevel(DateTime(prefix + QStringLiteral("startTime")), 2)
                     << FromLevel(Choice(prefix + QStringLiteral("duration"), pumpDurations), 2)
                     << Span(prefix + QStringLiteral("partialDuration"), 2)
                     << Logging(prefix + QStringLiteral("logging."), Names(pump.ownChannels));
    }
    // The board's own channels go under "logging." and a pump's under its prefix, such as
    // "pumpA.logging.", although one mask carries both.
    board.fields << Logging(QStringLiteral("logging."), Names(pumpBoard.table.boardChannels));
    return board;
}

// The first two bytes of a request are its id, so a shorter frame matches nothing and the data
// starts at byte 2.
bool Is(const ParamFrame &frame, ParamId id)
{
    return frame.length >= 2 && frame.bytes[0] == id.group && frame.bytes[1] == id.index;
}

// A time that is not valid becomes JSON null. This differs from a key left out, which tells that
// the request carried no such setting.
QJsonValue DateValue(const ParamFrame &frame, int pos)
{
    const QDateTime time = ReadPackedDateTime(frame, pos);
    if (!time.isValid())
        return QJsonValue(QJsonValue::Null);
    return time.toString(dateTimeFormat);
}

// A code the choices name travels as its name; one they do not, as the
// code the instrument holds.
QJsonValue ChoiceValue(const QStringList &choices, int index, int code)
{
    // A negative index is allowed and falls through to the code: SEN55 mode 0 arrives as index -1
    // and travels as the number 0.
    if (index >= 0 && index < choices.size())
        return choices[index];
    return code;
}

// For lists whose positions are the codes themselves.
QJsonValue ChoiceValue(const QStringList &choices, int code)
{
    return ChoiceValue(choices, code, code);
}

// Reads four bytes from `pos`: two for days, one for hours, one for minutes. The keys must stay
// those that Span defines.
void DecodeSpan(FieldValues &values, const QString &key, const ParamFrame &frame, int pos)
{
    values[key + QStringLiteral(".days")] = int(ReadU16(frame, pos));
    values[key + QStringLiteral(".hours")] = int(ReadU8(frame, pos + 2));
    values[key + QStringLiteral(".minutes")] = int(ReadU8(frame, pos + 3));
}

// Writes a value for each listed channel, true or false, and ignores bits that no channel names.
// With mask 5, the channels on bits 0 and 2 are on and one on bit 1 is off.
void DecodeMask(FieldValues &values, const QString &prefix, const QList<ChannelName> &channels,
                uint32_t mask)
{
    for (const ChannelName &channel : channels)
        values[prefix + channel.name] = bool((mask >> channel.bit) & 1);
}

void DecodeMain(FieldValues &values, const ParamFrame &frame, const LoggingChannels &channels)
{
    if (Is(frame, {0x00, 0x20})) {
        // Undoes the shift described at the catalogue's limits: 32768 gives 0 and 33318 gives 5.5
        // hours.
        values[Key("utcOffset")] = (int(ReadU16(frame, 2)) - 32768) / 100.0;
    } else if (Is(frame, {0x00, 0x30})) {
        values[Key("sampleId")] = ReadText(frame, 2);
    } else if (Is(frame, {0x00, 0x40})) {
        const int start = int(ReadU16(frame, 2));
        values[Key("sampleStart")] = ChoiceValue(sampleStarts, start);
        // Any other start leaves the key out, so that a time without effect does not appear as a
        // setting.
        if (start == 0)
            values[Key("sampleStartTime")] = DateValue(frame, 4);
        DecodeSpan(values, Key("sampleDuration"), frame, 8);
        values[Key("logInterval")] = int(ReadU8(frame, 12));
        values[Key("stopState")] = ChoiceValue(stopStates, int(ReadU8(frame, 13)));
    } else if (Is(frame, {0x00, 0x60})) {
        const int mode = int(ReadU16(frame, 2));
        values[Key("sen55.mode")] = ChoiceValue(sen55Modes, mode - 1, mode);
        // A 32-bit count can exceed an int; a double holds each such value exactly.
        values[Key("sen55.cleaningInterval")] = double(ReadU32(frame, 4));
    } else if (Is(frame, {0x00, 0x00})) {
        DecodeMask(values, QStringLiteral("logging."), channels.main, ReadU32(frame, 2));
    }
}

void DecodeGas(FieldValues &values, const ParamFrame &frame, int featureLevel,
               const LoggingChannels &channels)
{
    // Same order as `digitalSensors`; the index in the loop stands for both.
    const ParamId sensorIds[] = {{0x40, 0x16}, {0x40, 0x26}, {0x40, 0x36}};
    for (int sensor = 0; sensor < 3; ++sensor) {
        if (!Is(frame, sensorIds[sensor]))
            continue;
        // The word is 1 for off and 2 for on, so a plain test for non-zero would be wrong. Other
        // codes are kept as numbers.
        const uint32_t mode = ReadU16(frame, 2);
        values[Key(digitalSensors[sensor]) + QStringLiteral(".enabled")] =
            mode == 2   ? QJsonValue(true)
            : mode == 1 ? QJsonValue(false)
                        : QJsonValue(int(mode));
        if (sensor == 2)
            values[Key("scd30.compensation")] =
                ChoiceValue(Scd30Compensations(), int(ReadU16(frame, 4)));
    }
    if (Is(frame, {0x40, 0x86})) {
        for (int number = 1; number <= 4; ++number) {
            // Sensor 1 has byte 2 and sensor 4 byte 5. A byte of 5 means enabled, from bit 0, with
            // code 2, "algorithm2", from the bits above it.
            const uint32_t modeByte = ReadU8(frame, 1 + number);
            values[AlphasenseKey(number, "enabled")] = bool(modeByte & 1);
            // Below level 1 the catalogue has no algorithm setting for the instrument, so the
            // upper bits are left unread.
            if (featureLevel >= 1)
                values[AlphasenseKey(number, "no2Algorithm")] =
                    ChoiceValue(No2Algorithms(), int(modeByte >> 1));
        }
    } else if (Is(frame, {0x40, 0xB6})) {
        values[Key("housingFan")] = ReadU16(frame, 2) == 1;
    } else if (Is(frame, {0x40, 0x06})) {
        DecodeMask(values, QStringLiteral("logging."), channels.gas, ReadU32(frame, 2));
    } else if (Is(frame, {0x40, 0xA6})) {
        DecodeMask(values, QStringLiteral("alphasenseLogging."), channels.alphasense,
                   ReadU32(frame, 2));
    }
}

void DecodePump(FieldValues &values, const ParamFrame &frame, const PumpBoard &board)
{
    // One word carries the switches of the board and of its pumps, so it is decoded once for the
    // board's channels and once for each pump's.
    if (Is(frame, board.table.loggingMask)) {
        const uint32_t mask = ReadU32(frame, 2);
        DecodeMask(values, QStringLiteral("logging."), Names(board.table.boardChannels), mask);
        for (const PumpTable &pump : board.pumps)
            DecodeMask(values, PumpPrefix(pump) + QStringLiteral("logging."),
                       Names(pump.ownChannels), mask);
        return;
    }
    for (const PumpTable &pump : board.pumps) {
        const QString prefix = PumpPrefix(pump);
        if (Is(frame, pump.ids.flow)) {
            values[prefix + QStringLiteral("flowRate")] =
                double(ReadU16(frame, 2)) / pump.flowStepsPerUnit;
        } else if (Is(frame, pump.ids.cartridgeId)) {
            // The ID's text starts at byte 6; the four bytes before it are not read here.
            values[prefix + QStringLiteral("cartridgeId")] = ReadText(frame, 6);
        } else if (Is(frame, pump.ids.start)) {
            // Reads the whole span as one number, so any non-zero days, hours or minutes count as
            // a delay. When a delay and a time are both set, the start is "delayed" but both
            // values are still filled in; when neither is, it is "withSample".
            const bool delayed = ReadU32(frame, 2) != 0;
            const bool atTime = ReadU16(frame, 6) != 0;
            values[prefix + QStringLiteral("start")] = pumpStarts[atTime && !delayed ? 2
                                                                  : delayed          ? 1
                                                                                     : 0];
            if (delayed)
                DecodeSpan(values, prefix + QStringLiteral("startDelay"), frame, 2);
            if (atTime)
                values[prefix + QStringLiteral("startTime")] = DateValue(frame, 6);
        } else if (Is(frame, pump.ids.duration)) {
            // A span of zero means the pump runs for the full sample, and the partial duration is
            // then left out.
            const bool partial = ReadU32(frame, 2) != 0;
            values[prefix + QStringLiteral("duration")] = pumpDurations[partial ? 1 : 0];
            if (partial)
                DecodeSpan(values, prefix + QStringLiteral("partialDuration"), frame, 2);
        }
    }
}

// Must accept each id that DecodePump handles: an id added there but not here would never reach
// it.
bool OnPumpBoard(const ParamFrame &frame, const PumpBoard &board)
{
    if (Is(frame, board.table.loggingMask))
        return true;
    for (const PumpTable &pump : board.pumps) {
        for (ParamId id : {pump.ids.flow, pump.ids.cartridgeId, pump.ids.start, pump.ids.duration})
            if (Is(frame, id))
                return true;
    }
    return false;
}

} // namespace

// The position is the code, for the catalogue and for DecodeGas alike, so new names belong at the
// end.
QStringList Scd30Compensations()
{
    return {QStringLiteral("none"), QStringLiteral("oneMinute"), QStringLiteral("oneHour"),
            QStringLiteral("oneDay")};
}

QStringList No2Algorithms()
{
    return {QStringLiteral("none"), QStringLiteral("algorithm1"), QStringLiteral("algorithm2"),
            QStringLiteral("algorithm3"), QStringLiteral("algorithm4")};
}

// Any letter other than A or B counts as the sorbent board, which carries two pumps.
QString PumpBoardOf(QChar pump)
{
    switch (pump.toLatin1()) {
    case 'A':
        return QStringLiteral("pumpA");
    case 'B':
        return QStringLiteral("pumpB");
    default:
        return QStringLiteral("sorbent");
    }
}

// The keys built here have to match those the Decode functions write, since values are looked up
// in the catalogue by board and key.
Catalogue ConfigurationCatalogue(const LoggingChannels &channels)
{
    Catalogue catalogue{MainBoard(channels), GasBoard(channels)};
    for (const PumpBoard &board : PumpBoards())
        catalogue.append(PumpBoardDefinition(board));
    return catalogue;
}

// Sorts each request to its board by the first byte of its id. Requests are applied in order, so a
// later one overwrites the settings of an earlier one with the same id.
Configuration DecodeWriteRequests(const QList<ParamFrame> &sets, int featureLevel,
                                  const LoggingChannels &channels)
{
    Configuration configuration;
    configuration.featureLevel = featureLevel;
    const QList<PumpBoard> pumpBoards = PumpBoards();
    for (const ParamFrame &frame : sets) {
        // The id takes two bytes; anything shorter cannot be assigned to a board.
        if (frame.length < 2)
            continue;
        if (frame.bytes[0] == 0x00) {
            DecodeMain(configuration.boards[QStringLiteral("main")].settings, frame, channels);
        } else if (frame.bytes[0] == 0x40) {
            DecodeGas(configuration.boards[QStringLiteral("gas")].settings, frame, featureLevel,
                      channels);
        } else {
            // The pump ids come from the tables, so each board is asked. Asking first matters
            // because `boards[...]` creates a missing entry: without the test, boards that no
            // request names would appear with no settings.
            for (const PumpBoard &board : pumpBoards) {
                if (OnPumpBoard(frame, board))
                    DecodePump(configuration.boards[board.board].settings, frame, board);
            }
        }
    }
    return configuration;
}
