// Codecs between widgets and parameter values: the NO2 algorithm combo box,
// the logging bitmask of a page's check boxes, the span boxes, and the values
// held as read beside what the widgets showed of them.
#pragma once

#include "link/param_frame.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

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

// The bits that some row of the table names.
uint32_t LogTableBits(const LogTable &table);

// Disables a box of a sensor or channel the instrument does not offer; it
// then never logs.
void DisableAndUncheck(QCheckBox *box);

// `count` bytes of a frame from `pos` on; bytes past its length read as 0.
QByteArray FieldBytes(const ParamFrame &frame, int pos, int count);
void AppendBytes(ParamFrame &request, const QByteArray &bytes);

// A coded field as the instrument held it at the last read, beside what the
// widgets encoded right after showing it. A value the widgets cannot show
// (an unknown mode, a code past a list) reads as some item; were that item
// written, an unchanged write would change the instrument. So while the
// widgets still encode what they showed, a write sends what was held; `held`
// is empty where the parameter's set cannot carry that value, and then the
// set is left out until the user changes one of its widgets.
template <typename Value> class AsRead
{
public:
    void Remember(std::optional<Value> held, const Value &shown)
    {
        known = true;
        heldValue = held;
        shownValue = shown;
    }
    void Forget() { known = false; }
    // As Remember, for a field at bytes `pos` to `pos + count - 1` of a
    // reply: a reply too short to carry it held nothing to keep.
    void RememberFrom(const ParamFrame &reply, int pos, int count, std::optional<Value> held,
                      const Value &shown)
    {
        if (reply.length < pos + count)
            Forget();
        else
            Remember(held, shown);
    }

    bool Unchanged(const Value &encoding) const { return known && encoding == shownValue; }

    // What a write sends for the widgets' present `encoding`; empty: nothing.
    std::optional<Value> ToWrite(const Value &encoding) const
    {
        if (Unchanged(encoding))
            return heldValue;
        return encoding;
    }

private:
    bool known = false;
    std::optional<Value> heldValue;
    Value shownValue{};
};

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

// A span's days, hours and minutes as the instrument held them, each beside
// what its box showed: a box shows at most its maximum (300 days, 23 hours,
// 59 minutes), so a held 65,535 days or 200 hours shows clamped. Each part
// goes back as held while its own box shows what it showed after the read;
// editing one box changes that part only, never its clamped siblings.
class SpanAsRead
{
public:
    // The span at bytes `pos` to `pos + 3` of `reply`, as `boxes` show it.
    void RememberFrom(const ParamFrame &reply, int pos, const SpanBoxes &boxes);
    void Forget();
    // The four bytes a write sends for what the boxes show now.
    QByteArray ToWrite(const SpanBoxes &boxes) const;

private:
    AsRead<uint32_t> days;
    AsRead<uint32_t> hours;
    AsRead<uint32_t> minutes;
};
