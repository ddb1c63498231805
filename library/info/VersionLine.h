#pragma once
// The about dialog's version line: "Version 2.0.3 (date)", the date being the day the
// component's file was last changed, in the user's short date format.

#include <QLocale>
#include <QString>

namespace nv::info {

// For the given file; nothing between the brackets when the file cannot be found.
QString versionLine(const QString& libraryFile, const QLocale& locale = QLocale());

// For the file this component was loaded from.
QString ownVersionLine();

} // namespace nv::info
