// The settings given on the command line beside the file: --set NAME=VALUE
// for every instrument and the per-instrument table, a CSV file whose first
// column is the main board's identifier and whose other columns are settings
// by their names in the configuration file. Pure: no widget, no file access.
#pragma once

#include "core/configuration.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

struct SettingValue
{
    QString board;
    QString key;
    QJsonValue value;
    bool identifiesCartridge = false;
};
using SettingValues = QList<SettingValue>;

// `name` is "board.key" ("main.sampleId") or a key that only one board has
// ("sampleId", "pumpA.cartridgeId"); `text` is read as the setting's kind.
// Empty with `problem` set when the name is unknown or the value does not fit.
std::optional<SettingValue> ParseSetting(const QString &name, const QString &text,
                                         const Catalogue &catalogue, QString *problem);

// The table's rows by identifier; an empty cell leaves the setting as the
// file has it. Every problem is named with its physical line and column.
struct InstrumentTable
{
    QMap<QString, SettingValues> rows;
    // The line each row starts on, by identifier.
    QMap<QString, int> lines;
    // The settings the headings name, without values: a column names a
    // setting even where all its cells are empty.
    SettingValues settingsNamed;
    QStringList problems;
};
InstrumentTable ReadInstrumentTable(const QByteArray &csv, const Catalogue &catalogue);

// `values` laid over `file`: the same file with these settings in place.
Configuration WithValues(Configuration file, const SettingValues &values);
