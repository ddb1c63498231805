#pragma once
// The part of a real engine that turns one piece of text into samples. Runs on the
// utterance's worker thread; engines serialise their library's use inside.

#include "speech/MouthShape.h"
#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"

#include <QList>

#include <cstdint>

namespace nv::speech {

struct SynthEvent {
    enum class Kind { Word, Mouth };
    Kind kind = Kind::Word;
    qint64 sample = 0;                     // from the start of the piece
    qsizetype position = 0;                // Word: in the piece's text (UTF-16 units)
    qsizetype length = 0;                  // Word
    MouthShape shape = MouthShape::Closed; // Mouth
};

class SynthesisOutput {
public:
    virtual ~SynthesisOutput() = default;
    // Samples that follow the previous ones, with the events that fall in them or
    // before. False means: stop synthesising, the text was stopped.
    virtual bool deliver(const std::int16_t* samples, qsizetype count,
                         const QList<SynthEvent>& events) = 0;
    // False when only the samples matter (a file): the engine may leave the events out.
    virtual bool wantsEvents() const { return true; }
};

class Synthesizer {
public:
    virtual ~Synthesizer() = default;
    virtual int sampleRate(const SpeechMode& mode) const = 0;
    // False when stopped or when the engine failed.
    virtual bool synthesize(const SpeechMode& mode, const TextPiece& piece,
                            SynthesisOutput& out) = 0;
};

} // namespace nv::speech
