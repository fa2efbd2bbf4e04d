// The whole receive step over many ticks: arbitrary bytes arrive in chunks,
// each chunk is appended to rxText, a prompt shows the answer on the console
// and the answer is consumed after the link has seen it. Input: chunks, each
// one byte for its size, one byte for how often it repeats (the low four bits
// as a power of two; the top bit sends the repeats as one burst, as after a
// paused tick, instead of one a tick), then its bytes.
#include "fuzz_input.h"
#include "link/received_text.h"

namespace {

// Enough to pass the rxText bound twice; every tick searches all of rxText,
// so the ticks are few enough to keep one input well under a second.
constexpr qsizetype maximumBytesPerInput = 2 * consoleCharacterLimit + 4096;
constexpr int maximumTicksPerInput = 512;

const QString nulMarker = QStringLiteral("<NUL>\r\n");

// The receive step as the window runs it, with what a test can know of it:
// the text received since the last answer, dropped characters removed.
class ReceiveStepModel
{
public:
    void tick(const QByteArray &bytes)
    {
        for (const char byte : bytes) {
            if (byte == '\0')
                nulPending = true;
            else if (byte != '\n')
                sinceLastAnswer.append(QChar(uchar(byte)));
        }
        const ReceivedText received = AppendReceivedBytes(rxText, bytes);
        if (received.nulArrived)
            nulSeen = true;
        checkText(received);
        if (received.promptArrived) {
            checkConsole(ConsoleCopy(rxText, nulSeen));
            nulSeen = false;
            nulPending = false;
            // The consume step, after the link step has seen the answer.
            rxText.clear();
            sinceLastAnswer.clear();
        }
    }

private:
    void checkText(const ReceivedText &received) const
    {
        FUZZ_REQUIRE(!rxText.contains(QChar('\n')) && !rxText.contains(QChar('\0')));
        FUZZ_REQUIRE(received.promptArrived == rxText.contains(commandLinePrompt));
        // A cut never loses a prompt: one that arrived is always found.
        FUZZ_REQUIRE(received.promptArrived == sinceLastAnswer.contains(commandLinePrompt));
        FUZZ_REQUIRE(received.promptArrived || rxText.size() <= consoleCharacterLimit);
        // Nothing is cut below the bound, and a cut keeps the newest text.
        if (sinceLastAnswer.size() <= consoleCharacterLimit)
            FUZZ_REQUIRE(rxText == sinceLastAnswer);
        FUZZ_REQUIRE(sinceLastAnswer.endsWith(rxText));
        FUZZ_REQUIRE(rxText.size() >= std::min(sinceLastAnswer.size(), rxTextKeptAtCut));
    }

    void checkConsole(const QString &console) const
    {
        FUZZ_REQUIRE(console == (nulPending ? rxText + nulMarker : rxText));
    }

    QString rxText;
    bool nulSeen = false;
    QString sinceLastAnswer;
    bool nulPending = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    ReceiveStepModel step;
    qsizetype bytesSent = 0;
    int ticks = 0;
    while (!input.atEnd() && bytesSent < maximumBytesPerInput && ticks < maximumTicksPerInput) {
        const int chunkSize = input.byte();
        const uint8_t repeat = input.byte();
        const QByteArray chunk = input.bytes(chunkSize);
        const int repeats = 1 << (repeat & 0x0F);
        const bool oneBurst = repeat & 0x80;
        if (oneBurst) {
            const QByteArray burst = chunk.repeated(repeats);
            step.tick(burst.left(maximumBytesPerInput - bytesSent));
            bytesSent += burst.size();
            ++ticks;
            continue;
        }
        for (int i = 0;
             i < repeats && bytesSent < maximumBytesPerInput && ticks < maximumTicksPerInput; ++i) {
            step.tick(chunk);
            bytesSent += std::max<qsizetype>(chunk.size(), 1);
            ++ticks;
        }
    }
    return 0;
}
