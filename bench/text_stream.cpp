// The benchmark's text stream.
#include "text_stream.h"

#include "sim/pty_transport.h"

#include <QElapsedTimer>
#include <chrono>

// A worker thread, started once the other members are set, wakes after 5 ms sleeps and emits the
// pieces that have fallen due, until stop() raises the flag and joins it.
TextStream::TextStream(PtyInstrument &instrumentPty, const QByteArray &streamed, int rate)
    : pty(instrumentPty), piece(streamed), bytesPerSecond(rate), thread([this] { run(); })
{
}

TextStream::~TextStream()
{
    stop();
}

void TextStream::stop()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
}

void TextStream::run()
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Counted from the start, so a late wake-up is caught up: 5 ms at 10000 bytes/s make 50
        // bytes due.
        const qint64 due = elapsed.nsecsElapsed() / 1000 * bytesPerSecond / 1000000;
        QByteArray burst;
        while (sent + burst.size() + piece.size() <= due)
            burst += piece;
        if (burst.isEmpty())
            continue;
        pty.withInstrument(
            [&](SimulatedInstrument &instrument) { instrument.emitText(burst, pty.nowMs()); });
        sent += burst.size();
    }
}
