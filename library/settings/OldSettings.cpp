/*
 * Translates values of the predecessor settings with small lookup tables: old voice names to new
 * ones, two-letter language codes to locale ids, and the language code to its engine.
 */
#include "settings/OldSettings.h"

namespace nv::settings {

namespace {

struct VoiceRename {
    const char* oldName;
    const char* newName;
};

// Only consulted for the "US" code; names not listed here pass through unchanged.
constexpr VoiceRename TruVoiceNames[] = {
    {"Adult Male #1", "Peter"},   {"Adult Male #2", "Sidney"}, {"Adult Male #3", "Eddie"},
    {"Adult Male #4", "Douglas"}, {"Adult Male #5", "Biff"},   {"Adult Male #6", "Amos"},
    {"Adult Male #7", "Melvin"},  {"Adult Male #8", "Alex"},   {"Adult Female #1", "Wanda"},
    {"Adult Female #2", "Julia"},
};

struct LanguageCode {
    const char* code;
    std::int32_t localeId;
};

// Searched linearly by exact, case-sensitive code; an unknown code yields 0.
constexpr LanguageCode LanguageCodes[] = {
    {"DE", 1031}, {"EN", 2057}, {"FR", 1036}, {"IT", 1040}, {"JP", 1041}, {"US", 1033},
    {"KR", 1042}, {"NL", 1043}, {"PR", 1046}, {"RU", 1049}, {"SP", 1034},
};

const QString UsCode = QStringLiteral("US");

} // namespace

QString oldEngineName(const QString& voiceLang) {
    // Any code other than exactly "US", including an empty one, maps to the other engine.
    return voiceLang == UsCode ? OldUsEngine : OldOtherEngine;
}

QString newVoiceName(const QString& voice, const QString& voiceLang) {
    if (voiceLang != UsCode)
        return voice;
    // Exact, case-sensitive match: "adult male #1" stays as it is.
    for (const VoiceRename& rename : TruVoiceNames) {
        if (voice == QLatin1String(rename.oldName))
            return QLatin1String(rename.newName);
    }
    return voice;
}

std::int32_t localeIdFromOldCode(const QString& code) {
    for (const LanguageCode& entry : LanguageCodes) {
        if (code == QLatin1String(entry.code))
            return entry.localeId;
    }
    return 0;
}

// Upper-cases the first character and lower-cases the rest. A leading high surrogate followed by
// another unit is taken as one character, so the pair is not split.
QString Capitalize(const QString& text) {
    if (text.isEmpty())
        return text;
    // The first character may be a surrogate pair; upper-case it as a whole.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

} // namespace nv::settings
