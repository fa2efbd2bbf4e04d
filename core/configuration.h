// The configuration the window shows, as plain values: per board, every
// setting the write job would send under a stable name, and the read-only
// facts beside it. The same model is saved, loaded, compared before a write
// and checked after one. Pure: no widget.
#pragma once

#include "core/board_fields.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Every board and every setting the tool knows, at any feature level.
using Catalogue = QList<BoardDefinition>;
const BoardDefinition *FindBoard(const Catalogue &catalogue, const QString &board);

struct BoardConfiguration
{
    QString identifier;
    // What the write job sends, by field name.
    FieldValues settings;
    // Serial numbers, run hours, counters, what is fitted: kept for
    // reference, never loaded.
    FieldValues facts;
    // Settings that were edited in the window and not yet written when the
    // configuration was saved.
    QStringList unwritten;
};

struct Configuration
{
    // When the window's values were last read from the instrument.
    QDateTime readAt;
    int featureLevel = 0;
    // By board name ("main", "gas", "pumpA", "pumpB", "sorbent").
    QMap<QString, BoardConfiguration> boards;

    bool operator==(const Configuration &other) const;
    bool operator!=(const Configuration &other) const { return !(*this == other); }
};

struct FieldChange
{
    QString board;
    QString key;
    QJsonValue before; // undefined: not sent before
    QJsonValue after;  // undefined: not sent now
    QString unit;
    // The setting as its page names it ("Mainboard › Sampling Duration ›
    // Days"); empty where no page shows it, and the board and key stand in.
    QString name;
};

// The settings that differ between `before` and `after`, board by board in
// board order and by field name; boards or fields present on one side only
// count as changed.
QList<FieldChange> Differences(const Configuration &before, const Configuration &after,
                               const Catalogue &catalogue);

bool SameValue(const QJsonValue &a, const QJsonValue &b);

// The change's name, or its board and key where it has none.
QString SettingText(const FieldChange &change);
// "Mainboard › UTC Offset: 1 h → 2.5 h", translated.
QString ChangeText(const FieldChange &change);
QString ValueText(const QJsonValue &value, const QString &unit);
// One line per change, or the translated "No change." for none.
QString ChangeList(const QList<FieldChange> &changes);

// A name or text from a file, cut to `length` characters for a message.
QString Shortened(const QString &text, int length = 60);

