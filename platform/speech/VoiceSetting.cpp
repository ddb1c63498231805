/*
 * Turns a mode into the stored voice text and reads it back, splitting on the same separator.
 */
#include "speech/VoiceSetting.h"

#include "speech/LocaleTable.h"

#include <QStringList>

namespace nv::speech {

namespace {

constexpr QStringView separator = u" - ";

} // namespace

VoiceSetting VoiceSetting::of(const SpeechMode& mode) {
    return {mode.productName, GetLanguageName(mode.languageId), mode.speaker, mode.bracedModeId()};
}

QString VoiceSetting::toString() const {
    return QStringList{engine, language, voice, modeId}.join(separator);
}

std::optional<VoiceSetting> VoiceSetting::parse(QStringView text) {
    const QList<QStringView> parts = text.split(separator);
    // A name that itself contains " - " splits into extra parts, so the whole text is refused
    // rather than misread.
    if (parts.size() != 4)
        return std::nullopt;
    return VoiceSetting{parts[0].toString(), parts[1].toString(), parts[2].toString(),
                        parts[3].toString()};
}

} // namespace nv::speech
