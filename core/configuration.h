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
#include <optional>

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
    QJsonValue before; // undefined: none held or sent before
    QJsonValue after;  // undefined: none held or sent now
    QString unit;
    // The setting as its page names it ("Mainboard › Sampling Duration ›
    // Days"); empty where no page shows it, and the board's title stands in.
    QString name;
    // The setting as its board describes it, for the texts of its values;
    // none for a key no board describes.
    std::optional<FieldDefinition> field;
};

// The settings that differ between `before` and `after`, board by board in
// page order and in the order of each board's description; boards or fields
// present on one side only count as changed.
QList<FieldChange> Differences(const Configuration &before, const Configuration &after,
                               const Catalogue &catalogue);

bool SameValue(const QJsonValue &a, const QJsonValue &b);

// The boards in the order of their pages, then any other by name.
QStringList BoardsInPageOrder(QStringList boards);
// The keys in the order of the board's description, then any other by name.
QStringList KeysInPageOrder(const BoardDefinition *definition, QStringList keys);
// A board as its page or pages are named ("Mainboard", "Pumps C and D"),
// translated.
QString BoardTitle(const QString &board);

// The setting as its page names it ("Mainboard › UTC Offset"), in the
// user's language; empty where no page shows it.
QString PageName(const FieldDefinition &field);

// The change's name, or its board's title and key where no page shows it.
QString SettingText(const FieldChange &change);
// "Mainboard › UTC Offset: 1 h → 2.5 h", translated.
QString ChangeText(const FieldChange &change);
// "Main › Stop State: written "Shut down", the ZYBv2 holds "Idle"", translated.
QString VerifyText(const FieldChange &difference);
// A value as the setting's page shows it, in the window's language: an
// option by its text, a date in local time with its zone, a number in the
// window's locale with the page's unit, "nothing" where none is held.
QString ValueText(const FieldDefinition &field, const QJsonValue &value);
// A value of a setting no board describes: numbers in the window's locale.
QString ValueText(const QJsonValue &value, const QString &unit);
// One side of a change, by its description where it has one.
QString ValueText(const FieldChange &change, const QJsonValue &value);
// A unit as the pages' labels spell it ("LPM" for litres a minute).
QString UnitText(const QString &unit);
// One line per change, or the translated "No change." for none.
QString ChangeList(const QList<FieldChange> &changes);

// A name or text from a file, cut to `length` characters for a message.
QString Shortened(const QString &text, int length = 60);
