#pragma once
// flite in process: its US English voices, each a mode. The library keeps global state,
// so every FliteEngine shares the voices and takes turns at synthesis. Text goes in
// sentence by sentence, so a stop waits for one sentence at most.

#include "speech/SynthesizingEngine.h"

namespace nv::speech {

class FliteEngine : public SynthesizingEngine {
public:
    FliteEngine();

    QString key() const override { return QStringLiteral("flite"); }
    QList<SpeechMode> modes() const override;

    int sampleRate(const SpeechMode& mode) const override;
    bool synthesize(const SpeechMode& mode, const TextPiece& piece, SynthesisOutput& out) override;
};

} // namespace nv::speech
