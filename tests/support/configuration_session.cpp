// Helpers of the configuration file and change review tests.
#include "configuration_session.h"

#include "core/configuration_file.h"

#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <QTimeZone>
#include <cmath>

namespace ConfigurationSession {

// Builds simulated instruments and connected windows for tests, captures the configuration a
// window shows, and makes, saves and loads other ones. Connected() comes first, because the
// helpers that take a fixture reach into its window, which exists once start() has run. Shown()
// captures the window's values, Edited() draws new ones from a seed, and LoadFile() sends a file
// through the window's own menu action with the answers to its boxes set beforehand. Failures come
// back as false or null.
SimulatedInstrument Instrument(const BoardSet &boards, int featureLevel)
{
    SimulatedInstrument instrument(boards);
    instrument.setFeatureLevel(quint16(featureLevel));
    return instrument;
}

ConfigurationFiles &Files(const InstrumentFixture &fixture)
{
    return ZybTestAccess::configurationFiles(*fixture.window);
}

int Level(const InstrumentFixture &fixture)
{
    return ZybTestAccess::featureLevel(*fixture.window);
}

Configuration Shown(const InstrumentFixture &fixture)
{
    return Files(fixture).View().Capture(Level(fixture));
}

Configuration Edited(const Configuration &shown, const Catalogue &catalogue, quint32 seed)
{
    // One generator serves the whole walk, so the same input and seed give the same values again,
    // and a draw added or moved changes what later settings get. A draw may also repeat the value
    // shown.
    QRandomGenerator random(seed);
    Configuration edited;
    for (auto board = shown.boards.begin(); board != shown.boards.end(); ++board) {
        // The results of both lookups are used directly, so the catalogue must define every board
        // and setting in `shown`.
        const BoardDefinition *definition = FindBoard(catalogue, board.key());
        for (auto value = board->settings.begin(); value != board->settings.end(); ++value) {
            const FieldDefinition *field = definition->Find(value.key());
            const QString key = value.key();
            QJsonValue next = value.value();
            switch (field->kind) {
            case FieldKind::Flag:
                next = random.bounded(2) == 1;
                break;
            case FieldKind::Number:
                if (key == "utcOffset") {
                    // bounded(105) gives 0 to 104 quarter hours, so the offset runs from -12 to
                    // -12 + 26 = 14.
                    next = -12 + 0.25 * random.bounded(105);
                } else {
                    // The first five characters of the key lead to the board's fact that holds
                    // this number's maximum. Without that fact the maximum is 0, and so is the
                    // value.
                    const QString pump = key.left(5);
                    const double maximum = board->facts.value(pump + ".flowMaximum")
                                               .toObject()
                                               .value("value")
                                               .toDouble();
                    const double steps = std::pow(10.0, field->decimals);
                    // Rounding down keeps the value within both the maximum and the field's
                    // decimals: with one decimal, 123.47 becomes 1234 / 10 = 123.4.
                    next = std::floor(random.bounded(maximum) * steps) / steps;
                }
                break;
            case FieldKind::Integer:
                // A list of allowed values goes before the ranges by key. bounded() leaves out its
                // upper end, so days run from 0 to 300 and hours from 0 to 23. An integer that
                // fits no branch keeps the value shown.
                if (!field->allowed.isEmpty())
                    next = field->allowed[random.bounded(int(field->allowed.size()))];
                else if (key.endsWith(".days"))
                    next = random.bounded(301);
                else if (key.endsWith(".hours"))
                    next = random.bounded(24);
                else if (key.endsWith(".minutes"))
                    next = random.bounded(60);
                else if (key == "sen55.cleaningInterval")
                    next = random.bounded(1001);
                else if (key == "scd30.compensation")
                    next = random.bounded(4);
                break;
            case FieldKind::Text: {
                QString text;
                const int length = 1 + random.bounded(field->maxLength);
                // 26 letters, 10 digits and 3 other characters make 39, so the index 0 to 38 stays
                // short of the literal's closing zero.
                for (int i = 0; i < length; ++i)
                    text += QChar("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_ "[random.bounded(39)]);
                next = text.trimmed().isEmpty() ? QStringLiteral("X") : text;
                break;
            }
            case FieldKind::Choice:
                next = field->choices[random.bounded(int(field->choices.size()))];
                break;
            case FieldKind::DateTime: {
                // One draw a statement, so that every compiler draws the same date.
                const int minute = random.bounded(60);
                const int hour = random.bounded(24);
                // Stopping at 28 gives a valid date in every month, February included.
                const int day = 1 + random.bounded(28);
                const int month = 1 + random.bounded(12);
                next = QDateTime(QDate(2035, month, day), QTime(hour, minute), QTimeZone::utc())
                           .toString("yyyy-MM-ddTHH:mmZ");
                break;
            }
            }
            // Settings alone are carried over; the facts of the board stay behind in `shown`.
            edited.boards[board.key()].settings[key] = next;
        }
    }
    edited.featureLevel = shown.featureLevel;
    return edited;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WaitIdle(InstrumentFixture &fixture)
{
    return fixture.waitFor(
        [&] { return fixture.idleAndConnected() && fixture.form().zybWrite->isEnabled(); }, 15000);
}

bool LoadFile(InstrumentFixture &fixture, const QString &path, MessageBoxAnswerer::Answer ids)
{
    fixture.boxes.boxes.clear();
    // Answers by title stay set after the return, and so does the picker below, which therefore
    // holds its own copy of `path`. All of them must be in place before trigger(), as the load may
    // ask its questions while that call runs.
    fixture.boxes.answerTitled(cartridgeQuestion, ids);
    fixture.boxes.answerTitled(loadTitle, MessageBoxAnswerer::Escape);
    Files(fixture).SetFilePicker([path](bool, const QString &) { return path; });
    Files(fixture).LoadAction()->trigger();
    return Files(fixture).LastReport().startsWith("Configuration loaded");
}

std::unique_ptr<InstrumentFixture> Connected(const SimulatedInstrument &instrument,
                                             InstrumentFixture::Line line)
{
    auto fixture = std::make_unique<InstrumentFixture>(instrument, line);
    if (!fixture->start() || !fixture->connectAndRead())
        return nullptr;
    return fixture;
}

} // namespace ConfigurationSession
