#pragma once
// An engine that speaks through SynthesisUtterance: it hands itself to the utterance as
// its Synthesizer, so it must live in a shared_ptr (EngineFactory makes it so) and stays
// alive while a worker thread still synthesises with it.

#include "speech/SpeechEngine.h"
#include "speech/Synthesizer.h"

#include <memory>

namespace nv::speech {

class SynthesizingEngine : public SpeechEngine,
                           public Synthesizer,
                           public std::enable_shared_from_this<SynthesizingEngine> {
public:
    std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                               const QList<TextPiece>& pieces,
                                               const AudioTarget& target) final;
    // The sample rate is known once the synthesiser has started.
    void prepare(const SpeechMode& mode) override { sampleRate(mode); }
};

} // namespace nv::speech
