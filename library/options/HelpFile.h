#pragma once
// Where the library's help file lives: in the help folder of our data, one per language.

#include <QString>

namespace nv::options {

// <data folder>/help/Narravox_de.chm for German (2000), Narravox_en.chm otherwise.
QString helpFilePath(int languageBase);

// Looks in `folder` instead (empty: the data folder's help again), so a test can show a
// missing file without touching the installed ones.
void setHelpFolder(const QString& folder);

} // namespace nv::options
