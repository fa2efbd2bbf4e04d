// Each pump board's settings: per pump its flow, cartridge ID, start and
// duration and its own logging channels; the board's logging channels.
#include "pages/pump_fields.h"

#include "pages/pump_table.h"
#include "core/codecs.h"

using namespace Fields;

namespace {

// What the functions below need to know of one board. Describe's closures each keep a copy of it.
struct PumpBoard
{
    Board board;
    PumpBoardTable table;
    QList<PumpTable> pumps;
};

// Ends in the dot, so callers add only the field's name: pump C gives `pumpC.`.
QString PumpPrefix(const PumpTable &pump)
{
    return QStringLiteral("pump") + pump.letter + QLatin1Char('.');
}

QList<ChannelName> Names(const QList<LogChannel> &channels)
{
    QList<ChannelName> names;
    for (const LogChannel &channel : channels)
        names.append({channel.bit, QString::fromLatin1(channel.suffix)});
    return names;
}

// The order matters: Decode picks from this list by index, 0 for with the sample, 1 for delayed
// and 2 for a specific time.
QStringList PumpStarts()
{
    return {QStringLiteral("withSample"), QStringLiteral("delayed"),
            QStringLiteral("specificTime")};
}

// Decode takes index 0 for a zero duration and 1 for any other.
QStringList PumpDurations()
{
    return {QStringLiteral("fullSample"), QStringLiteral("partial")};
}

BoardDefinition Settings(const PumpBoard &pumpBoard)
{
    BoardDefinition board{BoardKey(pumpBoard.board), {}};
    for (const PumpTable &pump : pumpBoard.pumps) {
        const QString prefix = PumpPrefix(pump);
        // 1000 steps per unit means litres with three decimals and a top value of 65535 / 1000 =
        // 65.535. Any other step count means millilitres with two decimals; 100 steps, for
        // instance, would end at 655.35. The top is the largest 16-bit count, which is how the
        // flow travels.
        const bool litres = pump.flowStepsPerUnit == 1000;
        FieldDefinition cartridge = Text(prefix + QStringLiteral("cartridgeId"), 15);
        cartridge.identifiesCartridge = true;
        board.fields << Number(prefix + QStringLiteral("flowRate"),
                               litres ? QStringLiteral("L/min") : QStringLiteral("mL/min"), 0,
                               65535.0 / pump.flowStepsPerUnit, litres ? 3 : 2)
                     << cartridge
                     << FromLevel(Choice(prefix + QStringLiteral("start"), PumpStarts()), 2)
                     << Span(prefix + QStringLiteral("startDelay"), 2)
                     << FromLevel(DateTime(prefix + QStringLiteral("startTime")), 2)
                     << FromLevel(Choice(prefix + QStringLiteral("duration"), PumpDurations()), 2)
                     << Span(prefix + QStringLiteral("partialDuration"), 2)
                     << Logging(prefix + QStringLiteral("logging."), Names(pump.ownChannels));
    }
    // Shared channels carry no pump prefix, so the sorbent board lists each once and not once for
    // C and again for D.
    board.fields << Logging(QStringLiteral("logging."), Names(pumpBoard.table.boardChannels));
    return board;
}

// Adds to `values` what one frame tells and leaves the other entries alone. A frame of another
// board matches no branch and changes nothing.
void Decode(const ParamFrame &frame, FieldValues &values, const PumpBoard &board)
{
    if (Is(frame, board.table.loggingMask)) {
        // One word serves the whole board: its bits are spread over the shared names and then over
        // each pump's own names.
        const uint32_t mask = ReadU32(frame, 2);
        DecodeMask(values, QStringLiteral("logging."), Names(board.table.boardChannels), mask);
        for (const PumpTable &pump : board.pumps)
            DecodeMask(values, PumpPrefix(pump) + QStringLiteral("logging."),
                       Names(pump.ownChannels), mask);
        return;
    }
    const QStringList starts = PumpStarts();
    const QStringList durations = PumpDurations();
    for (const PumpTable &pump : board.pumps) {
        const QString prefix = PumpPrefix(pump);
        if (Is(frame, pump.ids.flow)) {
            // The flow arrives as a count of steps: 1500 at 1000 steps per unit becomes 1.5. The
            // cast to double keeps the fraction.
            values[prefix + QStringLiteral("flowRate")] =
                double(ReadU16(frame, 2)) / pump.flowStepsPerUnit;
        } else if (Is(frame, pump.ids.cartridgeId)) {
            values[prefix + QStringLiteral("cartridgeId")] = ReadText(frame, 6);
        } else if (Is(frame, pump.ids.start)) {
            // The frame holds a delay from byte 2 and a date-time from byte 6; a field counts as
            // set when the number read at its start is not zero.
            const bool delayed = ReadU32(frame, 2) != 0;
            const bool atTime = ReadU16(frame, 6) != 0;
            // A delay wins over a time: both set gives `delayed`, only the time gives
            // `specificTime`, and neither gives `withSample`. Each part that is set is still
            // stored below, whichever option was chosen.
            values[prefix + QStringLiteral("start")] = starts[atTime && !delayed ? 2
                                                              : delayed          ? 1
                                                                                 : 0];
            if (delayed)
                DecodeSpan(values, prefix + QStringLiteral("startDelay"), frame, 2);
            if (atTime)
                values[prefix + QStringLiteral("startTime")] = DateValue(frame, 6);
        } else if (Is(frame, pump.ids.duration)) {
            // Zero stands for the full sample; in that case no partial duration is stored.
            const bool partial = ReadU32(frame, 2) != 0;
            values[prefix + QStringLiteral("duration")] = durations[partial ? 1 : 0];
            if (partial)
                DecodeSpan(values, prefix + QStringLiteral("partialDuration"), frame, 2);
        }
    }
}

// Accepts the frames that Decode has a branch for: the logging word and four per pump. A frame
// added to one must be added to the other, or it is never decoded or is claimed without effect.
bool OnBoard(const ParamFrame &frame, const PumpBoard &board)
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

BoardFields Describe(const PumpBoard &pumpBoard)
{
    BoardFields fields;
    fields.board = pumpBoard.board;
    fields.settings = Settings(pumpBoard);
    // Captured by value, as PumpBoardFields passes a temporary that is gone once the call is over;
    // a reference would dangle. The integer that the decode closure receives is not used.
    fields.carries = [pumpBoard](const ParamFrame &frame) { return OnBoard(frame, pumpBoard); };
    fields.decode = [pumpBoard](const ParamFrame &frame, int, FieldValues &values) {
        Decode(frame, values, pumpBoard);
    };
    return fields;
}

} // namespace

// C and D share one entry because they share one logging word. PumpBoardOf must put the pumps on
// the same boards as this list.
QList<BoardFields> PumpBoardFields()
{
    return {Describe({Board::PumpA, PumpABoardTable(), {PumpATable()}}),
            Describe({Board::PumpB, PumpBBoardTable(), {PumpBTable()}}),
            Describe({Board::Sorbent, SorbentBoardTable(), {PumpCTable(), PumpDTable()}})};
}

QString PumpBoardOf(QChar pump)
{
    switch (pump.toLatin1()) {
    case 'A':
        return BoardKey(Board::PumpA);
    case 'B':
        return BoardKey(Board::PumpB);
    // C and D both land here, and so would any unknown letter.
    default:
        return BoardKey(Board::Sorbent);
    }
}
