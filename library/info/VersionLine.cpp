#include "info/VersionLine.h"

#include "core/Narravox.h"
#include "shell/Folders.h"

#include <QFileInfo>

namespace nv::info {

QString versionLine(const QString& libraryFile, const QLocale& locale) {
    const QFileInfo file(libraryFile);
    const QString date = file.exists()
                             ? locale.toString(file.lastModified().date(), QLocale::ShortFormat)
                             : QString();
    return QStringLiteral("Version ") + core::Narravox::version() + QStringLiteral(" (") + date +
           QLatin1Char(')');
}

QString ownVersionLine() {
    return versionLine(shell::ModuleFile());
}

} // namespace nv::info
