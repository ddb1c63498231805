#pragma once
// The site maps of a help book: the table of contents (.hhc) and the index (.hhk). Both
// are HTML lists of <OBJECT type="text/sitemap"> entries with "Name" and "Local" params.

#include <QByteArray>
#include <QList>
#include <QString>

namespace nv::help {

struct SiteMapEntry {
    QString name;
    QString local; // the page, relative to the book's root; may carry a "#anchor"
    int level = 0; // 0 for the top of the list; a child is exactly one deeper
};

// Entries in document order. Nesting deeper than one step at a time, lists closed that
// were never opened and entries without a name are evened out or dropped.
QList<SiteMapEntry> parseSiteMap(const QByteArray& bytes);

} // namespace nv::help
