#pragma once
// Speech Dispatcher's voices as our modes: one mode per output module and voice, with the
// ranges its speech tags map onto the server's -100..100 (see SpeechdProsody.h).

#include "speech/SpeechMode.h"

#include <QList>
#include <QString>

namespace nv::speech {

// One voice as an output module lists it.
struct SpeechdVoice {
    QString name;     // "English (Great Britain)", "Alan"
    QString language; // a language tag: "en-gb", "en"
    QString variant;  // "none", or the variant the name is made of ("Afrikaans+Adam")
};

// Our key of the engine, and its prefix of mode voices ("<module>/<voice name>").
inline constexpr char16_t speechdKey[] = u"speechd";

// The modes of one module, in its order. Voices in a language without a Windows locale
// id are left out (they could be neither stored nor shown by language). A module that
// lists plain voices and their variants (espeak-ng: thousands of them) gives the plain
// ones only; one that lists variants alone keeps them.
QList<SpeechMode> speechdModes(const QString& module, const QList<SpeechdVoice>& voices);

// The module and the voice name of a mode made here; empty strings for another mode.
struct SpeechdVoiceName {
    QString module;
    QString voice;
};
SpeechdVoiceName speechdVoiceOf(const SpeechMode& mode);

} // namespace nv::speech
