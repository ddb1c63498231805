#pragma once
// Splits a text with speech tags into pieces of plain text, each with the prosody in
// force for it. Only these forms are tags: "\Name\" or "\Name=value\" where Name is one
// of the known tag names (any case):
//   \Spd=n\ words per minute, \Pit=n\ Hz, \Vol=n\ 0..65535: a decimal number, clamped
//            to the mode's range;
//   \Pau=n\  n ms of silence;
//   \Rst\    back to the mode's defaults;
//   \Emp\, \Chr=..\, \Ctx=..\, \Mrk=n\, \Map=..\, \Lst\, \Vce=..\  removed, no effect.
// A malformed tag, an unknown name or a lone backslash is ordinary text.

#include "speech/SpeechMode.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace nv::speech {

struct Prosody {
    std::int32_t speed = 0;  // words per minute
    std::int32_t pitch = 0;  // Hz
    std::int32_t volume = 0; // 0..65535

    static Prosody defaultsOf(const SpeechMode& mode);
    friend bool operator==(const Prosody&, const Prosody&) = default;
};

struct TextPiece {
    qsizetype position = 0; // of text[0] in the text given to speak (UTF-16 units)
    QString text;           // plain text: no tags; control characters made blanks
    Prosody prosody;
    std::int32_t pauseMs = 0; // silence before the text
};

// Never fails: every input gives pieces. Pieces that carry neither text nor a pause are
// left out, so a tag-only text gives no pieces.
QList<TextPiece> parseSpeechTags(const QString& text, const SpeechMode& mode);

} // namespace nv::speech
