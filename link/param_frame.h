// The parameter frame of the instrument's cfg_get / cfg_set transactions,
// its CRC-16/MODBUS checksum, the request line and the reply checks.
// Pure functions over bytes and text: no widget, no port.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// What the instrument's command line shows when it waits for the next line.
inline const QString commandLinePrompt = QStringLiteral("cli> ");

// Byte 0 selects the board (0x00 main, 0x40 gas, 0x80 filter pumps,
// 0xC0-0xC2 sorbent board); byte 1 is index * 16 + board type code.
struct ParamId
{
    uint8_t group = 0;
    uint8_t index = 0;
};

struct ParamFrame
{
    static constexpr int capacity = 64;

    uint16_t length = 0;
    uint8_t bytes[capacity] = {};
    uint16_t crc = 0;

    // Starts a request: length 2 with the ParamId in bytes 0 and 1.
    void start(ParamId id);
};

uint16_t Crc16(const uint8_t *data, int length);

// Pads the request to a whole number of 16-bit words and computes its crc.
void SealRequest(ParamFrame &request);

// "crc wordN-1 ... word0 length command" followed by CR: the instrument takes
// its arguments before the command word, the last frame word first.
QByteArray RequestLine(const ParamFrame &request, const QString &commandName);

// QString::toUInt in base 10; text that is no number, or too big, reads as 0.
uint32_t DecimalField(const QString &field);

// What the instrument answered after its echo of `echoWord`: the text after
// the echoed word and the one character ending it, without the character in
// front of the prompt and the prompt itself. Positions taken from the text are
// checked, so a prompt right at the start or a missing prompt is harmless.
QString AnswerAfterEcho(const QString &received, const QString &echoWord);

enum class ReplyVerdict
{
    Accepted,
    TooFewFields, // an error text or an empty line
    BadLength,    // odd, or not matching the number of words
    BadChecksum,
    EchoDiffers,    // a set answered with another frame than the one written
    OtherParameter, // a sound frame, but not of the ParamId asked for
    NoAnswer,       // nothing received holds the command's echo
};

// Checks the answer to a transaction and rebuilds `reply` from it.
// `answer` is the text of AnswerAfterEcho for the command word. Only a reply
// whose ParamId (bytes 0-1) is the request's answers it: a late or repeated
// answer to an earlier request has a sound checksum too.
ReplyVerdict ParseReply(const QString &answer, const QString &commandName,
                        const ParamFrame &request, ParamFrame &reply);
