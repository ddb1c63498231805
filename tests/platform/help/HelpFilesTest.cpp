// The compiled help files: both exist where the programs look for them, open through
// chmlib, and every page, link, anchor and picture they name is inside them.

#include "help/HelpBook.h"
#include "help/HtmlScan.h"

#include "HelpFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "CaseName.h"

#include <gtest/gtest.h>

using nv::help::ChmError;
using nv::help::HelpBook;
using nv::help::SiteMapEntry;

namespace {

// Opens the built book of lang; a fatal failure when it does not open, so that a test
// stops there (ASSERT_NO_FATAL_FAILURE) instead of reading an empty book.
void openBook(const QString& lang, HelpBook* book) {
    // The language is streamed into the failure message, so a failed open names which of the two
    // books failed.
    ASSERT_EQ(book->open(builtHelpFile(lang)), ChmError::None) << lang.toStdString();
}

// The anchors a page defines ("<a name=x>", "id=x").
QSet<QString> anchors(const HelpBook& book, const QString& page) {
    QSet<QString> names;
    // The text callback is left empty because only tags matter here; any element's name or id
    // counts as an anchor, not only those of a elements, and the page goes through decodePage
    // before it is scanned.
    nv::help::scanHtml(
        nv::help::decodePage(book.file(page)), {}, [&](const nv::help::HtmlTag& tag) {
            for (const QString& attribute : {QStringLiteral("name"), QStringLiteral("id")})
                if (tag.hasAttribute(attribute))
                    names.insert(tag.attribute(attribute));
        });
    return names;
}

// A link as it would be followed from page: where it lands and the anchor, if any.
std::pair<QString, QString> target(const QString& page, const QString& link) {
    // The page's folder without a trailing slash: "/a/b.htm" gives "/a", and "/index.htm" gives
    // "", so a link from a top-level page becomes "/" plus the link.
    const QString folder = page.section(u'/', 0, -2);
    // A link that is only "#x" stays on the same page; otherwise the part before the first '#' is
    // joined to the folder, and bookPath resolves it ("./", "../", letter case, a query).
    const QString path = link.startsWith(u'#') ? page : folder + u'/' + link.section(u'#', 0, 0);
    // Everything after the first '#' is the anchor; with no '#' the anchor is empty and no anchor
    // check follows.
    return {HelpBook::bookPath(path), link.contains(u'#') ? link.section(u'#', 1) : QString()};
}

// The parameter is a language code, which builtHelpFile puts into the file name.
class HelpFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpFiles, AreBuiltIntoTheHelpFolderOfTheData) {
    const QString lang = QString::fromLatin1(GetParam());
    EXPECT_TRUE(QFileInfo(builtHelpFile(lang)).isFile());
    HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(lang, &book));
    EXPECT_FALSE(book.pages().isEmpty());
}

// Site map locals are relative to the book's root, so they are resolved as if linked from "/".
// Each page must be named by at least one contents or index entry.
TEST_P(HelpFiles, ContentsAndIndexLeadToPagesOfTheBook) {
    HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(QString::fromLatin1(GetParam()), &book));
    ASSERT_GE(book.contents().size(), 10);
    ASSERT_GE(book.index().size(), 30);
    EXPECT_EQ(book.defaultPage(), QStringLiteral("/index.htm"));
    QSet<QString> listed;
    for (const QList<SiteMapEntry>* map : {&book.contents(), &book.index()}) {
        for (const SiteMapEntry& entry : *map) {
            const auto [path, anchor] = target(QStringLiteral("/"), entry.local);
            // ASSERT rather than EXPECT, because the anchor check below would read a page that is
            // not in the book.
            ASSERT_TRUE(book.contains(path)) << entry.name.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchors(book, path).contains(anchor)) << entry.local.toStdString();
            }
            listed.insert(path);
        }
    }
    // Every page must appear in the set filled from both maps, so a page with no entry pointing to
    // it is reported by name.
    for (const QString& page : book.pages())
        EXPECT_TRUE(listed.contains(page)) << page.toStdString() << " is reachable from nowhere";
}

TEST_P(HelpFiles, EveryLinkAndPictureResolves) {
    HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(QString::fromLatin1(GetParam()), &book));
    // Only double-quoted href and src values match; the capture is the raw value, with no entity
    // decoding.
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    int links = 0;
    int pictures = 0;
    for (const QString& page : book.pages()) {
        const QString html = nv::help::decodePage(book.file(page));
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            const QString link = match.captured(1);
            // https links are skipped; any other scheme goes through target() like a book path.
            if (link.startsWith(QLatin1String("https://")))
                continue; // outside addresses open in the browser
            const auto [path, anchor] = target(page, link);
            EXPECT_TRUE(book.contains(path)) << page.toStdString() << " -> " << link.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchors(book, path).contains(anchor))
                    << page.toStdString() << " -> " << link.toStdString();
            }
            // A picture is recognised by its ".png" path, and its bytes must begin with the PNG
            // signature.
            if (path.endsWith(QLatin1String(".png"))) {
                ++pictures;
                EXPECT_TRUE(book.file(path).startsWith("\x89PNG")) << path.toStdString();
            }
            // Every checked reference counts as a link, pictures and same-page anchors included.
            ++links;
        }
    }
    // These lower bounds keep the test from passing when the pattern finds nothing to check.
    EXPECT_GT(links, 50);
    EXPECT_GE(pictures, 3);
}

// Each TEST_P above runs once for "en" and once for "de".
INSTANTIATE_TEST_SUITE_P(Languages, HelpFiles, ::testing::Values("en", "de"), nv::test::ByValue());

TEST(HelpFilesLanguage, TheGermanBookIsGerman) {
    HelpBook english, german;
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("en"), &english));
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("de"), &german));
    EXPECT_FALSE(english.isGerman());
    EXPECT_TRUE(german.isGerman());
    EXPECT_EQ(german.title(), QStringLiteral("Narravox-Hilfe"));
    ASSERT_FALSE(german.contents().isEmpty());
    EXPECT_EQ(german.contents().first().name, QStringLiteral("Willkommen bei Narravox"));
    // Names that are the same in both languages: the fixed captions and the program's name.
    const QSet<QString> same = {QStringLiteral("Agent"), QStringLiteral("Sprache/Language"),
                                QStringLiteral("Narravox Console")};
    // Equal sizes let the two contents lists be compared entry by entry at the same position.
    ASSERT_EQ(german.contents().size(), english.contents().size());
    for (qsizetype i = 0; i < german.contents().size(); ++i) {
        const QString name = german.contents()[i].name;
        if (!same.contains(name)) {
            EXPECT_NE(name, english.contents()[i].name) << name.toStdString();
        }
    }
    // Word boundaries keep a word such as "Sie" from matching inside a longer word; each German
    // page needs at least one of these words.
    static const QRegularExpression germanWords(QStringLiteral("\\b(Sie|und|der|die|das)\\b"));
    for (const QString& page : german.pages())
        EXPECT_TRUE(nv::help::decodePage(german.file(page)).contains(germanWords))
            << page.toStdString();
    // An English word finds nothing, so search looks only in this book's own text.
    EXPECT_TRUE(german.search(QStringLiteral("settings")).isEmpty());
}

// Search needs every word of the query on a page, ignores letter case, matches words by their
// beginning, and finds nothing for a query without words.
TEST(HelpFilesSearch, FindsThePagesHoldingEveryWord) {
    HelpBook book;
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("en"), &book));
    const auto pagesFound = [&](const char* query) {
        QStringList pages;
        for (const nv::help::SearchHit& hit : book.search(QString::fromUtf8(query)))
            pages.append(hit.page);
        return pages;
    };
    EXPECT_EQ(pagesFound("regedit"), QStringList{QStringLiteral("/language.htm")});
    // Both words, in any letter case, are on language.htm, so that page alone is found.
    EXPECT_EQ(pagesFound("REGEDIT Lectorix"), QStringList{QStringLiteral("/language.htm")});
    EXPECT_TRUE(pagesFound("regedit flite").isEmpty()) << "every word must be on the page";
    EXPECT_TRUE(pagesFound("").isEmpty());
    // Separators alone make no words, so the result is empty, as for the empty query.
    EXPECT_TRUE(pagesFound(" ,; ").isEmpty());
    // A word with a hyphen is searched as given and is found on at least these two pages.
    const QStringList espeak = pagesFound("espeak-ng");
    EXPECT_TRUE(espeak.contains(QStringLiteral("/troubleshooting.htm")));
    EXPECT_TRUE(espeak.contains(QStringLiteral("/options_speech.htm")));
    EXPECT_TRUE(pagesFound("Stimmhöhe").isEmpty()) << "German words are not in the English book";
    HelpBook german;
    ASSERT_NO_FATAL_FAILURE(openBook(QStringLiteral("de"), &german));
    // Case folding also covers non-ASCII letters: "Ö" matches "ö".
    ASSERT_FALSE(german.search(QStringLiteral("STIMMHÖHE")).isEmpty()) << "case folding";
    const QList<nv::help::SearchHit> hits = german.search(QStringLiteral("stimmh"));
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](const nv::help::SearchHit& hit) {
        return hit.page == u"/options_speech.htm" && hit.title == u"Optionen: Sprachausgabe";
    })) << "a word's beginning finds it";
    // "eak" is inside "espeak-ng" but does not begin it, so nothing matches.
    EXPECT_TRUE(pagesFound("eak").isEmpty()) << "but not its middle";
}

} // namespace
