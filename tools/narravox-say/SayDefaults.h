#pragma once
// What narravox-say passes for a setting that is neither given as an option nor stored,
// so a fresh installation speaks at once without anything being written to the settings.

#include "speech/SpeechMode.h"

#include <QString>

#include <optional>

namespace say {

// The installed characters' folder: msagent/chars in the "Windows folder" (our data dir).
QString defaultAgentPath();
// The first character file (*.acs, by name) in the folder; "" when there is none.
QString defaultAgentFile(const QString& folder);
// The first installed English voice, else the first voice; nullopt when there is none.
std::optional<nv::speech::SpeechMode> defaultVoice();
// "engine - language - voice - {MODE-ID}", the form of the stored Voice setting.
QString voiceText(const nv::speech::SpeechMode& mode);

} // namespace say
