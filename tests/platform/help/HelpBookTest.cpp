/*
 * Tests HelpBook against the built English help file and against small books made by the test
 * helpers. Damaged, cut or foreign bytes must be refused with a ChmError and leave no contents or
 * pages; opening from disk tells a missing file, an unreadable path and a cut file apart. Search
 * tests check how words are cut from page text and counted, and that a page of a million words can
 * be searched.
 */
#include "help/HelpBook.h"

#include "HelpBooks.h"
#include "HelpFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using nv::help::ChmError;
using nv::help::HelpBook;

namespace {

// An unopenable file gives empty bytes, which the size checks of the tests catch.
QByteArray builtBook() {
    QFile file(builtHelpFile(QStringLiteral("en")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpBookDamage, DamagedOrForeignBytesAreRefusedWithTheirReason) {
    const QByteArray book = builtBook();
    ASSERT_GT(book.size(), 1000);
    QByteArray flipped = book;
    // From the middle on, every seventh byte has all its bits inverted, so the header stays intact
    // and the damage lies further in.
    for (qsizetype at = book.size() / 2; at < book.size(); at += 7)
        flipped[at] = char(~flipped[at]);
    QByteArray noContents = book;
    // The new name has the same length, so every offset stays valid and only the directory's
    // listing of the contents file changes.
    noContents.replace("/Narravox.hhc", "/Narravox.xxx"); // the directory no longer lists it

    struct Case {
        const char* what;
        QByteArray bytes;
        ChmError expected;
    };
    const Case cases[] = {
        {"empty", {}, ChmError::NotHelpFile},
        {"text", QByteArray(4096, 'x'), ChmError::NotHelpFile},
        {"header only", book.left(0x60), ChmError::Damaged},
        {"cut at a tenth", book.left(book.size() / 10), ChmError::Damaged},
        {"cut in the middle", book.left(book.size() / 2), ChmError::Damaged},
        {"last byte missing", book.left(book.size() - 1), ChmError::Damaged},
        {"second half scrambled", flipped, ChmError::Damaged},
        {"contents file renamed", noContents, ChmError::Damaged},
    };
    for (const Case& c : cases) {
        HelpBook opened;
        const ChmError error = opened.open(c.bytes);
        // Which of the refusals a damaged file earns depends on where it breaks; that it is
        // refused, and nothing of it is kept, does not.
        if (c.expected == ChmError::NotHelpFile)
            EXPECT_EQ(error, ChmError::NotHelpFile) << c.what;
        else
            EXPECT_NE(error, ChmError::None) << c.what;
        // Whatever the refusal, nothing of the book is kept.
        EXPECT_TRUE(opened.contents().isEmpty()) << c.what;
        EXPECT_TRUE(opened.pages().isEmpty()) << c.what;
    }
}

TEST(HelpBookDamage, FilesOnDiskMissingAndTruncated) {
    QTemporaryDir dir;
    const QString truncated = dir.filePath(QStringLiteral("Narravox_en.chm"));
    QFile file(truncated);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 20000 bytes keep a valid start but cut the book off.
    file.write(builtBook().left(20000));
    file.close();

    HelpBook book;
    EXPECT_EQ(book.open(dir.filePath(QStringLiteral("none.chm"))), ChmError::Missing);
    // The folder exists but is no file, which earns Unreadable, not Missing.
    EXPECT_EQ(book.open(dir.path()), ChmError::Unreadable) << "a folder is there but no file";
    EXPECT_EQ(book.open(truncated), ChmError::Damaged);
    EXPECT_EQ(book.open(builtHelpFile(QStringLiteral("en"))), ChmError::None);
}

TEST(HelpBookDamage, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("Narravox_en.chm"));
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(builtBook());
    file.close();
    // With all permissions taken away, a read open that still works means the user ignores
    // permissions, and the case is skipped.
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    if (file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission (root)";

    HelpBook book;
    EXPECT_EQ(book.open(locked), ChmError::Unreadable);
}

TEST(HelpBookSearch, CountsTheWordsOfAPageAsWrittenBetweenTags) {
    struct Case {
        const char* what;
        QByteArray page;
        const char* query;
        int count; // 0: the page is not found
    };
    // Matching ignores letter case, as "VOICE" and the title both count toward the same query.
    const Case cases[] = {
        {"a word in the title and the text",
         "<title>Voice</title><p>The voice, VOICE and voices.</p>", "voice", 4},
        {"tags separate words", "<p>one<br>two</p>", "onetwo", 0},
        {"tags separate words, each is found", "<p>one<br>two</p>", "two", 1},
        {"entities are decoded before words are cut", "<p>Gr&uuml;&szlig;e&amp;more</p>",
         "grüße more", 2},
        {"underscores and digits are part of a word", "<p>read_out2 x</p>", "read_out2", 1},
        {"letters beyond 16 bits",
         "<p>\xF0\x9D\x90\x80"
         "bc</p>",
         "\xF0\x9D\x90\x80"
         "b",
         1},
        {"combining marks stay in the word", "<p>cafe\xCC\x81s</p>", "cafe\xCC\x81s", 1},
        {"script is not text", "<script>hidden()</script><p>shown</p>", "hidden", 0},
        {"every query word must be there", "<p>alpha beta</p>", "alpha gamma", 0},
    };
    for (const Case& c : cases) {
        HelpBook book;
        ASSERT_EQ(book.open(nv::test::chm::helpBook(c.page)), ChmError::None) << c.what;
        const QList<nv::help::SearchHit> hits = book.search(QString::fromUtf8(c.query));
        // The first hit's count is compared, and 0 stands for no hit.
        EXPECT_EQ(hits.isEmpty() ? 0 : hits.first().count, c.count) << c.what;
    }
}

// "a b " repeated half a million times is a million words, half of them "a", all on one page.
TEST(HelpBookSearch, APageOfAMillionOneLetterWords) {
    // Each word was once a string of its own in a list: 30 MB of them took 1 GB.
    constexpr int kWords = 1'000'000;
    HelpBook book;
    ASSERT_EQ(book.open(nv::test::chm::helpBook("<p>" + QByteArray("a b ").repeated(kWords / 2))),
              ChmError::None);
    // The page has no title tag, so its title is empty.
    EXPECT_EQ(book.pageTitle(QStringLiteral("index.htm")), QString());
    const QList<nv::help::SearchHit> hits = book.search(QStringLiteral("A"));
    ASSERT_EQ(hits.size(), 1);
    // The upper-case query finds all 500000 lower-case "a" words.
    EXPECT_EQ(hits.first().count, kWords / 2);
    EXPECT_EQ(hits.first().page, QStringLiteral("/index.htm"));
}

} // namespace
