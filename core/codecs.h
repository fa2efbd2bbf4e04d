// Value codecs between parameter frames and typed values: big-endian
// integers, the instrument's two date-time layouts, fixed-width text, and the
// display texts for serial numbers and event dates. Pure functions without
// state; each one carries its own length check, so a page never writes past
// the end of a request or reads past the end of a reply.
#pragma once

#include "link/param_frame.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// Append codecs write at the end of the request and advance its length. They
// are all-or-nothing: a field without room is left out and the frame stays as
// it was. The text and clock fields keep one byte spare (63 at most) where the
// numeric fields may fill all 64 bytes.
void AppendU8(ParamFrame &request, uint32_t value);  // low 8 bits; length <= 63
void AppendU16(ParamFrame &request, uint32_t value); // low 16 bits; length <= 62
void AppendU32(ParamFrame &request, uint32_t value); // length <= 60

// The calendar fields are taken as they stand, without a time-zone
// conversion: the caller passes UTC or local time as the board expects.
// Only the year modulo 100 travels.
void AppendPackedDateTime(ParamFrame &request, const QDateTime &dateTime); // length <= 60
void AppendClockDateTime(ParamFrame &request, const QDateTime &dateTime);  // length <= 57

// Exactly `width` bytes, zero-filled; the text is cut to the width and a
// character beyond Latin-1 becomes a zero byte, which ends the text for the
// instrument. Room test: length + width <= 63.
void AppendFixedText(ParamFrame &request, const QString &text, int width);

// Read codecs take a byte position in the reply (the ParamId is bytes 0-1) and
// return the field's default when it does not lie wholly inside the reply.
uint32_t ReadU8(const ParamFrame &reply, int pos);  // default 0
uint32_t ReadU16(const ParamFrame &reply, int pos); // default 0
uint32_t ReadU32(const ParamFrame &reply, int pos); // default 0

// UTC date-times; the default is 2000-01-01 00:00:00 UTC. Fields the calendar
// or the clock cannot hold (month 0, day 0, hour 24 and above) give an
// invalid date-time.
QDateTime ReadPackedDateTime(const ParamFrame &reply, int pos);
QDateTime ReadClockDateTime(const ParamFrame &reply, int pos);

// Latin-1 text up to the first zero byte or the end of the reply; empty when
// the reply ends at or right after pos, or byte pos is 0.
QString ReadText(const ParamFrame &reply, int pos);

// Six bytes as twelve upper-case hexadecimal digits, no separators; empty
// when the reply is too short.
QString ReadHexId(const ParamFrame &reply, int pos);

// "On M/D/YYYY @ H:MM" for a packed date-time, "None" when no date is set,
// empty when the reply is too short.
QString PackedDateText(const ParamFrame &reply, int pos);
