/*
 * Computes the values narravox-say falls back on: the character folder under the shell's Windows
 * folder, the first .acs file in it, the registry's default voice and its stored text form. It
 * also filters and orders voices for --list-voices and checks the --brackets form. Each function
 * stands alone and none writes a setting.
 */
#include "SayDefaults.h"

#include "shell/Folders.h"
#include "speech/EngineRegistry.h"
#include "speech/LocaleTable.h"
#include "speech/VoiceSetting.h"

#include <QDir>

namespace nv::say {

QString defaultAgentPath() {
    return QDir::cleanPath(nv::shell::GetWindowsFolder() + QStringLiteral("/msagent/chars"));
}

QString defaultAgentFile(const QString& folder) {
    // Sorted by name ignoring case, so Alice.acs comes before bob.acs; value(0) gives an empty
    // string when the list is empty, as for a missing folder.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.acs")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    return files.value(0);
}

std::optional<nv::speech::SpeechMode> defaultVoice() {
    return nv::speech::EngineRegistry::system().defaultMode();
}

QString voiceText(const nv::speech::SpeechMode& mode) {
    return nv::speech::VoiceSetting::of(mode).toString();
}

QList<nv::speech::SpeechMode> listedVoices(QList<nv::speech::SpeechMode> modes,
                                           const QString& language) {
    using nv::speech::SpeechMode;
    if (!language.isEmpty()) {
        modes.removeIf([&](const SpeechMode& mode) {
            const QString tag = nv::speech::tagFromLocaleId(mode.languageId);
            // Keeps a voice whose tag equals the language or extends it after a dash: "en" keeps
            // "en-GB" and "en-US", but not a tag such as "eng".
            return tag.compare(language, Qt::CaseInsensitive) != 0 &&
                   !tag.startsWith(language + QLatin1Char('-'), Qt::CaseInsensitive);
        });
    }
    const auto key = [](const SpeechMode& mode) {
        return QStringList{mode.productName, nv::speech::GetLanguageName(mode.languageId),
                           mode.speaker};
    };
    // The comparator walks engine, language name and speaker, deciding at the first
    // case-insensitive difference; stable_sort keeps voices with equal keys in the order the
    // registry gave them.
    std::stable_sort(modes.begin(), modes.end(), [&](const SpeechMode& a, const SpeechMode& b) {
        const QStringList ka = key(a), kb = key(b);
        for (qsizetype i = 0; i < ka.size(); ++i) {
            if (const int order = ka[i].compare(kb[i], Qt::CaseInsensitive))
                return order < 0;
        }
        return false;
    });
    return modes;
}

bool isBracketMode(const QString& mode) {
    return mode.size() == 4 &&
           std::all_of(mode.begin(), mode.end(), [](QChar c) { return c == u'0' || c == u'1'; });
}

} // namespace nv::say
