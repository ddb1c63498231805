#include "core/TextSplitting.h"

#include <gtest/gtest.h>

using namespace nv::core;

namespace {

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

TEST(SplitLines, TheFirstLineEndKindFoundCutsTheText) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"a b", {"a b"}},           {"a\r\nb", {"a", "b"}},     {"a\r\nb\nc", {"a", "b\nc"}},
        {"a\rb\nc", {"a", "b\nc"}}, {"a\nb\n", {"a", "b", ""}}, {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(RemoveBracketed, InnermostFirstAndUnclosedCutsTheLine) {
    const struct {
        QString line, result;
    } cases[] = {
        {"a (b) c", "a  c"}, {"a (b (c) d) e", "a  e"},
        {"a (b c", "a "},    {"1) first (note)", "1) first "},
        {"x) y", "x) y"},    {"((()", ""},
        {"(a)(b)c", "c"},
    };
    for (const auto& c : cases) {
        QString line = c.line;
        RemoveBracketed(u'(', u')', line);
        EXPECT_EQ(line, c.result) << c.line.toStdString();
    }
}

// The rule as first written: search from the start and remove in place, pair by pair.
QString removeBracketedStepByStep(QString line) {
    for (;;) {
        qsizetype open = line.indexOf(u'(');
        if (open < 0)
            return line;
        const qsizetype close = line.indexOf(u')', open + 1);
        if (close < 0) {
            line.truncate(open);
            continue;
        }
        open = line.lastIndexOf(u'(', close - 1);
        line.remove(open, close - open + 1);
    }
}

TEST(RemoveBracketed, OnePassGivesWhatTheStepByStepRuleGives) {
    // Every line of up to eight characters from "(", ")" and "a".
    const QChar alphabet[] = {u'(', u')', u'a'};
    for (int length = 0; length <= 8; ++length) {
        int count = 1;
        for (int i = 0; i < length; ++i)
            count *= 3;
        for (int n = 0; n < count; ++n) {
            QString line;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3)
                line += alphabet[rest % 3];
            QString fast = line;
            RemoveBracketed(u'(', u')', fast);
            ASSERT_EQ(fast, removeBracketedStepByStep(line)) << line.toStdString();
        }
    }
}

TEST(CleanLine, BracketModesAndRemovedCharacters) {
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
    for (const auto& c : cases) {
        QString cleaned = line;
        CleanLine(cleaned, c.mode);
        EXPECT_EQ(cleaned, c.result) << c.mode.toStdString();
    }
    QString price = "price | 3\\4";
    CleanLine(price, "1111");
    EXPECT_EQ(price, "price  34");
}

TEST(SpeechTagPrefix, SpeedPitchAndVolumeTags) {
    EXPECT_EQ(SpeechTagPrefix(150, 100, 65535) + "Hello",
              "\\spd=150\\\\pit=100\\\\vol=65535\\Hello");
    EXPECT_EQ(SpeechTagPrefix(-5, 0, 2147483647), "\\spd=-5\\\\pit=0\\\\vol=2147483647\\");
}

} // namespace
