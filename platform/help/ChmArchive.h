#pragma once
// The files inside a .chm, read once through chmlib and kept in memory. Our help books
// are small; holding them whole means a truncated or damaged file is found when it is
// opened, not half-way through a page, and chmlib is not touched afterwards.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace nv::help {

enum class ChmError {
    None,
    Missing,     // no such file
    Unreadable,  // there, but a folder or not readable by this user
    NotHelpFile, // chmlib does not recognise it
    Damaged,     // a listed file cannot be read in full, or the contents are missing
    TooLarge,    // more than we are willing to hold in memory
};

struct ChmArchive {
    // Every file, keyed by its path in lower case ("/options.htm"); paths inside a help
    // file are not case sensitive.
    QMap<QString, QByteArray> files;
};

// Reads the archive at path. On failure the archive is left empty.
ChmError readChmArchive(const QString& path, ChmArchive* archive);

// The same for bytes in memory (the fuzz target); goes through a memory file.
ChmError readChmArchive(const QByteArray& bytes, ChmArchive* archive);

} // namespace nv::help
