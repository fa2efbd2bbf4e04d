// Helpers shared by the fuzz targets: cutting an input into the pieces a
// target needs, and stopping loudly when a property fails.
#pragma once

#include "link/param_frame.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A failed property is a finding like a crash: libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Reads the input front to back; what is missing reads as zero bytes.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : data(data), size(size) {}

    uint8_t byte() { return used < size ? data[used++] : 0; }
    bool atEnd() const { return used >= size; }

    // Up to `count` bytes, fewer when the input ends first.
    QByteArray bytes(size_t count)
    {
        count = std::min(count, size - used);
        const QByteArray taken(reinterpret_cast<const char *>(data + used), qsizetype(count));
        used += count;
        return taken;
    }

    // Every remaining byte as one character of the same code, the way the
    // receive step turns the instrument's bytes into text.
    QString remainingText()
    {
        const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + used),
                                                 qsizetype(size - used));
        used = size;
        return text;
    }

    // A frame of the given length whose first `taken` bytes come from the
    // input; the others stay zero.
    ParamFrame frame(int length, int taken)
    {
        ParamFrame frame;
        for (int i = 0; i < taken && i < ParamFrame::capacity; ++i)
            frame.bytes[i] = byte();
        frame.length = uint16_t(length);
        return frame;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t used = 0;
};
