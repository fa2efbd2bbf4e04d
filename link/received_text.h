// The receive step's handling of text: the instrument's bytes become
// characters of rxText, and a prompt says that an answer is complete.
// Pure: bytes and text in, text and flags out.
#pragma once

#include <QByteArray>
#include <QString>

// What the console holds before it is emptied, in characters; text without a
// prompt is kept up to as many. An instrument that streams text and never
// shows its prompt (a debug dump, a wrong baud rate) would otherwise grow
// either without end.
constexpr qsizetype consoleCharacterLimit = 262143;
// What a cut keeps of the newest text: more than the longest request echo
// and reply line together, so an answer that began before the cut stays
// whole and its prompt is still found.
constexpr qsizetype rxTextKeptAtCut = 1024;

struct ReceivedText
{
    bool nulArrived = false;    // one or more NUL bytes were dropped
    bool promptArrived = false; // rxText holds a whole answer, up to the prompt
};

// Appends `bytes` to `rxText`, one character per byte with the byte's code;
// line feeds and NUL bytes never enter it. Then looks for the prompt in the
// whole of rxText, and cuts rxText down when it has grown past its limit
// without one.
ReceivedText AppendReceivedBytes(QString &rxText, const QByteArray &bytes);

// What the console shows of a whole answer: rxText, and one "<NUL>" line
// after it when NUL bytes arrived since the last answer shown.
QString ConsoleCopy(const QString &rxText, bool nulSeen);
