#pragma once
// Where the build puts the compiled help files.

#include <QString>

inline QString builtHelpFile(const QString& lang) {
    return qEnvironmentVariable("NARRAVOX_BUILD_DIR") +
           QStringLiteral("/share/narravox/help/Narravox_%1.chm").arg(lang);
}
