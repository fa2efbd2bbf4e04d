// Codecs between widgets and parameter values.
#include "sequencer/widget_codecs.h"

#include "core/codecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {

// A box that is absent, names no bit of a 32-bit mask, or is disabled
// directly or through one of its parents takes no part in the mask.
bool TakesPart(const LogBit &row)
{
    // The null test comes first because isEnabled() is called through the pointer, and the range
    // test keeps the callers' 32-bit shifts defined.
    return row.box && row.bit >= 0 && row.bit < 32 && row.box->isEnabled();
}

} // namespace

int AlgorithmCode(const QComboBox *box)
{
    if (!box)
        return 0;
    const QString text = box->currentText();
    // The whole text has to match, so "Algorithm #2 " with a trailing space falls through to 0, as
    // does "Algorithm #5".
    for (int code = 1; code <= 4; ++code) {
        if (text == QStringLiteral("Algorithm #%1").arg(code))
            return code;
    }
    return 0;
}

void LogMaskToBoxes(uint32_t mask, const LogTable &table)
{
    for (const LogBit &row : table) {
        if (TakesPart(row))
            row.box->setChecked((mask >> row.bit) & 1);
    }
}

uint32_t BoxesToLogMask(const LogTable &table)
{
    uint32_t mask = 0;
    for (const LogBit &row : table) {
        // With bits 0 and 3 checked and enabled the mask becomes 1 | 8 = 9; a row whose box is
        // disabled leaves its bit 0 even if the box is checked.
        if (TakesPart(row) && row.box->isChecked())
            mask |= uint32_t(1) << row.bit;
    }
    return mask;
}

// Looks at the bit numbers alone, so unlike BoxesToLogMask it also counts rows whose box is
// absent, disabled or unchecked.
uint32_t LogTableBits(const LogTable &table)
{
    uint32_t bits = 0;
    for (const LogBit &row : table) {
        if (row.bit >= 0 && row.bit < 32)
            bits |= uint32_t(1) << row.bit;
    }
    return bits;
}

void DisableAndUncheck(QCheckBox *box)
{
    box->setEnabled(false);
    // LogMaskToBoxes skips disabled boxes, so a later read cannot check this one again; the state
    // has to be cleared here.
    box->setChecked(false);
}

QByteArray FieldBytes(const ParamFrame &frame, int pos, int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(ReadU8(frame, pos + i));
    return bytes;
}

void AppendBytes(ParamFrame &request, const QByteArray &bytes)
{
    for (char byte : bytes)
        AppendU8(request, uint8_t(byte));
}

void SpanBoxes::Show(const ParamFrame &reply, int pos) const
{
    days->setValue(int(ReadU16(reply, pos)));
    hours->setValue(int(ReadU8(reply, pos + 2)));
    minutes->setValue(int(ReadU8(reply, pos + 3)));
}

void SpanBoxes::Append(ParamFrame &request) const
{
    // The order and widths must mirror Show: two bytes of days, then one of hours and one of
    // minutes.
    AppendU16(request, uint32_t(days->value()));
    AppendU8(request, uint32_t(hours->value()));
    AppendU8(request, uint32_t(minutes->value()));
}

void SpanBoxes::SetEnabled(bool enabled) const
{
    for (QSpinBox *box : {days, hours, minutes})
        box->setEnabled(enabled);
}

void SpanBoxes::Clear() const
{
    for (QSpinBox *box : {days, hours, minutes})
        box->setValue(0);
}

void SpanAsRead::RememberFrom(const ParamFrame &reply, int pos, const SpanBoxes &boxes)
{
    // The boxes must already show this reply, since their present values are stored as what was
    // shown: 200 held hours are kept beside a displayed 23. Each part tests the reply's length for
    // itself, so a reply ending after the hours still keeps days and hours and forgets only the
    // minutes.
    days.RememberFrom(reply, pos, 2, ReadU16(reply, pos), uint32_t(boxes.days->value()));
    hours.RememberFrom(reply, pos + 2, 1, ReadU8(reply, pos + 2), uint32_t(boxes.hours->value()));
    minutes.RememberFrom(reply, pos + 3, 1, ReadU8(reply, pos + 3),
                         uint32_t(boxes.minutes->value()));
}

void SpanAsRead::Forget()
{
    for (AsRead<uint32_t> *part : {&days, &hours, &minutes})
        part->Forget();
}

QByteArray SpanAsRead::ToWrite(const SpanBoxes &boxes) const
{
    ParamFrame span;
    // Dereferencing is valid because RememberFrom stores a held value with every part it
    // remembers, and a forgotten part returns the box's own value. With 200 hours held and 23
    // shown, a box still at 23 sends 200, while one edited to 22 sends 22.
    AppendU16(span, *days.ToWrite(uint32_t(boxes.days->value())));
    AppendU8(span, *hours.ToWrite(uint32_t(boxes.hours->value())));
    AppendU8(span, *minutes.ToWrite(uint32_t(boxes.minutes->value())));
    return FieldBytes(span, 0, 4);
}
