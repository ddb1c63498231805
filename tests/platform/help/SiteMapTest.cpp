/*
 * Tests the help-book parsers: parseSiteMap turns a contents or index file into entries of level,
 * name and local page; HelpBook::bookPath turns a link into a book path; and parseChmSystem reads
 * records of a system file until one is cut short. Each case builds its input bytes in the test
 * and compares the result against a string or against fields.
 */
#include "help/SiteMap.h"
#include "help/HelpBook.h"
#include "help/SystemFile.h"

#include <gtest/gtest.h>

using nv::help::HelpBook;
using nv::help::parseSiteMap;
using nv::help::SiteMapEntry;

namespace {

// Formats each entry as "level:name>local", joined by spaces, for example "0:A>a.htm 1:B>b.htm".
QString describe(const QList<SiteMapEntry>& entries) {
    QStringList parts;
    for (const SiteMapEntry& entry : entries)
        parts.append(QStringLiteral("%1:%2>%3").arg(entry.level).arg(entry.name, entry.local));
    return parts.join(u' ');
}

// Builds one list item holding a sitemap object with a Name param and a Local param.
QByteArray item(const char* name, const char* local) {
    return QByteArray("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") + name +
           "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>";
}

TEST(SiteMap, ReadsNamesPagesAndLevels) {
    struct Case {
        const char* what;
        QByteArray map;
        const char* expected;
    };
    // The cases show that the level rises by at most one per entry and never drops below 0 on
    // stray closing tags. Tag and param names match in any letter case and with any quoting. An
    // index entry keeps its first Name and first Local. Entries without a name and objects of
    // other types are dropped, an entry without a local is kept, an unclosed last entry is kept,
    // and comments are skipped.
    const Case cases[] = {
        {"nested lists",
         "<UL>" + item("A", "a.htm") + "<UL>" + item("B", "b.htm") + "</UL>" + item("C", "c.htm") +
             "</UL>",
         "0:A>a.htm 1:B>b.htm 0:C>c.htm"},
        {"a jump of two levels becomes one",
         "<UL>" + item("A", "a.htm") + "<UL><UL>" + item("B", "b.htm") + "</UL></UL></UL>",
         "0:A>a.htm 1:B>b.htm"},
        {"a first entry is at the top whatever the nesting",
         "<UL><UL>" + item("A", "a.htm") + "</UL></UL>", "0:A>a.htm"},
        {"stray end tags", "</UL></UL><UL>" + item("A", "a.htm") + "</UL>", "0:A>a.htm"},
        {"entities and single quotes",
         "<ul><li><object type='text/sitemap'><param name='name' value='Gr&uuml;&szlig;e &amp; "
         "mehr'><param name=local value=x.htm></object></ul>",
         "0:Grüße & mehr>x.htm"},
        {"UTF-8 names", "<UL>" + item("Stimmhöhe", "s.htm") + "</UL>", "0:Stimmhöhe>s.htm"},
        {"an index entry keeps its keyword and first page",
         "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Key\">"
         "<param name=\"Name\" value=\"Topic\"><param name=\"Local\" value=\"1.htm\">"
         "<param name=\"Local\" value=\"2.htm\"></OBJECT></UL>",
         "0:Key>1.htm"},
        {"nameless entries and other objects are dropped",
         "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"P\"></OBJECT><UL>" +
             item("", "a.htm") + item("B", "") + "</UL>",
         "0:B>"},
        {"an unclosed entry at the end",
         "<UL><LI><OBJECT type=\"text/sitemap\"><param "
         "name=\"Name\" value=\"A\"",
         "0:A>"},
        {"a comment is not an entry",
         "<UL><!-- " + item("X", "x.htm") + " -->" + item("A", "a.htm") + "</UL>", "0:A>a.htm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(parseSiteMap(c.map)), QString::fromUtf8(c.expected)) << c.what;
}

TEST(SiteMap, ContentsNestedThousandsDeepStopAtTheDeepestLevel) {
    QByteArray map;
    constexpr int kLevels = 30'000;
    for (int level = 0; level < kLevels; ++level)
        map += "<UL>" + item("E", "e.htm");
    // 30 000 closing tags follow, one per list opened, then one more list at the top.
    map += QByteArray("</UL>").repeated(kLevels) + "<UL>" + item("Last", "l.htm") + "</UL>";

    const QList<SiteMapEntry> entries = parseSiteMap(map);
    ASSERT_EQ(entries.size(), kLevels + 1);
    // Levels follow the nesting one step at a time up to kMaxSiteMapLevel; every deeper entry is
    // held at that level.
    for (int i = 0; i <= nv::help::kMaxSiteMapLevel; ++i)
        ASSERT_EQ(entries[i].level, i);
    for (int i = nv::help::kMaxSiteMapLevel; i < kLevels; ++i)
        ASSERT_EQ(entries[i].level, nv::help::kMaxSiteMapLevel) << i;
    EXPECT_EQ(entries.last().level, 0) << "the lists closed, the next entry is at the top";
}

TEST(SiteMap, BookPathsOfLinks) {
    // bookPath lowercases the path, drops the anchor and query, resolves "." and "..", and clamps
    // ".." at the root. It keeps the part after "::" of an ms-its link, decodes %20 and turns '\'
    // into '/'. An empty link or one with only an anchor gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"a.htm", "/a.htm"},
        {"Options.HTM#test", "/options.htm"},
        {"./images/../b.htm?x=1", "/b.htm"},
        {"../../x.htm", "/x.htm"},
        {"ms-its:Narravox_en.chm::/Page.htm", "/page.htm"},
        {"dir%20x\\a.htm", "/dir x/a.htm"},
        {"#only-anchor", ""},
        {"", ""},
    };
    for (const auto& [local, path] : cases)
        EXPECT_EQ(HelpBook::bookPath(QString::fromUtf8(local)), QString::fromUtf8(path)) << local;
}

TEST(SystemFile, ReadsKnownRecordsAndStopsAtACutRecord) {
    // A four-byte header; records follow it.
    QByteArray bytes("\x03\x00\x00\x00", 4);
    // Each record is a 16-bit code, a 16-bit length (both low byte first) and that many bytes of
    // data.
    const auto record = [&](quint16 code, const QByteArray& data) {
        bytes.append(char(code & 0xFF)).append(char(code >> 8));
        bytes.append(char(data.size() & 0xFF)).append(char(data.size() >> 8)).append(data);
    };
    // Strings are stored with a terminating zero, which the parsed fields do not keep
    // ("Book.hhc").
    record(0, QByteArray("Book.hhc\0", 9));
    // An unknown code is skipped by its length, and the records after it are still read.
    record(9, "ignored");
    // Four bytes low-first give an lcid of 0x407.
    record(4, QByteArray("\x07\x04\x00\x00", 4));
    record(3, QByteArray("Title\0", 6));
    // The length 0x40 runs past the end of the bytes, so reading stops here: defaultTopic stays
    // empty and the records before it are kept.
    bytes.append("\x02\x00\x40\x00start", 9); // claims 64 bytes, has 5

    const nv::help::ChmSystem system = nv::help::parseChmSystem(bytes);
    EXPECT_EQ(system.contentsFile, QStringLiteral("Book.hhc"));
    EXPECT_EQ(system.title, QStringLiteral("Title"));
    EXPECT_EQ(system.lcid, 0x407u);
    EXPECT_TRUE(system.defaultTopic.isEmpty());
}

} // namespace
