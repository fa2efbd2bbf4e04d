// Bitwise CRC-16/MODBUS.
#include "sim/modbus_crc.h"

// Folds each byte into the register's low half, then shifts out eight bits, lowest first; empty
// input gives 0xFFFF.
quint16 modbusCrc(const QByteArray &bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
