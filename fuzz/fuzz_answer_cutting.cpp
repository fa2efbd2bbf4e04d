// Cutting an answer out of received text: everything up to the echoed word
// and the character after it goes, and so do the character in front of the
// prompt and the prompt. Input: one byte for the echo word's length, the
// word, then the received text.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const int wordLength = input.byte() % 17;
    QString echoWord;
    for (int i = 0; i < wordLength; ++i)
        echoWord += QChar(input.byte());
    const QString received = input.remainingText();

    const QString answer = AnswerAfterEcho(received, echoWord);

    const qsizetype echoAt = received.indexOf(echoWord);
    const QString rest = echoAt < 0 ? received : received.mid(echoAt + echoWord.size() + 1);
    const qsizetype promptAt = rest.indexOf(QStringLiteral("cli>"));
    if (promptAt < 0) {
        FUZZ_REQUIRE(answer == rest);
        return 0;
    }
    // What lies before the answer line's last character and after the
    // prompt is kept; only those six characters go.
    FUZZ_REQUIRE(answer.size() <= rest.size() - 4);
    FUZZ_REQUIRE(promptAt == 0 || answer.startsWith(rest.left(promptAt - 1)));
    FUZZ_REQUIRE(answer.endsWith(rest.mid(promptAt + commandLinePrompt.size())));
    return 0;
}
