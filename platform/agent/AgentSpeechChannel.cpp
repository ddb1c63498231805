#include "agent/AgentSpeechChannel.h"

#include "speech/EngineRegistry.h"
#include "speech/SpeechTags.h"

namespace nv::agent {

AgentSpeechChannel::AgentSpeechChannel(const QString& characterModeId)
    : characterModeId_(characterModeId) {
    connect(&channel_, &speech::SpeechChannel::word, this,
            [this](qsizetype position, qsizetype length) {
                // The piece holding the word gives its place in the shown text.
                for (qsizetype i = pieces_.size() - 1; i >= 0; --i) {
                    if (pieces_[i].position <= position) {
                        emit word(shownStarts_[i] + (position - pieces_[i].position), length);
                        return;
                    }
                }
            });
    connect(&channel_, &speech::SpeechChannel::mouth, this, &AgentSpeechOutput::mouth);
    connect(&channel_, &speech::SpeechChannel::started, this, &AgentSpeechOutput::started);
    connect(&channel_, &speech::SpeechChannel::finished, this, &AgentSpeechOutput::finished);
    // A text stopped by nobody here was cut off by its output; the request must not wait.
    connect(&channel_, &speech::SpeechChannel::stopped, this, [this] {
        if (!stopping_)
            emit failed(channel_.failure().isEmpty() ? QStringLiteral("the speech output stopped")
                                                     : channel_.failure());
    });
}

QString AgentSpeechChannel::resolveModeId(const QString& modeId) const {
    const speech::EngineRegistry& registry = speech::EngineRegistry::system();
    if (registry.findMode(modeId))
        return modeId;
    if (const auto own = registry.findMode(characterModeId_))
        return own->bracedModeId();
    if (const auto fallback = registry.resolveMode(modeId))
        return fallback->bracedModeId();
    return {};
}

bool AgentSpeechChannel::speak(const QString& taggedText, const QString& modeId, QString* error) {
    const QString resolved = resolveModeId(modeId);
    if (resolved.isEmpty()) {
        if (error)
            *error = QStringLiteral("no speech engine is installed");
        return false;
    }
    pieces_ = speech::parseSpeechTags(taggedText, speech::SpeechMode{});
    shownStarts_.clear();
    qsizetype shown = 0;
    for (const speech::TextPiece& piece : std::as_const(pieces_)) {
        shownStarts_ << shown;
        shown += piece.text.size();
    }
    // A text still under way is stopped by the channel first: that is ours, no failure.
    stopping_ = true;
    const bool speaking = channel_.speak(resolved, taggedText);
    stopping_ = false;
    return speaking;
}

void AgentSpeechChannel::stop() {
    stopping_ = true;
    channel_.stop();
    stopping_ = false;
}

QString AgentSpeechChannel::shownText(const QString& taggedText) const {
    QString shown;
    for (const speech::TextPiece& piece : speech::parseSpeechTags(taggedText, speech::SpeechMode{}))
        shown += piece.text;
    return shown;
}

} // namespace nv::agent
