#pragma once
// What narravox-say passes for a setting that is neither given as an option nor stored,
// so a fresh installation speaks at once without anything being written to the settings.

#include "speech/SpeechMode.h"

#include <QString>

#include <optional>

namespace nv::say {

// The installed characters' folder: msagent/chars in the "Windows folder" (our data dir).
QString defaultAgentPath();
// The first character file (*.acs, by name) in the folder; "" when there is none.
QString defaultAgentFile(const QString& folder);
// The voice every program speaks with when none is chosen (EngineRegistry::defaultMode).
std::optional<nv::speech::SpeechMode> defaultVoice();
// "engine - language - voice - {MODE-ID}", the form of the stored Voice setting.
QString voiceText(const nv::speech::SpeechMode& mode);
// The voices to list: sorted by engine, language name and voice; with a language tag only
// those of that language ("de" takes every German, "en-GB" only British English).
QList<nv::speech::SpeechMode> listedVoices(QList<nv::speech::SpeechMode> modes,
                                           const QString& language);
// A bracket mode as the options dialog takes it: exactly four digits 0 or 1.
bool isBracketMode(const QString& mode);

} // namespace nv::say
