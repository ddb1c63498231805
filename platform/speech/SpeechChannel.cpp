/*
 * Runs one utterance at a time. speak() stops any current one, asks the registry for the mode's
 * engine, creates the utterance and relays its signals. Both the finished and the stopped paths
 * release the utterance before re-emitting, so isSpeaking() is already false in handlers; the
 * stopped path first copies the utterance's failure.
 */
#include "speech/SpeechChannel.h"

#include "speech/SpeechTags.h"
#include "speech/Utterance.h"

namespace nv::speech {

SpeechChannel::SpeechChannel(QObject* parent) : SpeechChannel(EngineRegistry::system(), parent) {}

SpeechChannel::SpeechChannel(EngineRegistry& registry, QObject* parent)
    : QObject(parent), registry_(registry), target_(AudioTarget::fromEnvironment()) {}

SpeechChannel::~SpeechChannel() {
    if (current_) {
        // Quietly: whoever listens may be half destroyed along with us.
        current_->disconnect(this);
        current_->stop();
    }
}

bool SpeechChannel::speak(const QString& modeId, const QString& text) {
    const std::optional<SpeechMode> mode = registry_.resolveMode(modeId);
    if (!mode) {
        stop();
        return false;
    }
    return speak(*mode, text, parseSpeechTags(text, *mode));
}

bool SpeechChannel::speak(const SpeechMode& mode, const QString& text,
                          const QList<TextPiece>& pieces) {
    // Per the header, the old text emits stopped() here, which releases it before current_ is
    // overwritten.
    stop();
    std::shared_ptr<SpeechEngine> engine = registry_.engineFor(mode);
    // No engine: returns false after the old text was already stopped, keeping mode_ and failure_
    // from the previous text.
    if (!engine)
        return false;
    mode_ = mode;
    registry_.noteSpoken(mode);
    failure_.clear();
    current_ = engine->createUtterance(mode, text, pieces, target_);
    Utterance* u = current_.get();
    connect(u, &Utterance::started, this, &SpeechChannel::started);
    connect(u, &Utterance::word, this, &SpeechChannel::word);
    connect(u, &Utterance::mouth, this, &SpeechChannel::mouth);
    connect(u, &Utterance::finished, this, [this] {
        release();
        emit finished();
    });
    connect(u, &Utterance::stopped, this, [this, u] {
        // Read before release(), which hands u to deleteLater.
        failure_ = u->failure();
        release();
        emit stopped();
    });
    u->start();
    return true;
}

void SpeechChannel::stop() {
    if (current_)
        current_->stop();
}

qint64 SpeechChannel::playedSamples() const {
    return current_ ? current_->playedSamples() : -1;
}

void SpeechChannel::release() {
    // The utterance is inside its own signal: delete it from the event loop.
    if (current_) {
        current_->disconnect(this);
        // Ownership moves to the event loop; current_ becomes null at once, so isSpeaking()
        // reports false and playedSamples() gives -1.
        current_.release()->deleteLater();
    }
}

} // namespace nv::speech
