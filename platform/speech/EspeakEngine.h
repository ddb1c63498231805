#pragma once
// espeak-ng in process: one mode per language voice it has data for ("English
// (America)", "Deutsch", ...). The library is process-wide, so every EspeakEngine shares
// one initialisation and takes turns at synthesis. User text goes in as plain text:
// SSML and phoneme input stay off.

#include "speech/SpeechEngine.h"
#include "speech/Synthesizer.h"

#include <memory>

namespace nv::speech {

class EspeakEngine : public SpeechEngine,
                     public Synthesizer,
                     public std::enable_shared_from_this<EspeakEngine> {
public:
    // Starts the library on first use; without its data files the engine has no modes
    // and says why on stderr.
    EspeakEngine();

    QString key() const override { return QStringLiteral("espeak"); }
    QList<SpeechMode> modes() const override;
    std::unique_ptr<Utterance> createUtterance(const SpeechMode& mode, const QString& text,
                                               const QList<TextPiece>& pieces,
                                               const AudioTarget& target) override;

    int sampleRate(const SpeechMode& mode) const override;
    bool synthesize(const SpeechMode& mode, const TextPiece& piece, SynthesisOutput& out) override;
};

} // namespace nv::speech
