// Picking the reply to the current request out of everything received up to
// the prompt. Pure: text in, a verdict and a frame out.
#pragma once

#include "link/param_frame.h"

// `received` may hold more than one answer: a late answer to an earlier
// request, a repeated one, text in front of the echo. Each answer, ended by
// its prompt, is cut after the last echo of `commandName` in it and checked
// on its own. The verdict is:
// - Accepted, with `reply` set to the newest answer that is the request's;
// - else the newest rejection of an answer that may be the request's (a
//   retry sends the request again);
// - else OtherParameter or NoAnswer, when nothing received answers this
//   request (the wait goes on).
// `reply` is written only when the verdict is Accepted, so it never holds
// another parameter's bytes.
ReplyVerdict SelectReply(const QString &received, const QString &commandName,
                         const ParamFrame &request, ParamFrame &reply);
