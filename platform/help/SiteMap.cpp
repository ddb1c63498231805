/*
 * Flattens a site map in one pass over its tags, ignoring text. Each <ul> and </ul> moves a depth
 * counter. Each <object type="text/sitemap"> starts an entry that takes its first Name and Local
 * params. finish emits the entry when a new object starts, when the object or list closes, or when
 * the page ends, with depth − 1 as its level, capped at one deeper than the entry before it and at
 * kMaxSiteMapLevel.
 */
#include "help/SiteMap.h"

#include "help/HtmlScan.h"

namespace nv::help {

QList<SiteMapEntry> parseSiteMap(const QByteArray& bytes) {
    QList<SiteMapEntry> entries;
    int depth = 0; // open <ul> elements
    bool inEntry = false;
    SiteMapEntry entry;
    const auto finish = [&] {
        if (inEntry && !entry.name.trimmed().isEmpty()) {
            entry.name = entry.name.trimmed();
            const int parentLevel = entries.isEmpty() ? -1 : entries.last().level;
            // Example: after an entry at level 0, depth 5 gives qBound(0, 4, 1) = 1. An object
            // outside every list gets level 0.
            entry.level = qBound(0, depth - 1, qMin(parentLevel + 1, kMaxSiteMapLevel));
            entries.append(entry);
        }
        inEntry = false;
    };
    scanHtml(decodePage(bytes), {}, [&](const HtmlTag& tag) {
        if (tag.name == u"ul") {
            ++depth;
        } else if (tag.name == u"/ul") {
            // Finishes before leaving the list, so the entry gets the level of the list it was in.
            finish();
            depth = qMax(0, depth - 1);
        } else if (tag.name == u"object") {
            finish();
            inEntry = tag.attribute(u"type").compare(QLatin1String("text/sitemap"),
                                                     Qt::CaseInsensitive) == 0;
            entry = {};
        } else if (tag.name == u"/object") {
            finish();
        } else if (tag.name == u"param" && inEntry) {
            // Param names match in any case ("Name", "NAME").
            const QString name = tag.attribute(u"name").toLower();
            const QString value = tag.attribute(u"value");
            // An index entry may name several topics; the first name is the keyword and the
            // first page is where it leads.
            if (name == u"name" && entry.name.isEmpty())
                entry.name = value;
            else if (name == u"local" && entry.local.isEmpty())
                entry.local = value.trimmed();
        }
    });
    // Emits an entry left open at the end of the page.
    finish();
    return entries;
}

} // namespace nv::help
