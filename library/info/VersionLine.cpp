/*
 * Builds the version text from the compiled-in version and the file's modification date in the
 * locale's short format; ownVersionLine passes the loaded module's path.
 */
#include "info/VersionLine.h"

#include "shell/Folders.h"
#include <narravox/version.h>

#include <QFileInfo>

namespace nv::info {

QString versionLine(const QString& libraryFile, const QLocale& locale) {
    const QFileInfo file(libraryFile);
    // A missing file gives an empty date, so the line ends in empty brackets.
    const QString date = file.exists()
                             ? locale.toString(file.lastModified().date(), QLocale::ShortFormat)
                             : QString();
    return QStringLiteral("Version ") + QStringLiteral(NARRAVOX_VERSION_TEXT) +
           QStringLiteral(" (") + date + QLatin1Char(')');
}

QString ownVersionLine() {
    return versionLine(shell::ModuleFile());
}

} // namespace nv::info
