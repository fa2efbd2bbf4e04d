// The names, kinds and units of every configuration setting, and how each one
// is found in the requests the write job sends. Pure: the logging channels
// come from the pages' logging tables, the pumps' from the pump tables.
#pragma once

#include "app/configuration.h"
#include "link/param_frame.h"

struct ChannelName
{
    int bit;
    QString name;
};

// The logging channels of the boards whose pages keep them in tables of boxes.
struct LoggingChannels
{
    QList<ChannelName> main;
    QList<ChannelName> gas;
    QList<ChannelName> alphasense;
};

// The SCD30's pressure compensation codes 0 to 3 and the Alphasense NO2
// algorithm codes 0 to 4, by name.
QStringList Scd30Compensations();
QStringList No2Algorithms();

// The setting a pump board's pump or its logging word is filed under.
QString PumpBoardOf(QChar pump);

Catalogue ConfigurationCatalogue(const LoggingChannels &channels);

// The settings carried by `sets`, the set requests of one write job in
// their order, as the instrument at `featureLevel` takes them. Only
// settings, by board; identifiers, facts and times are left empty.
Configuration DecodeWriteRequests(const QList<ParamFrame> &sets, int featureLevel,
                                  const LoggingChannels &channels);
