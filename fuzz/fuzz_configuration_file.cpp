// The configuration file reader. Input: the file's bytes; the same bytes
// also make an instrument's store, as the write requests that carry it.
#include "config/configuration_fields.h"
#include "core/configuration_file.h"
#include "fuzz_input.h"
#include "pages/pump_table.h"

#include <QTimeZone>

namespace {

// Every set request the write job sends, by ParamId, and where a text of
// at most how many characters starts in it (0: none).
struct SetRequest
{
    ParamId id;
    int textAt;
    int textLength;
};

QList<SetRequest> SetRequests()
{
    QList<SetRequest> requests = {{{0x00, 0x00}, 0, 0}, {{0x00, 0x20}, 0, 0}, {{0x00, 0x30}, 2, 31},
                                  {{0x00, 0x40}, 0, 0}, {{0x00, 0x60}, 0, 0}, {{0x40, 0x06}, 0, 0},
                                  {{0x40, 0x16}, 0, 0}, {{0x40, 0x26}, 0, 0}, {{0x40, 0x36}, 0, 0},
                                  {{0x40, 0x86}, 0, 0}, {{0x40, 0xA6}, 0, 0}, {{0x40, 0xB6}, 0, 0}};
    for (const PumpTable &pump : {PumpATable(), PumpBTable(), PumpCTable(), PumpDTable()}) {
        requests.append({pump.ids.flow, 0, 0});
        requests.append({pump.ids.cartridgeId, 6, 15});
        requests.append({pump.ids.start, 0, 0});
        requests.append({pump.ids.duration, 0, 0});
    }
    for (const PumpBoardTable &board : {PumpABoardTable(), PumpBBoardTable(), SorbentBoardTable()})
        requests.append({board.loggingMask, 0, 0});
    return requests;
}

// An instrument holding whatever its bytes say, saved: the file is sound,
// and reads back as exactly what was saved, so that its own instrument
// finds nothing to change in it.
void SavedStoreReadsBack(FuzzInput &input, const Catalogue &catalogue)
{
    static const QList<SetRequest> requests = SetRequests();
    const int featureLevel = input.byte() % 5;
    QList<ParamFrame> sets;
    while (!input.atEnd() && sets.size() < 40) {
        const SetRequest &request = requests[input.byte() % requests.size()];
        ParamFrame frame = input.frame(ParamFrame::capacity, ParamFrame::capacity);
        frame.bytes[0] = request.id.group;
        frame.bytes[1] = request.id.index;
        if (request.textAt > 0)
            frame.bytes[request.textAt + request.textLength] = 0;
        sets.append(frame);
    }
    Configuration store = DecodeSets(sets, featureLevel);
    if (!store.boards.isEmpty())
        store.boards.first().unwritten = store.boards.first().settings.keys().mid(0, 2);
    const QDateTime savedAt(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QByteArray file = ConfigurationFile::ToJson(store, savedAt, catalogue);
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(file, catalogue);
    if (!reading.configuration) {
        std::fprintf(stderr, "%s\n", qPrintable(reading.problems.join(QLatin1Char('\n'))));
        FUZZ_REQUIRE(reading.configuration.has_value());
    }
    FUZZ_REQUIRE(*reading.configuration == store);
    for (auto board = store.boards.begin(); board != store.boards.end(); ++board) {
        const FieldValues &read = reading.configuration->boards[board.key()].settings;
        for (auto value = board->settings.begin(); value != board->settings.end(); ++value)
            FUZZ_REQUIRE(SameValue(read.value(value.key()), value.value()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Catalogue catalogue = ConfigurationCatalogue();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    FuzzInput store(data, size);
    SavedStoreReadsBack(store, catalogue);
    const ConfigurationFile::Reading reading = ConfigurationFile::Read(bytes, catalogue);

    // A file is either taken whole or refused with a reason.
    FUZZ_REQUIRE(reading.configuration.has_value() == reading.problems.isEmpty());
    if (!reading.configuration)
        return 0;

    // What it takes, written again and read back, is what it took.
    const QDateTime savedAt(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QByteArray written =
        ConfigurationFile::ToJson(*reading.configuration, savedAt, catalogue);
    const ConfigurationFile::Reading again = ConfigurationFile::Read(written, catalogue);
    FUZZ_REQUIRE(again.configuration.has_value());
    FUZZ_REQUIRE(*again.configuration == *reading.configuration);
    FUZZ_REQUIRE(ConfigurationFile::ToJson(*again.configuration, savedAt, catalogue) == written);

    // Every setting taken is one the catalogue knows, of a value its field
    // can carry.
    for (auto board = reading.configuration->boards.begin();
         board != reading.configuration->boards.end(); ++board) {
        const BoardDefinition *definition = FindBoard(catalogue, board.key());
        FUZZ_REQUIRE(definition);
        for (auto value = board->settings.begin(); value != board->settings.end(); ++value) {
            const FieldDefinition *field = definition->Find(value.key());
            FUZZ_REQUIRE(field);
            FUZZ_REQUIRE(ConfigurationFile::ValueProblem(*field, value.value()).isEmpty());
        }
    }
    return 0;
}
