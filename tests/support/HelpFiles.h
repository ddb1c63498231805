#pragma once
// Where the build puts the compiled help files.

#include "BuildFolders.h"

#include <QString>

inline QString builtHelpFile(const QString& lang) {
    return nv::test::buildFolder() +
           QStringLiteral("/share/narravox/help/Narravox_%1.chm").arg(lang);
}
