#include "options/HelpFile.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace nv::options {

namespace {

QString& chosenFolder() {
    static QString folder;
    return folder;
}

} // namespace

void setHelpFolder(const QString& folder) {
    chosenFolder() = folder;
}

QString helpFilePath(int languageBase) {
    // The file this code was loaded from: libnarravox.so in a wrapper, the program itself
    // when linked in statically (tests).
    Dl_info info{};
    QString folder = chosenFolder().isEmpty() ? QDir::currentPath() : chosenFolder();
    if (chosenFolder().isEmpty() && dladdr(reinterpret_cast<void*>(&helpFilePath), &info) != 0 &&
        info.dli_fname)
        folder = QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return folder + QStringLiteral("/Narravox_") +
           (languageBase == 2000 ? QStringLiteral("de") : QStringLiteral("en")) +
           QStringLiteral(".chm");
}

} // namespace nv::options
