#include "shell/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace nv::shell {

namespace {

// The file this code was loaded from: libnarravox.so inside a wrapper process, the
// executable when linked statically (tests, tools).
QString moduleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleFolder), &info) == 0 || !info.dli_fname)
        return QDir::currentPath();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

} // namespace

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
