#include "speech/SpeechdModes.h"

#include "speech/LocaleTable.h"

#include <algorithm>

namespace nv::speech {

namespace {

bool plain(const SpeechdVoice& v) {
    return v.variant.isEmpty() || v.variant.compare(u"none", Qt::CaseInsensitive) == 0;
}

} // namespace

QList<SpeechMode> speechdModes(const QString& module, const QList<SpeechdVoice>& voices) {
    const bool plainOnly = std::any_of(voices.begin(), voices.end(), plain);
    QList<SpeechMode> modes;
    for (const SpeechdVoice& v : voices) {
        if (v.name.isEmpty() || (plainOnly && !plain(v)))
            continue;
        const std::int32_t lcid = localeIdFromTag(v.language);
        if (lcid == 0)
            continue;
        SpeechMode m;
        m.engine = QString::fromUtf16(speechdKey);
        m.voice = module + QLatin1Char('/') + v.name;
        // The driver list shows one entry per module: users know their voices by module.
        m.productName = QStringLiteral("Speech Dispatcher (%1)").arg(module);
        m.speaker = v.name;
        m.languageId = lcid;
        m.modeId = deriveModeId(m.engine, m.voice);
        // Each range has the server's "normal" (0) in the middle of what the options
        // dialog's slider offers (minimum .. maximum - 1): 180 wpm, 200 Hz.
        m.minSpeed = 80;
        m.maxSpeed = 280;
        m.defaultSpeed = 180;
        m.minPitch = 100;
        m.maxPitch = 300;
        m.defaultPitch = 200;
        m.minVolume = 0;
        m.maxVolume = 65535;
        m.defaultVolume = 65535;
        modes.append(m);
    }
    return modes;
}

SpeechdVoiceName speechdVoiceOf(const SpeechMode& mode) {
    const qsizetype slash = mode.voice.indexOf(QLatin1Char('/'));
    if (mode.engine != QStringView(speechdKey) || slash <= 0)
        return {};
    return {mode.voice.left(slash), mode.voice.mid(slash + 1)};
}

} // namespace nv::speech
