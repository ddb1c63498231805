#pragma once
// The site maps of a help book: the table of contents (.hhc) and the index (.hhk). Both
// are HTML lists of <OBJECT type="text/sitemap"> entries with "Name" and "Local" params.

#include <QByteArray>
#include <QList>
#include <QString>

namespace nv::help {

// Entries nested deeper are kept at the deepest level: a viewer builds and walks its tree
// by recursion, and a damaged or hostile file may nest tens of thousands of lists.
constexpr int kMaxSiteMapLevel = 31; // 32 levels

struct SiteMapEntry {
    QString name;
    QString local; // the page, relative to the book's root; may carry a "#anchor"
    int level = 0; // 0 for the top of the list; a child is exactly one deeper
};

// Entries in document order. Nesting deeper than one step at a time or than
// kMaxSiteMapLevel, lists closed that were never opened and entries without a name are
// evened out or dropped.
QList<SiteMapEntry> parseSiteMap(const QByteArray& bytes);

} // namespace nv::help
