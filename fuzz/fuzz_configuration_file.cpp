// The configuration file reader. Input: the file's bytes.
#include "config/configuration_fields.h"
#include "config/configuration_file.h"
#include "fuzz_input.h"

#include <QTimeZone>

namespace {

// Channel names as the pages' logging tables give them, a few a board.
LoggingChannels Channels()
{
    return {{{0, QStringLiteral("VBUS")}, {16, QStringLiteral("Accelerometer")}},
            {{0, QStringLiteral("5V0")}, {19, QStringLiteral("AS4Raw")}},
            {{0, QStringLiteral("AS1Raw")}, {19, QStringLiteral("AS4Algorithm4")}}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Catalogue catalogue = ConfigurationCatalogue(Channels());
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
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
