#pragma once
// flite in process: its US English voices, each a mode. The library keeps global state,
// so every FliteEngine shares the voices and takes turns at synthesis. Text goes in
// sentence by sentence, so a stop waits for one sentence at most.

#include "speech/SpeechEngine.h"
#include "speech/Synthesizer.h"

#include <memory>

namespace nv::speech {

class FliteEngine : public SpeechEngine,
                    public Synthesizer,
                    public std::enable_shared_from_this<FliteEngine> {
public:
    FliteEngine();

    QString key() const override { return QStringLiteral("flite"); }
    QList<SpeechMode> modes() const override;
    std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                               const QList<TextPiece>& pieces,
                                               const AudioTarget& target) override;

    int sampleRate(const SpeechMode& mode) const override;
    bool synthesize(const SpeechMode& mode, const TextPiece& piece, SynthesisOutput& out) override;
};

} // namespace nv::speech
