/*
 * Adapts Speech Dispatcher to SpeechEngine. Modes come from the shared background listing.
 * Utterances either play through the server or, when the target is a file, are refused with
 * speechdNoFile()'s reason, which the refused utterance later reports as its failure.
 */
#include "speech/SpeechdEngine.h"

#include "speech/RefusedUtterance.h"
#include "speech/SpeechdListing.h"
#include "speech/SpeechdModes.h"
#include "speech/SpeechdUtterance.h"

namespace nv::speech {

QString speechdNoFile() {
    return QStringLiteral("a Speech Dispatcher voice cannot be written to a file: the server "
                          "plays the sound itself and gives none back; choose another voice");
}

QString SpeechdEngine::key() const {
    return QString::fromUtf16(speechdKey);
}

QList<SpeechMode> SpeechdEngine::modes() const {
    return SpeechdListing::get().modes();
}

std::unique_ptr<Utterance> SpeechdEngine::createUtterance(const SpeechMode& mode,
                                                          const QString& /*text*/,
                                                          const QList<TextPiece>& pieces,
                                                          const AudioTarget& target) {
    // A silent or empty file must not pass for the speech.
    if (target.kind == AudioTarget::Kind::Wav)
        return std::make_unique<RefusedUtterance>(speechdNoFile());
    // Speaks from the parsed pieces alone; the raw text is not passed on.
    return std::make_unique<SpeechdUtterance>(mode, pieces);
}

void SpeechdEngine::awaitModes(std::chrono::steady_clock::time_point deadline) {
    SpeechdListing& listing = SpeechdListing::get();
    listing.modes(); // starts the listing a server not yet listed needs
    // Blocks the calling thread, at most until the deadline, for the listing started just above.
    listing.await(deadline);
}

} // namespace nv::speech
