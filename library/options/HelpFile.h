#pragma once
// Where the library's help file lives: beside the library file, one per language.

#include <QString>

namespace nv::options {

// <folder of the library>/Narravox_de.chm for German (2000), Narravox_en.chm otherwise.
QString helpFilePath(int languageBase);

} // namespace nv::options
