#pragma once
// espeak-ng in process: one mode per language voice it has data for ("English
// (America)", "Deutsch", ...). The library is process-wide, so every EspeakEngine shares
// one initialisation and takes turns at synthesis. User text goes in as plain text:
// SSML and phoneme input stay off.

#include "speech/SynthesizingEngine.h"

namespace nv::speech {

class EspeakEngine : public SynthesizingEngine {
public:
    // Starts the library on first use; without its data files the engine has no modes
    // and says why on stderr.
    EspeakEngine();
    // For a process that only writes speech to files: larger pieces of audio and no mouth
    // events. Takes effect when called before the synthesiser starts.
    static void preferThroughput();

    QString key() const override { return QStringLiteral("espeak"); }
    QList<SpeechMode> modes() const override;

    int sampleRate(const SpeechMode& mode) const override;
    bool synthesize(const SpeechMode& mode, const TextPiece& piece, SynthesisOutput& out) override;
};

} // namespace nv::speech
