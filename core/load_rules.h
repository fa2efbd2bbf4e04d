// The one rule set by which a configuration file's settings go onto an
// instrument: the window's load and zyb-provision's apply both use it.
//  - A setting the file carries and the target has the board, the part and
//    the feature level for is applied whole: a span's parts all or none.
//  - A value the file marks as held (one its instrument's pages could not
//    show) is passed over with its reason, never applied elsewhere.
//  - What the target holds past its boxes never hides the file's value.
//  - A date the file holds as none is never turned into a date.
//  - A setting the file lacks leaves the target's value.
//  - An instrument's own file loads back and changes nothing.
// Pure: no widget.
#pragma once

#include "core/instrument_configuration.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

struct PassedOver
{
    QString board;
    // Empty where the whole board is passed over.
    QString key;
    QString reason;
};

struct AppliedSetting
{
    QString board;
    QString key;
    QJsonValue before;
    QJsonValue after;
};

struct LoadOutcome
{
    // In board order, each board's in its description's order.
    QList<PassedOver> passedOver;
    QList<AppliedSetting> applied;
};

struct LoadOptions
{
    // Cartridge and sorbent IDs name one physical cartridge: applied only
    // where asked for.
    bool withCartridges = false;
};

// Lays the file's settings over `target` as edits by the rules above.
LoadOutcome MergeFile(const Configuration &file, InstrumentConfiguration &target,
                      const LoadOptions &options = {});

// What `target` holds of `key`, for a message: its value and unit, and a
// word where it is held.
QString HeldText(const InstrumentConfiguration &target, const QString &board, const QString &key);
