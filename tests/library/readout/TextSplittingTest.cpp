/*
 * Checks the read-out's text helpers against tables of cases. SplitText cuts a text at a
 * separator, TextLines walks its lines as views, and SpokenLine removes chosen bracket pairs and
 * the "|" and "\\" characters behind a prefix. Two SpokenLine tests compare it with a plain
 * step-by-step rule defined here, over every short line of a small alphabet, so the one-pass code
 * must match that rule character for character. SpeechTagPrefix is checked for the tag text it
 * builds from three numbers.
 */
#include "readout/TextSplitting.h"

#include <gtest/gtest.h>

using namespace nv::readout;

namespace {

// Collects every view TextLines hands out through next() as a QString, so a test can compare the
// whole cut at once; an empty text still gives one empty line.
QStringList linesOf(const QString& text) {
    QStringList lines;
    TextLines cut(text);
    for (QStringView line; cut.next(&line);)
        lines += line.toString();
    return lines;
}

// Removes round pairs only ("|" and "\\" are not in the texts given here).
QString withoutRoundPairs(const QString& line) {
    // Only the first mode character is '0'; the mode table further down shows each position
    // selecting one bracket kind: round, square, curly, angle.
    return SpokenLine(QString(), line, QStringLiteral("0111"));
}

// Empty pieces are kept: " - a -  - " has separators at the start, middle and end, giving four
// pieces, three of them empty, and an empty text gives one empty piece rather than none.
TEST(SplitText, PiecesBetweenSeparatorsKeepEmptyOnes) {
    const struct {
        QString text, separator;
        QStringList pieces;
    } cases[] = {
        {"", " - ", {""}},
        {"one", " - ", {"one"}},
        {"Engine - English - Voice - {ID}", " - ", {"Engine", "English", "Voice", "{ID}"}},
        {" - a -  - ", " - ", {"", "a", "", ""}},
        {"a-b - c", " - ", {"a-b", "c"}},
        {"aXbxc", "X", {"a", "bxc"}}, // case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(c.text, c.separator), c.pieces) << c.text.toStdString();
}

// The first line end found fixes the kind for the whole text: in "a\rb\nc" the bare "\r" comes
// first, so "\n" stays inside "b\nc", and in "a\rb\r\nc" the "\r\n" comes first, so the bare "\r"
// stays. A trailing line end yields a final empty line.
TEST(TextLines, TheFirstLineEndKindFoundCutsTheText) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"a b", {"a b"}},           {"a\r\nb", {"a", "b"}},       {"a\r\nb\nc", {"a", "b\nc"}},
        {"a\rb\nc", {"a", "b\nc"}}, {"a\nb\n", {"a", "b", ""}},   {"", {""}},
        {"\r\n", {"", ""}},         {"a\rb\r\nc", {"a\rb", "c"}}, {"\n\n", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text), c.lines) << c.text.toStdString();
}

// Nested pairs go with their outer pair. An opening bracket never closed cuts the line there ("a
// (b c" gives "a "), while a closing bracket with nothing open before it stays as text ("x) y").
TEST(SpokenLine, PairsGoInnermostFirstAndUnclosedCutsTheLine) {
    const struct {
        QString line, result;
    } cases[] = {
        {"a (b) c", "a  c"}, {"a (b (c) d) e", "a  e"},
        {"a (b c", "a "},    {"1) first (note)", "1) first "},
        {"x) y", "x) y"},    {"((()", ""},
        {"(a)(b)c", "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withoutRoundPairs(c.line), c.result) << c.line.toStdString();
}

// The rule as first written: search from the start and remove in place, pair by pair.
QString removeBracketedStepByStep(QString line, QChar opening = u'(', QChar closing = u')') {
    for (;;) {
        qsizetype open = line.indexOf(opening);
        if (open < 0)
            return line;
        // Only a closing bracket after the first opening one can pair with it; if there is none,
        // everything from that opening bracket on is dropped and the search starts again.
        const qsizetype close = line.indexOf(closing, open + 1);
        if (close < 0) {
            line.truncate(open);
            continue;
        }
        // Walking back from the first closing bracket makes the removed pair the innermost: in
        // "(a(b)c)" the close at 4 pairs with the open at 2, leaving "(ac)" for the next round.
        open = line.lastIndexOf(opening, close - 1);
        line.remove(open, close - open + 1);
    }
}

// Every line of up to maxLength characters from alphabet.
QStringList everyLine(QStringView alphabet, int maxLength) {
    // Each line is extended by every alphabet character in turn, so the list grows by length; for
    // "()a" and 8 it holds 1 + 3 + 9 + ... + 3^8 = 9841 lines. The loop stops at the first line of
    // maxLength, as every later one is at least that long.
    QStringList lines{QString()};
    for (qsizetype from = 0; lines.size() > from && lines[from].size() < maxLength; ++from) {
        for (QChar c : alphabet)
            lines += lines[from] + c;
    }
    return lines;
}

TEST(SpokenLine, OnePassGivesWhatTheStepByStepRuleGives) {
    for (const QString& line : everyLine(u"()a", 8))
        ASSERT_EQ(withoutRoundPairs(line), removeBracketedStepByStep(line)) << line.toStdString();
}

TEST(SpokenLine, AllKindsInOnePassGiveWhatTheKindsOneAfterAnotherGive) {
    // The kinds removed one after another, in mode order, then "|" and "\\", in each mode
    // that removes round or square pairs or both.
    const QStringList lines = everyLine(u"()[]a|", 6);
    for (const QString mode : {"0000", "0111", "1011"}) {
        for (const QString& line : lines) {
            QString expected = line;
            if (mode[0] == u'0')
                expected = removeBracketedStepByStep(expected, u'(', u')');
            if (mode[1] == u'0')
                expected = removeBracketedStepByStep(expected, u'[', u']');
            // Only "|" needs removing here, as the alphabet holds no backslash; each mode runs
            // over (6^7 - 1) / 5 = 55987 lines.
            expected.remove(u'|');
            ASSERT_EQ(SpokenLine(QString(), line, mode), expected)
                << mode.toStdString() << " " << line.toStdString();
        }
    }
}

TEST(SpokenLine, BracketModesAndRemovedCharactersBehindThePrefix) {
    // One line holding all four bracket kinds and both removed characters, so each case shows
    // exactly which kinds its mode removes.
    const QString line = "(r) [s] {c} <a> x|y\\z";
    const struct {
        QString mode, result;
    } cases[] = {
        {"1111", "(r) [s] {c} <a> xyz"},
        {"0000", "    xyz"},
        {"0101", " [s]  <a> xyz"},
        {"11", "(r) [s] {c} <a> xyz"},
        {"0", " [s] {c} <a> xyz"},
        {"x0y0", "(r)  {c}  xyz"},
        {"00000", "    xyz"},
    };
    // A mode shorter than four characters removes only the kinds it covers, a character other than
    // '0' removes nothing, and a fifth character changes nothing.
    const QString prefix = "\\spd=1\\";
    for (const auto& c : cases)
        EXPECT_EQ(SpokenLine(prefix, line, c.mode), prefix + c.result) << c.mode.toStdString();
    EXPECT_EQ(SpokenLine(prefix, u"price | 3\\4", "1111"), prefix + "price  34");
    // An empty view gives just the prefix.
    EXPECT_EQ(SpokenLine(prefix, QStringView(), "0000"), prefix);
    // A view into the middle of a text: nothing beyond its end is read.
    const QString text = "a (b) c(d)e";
    // The view ends at "c(d", so the ")" at index 9 is never seen: with round pairs removed, that
    // unclosed "(" cuts the line to "a  c"; with none removed, the view comes back unchanged.
    EXPECT_EQ(SpokenLine(QString(), QStringView(text).first(9), "0000"), "a  c");
    EXPECT_EQ(SpokenLine(QString(), QStringView(text).first(9), "1111"), "a (b) c(d");
}

TEST(SpeechTagPrefix, SpeedPitchAndVolumeTags) {
    // Each value becomes its own backslash-delimited tag in speed, pitch, volume order; negative
    // and full-range values are written as plain decimals.
    EXPECT_EQ(SpeechTagPrefix(150, 100, 65535) + "Hello",
              "\\spd=150\\\\pit=100\\\\vol=65535\\Hello");
    EXPECT_EQ(SpeechTagPrefix(-5, 0, 2147483647), "\\spd=-5\\\\pit=0\\\\vol=2147483647\\");
}

} // namespace
