#include "shell/Folders.h"

#include "diagnostics/Environment.h"
#include "shell/ModuleFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nv::shell {

QString ModuleFile() {
    return moduleFileOf(reinterpret_cast<const void*>(&ModuleFile));
}

QString DataFolder() {
    const QString file = ModuleFile();
    const QDir module(file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath());
    // The build tree keeps bin/ and lib/ side by side with share/; an install puts the
    // component deeper, in a private folder below the libraries, so that path comes from
    // the build's install layout.
    const char* const candidates[] = {"../share/narravox", NARRAVOX_PROGRAMS_TO_DATA,
                                      NARRAVOX_COMPONENT_TO_DATA};
    QString first;
    for (const char* relative : candidates) {
        const QString path = QDir::cleanPath(module.filePath(QString::fromUtf8(relative)));
        if (QFileInfo(path).isDir())
            return path;
        if (first.isEmpty())
            first = path;
    }
    return first;
}

QString GetWindowsFolder() {
    const QString overridden = nv::diagnostics::trustedVariableText("NARRAVOX_WINDOWS_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return DataFolder();
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace nv::shell
