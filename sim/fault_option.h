// zyb-sim's --fault NAME[:COUNT[:VALUE]]: the simulated instrument's named
// faults on the command line, so that a trainer can show each failure.
#pragma once

#include "sim/simulated_instrument.h"

#include <QString>
#include <QStringList>
#include <optional>

struct FaultOption
{
    SimulatedInstrument::Fault fault;
    int count = 1; // SimulatedInstrument::Always for "always"
    int value = 0;
};

// NAME is the fault's name as the simulator knows it, in any case, with or
// without hyphens (text-without-prompt, TextWithoutPrompt); COUNT a number
// of answers or "always"; VALUE the fault's figure. Nothing when the text
// does not name a fault; `problem` then says why.
std::optional<FaultOption> ParseFaultOption(const QString &text, QString *problem);
// Every fault's name, hyphenated, for the help text.
QStringList FaultNames();
