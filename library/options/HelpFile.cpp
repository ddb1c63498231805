/*
 * Builds the help file's path from the folder set by setHelpFolder or, when that is empty, the
 * data folder's help subfolder.
 */
#include "options/HelpFile.h"

#include "shell/Folders.h"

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
    const QString folder =
        chosenFolder().isEmpty() ? shell::DataFolder() + QStringLiteral("/help") : chosenFolder();
    return folder + QStringLiteral("/Narravox_") +
           (languageBase == 2000 ? QStringLiteral("de") : QStringLiteral("en")) +
           QStringLiteral(".chm");
}

} // namespace nv::options
