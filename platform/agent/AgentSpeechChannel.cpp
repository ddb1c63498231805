#include "agent/AgentSpeechChannel.h"

#include "speech/EngineRegistry.h"

namespace nv::agent {

AgentSpeechChannel::AgentSpeechChannel(const QString& characterModeId)
    : characterModeId_(characterModeId) {
    connect(&channel_, &speech::SpeechChannel::word, this,
            [this](qsizetype position, qsizetype length) {
                const qsizetype shown = shown_.fromTagged(position);
                if (shown >= 0)
                    emit word(shown, length);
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

std::optional<speech::SpeechMode> AgentSpeechChannel::resolveMode(const QString& modeId) const {
    return speech::EngineRegistry::system().chooseMode({modeId, characterModeId_});
}

QString AgentSpeechChannel::resolveModeId(const QString& modeId) const {
    const std::optional<speech::SpeechMode> mode = resolveMode(modeId);
    return mode ? mode->bracedModeId() : QString();
}

bool AgentSpeechChannel::speak(const QString& taggedText, const QString& modeId, QString* error) {
    const std::optional<speech::SpeechMode> mode = resolveMode(modeId);
    if (!mode) {
        if (error)
            *error = QStringLiteral("no speech engine is installed");
        return false;
    }
    // Read once: the voice speaks these pieces and the balloon shows them.
    const QList<speech::TextPiece> pieces = speech::parseSpeechTags(taggedText, *mode);
    shown_ = speech::ShownText(pieces);
    shownOf_ = taggedText;
    // A text still under way is stopped by the channel first: that is ours, no failure.
    stopping_ = true;
    const bool speaking = channel_.speak(*mode, taggedText, pieces);
    stopping_ = false;
    return speaking;
}

void AgentSpeechChannel::stop() {
    stopping_ = true;
    channel_.stop();
    stopping_ = false;
}

QString AgentSpeechChannel::shownText(const QString& taggedText) const {
    return taggedText == shownOf_ ? shown_.text() : AgentSpeechOutput::shownText(taggedText);
}

} // namespace nv::agent
