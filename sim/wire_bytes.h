// Parameter values as the instrument stores and sends them: unsigned and
// big-endian.
#pragma once

#include <QByteArray>

namespace wire {

inline QByteArray u8(quint8 value)
{
    return QByteArray(1, char(value));
}

inline QByteArray u16(quint16 value)
{
    return u8(quint8(value >> 8)) + u8(quint8(value & 0xFF));
}

inline QByteArray u32(quint32 value)
{
    return u16(quint16(value >> 16)) + u16(quint16(value & 0xFFFF));
}

} // namespace wire
