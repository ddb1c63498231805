/*
 * Tests the HTML helpers: decodeEntities, which must leave anything that is not a valid entity
 * untouched and stay fast on long runs of '&'; scanHtml, which splits a page into text runs and
 * tags; and withBreaksInLongWords, which inserts zero-width spaces into long runs of text and
 * changes nothing else.
 */
#include "help/HtmlScan.h"

#include <QStringList>

#include <gtest/gtest.h>

using nv::help::decodeEntities;

namespace {

TEST(HtmlScan, DecodesEntitiesAndLeavesWhatIsNoEntity) {
    // Code points 0, a lone surrogate and values above 0x10FFFF stay literal, as do unknown names
    // and a missing ';'. Decoding is one pass, so "&amp;amp;" becomes "&amp;" and not "&".
    const std::pair<const char*, const char*> cases[] = {
        {"a &amp; b", "a & b"},
        {"&lt;tag&gt; &quot;x&quot;", "<tag> \"x\""},
        {"Gr&uuml;&szlig;e", "Grüße"},
        {"&#228;&#xE4;&#XE4;", "äää"},
        {"&#128512;", "😀"},
        {"&#0; &#xD800; &#x110000;", "&#0; &#xD800; &#x110000;"},
        {"&unknown; &amp", "&unknown; &amp"},
        {"& alone, &&amp;", "& alone, &&"},
        {"&#00000065;", "A"},             // nine characters between '&' and ';' count
        {"&#000000065;", "&#000000065;"}, // ten do not
        {"&amp;amp;", "&amp;"},
        {"end &", "end &"},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(decodeEntities(QString::fromUtf8(text)), QString::fromUtf8(decoded)) << text;
}

TEST(HtmlScan, ManyAmpersandsWithoutASemicolonStayAsTheyAre) {
    // Each '&' once searched the rest of the text for a ';': a page of them took minutes.
    for (const qsizetype count : {qsizetype(1), qsizetype(11), qsizetype(200'000)}) {
        // Counts of 1, 11 and 200 000 '&'; 200 000 keeps the test slow if the work grows with the
        // square of the length.
        const QString text(count, u'&');
        EXPECT_EQ(decodeEntities(text), text) << count;
        // Only the final "&amp;" decodes; the '&' just before "x;" forms "&x;", which is unknown
        // and stays.
        const QString withEnd = text + QStringLiteral("x;&amp;");
        EXPECT_EQ(decodeEntities(withEnd), text + QStringLiteral("x;&")) << count;
    }
}

TEST(HtmlScan, TextAndTagsOfAPageOfAmpersands) {
    // The text may arrive in several runs, so the ampersands are summed over all text callbacks.
    const QString page = QStringLiteral("<p>") + QString(100'000, u'&') + QStringLiteral("</p>");
    qsizetype ampersands = 0;
    QStringList tags;
    nv::help::scanHtml(
        page, [&](const QString& run) { ampersands += run.count(u'&'); },
        [&](const nv::help::HtmlTag& tag) { tags.append(tag.name); });
    EXPECT_EQ(ampersands, 100'000);
    // Closing tags are reported with their slash, and the '&' characters produce no tags.
    EXPECT_EQ(tags, (QStringList{QStringLiteral("p"), QStringLiteral("/p")}));
}

TEST(HtmlScan, LongWordsOfTheTextGetABreakAndNothingElseChanges) {
    // '|' marks where a zero-width space goes; runs longer than 4 characters get one.
    const QString a10(10, u'a');
    // An entity counts as one character: abc plus "&amp;" reaches 4, then a break, "defg", a
    // break, "h". A combining mark stays with its letter, a surrogate pair is never split, and
    // text right after a tag or comment gets a break. Attribute values, comments and style content
    // are not broken.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("abcd efgh"), QStringLiteral("abcd efgh")},
        {QStringLiteral("abcdefghij"), QStringLiteral("abcd|efgh|ij")},
        {QStringLiteral("ab<b>cd</b>ef"), QStringLiteral("ab<b>|cd</b>|ef")}, // tags count
        {QStringLiteral("a<b x=y>b"), QStringLiteral("a<b x=y>|b")},
        {QStringLiteral("<a href=\"") + a10 + QStringLiteral("\">x</a>"),
         QStringLiteral("<a href=\"") + a10 + QStringLiteral("\">|x</a>")},
        {QStringLiteral("ab<a title=\"> <\">cd"), QStringLiteral("ab<a title=\"> <\">|cd")},
        {QStringLiteral("ab<!-- > -->cd"), QStringLiteral("ab<!-- > -->|cd")},
        {QStringLiteral("<style>") + a10 + QStringLiteral("</style>b"),
         QStringLiteral("<style>") + a10 + QStringLiteral("</style>|b")},
        {QStringLiteral("abc&amp;defgh"), QStringLiteral("abc&amp;|defg|h")},
        {QStringLiteral("abcd&&&&"), QStringLiteral("abcd|&&&&")},
        {QStringLiteral("abcd\u0301e"), QStringLiteral("abcd\u0301|e")},
        {QStringLiteral("abcd\U0001D400e"), QStringLiteral("abcd|\U0001D400e")},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(nv::help::withBreaksInLongWords(html, 4),
                  QString(expected).replace(u'|', QChar(0x200B)))
            << html.toStdString();
    // Without a limit argument, a million '&' come out in pieces of at most 256, the longest
    // exactly 256, and removing the breaks gives the page back unchanged.
    const QString page(1'000'000, u'&');
    const QString broken = nv::help::withBreaksInLongWords(page);
    qsizetype longest = 0;
    for (const QStringView piece : QStringView(broken).split(QChar(0x200B)))
        longest = qMax(longest, piece.size());
    EXPECT_EQ(longest, 256);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)), page);
}

} // namespace
