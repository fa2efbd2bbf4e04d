// Codecs between widgets and parameter values: the NO2 algorithm combo box
// and the logging bitmask of a page's check boxes.
#pragma once

#include "link/param_frame.h"

#include <QList>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QSpinBox;

// 1 to 4 for the items "Algorithm #1" to "Algorithm #4" (exact text); 0 for
// any other text, for a combo box without a current item and for no box.
int AlgorithmCode(const QComboBox *box);

// One row of a page's logging table: the bit of the logging mask that the
// check box stands for. A page builds its table once, in widget order.
struct LogBit
{
    int bit;
    QCheckBox *box;
};
using LogTable = QList<LogBit>;

// Every enabled box takes its bit. A disabled box, or one inside a disabled
// group, belongs to a sensor or option the instrument does not offer and
// keeps whatever state it has.
void LogMaskToBoxes(uint32_t mask, const LogTable &table);

// The bits of the enabled, checked boxes; a disabled box never logs.
uint32_t BoxesToLogMask(const LogTable &table);

// Three spin boxes holding a span of time the way the instrument stores one:
// the days as a 16-bit value, then a byte of hours and a byte of minutes.
struct SpanBoxes
{
    QSpinBox *days;
    QSpinBox *hours;
    QSpinBox *minutes;

    void Show(const ParamFrame &reply, int pos) const;
    void Append(ParamFrame &request) const;
    void SetEnabled(bool enabled) const;
    void Clear() const;
};
