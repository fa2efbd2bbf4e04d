// SimulatedInstrument: the ZYBv2's command line and parameter store as the
// tool meets them, bytes in and bytes out, driven by explicit time. It has
// named faults a test switches on and a log of every line it received.
#pragma once

#include "sim/board_set.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

struct ReceivedLine
{
    QString text;    // the line without its CR; a wake is logged as ESC "c"
    QString command; // last word of the line; "<wake>" for a wake sequence
    bool isParameter = false;
    quint16 paramId = 0;
    QByteArray data; // frame bytes after the ParamId, pad byte included
    bool crcOk = false;
    qint64 receivedMs = 0;
};

class SimulatedInstrument
{
public:
    enum class Fault
    {
        SilentAfterWake,     // awake, but no prompt for the wake
        SilentToBoardQuery,  // no echo and no list for "show_boards_cal"
        BoardListFieldCount, // the list carries `value` fields instead of 21
        WrongChecksum,       // the reply's checksum field is off by one
        OddLength,           // the reply's length field is one less
        InconsistentLength,  // the length field is two more than the words carry
        WordAbove65535,      // the last word field reads `value` (default 70000)
        ErrorText,           // an error line without commas; nothing is stored
        SetEchoDiffers,      // a set is answered with another value and its own
                             // correct checksum; nothing is stored
        SplitAnswer,         // the answer comes in `value` pieces (default 3) 40 ms apart
        NulBytes,            // two NUL bytes right after the echo
        TextWithoutPrompt,   // a busy line and no prompt; with `value` > 0 the busy
                             // line repeats every `value` ms until the next line arrives
        ReplyDelayMs,        // the whole answer, echo included, comes `value` ms late
        Silent,              // a parameter request is lost: no echo, no answer, no effect
        LateAnswer,          // the whole answer comes `value` ms late (default 600) and
                             // alone: answers to lines received meanwhile overtake it
        ForeignParamId,      // the reply carries ParamId `value` (default: the request's
                             // with index bit 0x10 flipped), that parameter's stored bytes
                             // and a correct checksum; a set stores nothing
        DuplicateReply,      // the answer, echo included, comes again `value` ms later
        SplitAnswerAt,       // the answer comes in two pieces, split before byte `value`
                             // (counted from the end when negative), splitGapMs apart
        FloodWithoutPrompt,  // `value` characters (default 300,000) of text lines without
                             // a prompt come before the answer
        StoresOtherValue,    // a set is echoed as written, but the store keeps the value
                             // with its last byte one more
    };
    static constexpr int Always = -1;

    // Main board ParamIds (byte 0 is 0x00).
    enum MainParameter : quint16
    {
        LoggingMask = 0x0000,
        RealTimeClock = 0x0010,
        UtcOffset = 0x0020,
        SampleId = 0x0030,
        Schedule = 0x0040,
        Sen55Serial = 0x0050,
        Sen55 = 0x0060,
        FeatureLevel = 0x0070,
    };

    // Gas board ParamIds (byte 0 is 0x40).
    enum GasParameter : quint16
    {
        GasLoggingMask = 0x4006,
        Sgp41 = 0x4016,
        Sfa30 = 0x4026,
        Scd30 = 0x4036,
        Alphasense1 = 0x4046, // sensors 2 to 4 follow at steps of 0x10
        AlphasenseModes = 0x4086,
        Scd30Calibration = 0x4096,
        AlphasenseLoggingMask = 0x40A6,
        HousingFan = 0x40B6,
    };
    static constexpr quint16 alphasenseSensor(int number)
    {
        return quint16(Alphasense1 + 0x10 * (number - 1));
    }
    // A pump's parameters; each board numbers them in its own order.
    enum class PumpParameter
    {
        Flow,
        CartridgeId,
        Installed,
        RunTime,
        Volume,
        Start,
        Duration,
        LoggingMask, // the board's: pumps C and D share one
    };

    using Clock = std::function<QDateTime()>;

    static constexpr qint64 splitGapMs = 40;
    static constexpr int lateAnswerMs = 600;
    static constexpr int floodCharacters = 300000;

    explicit SimulatedInstrument(const BoardSet &boards = BoardSet::fullyFitted());

    void receive(const QByteArray &bytes, qint64 nowMs);
    QByteArray takeOutput(qint64 nowMs);
    bool hasPendingOutput() const { return !pending.isEmpty() || chatterIntervalMs > 0; }

    bool isAwake() const { return awake; }
    // A line sent before the prompt that answers the wake; empty for none.
    void setBanner(const QByteArray &line) { banner = line; }
    // Text the instrument sends on its own, with no prompt after it.
    void emitText(const QByteArray &text, qint64 nowMs);

    // The list is answered as it stands; the parameter store was built from the
    // boards fitted at construction.
    BoardSet &boards() { return boardSet; }
    const BoardSet &boards() const { return boardSet; }

    // The store holds the bytes after the ParamId in the layout a get answers.
    // The real-time clock reads and sets the running clock; a value that holds
    // no valid clock (too short, month 13) is answered as it stands until the
    // clock is set again.
    void setParameter(quint16 id, const QByteArray &value);
    QByteArray parameter(quint16 id) const;
    bool hasParameter(quint16 id) const;
    // Every ParamId the instrument answers (hasParameter), in ascending order.
    QList<quint16> parameterIds() const;
    void removeParameter(quint16 id);

    void setFeatureLevel(quint16 level);
    quint16 featureLevel() const;
    // Without a SEN55 the main board reports mode 0 and has no serial number.
    void setSen55Fitted(bool fitted);

    // The gas board's store as the board came, feature level aside.
    void restoreGasBoardDefaults() { addGasBoard(); }
    // A digital gas sensor (Sgp41, Sfa30, Scd30) or an Alphasense sensor
    // (alphasenseSensor(1) to (4)) that is not fitted reports mode 0 and
    // zeroed fields; fitting it again restores the sensor the board came with.
    void setGasSensorFitted(quint16 id, bool fitted);
    // The status word of Alphasense sensor `number`: from feature level 1 on
    // a bit field of mode, algorithms, type, partner and NO2 algorithm; at
    // level 0 the instrument reports only its mode bits.
    void setAlphasenseStatus(int number, quint16 status);
    quint16 alphasenseStatus(int number) const;
    // The ParamId of a parameter of pump A, B, C or D.
    static quint16 pumpParameterId(QChar pump, PumpParameter parameter);
    // A board without its pump reports the pump flag 0; its other
    // parameters stay as stored.
    void setPumpFitted(QChar pump, bool fitted);

    // The wall clock the real-time clock runs on; a test injects its own. The
    // real-time clock then shows that clock's time until it is set.
    void setClock(Clock clock);
    void setRealTimeClock(const QDateTime &utc);
    QDateTime realTimeClock() const;

    // `count` applies to the next answers the fault concerns; Always keeps it on.
    void setFault(Fault fault, int count = 1, int value = 0);
    // As setFault, but only answers to this ParamId count and are touched.
    void setFaultOnParameter(quint16 paramId, Fault fault, int count = 1, int value = 0);
    void clearFaults();
    int faultsLeft(Fault fault) const;

    QList<ReceivedLine> log() const { return received; }
    void clearLog() { received.clear(); }
    int count(const QString &command) const;
    int wakeCount() const { return count(wakeCommand); }
    QList<quint16> parameterRequests(const QString &command) const;

    static inline const QString wakeCommand = QStringLiteral("<wake>");
    static inline const QByteArray prompt = QByteArrayLiteral("cli> ");
    static inline const QByteArray busyText = QByteArrayLiteral("busy: measuring");

private:
    struct ArmedFault
    {
        int left = 0;
        int value = 0;
        std::optional<quint16> paramId;
    };
    // Where a set's data bytes land: a set's layout may differ from the reply
    // of a get, and may also update another parameter.
    struct WriteMove
    {
        quint16 target;
        int from;
        int to;
        int length;
    };
    struct Chunk
    {
        qint64 dueMs;
        QByteArray bytes;
    };
    // Output keeps the order in which it was queued, except for a late
    // answer, which goes out at its own time.
    enum class Order
    {
        Kept,
        Overtaken
    };
    struct ReplyFields
    {
        qint64 length;
        QList<qint64> words;
        qint64 crc;
    };

    void wake(qint64 nowMs);
    void handleLine(const QByteArray &line, qint64 nowMs);
    void answerBoardQuery(const QByteArray &echo, qint64 nowMs);
    void answerParameter(ReceivedLine &entry, const QList<QByteArray> &words,
                         const QByteArray &echo, qint64 nowMs);
    bool answeredBusy(const QByteArray &echo, qint64 nowMs, std::optional<quint16> paramId = {});
    bool storeSet(quint16 id, const QByteArray &data);
    void send(const QByteArray &echo, QByteArray body, qint64 nowMs,
              std::optional<quint16> paramId = {});
    void queueAnswer(const QByteArray &answer, qint64 dueMs, std::optional<quint16> paramId,
                     Order order);
    void queue(const QByteArray &bytes, qint64 dueMs, Order order = Order::Kept);
    QByteArray getReply(quint16 answeredAs, quint16 id) const;
    QByteArray foreignReply(quint16 id, int value, bool isSet, const QByteArray &data) const;
    bool takeFault(Fault fault, std::optional<quint16> paramId = {}, int *value = nullptr);
    bool knows(quint16 id) const;
    bool isPumpSchedule(quint16 id) const;
    bool pumpFlowAccepted(quint16 id, const QByteArray &data) const;
    void startNewCartridge(quint16 id);
    QByteArray storedValue(quint16 id) const;
    static QByteArray otherValue(QByteArray data);

    void addMainBoard();
    void addGasBoard();
    QByteArray gasSensorDefaults(quint16 id) const;
    void storeAlphasenseModes(const QByteArray &modes);
    void addFilterPump(QChar pump);
    void addSorbentPump(QChar pump);
    void addSorbentBoard();

    BoardSet boardSet;
    QByteArray banner;
    bool awake = false;
    int wakeMatched = 0;
    QByteArray lineBuffer;

    QMap<quint16, QByteArray> store;
    QMap<quint16, QList<WriteMove>> writeMoves;
    // The pumps of the boards fitted.
    QList<QChar> pumps;
    Clock clock;
    qint64 rtcOffsetMs = 0;

    QMap<Fault, ArmedFault> faults;
    qint64 chatterIntervalMs = 0;
    qint64 nextChatterMs = 0;

    QList<Chunk> pending;
    qint64 keptOrderUntilMs = 0;
    QList<ReceivedLine> received;
};
