// Helpers of the configuration file and change review tests: the feature of
// a connected window, the configuration it shows, edited configurations and
// loading a file with the questions answered.
#pragma once

#include "instrument_fixture.h"

#include "config/configuration_files.h"

#include <QString>

namespace ConfigurationSession {

inline const QString writeQuestion = QStringLiteral("Write configuration data to the ZYBv2.");
inline const QString loadTitle = QStringLiteral("Load Configuration");
inline const QString cartridgeQuestion = QStringLiteral("Load cartridge and sorbent IDs?");
inline const QString restoreQuestion = QStringLiteral("Put back unwritten changes?");
inline const QString verifyTitle = QStringLiteral("Write and Verify");

SimulatedInstrument Instrument(const BoardSet &boards, int featureLevel);
ConfigurationFiles &Files(const InstrumentFixture &fixture);
int Level(const InstrumentFixture &fixture);
// The configuration the window shows now.
Configuration Shown(const InstrumentFixture &fixture);
// New values for every setting of `shown`, each within what the pages take.
Configuration Edited(const Configuration &shown, const Catalogue &catalogue, quint32 seed);
bool WriteFile(const QString &path, const QByteArray &bytes);
// Loads `path` through the menu action; the cartridge question gets `ids`,
// the load's own message boxes are closed. True when the load went ahead.
bool LoadFile(InstrumentFixture &fixture, const QString &path, MessageBoxAnswerer::Answer ids);
// Connected and read, or null.
std::unique_ptr<InstrumentFixture>
Connected(const SimulatedInstrument &instrument,
          InstrumentFixture::Line line = InstrumentFixture::SteppedClock);
bool WaitIdle(InstrumentFixture &fixture);

} // namespace ConfigurationSession
