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

// What a reader is shown of a tagged text: exactly what is spoken, the pieces' texts one
// after the other. So a sequence that is no tag ("C:\dir\file") is shown as it is said.
class ShownText {
public:
    ShownText() = default;
    explicit ShownText(const QList<TextPiece>& pieces);
    // The tagged text read with any mode: which tags count does not depend on the mode.
    explicit ShownText(const QString& tagged);

    const QString& text() const { return text_; }
    // The place in text() of a place in the tagged text (a word reported by an engine), at
    // most the end of its piece; -1 for a place before the first piece, where no word is.
    qsizetype fromTagged(qsizetype taggedPosition) const;

private:
    QString text_;
    QList<qsizetype> taggedStarts_; // per piece, its position in the tagged text
    QList<qsizetype> shownStarts_;  // per piece, its position in text()
};

} // namespace nv::speech
