// The checksum the instrument puts on every parameter frame.
#pragma once

#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS, computed bit by bit as the instrument's firmware does, so
// that it stays independent of any table the tool builds.
quint16 modbusCrc(const QByteArray &bytes);
