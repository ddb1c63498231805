#pragma once
// What the settings of the predecessor products look like and how their voice names and
// language codes translate into ours.

#include <QString>

#include <cstdint>

namespace nv::settings {

inline const QString OldUsEngine = QStringLiteral("TruVoice");
inline const QString OldOtherEngine = QStringLiteral("L&H TTS3000");

// The engine an old voice belongs to: TruVoice for "US", the other engine for the rest.
QString oldEngineName(const QString& voiceLang);

// The new name of an old TruVoice voice ("Adult Male #1" gives "Peter"); any other name
// stays as it is. Only voices of "US" were TruVoice voices.
QString newVoiceName(const QString& voice, const QString& voiceLang);

// The Windows locale id of an old voice language code ("US" gives 1033); 0 for a code
// the old products did not use.
std::int32_t localeIdFromOldCode(const QString& code);

// The text with its first character in upper case and all others in lower case
// ("MERLIN.ACS" gives "Merlin.acs").
QString Capitalize(const QString& text);

} // namespace nv::settings
