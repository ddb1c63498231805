/*
 * Turns a read archive into a book. load first clears every derived field, then takes the contents
 * and index file names, title, language and default topic from the /#system records, collects each
 * .htm or .html file as a page, and chooses a default page that is really in the archive; the book
 * is wiped when the contents list or the default page comes out empty. Page texts are split into
 * case-folded words only on the first search, then cached in mutable members that search and
 * pageTitle read. bookPath turns every link into the form used to look files up in archive_.files.
 */
#include "help/HelpBook.h"

#include "help/HtmlScan.h"
#include "help/SystemFile.h"

#include <QUrl>

#include <algorithm>

namespace nv::help {

namespace {

// The suffix test is case-sensitive: a key ending ".HTM" is not a page.
bool isPage(const QString& path) {
    return path.endsWith(QLatin1String(".htm")) || path.endsWith(QLatin1String(".html"));
}

// The project names a file; without one, the first of its kind in the archive.
QString findFile(const ChmArchive& archive, const QString& named, const QString& suffix) {
    // A named file goes through bookPath, so "Toc.hhc" is looked up as "/toc.hhc"; the caller
    // still checks that it exists.
    if (!named.isEmpty())
        return HelpBook::bookPath(named);
    // The first key in archive.files' iteration order that ends with the suffix, compared
    // case-sensitively.
    for (auto it = archive.files.cbegin(); it != archive.files.cend(); ++it)
        if (it.key().endsWith(suffix))
            return it.key();
    return {};
}

// \w of a regular expression: letters, digits, marks and connectors ('_').
bool isWordCharacter(char32_t code) {
    // Marks count as word characters, so a base letter followed by a combining accent stays one
    // word.
    switch (QChar::category(code)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return QChar::isLetterOrNumber(code);
    }
}

// Calls onWord with each word of text, case-folded, in one buffer that is reused: a page
// of millions of words is never a list of them.
template <typename OnWord> void forEachWord(QStringView text, OnWord onWord) {
    QString word;
    const auto finish = [&] {
        if (!word.isEmpty())
            onWord(word);
        word.resize(0); // keeps the buffer
    };
    for (qsizetype at = 0; at < text.size();) {
        char32_t code = text[at].unicode();
        if (code < 0x80) { // most text: no table look-ups
            ++at;
            // ASCII is lower-cased inline: 'Q' (0x51) plus 0x20 gives 'q' (0x71).
            if ((code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9') || code == u'_')
                word += QChar(char16_t(code));
            else if (code >= u'A' && code <= u'Z')
                word += QChar(char16_t(code + (u'a' - u'A')));
            else
                finish();
            continue;
        }
        // A high surrogate without a low one stays a lone code unit: it needs no pair, so at
        // advances by 1, and it is no word character, so it ends the word.
        if (QChar::isHighSurrogate(code) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(text[at], text[at + 1]);
        at += QChar::requiresSurrogates(code) ? 2 : 1;
        if (!isWordCharacter(code)) {
            finish();
            continue;
        }
        // QChar::toCaseFolded maps one code point to one, so 'Ä' becomes 'ä'. The result may lie
        // outside the BMP and is then appended as a surrogate pair.
        const char32_t folded = QChar::toCaseFolded(code);
        if (QChar::requiresSurrogates(folded)) {
            word += QChar(QChar::highSurrogate(folded));
            word += QChar(QChar::lowSurrogate(folded));
        } else {
            word += QChar(char16_t(folded));
        }
    }
    // Flushes a word that runs to the end of the text.
    finish();
}

// The query is split by the same rules as the pages, so its words compare in the same folded form.
QStringList queryWords(const QString& text) {
    QStringList words;
    forEachWord(text, [&](const QString& word) { words.append(word); });
    return words;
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
    pageWords_.clear();
    pagesRead_ = false;
    // The cleared fields stay empty, and archive_ holds whatever the read left in it.
    if (read != ChmError::None)
        return read;
    // Without a /#system file the records are empty, and the first .hhc and .hhk in the archive
    // are used.
    const ChmSystem system = parseChmSystem(archive_.files.value(QStringLiteral("/#system")));
    const QString contentsFile = findFile(archive_, system.contentsFile, QStringLiteral(".hhc"));
    // A contents file that is named but absent counts as damaged; a missing index only leaves
    // index_ empty.
    if (contentsFile.isEmpty() || !archive_.files.contains(contentsFile)) {
        archive_ = {};
        return ChmError::Damaged;
    }
    contents_ = parseSiteMap(archive_.files.value(contentsFile));
    const QString indexFile = findFile(archive_, system.indexFile, QStringLiteral(".hhk"));
    index_ = parseSiteMap(archive_.files.value(indexFile));
    title_ = system.title;
    lcid_ = system.lcid;

    for (auto it = archive_.files.cbegin(); it != archive_.files.cend(); ++it)
        if (isPage(it.key()))
            pages_.append(it.key());

    // A default topic that is missing or not in the archive gives way to the first contents entry
    // whose page is present.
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
    return pages_;
}

HelpBook::Page HelpBook::readPage(const QString& path, const QByteArray& bytes) {
    Page page{path, {}, {}};
    bool inTitle = false;
    // Title words are counted too. Each tag sets inTitle anew, so any tag after <title>, including
    // </title>, ends the title text.
    const auto count = [&](const QString& word) { ++page.words[word]; };
    // Tags separate words, so each run of text is split on its own.
    scanHtml(
        decodePage(bytes),
        [&](const QString& run) {
            if (inTitle)
                page.title += run;
            forEachWord(run, count);
        },
        [&](const HtmlTag& tag) { inTitle = tag.name == u"title"; });
    page.title = page.title.simplified();
    return page;
}

const QList<HelpBook::Page>& HelpBook::pageWords() const {
    // Reads every page once, in pages_ order, on the first call; the function is const but fills
    // the mutable cache.
    if (!pagesRead_) {
        for (const QString& path : pages_)
            pageWords_.append(readPage(path, archive_.files.value(path)));
        pagesRead_ = true;
    }
    return pageWords_;
}

// Example: "ms-its:x.chm::/Sub/../A%20b.htm#top" keeps "/Sub/../A%20b.htm#top", loses "#top",
// decodes to "/Sub/../A b.htm", resolves to ["A b.htm"] and returns "/a b.htm". A ".." at the root
// is dropped, so no path climbs above it.
QString HelpBook::bookPath(const QString& local) {
    QString path = local.trimmed();
    const qsizetype inside = path.indexOf(QLatin1String("::")); // "ms-its:x.chm::/a.htm"
    if (inside >= 0)
        path = path.mid(inside + 2);
    path = path.section(u'#', 0, 0).section(u'?', 0, 0);
    // "#top" alone leaves nothing and gives an empty path, but "/" gives "/".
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
    if (pagesRead_) {
        for (const Page& page : pageWords_)
            if (page.path == path)
                return page.title;
        return {};
    }
    // Before the cache exists, the page is scanned for its title alone, and the cache is not
    // filled. A path that is not an HTML page gives an empty title.
    return pages_.contains(path) ? readPage(path, archive_.files.value(path)).title : QString();
}

QList<SearchHit> HelpBook::search(const QString& query) const {
    const QStringList words = queryWords(query);
    QList<SearchHit> hits;
    if (words.isEmpty())
        return hits;
    for (const Page& page : pageWords()) {
        int count = 0;
        bool all = true;
        for (const QString& word : words) {
            int n = 0;
            // Each query word is a prefix test against every distinct word of the page, summing
            // their counts. With "stimm", a page holding "stimme" twice and "stimmhöhe" once
            // counts 3.
            for (auto it = page.words.cbegin(); it != page.words.cend(); ++it)
                if (it.key().startsWith(word))
                    n += it.value();
            all = all && n > 0;
            count += n;
        }
        if (all)
            hits.append({page.path, page.title.isEmpty() ? page.path : page.title, count});
    }
    // Most occurrences first, equal counts by locale-aware title; stable, so full ties keep pages_
    // order.
    std::stable_sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) {
        return a.count != b.count ? a.count > b.count
                                  : QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return hits;
}

} // namespace nv::help
