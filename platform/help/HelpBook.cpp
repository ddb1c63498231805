#include "help/HelpBook.h"

#include "help/HtmlScan.h"
#include "help/SystemFile.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace nv::help {

namespace {

bool isPage(const QString& path) {
    return path.endsWith(QLatin1String(".htm")) || path.endsWith(QLatin1String(".html"));
}

// The project names a file; without one, the first of its kind in the archive.
QString findFile(const ChmArchive& archive, const QString& named, const QString& suffix) {
    if (!named.isEmpty())
        return HelpBook::bookPath(named);
    for (auto it = archive.files.cbegin(); it != archive.files.cend(); ++it)
        if (it.key().endsWith(suffix))
            return it.key();
    return {};
}

// Words of a query or a page: runs of letters and digits, case-folded.
QStringList queryWords(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[^\\w]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    return text.toCaseFolded().split(separators, Qt::SkipEmptyParts);
}

} // namespace

ChmError HelpBook::open(const QString& path) {
    return load(readChmArchive(path, &archive_));
}

ChmError HelpBook::open(const QByteArray& bytes) {
    return load(readChmArchive(bytes, &archive_));
}

ChmError HelpBook::load(ChmError read) {
    title_.clear();
    lcid_ = 0;
    defaultPage_.clear();
    contents_.clear();
    index_.clear();
    pages_.clear();
    if (read != ChmError::None)
        return read;
    const ChmSystem system = parseChmSystem(archive_.files.value(QStringLiteral("/#system")));
    const QString contentsFile = findFile(archive_, system.contentsFile, QStringLiteral(".hhc"));
    if (contentsFile.isEmpty() || !archive_.files.contains(contentsFile)) {
        archive_ = {};
        return ChmError::Damaged;
    }
    contents_ = parseSiteMap(archive_.files.value(contentsFile));
    const QString indexFile = findFile(archive_, system.indexFile, QStringLiteral(".hhk"));
    index_ = parseSiteMap(archive_.files.value(indexFile));
    title_ = system.title;
    lcid_ = system.lcid;

    for (auto it = archive_.files.cbegin(); it != archive_.files.cend(); ++it) {
        if (!isPage(it.key()))
            continue;
        Page page{it.key(), {}, {}};
        bool inTitle = false;
        QString text;
        scanHtml(
            decodePage(it.value()),
            [&](const QString& run) {
                if (inTitle)
                    page.title += run;
                else
                    text += run;
            },
            [&](const HtmlTag& tag) {
                inTitle = tag.name == u"title";
                text += u' '; // tags separate words
            });
        page.title = page.title.simplified();
        for (const QString& word : queryWords(page.title + u' ' + text))
            ++page.words[word];
        pages_.append(page);
    }

    defaultPage_ = bookPath(system.defaultTopic);
    if (!contains(defaultPage_)) {
        defaultPage_.clear();
        for (const SiteMapEntry& entry : std::as_const(contents_))
            if (contains(entry.local)) {
                defaultPage_ = bookPath(entry.local);
                break;
            }
    }
    if (contents_.isEmpty() || defaultPage_.isEmpty()) {
        *this = HelpBook{};
        return ChmError::Damaged;
    }
    return ChmError::None;
}

QStringList HelpBook::pages() const {
    QStringList paths;
    for (const Page& page : pages_)
        paths.append(page.path);
    return paths;
}

QString HelpBook::bookPath(const QString& local) {
    QString path = local.trimmed();
    const qsizetype inside = path.indexOf(QLatin1String("::")); // "ms-its:x.chm::/a.htm"
    if (inside >= 0)
        path = path.mid(inside + 2);
    path = path.section(u'#', 0, 0).section(u'?', 0, 0);
    if (path.isEmpty())
        return {};
    path = QUrl::fromPercentEncoding(path.toUtf8()).replace(u'\\', u'/');
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (part != u".") {
            parts.append(part);
        }
    }
    return (u'/' + parts.join(u'/')).toLower();
}

bool HelpBook::contains(const QString& local) const {
    const QString path = bookPath(local);
    return !path.isEmpty() && archive_.files.contains(path);
}

QByteArray HelpBook::file(const QString& local) const {
    return archive_.files.value(bookPath(local));
}

QString HelpBook::pageTitle(const QString& local) const {
    const QString path = bookPath(local);
    for (const Page& page : pages_)
        if (page.path == path)
            return page.title;
    return {};
}

QList<SearchHit> HelpBook::search(const QString& query) const {
    const QStringList words = queryWords(query);
    QList<SearchHit> hits;
    if (words.isEmpty())
        return hits;
    for (const Page& page : pages_) {
        int count = 0;
        bool all = true;
        for (const QString& word : words) {
            int n = 0;
            for (auto it = page.words.cbegin(); it != page.words.cend(); ++it)
                if (it.key().startsWith(word))
                    n += it.value();
            all = all && n > 0;
            count += n;
        }
        if (all)
            hits.append({page.path, page.title.isEmpty() ? page.path : page.title, count});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return a.count != b.count ? a.count > b.count
                                  : QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return hits;
}

} // namespace nv::help
