#pragma once
// A help book opened from a .chm: its pages and pictures, contents, index and a simple
// full-text search over the page texts. Every file is read when the book is opened, so a
// book that opened can always show what its contents and index list; the page texts are
// scanned for words only when a search first needs them.

#include "help/ChmArchive.h"
#include "help/SiteMap.h"

#include <QHash>
#include <QList>
#include <QString>

namespace nv::help {

struct SearchHit {
    QString page;  // book path, "/console.htm"
    QString title; // the page's <title>
    int count = 0; // occurrences of the query's words
};

class HelpBook {
public:
    // Opens the file. A file without a readable table of contents counts as damaged.
    ChmError open(const QString& path);
    ChmError open(const QByteArray& bytes);

    QString title() const { return title_; }
    bool isGerman() const { return (lcid_ & 0x3FF) == 0x07; }
    QString defaultPage() const { return defaultPage_; }
    const QList<SiteMapEntry>& contents() const { return contents_; }
    const QList<SiteMapEntry>& index() const { return index_; }
    QStringList pages() const; // every HTML page, book paths in lower case

    // The book path a link or site map "Local" names: lower case, with a leading '/',
    // without "#anchor" or "?query", "." and ".." resolved.
    static QString bookPath(const QString& local);
    bool contains(const QString& local) const;
    QByteArray file(const QString& local) const; // empty when not in the book
    QString pageTitle(const QString& local) const;

    // Pages holding every word of the query, each as a word or the beginning of one
    // ("stimm" finds "Stimmhöhe"; letter case ignored), most occurrences first. An empty
    // query finds nothing.
    QList<SearchHit> search(const QString& query) const;

private:
    ChmError load(ChmError read);

    struct Page {
        QString path;
        QString title;
        QHash<QString, int> words; // case-folded words of title and text, with their counts
    };
    static Page readPage(const QString& path, const QByteArray& bytes);
    const QList<Page>& pageWords() const;

    ChmArchive archive_;
    QString title_;
    quint32 lcid_ = 0;
    QString defaultPage_;
    QList<SiteMapEntry> contents_;
    QList<SiteMapEntry> index_;
    QStringList pages_;
    mutable QList<Page> pageWords_; // filled by the first search
    mutable bool pagesRead_ = false;
};

} // namespace nv::help
