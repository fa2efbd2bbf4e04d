// Seeded random instrument stores: one seed gives one store with its board
// set, feature level, fitted sensors and pumps, and the values the tool reads
// from it (now and then, on request, values the widgets cannot show). Beside
// it, the fields a write carries, which a write must leave as read.
#pragma once

#include "sim/simulated_instrument.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <array>
#include <optional>

// A stretch of a parameter's stored bytes that a write must leave exactly as
// the tool read it.
struct WrittenField
{
    quint16 id;
    int from;
    int length;
    QString name;
};

// An Alphasense socket. A fitted sensor's status word tells what the sensor
// is (second algorithm logged and offered, type, partner) beside what the
// user sets (enabled, NO2 algorithm).
struct AlphasenseSocket
{
    bool fitted = false;
    quint16 description = 0;

    bool secondAlgorithmLogged() const { return description & 0x0004; }
    bool secondAlgorithmOffered() const { return description & 0x0008; }
    int type() const { return (description >> 4) & 0xF; }
    int partner() const { return (description >> 8) & 0xF; }
    // Only an OX-B431 with a partner offers the NO2 algorithm list.
    bool offersNo2Algorithm() const { return type() == 3 && partner() != 0; }
};

struct PumpSocket
{
    bool fitted = true;
    quint16 highestFlow = 0;
};

// What is fixed about an instrument, whatever its configuration: which boards
// and sensors are fitted and its feature level. Two configurations of one
// structure show the same widgets.
struct StoreStructure
{
    BoardSet boards;
    quint16 featureLevel = 0;
    bool sen55Fitted = true;
    QMap<quint16, bool> gasSensorFitted;
    std::array<AlphasenseSocket, 4> alphasense;
    QMap<QChar, PumpSocket> pumps;

    bool hasMainBoard() const { return boards.isFitted(BoardSet::MainSlot); }
    bool hasGasBoard() const { return boards.isFitted(BoardSet::GasSlot); }
    // A level-3 instrument that answers the feature level with an error text
    // is met at level 0: its status words are then bit fields read as modes.
    bool featureLevelRejected = false;
    quint16 levelMet() const { return featureLevelRejected ? 0 : featureLevel; }
    bool pumpsHaveSchedules() const { return levelMet() >= 2; }
};

// One configuration of a structure: the bytes of each parameter as the
// instrument stores them.
struct GeneratedStore
{
    StoreStructure structure;
    QMap<quint16, QByteArray> values;
    quint32 seed = 0;
};

// One seed, one stream: the structure first, then as many configurations of
// it as are asked for, each drawn on from where the last ended.
class StoreGenerator
{
public:
    // With `unshowable` the stored values include what the widgets cannot
    // show: unknown modes and codes, indexes past their lists, bits without a
    // box, starts that no single option shows.
    explicit StoreGenerator(quint32 seed, bool unshowable = false);

    // `boards`, when given, stands for the drawn board set; the rest of the
    // structure is drawn as without it.
    StoreStructure structure(const std::optional<BoardSet> &boards = std::nullopt);

    GeneratedStore configuration(const StoreStructure &structure);

private:
    int between(int lowest, int highest);
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    // Now and then, with `unshowable`, a value the widgets cannot show.
    bool odd() { return unshowable && chance(30); }

    BoardSet boardSet();

    // A pump that accepts no flow at all pins its setting at 0.
    quint16 highestFlow() { return quint16(chance(5) ? 0 : between(1, 65535)); }

    static QList<QChar> pumpsOn(const BoardSet &boards);

    AlphasenseSocket alphasenseSocket();

    QByteArray packedDateTime();
    // A time of an event, or none yet.
    QByteArray eventTime() { return chance(80) ? packedDateTime() : QByteArray(4, '\0'); }

    // Printable Latin-1, as a user types it into a line edit.
    QByteArray text(int longest);
    QByteArray terminatedText(int longest) { return text(longest) + '\0'; }
    QByteArray randomBytes(int count);

    // Days, hours and minutes as the spin boxes offer them.
    QByteArray period();
    // Now and then, with `unshowable`, past the boxes' 300, 23 and 59.
    QByteArray anyPeriod();

    // The instrument keeps the sample ID in 32 bytes: the box shows 31
    // characters up to the first zero. Now and then, with `unshowable`, all
    // 32 bytes without a terminator, or bytes after it.
    QByteArray sampleId();

    // Fitted and disabled, or enabled. The tool shows any other fitted mode
    // as disabled and writes it back as it came.
    quint16 sensorMode() { return quint16(odd() ? between(3, 0xFFFF) : between(1, 2)); }

    // Returns whether the sample starts at a specific date and time.
    bool addMainBoard(GeneratedStore &made);

    void addGasBoard(GeneratedStore &made);

    static std::optional<quint8> modeByte(quint16 status, int levelMet);

    void addAlphasenseSensors(GeneratedStore &made);

    // An algorithm the list can show. Without "Algorithm #2" on offer, a
    // stored algorithm 2 shows as "Algorithm #1" and is written back as 1;
    // one past the list shows nothing and is written back as none.
    int no2Algorithm(const AlphasenseSocket &socket);

    // Bits without a box, and bits of sensors that are not fitted, are
    // written as 0.
    quint32 gasLoggingMask(const StoreStructure &structure);

    quint32 alphasenseLoggingMask(const StoreStructure &structure);

    void addPump(GeneratedStore &made, QChar pump, const PumpSocket &socket,
                 bool sampleStartsAtSpecificTime);

    // A pump starts at a specific date and time only while the sample does:
    // otherwise the tool shows and writes back the start with the sample.
    QByteArray pumpStart(bool sampleStartsAtSpecificTime);

    void addFilterMask(GeneratedStore &made, QChar pump);

    void addSorbentMask(GeneratedStore &made);

    quint32 seed;
    QRandomGenerator random;
    bool unshowable;
};

// The fields the write job carries, for the boards of `structure`.
QList<WrittenField> writtenFields(const StoreStructure &structure);

// A simulated instrument that holds `store`.
SimulatedInstrument instrumentFor(const GeneratedStore &store);

// The fields whose bytes differ between two stores, named with both values.
QStringList differingFields(const QList<WrittenField> &fields,
                            const QMap<quint16, QByteArray> &expected,
                            const QMap<quint16, QByteArray> &actual);
