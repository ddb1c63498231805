#pragma once
// A character's voice through the speech layer. The mode id set on the character wins;
// when it is empty or installed nowhere, the character file's own voice, then the speech
// layer's default mode.

#include "agent/AgentSpeechOutput.h"

#include "speech/SpeechChannel.h"
#include "speech/SpeechTags.h"

#include <QString>

#include <optional>

namespace nv::agent {

class AgentSpeechChannel : public AgentSpeechOutput {
    Q_OBJECT
public:
    explicit AgentSpeechChannel(const QString& characterModeId);

    bool speak(const QString& taggedText, const QString& modeId, QString* error) override;
    void stop() override;
    QString shownText(const QString& taggedText) const override;

    // The mode a request with this id is spoken with; nullopt when there is no voice.
    std::optional<speech::SpeechMode> resolveMode(const QString& modeId) const;
    QString resolveModeId(const QString& modeId) const;

private:
    speech::SpeechChannel channel_;
    QString characterModeId_;
    // The text under way as shown; it maps the engine's word positions into the balloon.
    speech::ShownText shown_;
    QString shownOf_;
    bool stopping_ = false; // a stop of ours, not a failure
};

} // namespace nv::agent
