/*
 * Makes each utterance of an engine that synthesises its own samples, with a shared reference to
 * this engine and a sink for the target.
 */
#include "speech/SynthesizingEngine.h"

#include "speech/AudioSink.h"
#include "speech/SynthesisUtterance.h"

namespace nv::speech {

// Only the pieces are synthesised; the whole text goes unused.
std::unique_ptr<Utterance> SynthesizingEngine::createUtterance(const SpeechMode& mode,
                                                               const QString&,
                                                               const QList<TextPiece>& pieces,
                                                               const AudioTarget& target) {
    return std::make_unique<SynthesisUtterance>(shared_from_this(), mode, pieces,
                                                createAudioSink(target));
}

} // namespace nv::speech
