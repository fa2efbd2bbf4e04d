// Feeds the simulated instrument's output with text at a steady byte rate,
// from a thread of its own, as an instrument that keeps printing does.
#pragma once

#include <QByteArray>
#include <atomic>
#include <thread>

class PtyInstrument;

class TextStream
{
public:
    // `piece` is sent whole, as often as `bytesPerSecond` allows.
    TextStream(PtyInstrument &pty, const QByteArray &piece, int bytesPerSecond);
    ~TextStream();
    TextStream(const TextStream &) = delete;
    TextStream &operator=(const TextStream &) = delete;

    void stop();
    qint64 bytesSent() const { return sent; }

private:
    void run();

    PtyInstrument &pty;
    const QByteArray piece;
    const int bytesPerSecond;
    std::atomic<qint64> sent{0};
    std::atomic_bool stopping{false};
    std::thread thread;
};
