// The boards' descriptions together: the catalogue of every configuration
// setting, and the settings found in the requests the write job sends. Pure:
// the main board's logging channels come from its page's logging table, the
// pumps' from the pump tables; the gas board's description names its own.
#pragma once

#include "core/configuration.h"
#include "core/gas_fields.h"
#include "core/main_fields.h"
#include "core/pump_fields.h"

// The logging channels of the boards whose descriptions do not name them.
struct LoggingChannels
{
    QList<ChannelName> main;
};

// Every board's description, in the order of the chain.
QList<BoardFields> BoardDescriptions(const LoggingChannels &channels);

Catalogue ConfigurationCatalogue(const LoggingChannels &channels);

// The settings carried by `sets`, the set requests of one write job in
// their order, as the instrument at `featureLevel` takes them. Only
// settings, by board; identifiers, facts and times are left empty.
Configuration DecodeWriteRequests(const QList<ParamFrame> &sets, int featureLevel,
                                  const LoggingChannels &channels);
