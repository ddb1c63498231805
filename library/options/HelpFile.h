#pragma once
// Where the library's help file lives: beside the library file, one per language.

#include <QString>

namespace nv::options {

// <folder of the library>/Narravox_de.chm for German (2000), Narravox_en.chm otherwise.
QString helpFilePath(int languageBase);

// Looks in `folder` instead (empty: beside the library again), so a test can show a
// missing file without touching the installed ones.
void setHelpFolder(const QString& folder);

} // namespace nv::options
