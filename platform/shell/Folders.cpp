#include "shell/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace nv::shell {

namespace {

QString moduleFolder() {
    const QString file = ModuleFile();
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

} // namespace

QString ModuleFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFile), &info) == 0 || !info.dli_fname)
        return QString();
    // dladdr gives the name the file was opened by, which may be relative to the start folder.
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString GetWindowsFolder() {
    const QString overridden = qEnvironmentVariable("NARRAVOX_WINDOWS_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QDir::cleanPath(moduleFolder() + QStringLiteral("/../share/narravox"));
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace nv::shell
