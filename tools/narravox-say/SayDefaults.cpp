#include "SayDefaults.h"

#include "shell/Folders.h"
#include "speech/EngineRegistry.h"
#include "speech/LocaleTable.h"

#include <QDir>

namespace say {

QString defaultAgentPath() {
    return QDir::cleanPath(nv::shell::GetWindowsFolder() + QStringLiteral("/msagent/chars"));
}

QString defaultAgentFile(const QString& folder) {
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.acs")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    return files.value(0);
}

std::optional<nv::speech::SpeechMode> defaultVoice() {
    const QList<nv::speech::SpeechMode> modes = nv::speech::EngineRegistry::system().modes();
    for (const nv::speech::SpeechMode& mode : modes) {
        if ((mode.languageId & 0x3ff) == 0x09) // any English
            return mode;
    }
    if (!modes.isEmpty())
        return modes.first();
    return std::nullopt;
}

QString voiceText(const nv::speech::SpeechMode& mode) {
    return QStringList{mode.productName, nv::speech::GetLanguageName(mode.languageId), mode.speaker,
                       mode.bracedModeId()}
        .join(QStringLiteral(" - "));
}

} // namespace say
