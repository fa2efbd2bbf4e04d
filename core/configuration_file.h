// The configuration file: the model as JSON, and the reader that checks a
// whole file before anything of it is used. Pure: no widget, no file access.
#pragma once

#include "core/configuration.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace ConfigurationFile {

// Version 2 names the SCD30 compensation and the NO2 algorithms, marks
// values held as read and lists unwritten edits; version 1 files still read.
constexpr int formatVersion = 2;
constexpr int oldestFormatVersion = 1;
inline const QString formatName = QStringLiteral("ZYBv2 configuration");
// A configuration of every board is about 20 KB; anything far larger is not
// one of ours.
constexpr qint64 maximumBytes = 1024 * 1024;
// Root, boards, board, settings, setting: a deeper file is not one of ours.
constexpr int maximumDepth = 5;

// Each setting is written with its unit from `catalogue`; one the pages
// cannot show (a code held as read) is marked as held.
QByteArray ToJson(const Configuration &configuration, const QDateTime &savedAt,
                  const Catalogue &catalogue);

struct Reading
{
    // Set only when the file has no problem at all.
    std::optional<Configuration> configuration;
    // Every problem found, each naming its board and field where it has one.
    QStringList problems;
};

// Checks the whole file against `catalogue`: its size, nesting, JSON, no key
// twice in one object, format and version, every board and field known,
// every value of its field's kind, unit and range.
Reading Read(const QByteArray &bytes, const Catalogue &catalogue);

// The problem with `value` for `field`, or empty when the instrument can
// hold it: what its parameter's bytes carry, whether or not a widget shows it.
QString ValueProblem(const FieldDefinition &field, const QJsonValue &value);
// Why the pages cannot show `value` (a code no choice names, a character no
// box takes, an interval the list lacks), or empty when they can.
QString ShownProblem(const FieldDefinition &field, const QJsonValue &value);

} // namespace ConfigurationFile
