// A fleet of simulated instruments for trying fleet provisioning: each with
// identifiers of its own and a fitting and feature level of its own, all
// drawn from a seed so that a run can be repeated.
#pragma once

#include "sim/simulated_instrument.h"

#include <QList>
#include <QString>

struct FleetMember
{
    SimulatedInstrument instrument;
    QString identifier; // the main board's
    // "boards full, feature level 3, no SEN55", for the person trying it.
    QString description;
};

// Neighbours in the list always differ in their boards and feature level.
QList<FleetMember> SimulatedFleet(int count, quint32 seed);
