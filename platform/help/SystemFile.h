#pragma once
// The "#SYSTEM" file of a .chm: which file holds the contents and the index, the page
// to start with, the title and the language.

#include <QByteArray>
#include <QString>

namespace nv::help {

struct ChmSystem {
    QString contentsFile; // "Narravox.hhc", as named in the project
    QString indexFile;
    QString defaultTopic;
    QString title;
    quint32 lcid = 0; // Windows locale id of the book, 0 when not given
};

// Reads the records it knows and skips the others; a record cut short ends the reading.
ChmSystem parseChmSystem(const QByteArray& bytes);

} // namespace nv::help
