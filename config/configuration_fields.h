// The boards' descriptions together: the catalogue of every configuration
// setting, and the settings found in the requests the write job sends. Pure:
// each board's description names its own logging channels.
#pragma once

#include "core/configuration.h"
#include "core/gas_fields.h"
#include "core/main_fields.h"
#include "core/pump_fields.h"

// Every board's description, in the order of the chain.
QList<BoardFields> BoardDescriptions();

Catalogue ConfigurationCatalogue();

// The settings carried by `sets`, the set requests of one write job in
// their order, as the instrument at `featureLevel` takes them. Only
// settings, by board; identifiers, facts and times are left empty.
Configuration DecodeSets(const QList<ParamFrame> &sets, int featureLevel);
