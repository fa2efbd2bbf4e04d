// The simulated instrument: command-line framing, the board list, the
// parameter transactions, the parameter store of each board, and the faults.
#include "sim/simulated_instrument.h"

#include "sim/modbus_crc.h"
#include "sim/wire_bytes.h"

#include <QTimeZone>
#include <algorithm>

using wire::u16;
using wire::u32;
using wire::u8;

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// Reads four bytes, high byte first. A value too short to hold them reads as 0, so an absent
// logging mask counts as an empty one.
quint32 readU32(const QByteArray &bytes, int position)
{
    if (bytes.size() < position + 4)
        return 0;
    quint32 value = 0;
    // The cast to quint8 keeps a byte of 0x80 or above from being sign-extended, which would set
    // the bits of the bytes already shifted in.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(bytes[position + i]);
    return value;
}

quint16 readU16(const QByteArray &bytes, int position)
{
    if (bytes.size() < position + 2)
        return 0;
    return quint16((quint8(bytes[position]) << 8) | quint8(bytes[position + 1]));
}

// The NUL counts towards the length: a 16-character serial number takes 17 bytes, which getReply()
// later pads to whole words.
QByteArray terminatedText(const char *text)
{
    return QByteArray(text) + '\0';
}

// Cuts the text before it pads, so the number of NULs is never negative. "ZYB-0001" at width 32
// becomes 8 characters and 24 NULs.
QByteArray fixedText(const char *text, int width)
{
    QByteArray bytes = QByteArray(text).left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

// Packs the date into one word, month in bits 12 to 15, day in bits 7 to 11 and year of the
// century in bits 0 to 6, followed by a byte each for hour and minute. 7 March 2024 09:05 gives
// 0x3000 + 0x0380 + 0x18 = 0x3398, then 09 05: four bytes in all.
QByteArray packedDateTime(int year, int month, int day, int hour, int minute)
{
    return u16(quint16((month << 12) | (day << 7) | (year % 100))) + u8(quint8(hour)) +
           u8(quint8(minute));
}

// The clock uses one plain byte per field in the order month, day, year, hour, minute, second,
// unlike packedDateTime(). clockFromBytes() reads the same order.
QByteArray clockBytes(const QDateTime &utc)
{
    const QDate date = utc.date();
    const QTime time = utc.time();
    QByteArray bytes;
    for (int field :
         {date.month(), date.day(), date.year() % 100, time.hour(), time.minute(), time.second()})
        bytes.append(char(field));
    return bytes;
}

// Returns an invalid QDateTime for fewer than six bytes or an impossible date or time. storeSet()
// refuses a set on that result, while setParameter() keeps the bytes as they are.
QDateTime clockFromBytes(const QByteArray &bytes)
{
    if (bytes.size() < 6)
        return QDateTime();
    auto byte = [&bytes](int i) { return int(quint8(bytes[i])); };
    const QDate date(2000 + byte(2), byte(0), byte(1));
    const QTime time(byte(3), byte(4), byte(5));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, QTimeZone::utc());
}

// The offsets matter elsewhere: mode at 0, run hours at 2, fan hours at 6 and interval at 10, 14
// bytes in all. The write moves of the SEN55 and the zeroed value of an unfitted sensor rely on
// this layout.
QByteArray sen55Defaults()
{
    // Mode RH/T/Gas/PMS, run hours, fan hours, a weekly cleaning interval.
    return u16(3) + u32(1234) + u32(87) + u32(168);
}

// Bits 8 to 15 of the main board's logging mask, which setSen55Fitted() sets and clears together
// with the sensor.
constexpr quint32 sen55LoggingBits = 0x0000FF00;

// A debug dump: numbers, commas and the command words, but never a prompt.
QByteArray floodText(int characters)
{
    static const QByteArray line = "dbg cfg_get 4,112,3,0 cfg_set adc 0123456789\r\n";
    QByteArray text;
    while (text.size() < characters)
        text += line;
    // The loop adds whole lines and may overshoot, so the text is cut to the exact length,
    // possibly in the middle of a line.
    return text.left(characters);
}

} // namespace

// Each fitted board adds its parameters to the one shared store. A board left out adds no entries,
// and that absence is what makes knows() reject its parameters. Time comes from the system clock
// until setClock() replaces the source.
SimulatedInstrument::SimulatedInstrument(const BoardSet &boards)
    : boardSet(boards), clock([] { return QDateTime::currentDateTimeUtc(); })
{
    if (boardSet.isFitted(BoardSet::MainSlot))
        addMainBoard();
    if (boardSet.isFitted(BoardSet::GasSlot))
        addGasBoard();
    if (boardSet.isFitted(BoardSet::PumpASlot))
        addFilterPump('A');
    if (boardSet.isFitted(BoardSet::PumpBSlot))
        addFilterPump('B');
    if (boardSet.isFitted(BoardSet::SorbentSlot))
        addSorbentBoard();
}

void SimulatedInstrument::addMainBoard()
{
    store[LoggingMask] = u32(0x0001FFF3);
    // The clock's bytes are computed at every get; the entry marks it present.
    store[RealTimeClock] = QByteArray();
    store[UtcOffset] = u16(32768);
    store[SampleId] = fixedText("ZYB-0001", 32);
    store[Schedule] = u16(1) + u32(0) + u16(1) + u8(0) + u8(0) + u8(15) + u8(1);
    store[Sen55Serial] = terminatedText("A1B2C3D4E5F60718");
    store[Sen55] = sen55Defaults();
    // At level 0 the pump start and duration parameters are unknown and the Alphasense status
    // words are reduced to their mode, until setFeatureLevel() raises it.
    store[FeatureLevel] = u16(0);
    // A SEN55 set carries the mode and the cleaning interval only; the run and
    // fan hours are the sensor's own counters.
    writeMoves[Sen55] = {{Sen55, 0, 0, 2}, {Sen55, 2, 10, 4}};
}

void SimulatedInstrument::addGasBoard()
{
    // Board 5V0 and 3V3, the BMP581 and every channel of the three digital
    // sensors; at feature level 0 also the raw signals of the three enabled
    // Alphasense sensors.
    store[GasLoggingMask] = u32(0x0007FFC3);
    for (quint16 id : {Sgp41, Sfa30, Scd30})
        store[id] = gasSensorDefaults(id);
    for (int number = 1; number <= 4; ++number)
        store[alphasenseSensor(number)] = gasSensorDefaults(alphasenseSensor(number));
    // Sensors 1 to 3 enabled, sensor 3 with NO2 algorithm 3.
    store[AlphasenseModes] = u8(1) + u8(1) + u8(7) + u8(0);
    // Bytes 2 to 5 hold the calibration time. They match the time at offset 8 of the SCD30 value,
    // after its mode, a 4-byte number and the compensation.
    store[Scd30Calibration] = u16(0) + packedDateTime(2024, 3, 7, 9, 5);
    // CO raw and algorithm 1; NO2 raw and algorithms 1 and 2; OX raw and all
    // four algorithms; nothing of the disabled NO sensor.
    store[AlphasenseLoggingMask] = u32(0x00007CE3);
    store[HousingFan] = u16(1);
    // Each move names the target parameter, the offset in the set data, the offset in the stored
    // value and the length. Here a set changes the leading mode word and leaves the rest of the
    // sensor's value alone.
    writeMoves[Sgp41] = {{Sgp41, 0, 0, 2}};
    writeMoves[Sfa30] = {{Sfa30, 0, 0, 2}};
    // The second word of the set goes to offset 6, stepping over the four bytes at offset 2 that a
    // set must not change.
    writeMoves[Scd30] = {{Scd30, 0, 0, 2}, {Scd30, 2, 6, 2}};
    // A forced calibration also becomes the SCD30's last calibration time.
    writeMoves[Scd30Calibration] = {{Scd30Calibration, 0, 0, 6}, {Scd30, 2, 8, 4}};
}

// Gives the value of a fitted sensor. The empty result for any other ID is what
// setGasSensorFitted() uses to recognise that the ID is not a gas sensor.
QByteArray SimulatedInstrument::gasSensorDefaults(quint16 id) const
{
    switch (id) {
    case Sgp41:
        return u16(2) + QByteArray::fromHex("001a2b3c4d5e");
    case Sfa30:
        return u16(2) + u32(345) + terminatedText("F3A0C81B22140B07");
    case Scd30:
        // Compensation "1 Minute", last calibrated on 7 March 2024 at 09:05.
        return u16(2) + u32(678) + u16(1) + packedDateTime(2024, 3, 7, 9, 5) +
               terminatedText("0815AF3C2D");
    // Status words: mode, second algorithm logged (bit 2) and offered (bit 3),
    // type, partner and NO2 algorithm.
    case alphasenseSensor(1):
        // CO-B4, enabled.
        return u16(0x0016) + u32(1204) + terminatedText("162030001");
    case alphasenseSensor(2):
        // NO2-B43F, enabled, partnered with the OX-B431.
        return u16(0x0326) + u32(1187) + terminatedText("202030002");
    case alphasenseSensor(3):
        // OX-B431, enabled, partnered with the NO2-B43F, NO2 algorithm 3.
        return u16(0x323E) + u32(976) + terminatedText("204030003");
    case alphasenseSensor(4):
        // NO-B4, fitted and disabled, no second algorithm.
        return u16(0x0041) + u32(35) + terminatedText("160030004");
    default:
        return QByteArray();
    }
}

// Ignores IDs that are not gas sensors and sensors the store does not hold, so no gas parameter
// appears on an instrument without that board. Fitting a sensor again restores its defaults and
// drops earlier sets.
void SimulatedInstrument::setGasSensorFitted(quint16 id, bool fitted)
{
    const QByteArray fittedValue = gasSensorDefaults(id);
    if (fittedValue.isEmpty() || !store.contains(id))
        return;
    // An empty socket answers with the fields of the sensor's layout zeroed.
    store[id] = fitted ? fittedValue : QByteArray(fittedValue.size(), '\0');
}

// Replaces the status word at the front and keeps the bytes after it. A missing or too short value
// is first brought to two bytes, so that there is a word to replace.
void SimulatedInstrument::setAlphasenseStatus(int number, quint16 status)
{
    QByteArray &value = store[alphasenseSensor(number)];
    if (value.size() < 2)
        value.resize(2);
    value.replace(0, 2, u16(status));
}

// Reads the full stored word, whatever the feature level. storedValue() does the reduction for old
// boards, so this is not necessarily what a get answers.
quint16 SimulatedInstrument::alphasenseStatus(int number) const
{
    const QByteArray value = store.value(alphasenseSensor(number));
    return value.size() < 2 ? 0 : quint16((quint8(value[0]) << 8) | quint8(value[1]));
}

// One byte per sensor: bit 0 enables it, bits 1 to 3 select its NO2
// algorithm, which boards before feature level 1 do not know. A sensor that
// is not fitted keeps its status.
void SimulatedInstrument::storeAlphasenseModes(const QByteArray &modes)
{
    store[AlphasenseModes] = modes;
    // A set with fewer than four bytes leaves the remaining sensors unchanged.
    for (int number = 1; number <= 4 && number <= modes.size(); ++number) {
        quint16 status = alphasenseStatus(number);
        // The low two bits hold the mode: 0 for not fitted, 1 for disabled, 2 for enabled.
        if ((status & 0x3) == 0)
            continue;
        const quint8 mode = quint8(modes[number - 1]);
        status = quint16((status & ~0x3) | ((mode & 1) ? 2 : 1));
        // Bits 12 to 15 are cleared before the new algorithm goes in, otherwise old and new would
        // mix. Mode byte 5 is enabled with algorithm 2, so status 0x323E becomes 0x223E.
        if (featureLevel() != 0)
            status = quint16((status & 0x0FFF) | (((mode >> 1) & 0x7) << 12));
        setAlphasenseStatus(number, status);
    }
}

// Without a stored level, as on an instrument with no main board, this is 0, the oldest behaviour.
quint16 SimulatedInstrument::featureLevel() const
{
    const QByteArray value = store.value(FeatureLevel);
    return value.size() < 2 ? 0 : quint16((quint8(value[0]) << 8) | quint8(value[1]));
}

// Any letter other than A, B and C is numbered as pump D. A parameter with enum value 2 is 0x8032
// on pump A, 0x8034 on B, 0xC221 on C and 0xC121 on D.
quint16 SimulatedInstrument::pumpParameterId(QChar pump, PumpParameter parameter)
{
    const int index = int(parameter);
    // A filter pump board numbers its parameters from the logging mask at 0
    // and keeps them at 0x80, with its type code (2 for A, 4 for B) in the
    // low nibble.
    if (pump == 'A' || pump == 'B') {
        const int typeCode = pump == 'A' ? 2 : 4;
        // The mask takes index 0 on a filter pump board, so every other parameter moves up by one.
        // The sorbent board has its mask outside the pump groups and needs no such shift.
        const int filterIndex = parameter == PumpParameter::LoggingMask ? 0 : index + 1;
        return quint16(0x8000 | (filterIndex << 4) | typeCode);
    }
    // The sorbent board keeps each pump in a group of its own (0xC2 for C,
    // 0xC1 for D), numbered from the flow, and the shared mask at 0xC0.
    if (parameter == PumpParameter::LoggingMask)
        return 0xC001;
    const int group = pump == 'C' ? 0xC2 : 0xC1;
    return quint16((group << 8) | (index << 4) | 1);
}

// The flow value is five bytes: the fitted flag at 0, the setting at 1 and the highest setting at
// 3. pumpFlowAccepted(), setPumpFitted() and the write moves depend on these offsets.
void SimulatedInstrument::addFilterPump(QChar pump)
{
    auto id = [pump](PumpParameter parameter) { return pumpParameterId(pump, parameter); };
    const bool pumpA = pump == 'A';
    store[id(PumpParameter::LoggingMask)] = u32(pumpA ? 0x0001FFFF : 0x0001F8C3);
    // Pump fitted; A set to 2.000 of at most 5.000 L/min, B to 1.500 of 4.000.
    store[id(PumpParameter::Flow)] =
        u8(1) + (pumpA ? u16(2000) + u16(5000) : u16(1500) + u16(4000));
    store[id(PumpParameter::CartridgeId)] = QByteArray("CART-") + pump.toLatin1() + "001" + '\0';
    store[id(PumpParameter::Installed)] = packedDateTime(2024, 2, pumpA ? 1 : 20, 10, 30);
    store[id(PumpParameter::RunTime)] = u32(pumpA ? 42 : 7);
    store[id(PumpParameter::Volume)] = u32(pumpA ? 1260 : 630);
    // A start value has two halves: a delay in days, hours and minutes, then a packed date and
    // time. The half not in use is zero. A duration of zero means the whole sample.
    if (pumpA) {
        // 2 h 30 min after the sample starts, for the whole sample.
        store[id(PumpParameter::Start)] = u16(0) + u8(2) + u8(30) + u32(0);
        store[id(PumpParameter::Duration)] = u32(0);
    } else {
        // At 1 June 2030 08:00 UTC, for 1 day 6 hours.
        store[id(PumpParameter::Start)] = u32(0) + packedDateTime(2030, 6, 1, 8, 0);
        store[id(PumpParameter::Duration)] = u16(1) + u8(6) + u8(0);
    }
    // A flow set carries the setting only.
    writeMoves[id(PumpParameter::Flow)] = {{id(PumpParameter::Flow), 0, 1, 2}};
    // A new cartridge is written with its installation time in front of its ID.
    writeMoves[id(PumpParameter::CartridgeId)] = {{id(PumpParameter::CartridgeId), 4, 0, 15},
                                                  {id(PumpParameter::Installed), 0, 0, 4}};
    // The list is how the rest of the class recognises pump IDs. A pump missing from it would
    // escape the feature level check, the flow limit and the counter reset.
    pumps.append(pump);
}

// Uses the same value layouts as a filter pump, so the write moves have the same offsets. It
// stores no logging mask, because both sorbent pumps share the one set in addSorbentBoard().
void SimulatedInstrument::addSorbentPump(QChar pump)
{
    auto id = [pump](PumpParameter parameter) { return pumpParameterId(pump, parameter); };
    const bool pumpC = pump == 'C';
    // Pump fitted; C set to 50.00 of at most 200.00 mL/min, D to 25.50 of 100.00.
    store[id(PumpParameter::Flow)] =
        u8(1) + (pumpC ? u16(5000) + u16(20000) : u16(2550) + u16(10000));
    store[id(PumpParameter::CartridgeId)] = QByteArray("SORB-") + pump.toLatin1() + "001" + '\0';
    store[id(PumpParameter::Installed)] = packedDateTime(2024, 1, pumpC ? 15 : 16, 8, 0);
    store[id(PumpParameter::RunTime)] = u32(pumpC ? 17 : 3);
    store[id(PumpParameter::Volume)] = u32(pumpC ? 51000 : 4590);
    if (pumpC) {
        // At the sample start, for 12 h 30 min.
        store[id(PumpParameter::Start)] = QByteArray(8, '\0');
        store[id(PumpParameter::Duration)] = u16(0) + u8(12) + u8(30);
    } else {
        // A day after the sample starts, for the rest of the sample.
        store[id(PumpParameter::Start)] = u16(1) + u8(0) + u8(0) + u32(0);
        store[id(PumpParameter::Duration)] = u32(0);
    }
    writeMoves[id(PumpParameter::Flow)] = {{id(PumpParameter::Flow), 0, 1, 2}};
    writeMoves[id(PumpParameter::CartridgeId)] = {{id(PumpParameter::CartridgeId), 4, 0, 15},
                                                  {id(PumpParameter::Installed), 0, 0, 4}};
    pumps.append(pump);
}

// The mask is stored once: pumpParameterId() gives 0xC001 for C and D alike.
void SimulatedInstrument::addSorbentBoard()
{
    addSorbentPump('C');
    addSorbentPump('D');
    // Every board channel, and some of each pump's own.
    store[pumpParameterId('C', PumpParameter::LoggingMask)] = u32(0x0407F0FF);
}

// Works byte by byte and keeps its state between calls, so a wake sequence or a command line may
// arrive in any number of pieces, and one call may carry several lines.
void SimulatedInstrument::receive(const QByteArray &bytes, qint64 nowMs)
{
    static const char wakeBytes[3] = {0x1B, 'c', '\r'};
    for (const char byte : bytes) {
        if (!awake) {
            if (byte == wakeBytes[wakeMatched])
                ++wakeMatched;
            else
                wakeMatched = byte == wakeBytes[0] ? 1 : 0;
            if (wakeMatched == 3) {
                wakeMatched = 0;
                wake(nowMs);
            }
            // While asleep, bytes are neither echoed nor kept for a command line.
            continue;
        }
        // Lines end at CR. Dropping LF makes CR LF end one line instead of leaving a stray
        // character at the start of the next.
        if (byte == '\n')
            continue;
        if (byte == '\r') {
            const QByteArray line = lineBuffer;
            // The buffer is emptied before the line is handled, so the next line starts clean.
            // Handling "menu" clears awake, and the bytes that follow in this same loop are then
            // matched against the wake sequence.
            lineBuffer.clear();
            handleLine(line, nowMs);
            continue;
        }
        lineBuffer.append(byte);
    }
}

// Nothing is sent by a timer: output appears when the caller asks, according to the time it passes
// in.
QByteArray SimulatedInstrument::takeOutput(qint64 nowMs)
{
    // Each busy line is queued for the time it was due, so a late call catches up. With an
    // interval of 500, the next line due at 1000 and now 2100, lines for 1000, 1500 and 2000 are
    // queued and the next is due at 2500.
    while (chatterIntervalMs > 0 && nextChatterMs <= nowMs) {
        queue(busyText + lineEnd, nextChatterMs);
        nextChatterMs += chatterIntervalMs;
    }
    QByteArray output;
    // The list is sorted by due time, so the first chunk that is not yet due ends the search.
    while (!pending.isEmpty() && pending.first().dueMs <= nowMs)
        output += pending.takeFirst().bytes;
    return output;
}

// Sends text that no command asked for, without echo, prompt or faults. It still waits behind
// answers already queued in kept order.
void SimulatedInstrument::emitText(const QByteArray &text, qint64 nowMs)
{
    queue(text, nowMs);
}

void SimulatedInstrument::wake(qint64 nowMs)
{
    ReceivedLine entry;
    // The literal is split because "c" is a hexadecimal digit and would otherwise become part of
    // the \x escape.
    entry.text = QStringLiteral("\x1b"
                                "c");
    entry.command = wakeCommand;
    entry.receivedMs = nowMs;
    // Recorded before the faults are tried, so a wake that gets no answer is still counted.
    received.append(entry);

    // Set even when a fault keeps the instrument silent: it is awake and takes the next line as a
    // command.
    awake = true;
    lineBuffer.clear();
    chatterIntervalMs = 0;
    if (takeFault(Fault::SilentAfterWake))
        return;
    if (answeredBusy(QByteArray(), nowMs))
        return;
    // The wake sequence is not echoed, hence the empty echo. An empty banner adds no blank line
    // before the prompt.
    send(QByteArray(), (banner.isEmpty() ? QByteArray() : banner + lineEnd) + prompt, nowMs);
}

void SimulatedInstrument::handleLine(const QByteArray &line, qint64 nowMs)
{
    // A busy instrument stops its chatter when it is given a new command.
    chatterIntervalMs = 0;

    // The tool wakes an instrument that is still awake from an earlier
    // connection the same way; ESC "c" resets the command line whatever was
    // typed before it.
    if (line.endsWith("\x1b"
                      "c")) {
        wake(nowMs);
        return;
    }

    ReceivedLine entry;
    entry.text = QString::fromLatin1(line);
    entry.receivedMs = nowMs;
    const QList<QByteArray> words = line.split(' ');
    QList<QByteArray> fields;
    // Repeated spaces give empty words, which would shift the positions answerParameter() counts
    // on.
    for (const QByteArray &word : words)
        if (!word.isEmpty())
            fields.append(word);
    // The command is the last word, after its arguments. An empty line gives an empty command and
    // is answered with the prompt alone.
    entry.command = fields.isEmpty() ? QString() : QString::fromLatin1(fields.last());
    const QByteArray echo = line + lineEnd;

    if (entry.command == QLatin1String("menu")) {
        received.append(entry);
        // Queued directly rather than through send(), so no fault alters this echo and no prompt
        // follows. From here only the wake sequence is heard.
        queue(echo, nowMs);
        awake = false;
        wakeMatched = 0;
        return;
    }
    if (entry.command == QLatin1String("show_boards_cal")) {
        received.append(entry);
        answerBoardQuery(echo, nowMs);
        return;
    }
    if (entry.command == QLatin1String("cfg_get") || entry.command == QLatin1String("cfg_set")) {
        // The entry is recorded after this call, because answerParameter() fills in its ID, data
        // and checksum result.
        answerParameter(entry, fields, echo, nowMs);
        received.append(entry);
        return;
    }
    received.append(entry);
    if (fields.isEmpty())
        send(echo, prompt, nowMs);
    else
        send(echo, "ERROR: unknown command" + lineEnd + prompt, nowMs);
}

// The faults are tried in order, and an earlier one that answers or stays silent leaves the later
// ones armed for the next query.
void SimulatedInstrument::answerBoardQuery(const QByteArray &echo, qint64 nowMs)
{
    if (takeFault(Fault::SilentToBoardQuery))
        return;
    if (answeredBusy(echo, nowMs))
        return;
    QStringList fields = boardSet.fields();
    int fieldCount = 0;
    if (takeFault(Fault::BoardListFieldCount, {}, &fieldCount)) {
        // At least one field remains even for a count of 0. A count above the real number is made
        // up with empty fields.
        while (fields.size() > std::max(fieldCount, 1))
            fields.removeLast();
        while (fields.size() < fieldCount)
            fields.append(QString());
    }
    send(echo, fields.join(',').toLatin1() + lineEnd + prompt, nowMs);
}

// Decodes and checks the line, performs the get or set, then writes the reply as numbers with any
// faults applied. For "crc data id 4 cfg_set" the numbers are crc, data, id, 4 and the word count
// is 2, so the frame is the ID followed by the data.
void SimulatedInstrument::answerParameter(ReceivedLine &entry, const QList<QByteArray> &words,
                                          const QByteArray &echo, qint64 nowMs)
{
    // The line is: crc, the words last to first, the length in bytes, command.
    entry.isParameter = true;
    const bool isSet = entry.command == QLatin1String("cfg_set");
    QList<quint16> numbers;
    bool numbersValid = true;
    for (int i = 0; i + 1 < words.size(); ++i) {
        bool isNumber = false;
        const uint number = words[i].toUInt(&isNumber);
        // A bad number is still appended, which keeps the later positions right; the flag makes
        // sure the line is refused.
        numbersValid = numbersValid && isNumber && number <= 0xFFFF;
        numbers.append(quint16(number));
    }
    // Everything but the checksum, the length and the command. A line with too few words gives 0
    // or less, which skips the frame loop and is refused as a bad length.
    const int wordCount = int(words.size()) - 3;
    QByteArray frame;
    for (int i = 0; i < wordCount; ++i)
        frame += u16(numbers[wordCount - i]);
    std::optional<quint16> paramId;
    // Without a readable ID, paramId stays empty and faults bound to one parameter do not apply to
    // the line.
    if (wordCount >= 1 && numbersValid) {
        paramId = numbers[wordCount];
        entry.paramId = *paramId;
        entry.data = frame.mid(2);
        // The checksum covers the ID and the data, high byte first, but not the length.
        entry.crcOk = modbusCrc(frame) == numbers[0];
    }

    if (takeFault(Fault::Silent, paramId))
        return;

    // The order of the checks matters: the length may be looked up only when there is at least one
    // word, and paramId may be read only when the numbers are valid. 32 words is also the 64-byte
    // limit of getReply().
    QByteArray error;
    if (!numbersValid)
        error = "ERROR: bad argument";
    else if (wordCount < 1 || numbers[wordCount + 1] != 2 * wordCount || wordCount > 32)
        error = "ERROR: bad length";
    else if (!entry.crcOk)
        error = "ERROR: bad checksum";
    else if (!knows(*paramId))
        error = "ERROR: unknown parameter";
    if (!error.isEmpty()) {
        send(echo, error + lineEnd + prompt, nowMs, paramId);
        return;
    }

    if (answeredBusy(echo, nowMs, paramId))
        return;
    if (takeFault(Fault::ErrorText, paramId)) {
        send(echo, "ERROR: not ready" + lineEnd + prompt, nowMs, paramId);
        return;
    }

    QByteArray reply;
    int foreignId = 0;
    // A set answered under a foreign ID is not stored.
    if (takeFault(Fault::ForeignParamId, paramId, &foreignId)) {
        reply = foreignReply(*paramId, foreignId, isSet, entry.data);
    } else if (!isSet) {
        reply = getReply(*paramId, *paramId);
    } else if (takeFault(Fault::SetEchoDiffers, paramId)) {
        // Flips the lowest bit of the echoed value and stores nothing. The checksum is computed
        // later from the altered bytes, so the reply is consistent in itself.
        reply = frame;
        reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 1);
    } else if (storeSet(*paramId, takeFault(Fault::StoresOtherValue, paramId)
                                      ? otherValue(entry.data)
                                      : entry.data)) {
        // The echo repeats the value as sent even when the fault stored another one, so the
        // difference shows only in a later get.
        reply = frame;
    } else {
        send(echo, "ERROR: invalid value" + lineEnd + prompt, nowMs, paramId);
        return;
    }

    // Length, words and checksum are taken from the correct reply first. Each fault below then
    // spoils one of them and leaves the others as they were.
    ReplyFields fields{reply.size(), {}, modbusCrc(reply)};
    for (int i = 0; i + 1 < reply.size(); i += 2)
        fields.words.append((quint8(reply[i]) << 8) | quint8(reply[i + 1]));
    int value = 0;
    if (takeFault(Fault::WrongChecksum, paramId))
        fields.crc = (fields.crc + 1) & 0xFFFF;
    if (takeFault(Fault::OddLength, paramId))
        fields.length -= 1;
    // Two bytes more is an even length that claims one word more than the line carries.
    if (takeFault(Fault::InconsistentLength, paramId))
        fields.length += 2;
    // A fault value that fits in 16 bits would not show the error, so 70000 is used instead.
    if (takeFault(Fault::WordAbove65535, paramId, &value))
        fields.words.last() = value > 0xFFFF ? value : 70000;

    // The reply runs the other way from the command: length, ID, data words in order, checksum. A
    // get of a 2-byte parameter starts with 4, two bytes of ID and two of data.
    QByteArray line = QByteArray::number(fields.length);
    for (qint64 word : fields.words)
        line += ',' + QByteArray::number(word);
    line += ',' + QByteArray::number(fields.crc);
    send(echo, line + lineEnd + prompt, nowMs, paramId);
}

// The two IDs differ only for a foreign reply, which can carry one parameter's value under
// another's ID.
QByteArray SimulatedInstrument::getReply(quint16 answeredAs, quint16 id) const
{
    QByteArray reply = u16(answeredAs) + storedValue(id);
    // The reply is sent as 16-bit words. A 17-byte serial number with its ID makes 19 bytes and
    // needs one more to give 10 words.
    if (reply.size() % 2)
        reply.append('\0');
    return reply.left(64);
}

QByteArray SimulatedInstrument::foreignReply(quint16 id, int value, bool isSet,
                                             const QByteArray &data) const
{
    // By default the neighbouring index of the same board, which on the main
    // board is always another parameter the instrument holds.
    const quint16 other = value > 0 ? quint16(value) : quint16(id ^ 0x0010);
    if (isSet)
        return u16(other) + data;
    // If the instrument does not hold the foreign parameter, the requested value is sent under the
    // foreign ID.
    return getReply(other, knows(other) ? other : id);
}

// True means the busy text has been sent in place of the answer, and the caller must return
// without sending its own.
bool SimulatedInstrument::answeredBusy(const QByteArray &echo, qint64 nowMs,
                                       std::optional<quint16> paramId)
{
    int interval = 0;
    if (!takeFault(Fault::TextWithoutPrompt, paramId, &interval))
        return false;
    send(echo, busyText + lineEnd, nowMs, paramId);
    // An interval of 0 gives the one busy text and no chatter, since takeOutput() repeats it only
    // for an interval above 0.
    chatterIntervalMs = interval;
    nextChatterMs = nowMs + interval;
    return true;
}

// Adds one to the last byte without a carry, so 0xFF becomes 0x00. The size stays the same, and
// empty data is returned unchanged.
QByteArray SimulatedInstrument::otherValue(QByteArray data)
{
    if (!data.isEmpty())
        data[data.size() - 1] = char(quint8(data[data.size() - 1]) + 1);
    return data;
}

// Returns false when the value is refused, which the caller reports as an invalid value. The
// checks come before the changes, so a refused set leaves the store as it was.
bool SimulatedInstrument::storeSet(quint16 id, const QByteArray &data)
{
    if (id == RealTimeClock) {
        const QDateTime time = clockFromBytes(data);
        if (!time.isValid())
            return false;
        setRealTimeClock(time);
        return true;
    }
    if (id == AlphasenseModes) {
        storeAlphasenseModes(data);
        return true;
    }
    if (!pumpFlowAccepted(id, data))
        return false;
    // Runs after the flow check and before the new value is written. It does nothing unless the ID
    // is a cartridge ID.
    startNewCartridge(id);
    const QList<WriteMove> moves = writeMoves.value(id);
    // A parameter without write moves is replaced whole by the data of the set.
    if (moves.isEmpty()) {
        store[id] = data;
        return true;
    }
    for (const WriteMove &move : moves) {
        // Data that ends early gives a shorter or empty piece. A SEN55 set of two bytes therefore
        // changes the mode and leaves the cleaning interval alone.
        const QByteArray piece = data.mid(move.from, move.length);
        QByteArray &target = store[move.target];
        // The value is extended with zeros up to the end of the piece, so the replacement falls
        // inside it.
        if (target.size() < move.to + piece.size())
            target.append(QByteArray(move.to + piece.size() - target.size(), '\0'));
        target.replace(move.to, piece.size(), piece);
    }
    return true;
}

// Applies the delivery faults to an answer. They add up: one answer can be preceded by a flood,
// start with NULs, be delayed, split and sent twice.
void SimulatedInstrument::send(const QByteArray &echo, QByteArray body, qint64 nowMs,
                               std::optional<quint16> paramId)
{
    int value = 0;
    // Queued before the answer and without its delay, so the flood comes out first.
    if (takeFault(Fault::FloodWithoutPrompt, paramId, &value))
        queue(floodText(value > 0 ? value : floodCharacters), nowMs);
    // The NULs go in front of the body and so appear between the echo and the reply.
    if (takeFault(Fault::NulBytes, paramId))
        body.prepend(QByteArray(2, '\0'));
    qint64 dueMs = nowMs;
    Order order = Order::Kept;
    // A plain delay keeps the order, so later answers wait behind this one. The late answer below
    // gives up its place instead, and answers to later commands can come out before it.
    if (takeFault(Fault::ReplyDelayMs, paramId, &value))
        dueMs += value;
    if (takeFault(Fault::LateAnswer, paramId, &value)) {
        dueMs += value > 0 ? value : lateAnswerMs;
        order = Order::Overtaken;
    }
    const QByteArray answer = echo + body;
    queueAnswer(answer, dueMs, paramId, order);
    if (takeFault(Fault::DuplicateReply, paramId, &value))
        queue(answer, dueMs + value, order);
}

// Cuts an answer into chunks without changing its bytes. A split at a given position takes
// precedence, and a split into equal pieces then stays armed.
void SimulatedInstrument::queueAnswer(const QByteArray &answer, qint64 dueMs,
                                      std::optional<quint16> paramId, Order order)
{
    int value = 0;
    if (takeFault(Fault::SplitAnswerAt, paramId, &value)) {
        // A negative value counts from the end: -2 on a 20-byte answer cuts at 18. The clamp keeps
        // the cut inside the answer, and queue() drops an empty half.
        const qsizetype at =
            std::clamp<qsizetype>(value < 0 ? answer.size() + value : value, 0, answer.size());
        queue(answer.left(at), dueMs, order);
        queue(answer.mid(at), dueMs + splitGapMs, order);
        return;
    }
    if (!takeFault(Fault::SplitAnswer, paramId, &value)) {
        queue(answer, dueMs, order);
        return;
    }
    const int pieces = value > 1 ? value : 3;
    // The last piece takes the remainder: 20 bytes in 3 pieces give 6, 6 and 8. For an answer
    // shorter than the number of pieces the size is 1 and the surplus pieces are empty, which
    // queue() drops.
    const int pieceSize = std::max(1, int(answer.size()) / pieces);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece =
            i + 1 < pieces ? answer.mid(i * pieceSize, pieceSize) : answer.mid(i * pieceSize);
        queue(piece, dueMs + i * splitGapMs, order);
    }
}

// Keeps the pending list sorted by due time, which takeOutput() relies on.
void SimulatedInstrument::queue(const QByteArray &bytes, qint64 dueMs, Order order)
{
    if (bytes.isEmpty())
        return;
    // A kept chunk is never due before the last kept one: after a chunk for 500, one meant for 300
    // moves to 500. Overtaken chunks neither wait for this limit nor raise it.
    if (order == Order::Kept) {
        dueMs = std::max(dueMs, keptOrderUntilMs);
        keptOrderUntilMs = dueMs;
    }
    // Among chunks due at the same time, the one queued first goes first.
    const auto later =
        std::upper_bound(pending.begin(), pending.end(), dueMs,
                         [](qint64 due, const Chunk &chunk) { return due < chunk.dueMs; });
    pending.insert(later, Chunk{dueMs, bytes});
}

// Asking uses the fault up, so callers ask only where they act on the answer. A negative count is
// not reduced and lasts until the fault is cleared or replaced.
bool SimulatedInstrument::takeFault(Fault fault, std::optional<quint16> paramId, int *value)
{
    auto armed = faults.find(fault);
    if (armed == faults.end() || armed->left == 0)
        return false;
    // A fault bound to a parameter needs that very ID, so it never fires on a wake or a board
    // query, which pass none. An unbound fault fires with or without an ID.
    if (armed->paramId && (!paramId || *paramId != *armed->paramId))
        return false;
    // Read before the count is reduced, because erasing the last use makes the iterator invalid.
    // When the fault is not taken, the caller's variable keeps its old value.
    if (value)
        *value = armed->value;
    if (armed->left > 0 && --armed->left == 0)
        faults.erase(armed);
    return true;
}

// Decides what the instrument admits to having. An entry can be in the store and still be unknown,
// as pump schedules are at feature level 1.
bool SimulatedInstrument::knows(quint16 id) const
{
    if (!store.contains(id))
        return false;
    // Timed and delayed pumping came with feature level 2.
    if (isPumpSchedule(id) && readU16(store.value(FeatureLevel), 0) < 2)
        return false;
    // The serial number is known only while the SEN55 mode word is not zero. setSen55Fitted(false)
    // zeroes that word and so hides the serial without removing it.
    if (id == Sen55Serial) {
        const QByteArray sen55 = store.value(Sen55);
        return sen55.size() >= 2 && (sen55[0] != 0 || sen55[1] != 0);
    }
    return true;
}

bool SimulatedInstrument::isPumpSchedule(quint16 id) const
{
    return std::any_of(pumps.begin(), pumps.end(), [id](QChar pump) {
        return id == pumpParameterId(pump, PumpParameter::Start) ||
               id == pumpParameterId(pump, PumpParameter::Duration);
    });
}

bool SimulatedInstrument::pumpFlowAccepted(quint16 id, const QByteArray &data) const
{
    // A pump takes no flow setting above its highest.
    const bool pumpFlow = std::any_of(pumps.begin(), pumps.end(), [id](QChar pump) {
        return id == pumpParameterId(pump, PumpParameter::Flow);
    });
    // Other parameters pass unchecked. For a flow the highest setting is read at offset 3 of the
    // stored value: pump A accepts 5000 and refuses 5001.
    return !pumpFlow || (data.size() >= 2 && readU16(data, 0) <= readU16(store.value(id), 3));
}

// Any set of a cartridge ID counts as a new cartridge, even one that repeats the ID already
// stored.
void SimulatedInstrument::startNewCartridge(quint16 id)
{
    // A new cartridge has not been pumped through yet.
    for (QChar pump : pumps) {
        if (id == pumpParameterId(pump, PumpParameter::CartridgeId)) {
            store[pumpParameterId(pump, PumpParameter::RunTime)] = u32(0);
            store[pumpParameterId(pump, PumpParameter::Volume)] = u32(0);
        }
    }
}

// Changes the fitted flag alone. The setting, the highest flow and the pump's other parameters
// stay, and a pump the store does not hold is ignored.
void SimulatedInstrument::setPumpFitted(QChar pump, bool fitted)
{
    const auto flow = store.find(pumpParameterId(pump, PumpParameter::Flow));
    if (flow != store.end() && !flow->isEmpty())
        (*flow)[0] = char(fitted ? 1 : 0);
}

// The value as a get sees it, which for the clock and the Alphasense status differs from what the
// store holds.
QByteArray SimulatedInstrument::storedValue(quint16 id) const
{
    if (id == RealTimeClock) {
        // A clock that keeps no valid time answers the bytes it holds.
        const QByteArray heldBytes = store.value(id);
        // An empty entry stands for a running clock; bytes in it are answered unchanged at every
        // get.
        return heldBytes.isEmpty() ? clockBytes(realTimeClock()) : heldBytes;
    }
    QByteArray value = store.value(id);
    const bool alphasenseStatus = id >= alphasenseSensor(1) && id <= alphasenseSensor(4) &&
                                  (id & 0x0F) == 0x06 && value.size() >= 2;
    // Only the returned copy is reduced, 0x323E to 0x0002 for example. The full word is still
    // stored and appears once the feature level is raised.
    if (alphasenseStatus && featureLevel() == 0) {
        // A board before feature level 1 knows the plain mode only.
        value[0] = 0;
        value[1] = char(value[1] & 0x3);
    }
    return value;
}

// Writes straight into the store, past the flow limit, the write moves and the cartridge reset
// that storeSet() applies. It also adds a parameter that was not there.
void SimulatedInstrument::setParameter(quint16 id, const QByteArray &value)
{
    if (id == RealTimeClock) {
        const QDateTime time = clockFromBytes(value);
        // An invalid time is kept as bytes, which stops the clock at that value until a valid time
        // is set or the clock source is replaced.
        store[id] = time.isValid() ? QByteArray() : value;
        if (time.isValid())
            setRealTimeClock(time);
        return;
    }
    store[id] = value;
}

// Returns the value without the padding and the 64-byte cut of a reply, and nothing for a
// parameter knows() rejects.
QByteArray SimulatedInstrument::parameter(quint16 id) const
{
    return knows(id) ? storedValue(id) : QByteArray();
}

bool SimulatedInstrument::hasParameter(quint16 id) const
{
    return knows(id);
}

QList<quint16> SimulatedInstrument::parameterIds() const
{
    QList<quint16> ids;
    for (auto stored = store.keyBegin(); stored != store.keyEnd(); ++stored) {
        if (knows(*stored))
            ids.append(*stored);
    }
    return ids;
}

// Gets and sets over the command line then report an unknown parameter. setParameter() can put it
// back.
void SimulatedInstrument::removeParameter(quint16 id)
{
    store.remove(id);
}

// The stored values stay the same. The level changes which pump parameters are known and how much
// of the Alphasense status is shown.
void SimulatedInstrument::setFeatureLevel(quint16 level)
{
    store[FeatureLevel] = u16(level);
}

void SimulatedInstrument::setSen55Fitted(bool fitted)
{
    quint32 mask = readU32(store.value(LoggingMask), 0);
    if (fitted) {
        store[Sen55] = sen55Defaults();
        mask |= sen55LoggingBits;
    } else {
        // Same size as sen55Defaults(), so a get still answers with the full layout, all fields
        // zero.
        store[Sen55] = QByteArray(14, '\0');
        mask &= ~sen55LoggingBits;
    }
    // The mask is written back only where it exists, so an instrument without a main board does
    // not gain one.
    if (store.contains(LoggingMask))
        store[LoggingMask] = u32(mask);
}

// The offset belongs to the old source and is reset, so the instrument's clock shows the new
// source's time exactly. Held invalid bytes are dropped as well.
void SimulatedInstrument::setClock(Clock newClock)
{
    clock = std::move(newClock);
    rtcOffsetMs = 0;
    if (store.contains(RealTimeClock))
        store[RealTimeClock] = QByteArray();
}

// Stores the distance to the clock source, not the time, so the clock keeps running. Set to 10:05
// while the source says 10:00, it holds 300000 ms and shows 10:06 one minute later.
void SimulatedInstrument::setRealTimeClock(const QDateTime &utc)
{
    rtcOffsetMs = clock().msecsTo(utc);
    if (store.contains(RealTimeClock))
        store[RealTimeClock] = QByteArray();
}

QDateTime SimulatedInstrument::realTimeClock() const
{
    return clock().addMSecs(rtcOffsetMs).toUTC();
}

// There is one entry per fault, so arming it again replaces the earlier count, value and
// parameter, including one made by setFaultOnParameter().
void SimulatedInstrument::setFault(Fault fault, int count, int value)
{
    faults[fault] = ArmedFault{count, value, std::nullopt};
}

void SimulatedInstrument::setFaultOnParameter(quint16 paramId, Fault fault, int count, int value)
{
    faults[fault] = ArmedFault{count, value, paramId};
}

// Also stops running busy chatter. Chunks already queued, late answers among them, still come out
// when they are due.
void SimulatedInstrument::clearFaults()
{
    faults.clear();
    chatterIntervalMs = 0;
}

int SimulatedInstrument::faultsLeft(Fault fault) const
{
    return faults.value(fault).left;
}

// Counts what was received, whether or not it was answered. Wakes are included under the wake
// command's name.
int SimulatedInstrument::count(const QString &command) const
{
    return int(
        std::count_if(received.begin(), received.end(),
                      [&command](const ReceivedLine &line) { return line.command == command; }));
}

// Lists the requests in the order they arrived, repeats and refused ones included.
QList<quint16> SimulatedInstrument::parameterRequests(const QString &command) const
{
    QList<quint16> ids;
    for (const ReceivedLine &line : received)
        if (line.isParameter && line.command == command)
            ids.append(line.paramId);
    return ids;
}
