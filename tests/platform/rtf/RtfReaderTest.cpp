/*
 * Tests rtfToPlainText, isRtf and decodeCodePage. One parameterized suite pairs small RTF
 * documents with the exact text expected. The other feeds broken input, which must give an error
 * and no text at all. Each case's name becomes its test name through the lambda given to
 * INSTANTIATE_TEST_SUITE_P. Separate tests cover oversized numbers, nesting just under
 * kMaxGroupDepth, and code pages.
 */
#include "rtf/RtfReader.h"
#include "rtf/CodePage.h"

#include <gtest/gtest.h>

namespace {

using nv::rtf::rtfToPlainText;

// The expected text is a UTF-16 literal, so non-ASCII results compare as exact code units.
struct TextCase {
    const char* name;
    const char* rtf;
    const char16_t* text;
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

// ok() is asserted first so that a parse failure prints its error instead of a confusing text
// mismatch.
TEST_P(RtfText, GivesThePlainText) {
    const nv::rtf::RtfText result = rtfToPlainText(QByteArray(GetParam().rtf));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.text, QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RtfText,
    ::testing::Values(
        TextCase{"Breaks", R"({\rtf1\ansi Hello\par World\line again\tab end})",
                 u"Hello\nWorld\nagain\tend"},
        TextCase{"SourceLineEndsIgnored", "{\\rtf1 one\r\ntwo\\\r\nthree}", u"onetwo\nthree"},
        TextCase{"EscapedSymbols", R"({\rtf1 a\{b\}c\\d\~e\_f\-g})", u"a{b}c\\d\u00a0e\u2011fg"},
        TextCase{"Cp1252", R"({\rtf1\ansi\ansicpg1252 Caf\'e9 \'80})", u"Caf\u00e9 \u20ac"},
        TextCase{"Cp1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
                 u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        TextCase{"FontCharset",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}})"
                 R"(\f1\'e4\'e0 {\f0\'e4}})",
                 u"\u0434\u0430 \u00e4"},
        TextCase{"UnicodeWithDefaultFallback", R"({\rtf1 \u8364?x})", u"\u20acx"},
        TextCase{"UnicodeUc2EscapedFallback", R"({\rtf1\uc2\u-3913\'3f\'3fy})", u"\uf0b7y"},
        TextCase{"UnicodeUc0", R"({\rtf1\uc0\u1055 x})", u"\u041fx"},
        TextCase{"UcScopedToGroup", R"({\rtf1{\uc2 \u1055 ??}\u1055 ?a})", u"\u041f\u041fa"},
        TextCase{"SurrogatePair", R"({\rtf1\uc1\u-10179?\u-8704?})", u"\U0001f600"},
        TextCase{"NestedGroupsKeepText", R"({\rtf1 a{\b b{\i c}}d})", u"abcd"},
        TextCase{"SkippedDestinations",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;})"
                 R"({\stylesheet{\s0 Normal;}}{\info{\title T}}{\header H}text})",
                 u"text"},
        TextCase{"StarGroupsSkipped", R"({\rtf1 a{\*\generator Writer;}{\*\unknown{x}}b})", u"ab"},
        TextCase{"FieldResultKept", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
                 u"link"},
        TextCase{"PictureSkipped", R"({\rtf1 a{\pict\pngblip 89504e47}b})", u"ab"},
        TextCase{"BinarySkippedBracesAndAll", "{\\rtf1 a{\\pict\\bin4 }{\\x}b}", u"ab"},
        TextCase{"SpecialCharacters", R"({\rtf1\ldblquote x\rdblquote\emdash\bullet})",
                 u"\u201cx\u201d\u2014\u2022"},
        TextCase{"TextAfterLastBraceIgnored", "{\\rtf1 a}\r\n\0junk", u"a"}),
    [](const auto& info) { return std::string(info.param.name); });

// QByteArray rather than a char pointer, so the TooDeep input can be built by concatenation.
struct ErrorCase {
    const char* name;
    QByteArray rtf;
};

class RtfError : public ::testing::TestWithParam<ErrorCase> {};

// A failure must yield no partial text and must carry a reason.
TEST_P(RtfError, IsReportedWithoutText) {
    const nv::rtf::RtfText result = rtfToPlainText(GetParam().rtf);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
}

// TooDeep opens 100000 groups, far beyond kMaxGroupDepth. BinLongerThanFile asks \bin for 99 bytes
// where only a few remain.
INSTANTIATE_TEST_SUITE_P(Broken, RtfError,
                         ::testing::Values(ErrorCase{"NotRtf", "Hello"}, ErrorCase{"Empty", ""},
                                           ErrorCase{"Truncated", R"({\rtf1 Hello\par Wor)"},
                                           ErrorCase{"TruncatedInControlWord", R"({\rtf1 a\)"},
                                           ErrorCase{"TruncatedInEscape", R"({\rtf1 a\'e)"},
                                           ErrorCase{"BinLongerThanFile", R"({\rtf1 \bin99 ab})"},
                                           ErrorCase{"TooDeep",
                                                     "{\\rtf1" + QByteArray(100000, '{')}),
                         [](const auto& info) { return std::string(info.param.name); });

// The signature must start the data; the same text later in the input does not count.
TEST(RtfReader, RecognisesRtfByContent) {
    EXPECT_TRUE(nv::rtf::isRtf("{\\rtf1\\ansi}"));
    EXPECT_FALSE(nv::rtf::isRtf("plain {\\rtf1"));
}

TEST(RtfReader, HugeNumbersAndDeepButAllowedNesting) {
    EXPECT_EQ(rtfToPlainText(R"({\rtf1\uc99999999999999999999\u99999999999999999 x})").text,
              QString(QChar(0xFFFD)));
    // The outer group plus depth - 1 more reaches depth = kMaxGroupDepth - 1 open groups, one
    // under the limit, and all are closed again.
    const int depth = nv::rtf::kMaxGroupDepth - 1;
    const QByteArray nested = "{\\rtf1" + QByteArray(depth - 1, '{') + "x" + QByteArray(depth, '}');
    EXPECT_EQ(rtfToPlainText(nested).text, QStringLiteral("x"));
}

TEST(CodePage, UnmappedAndUnknown) {
    // 0x81 is not mapped in 1252; an unknown code page reads as 1252.
    EXPECT_EQ(nv::rtf::decodeCodePage("a\x81"
                                      "b",
                                      1252),
              QStringLiteral("a\uFFFDb"));
    EXPECT_EQ(nv::rtf::decodeCodePage("\xe9", 12345), QStringLiteral("\u00e9"));
    // 932 is a double-byte code page: these two bytes decode to a single character.
    EXPECT_EQ(nv::rtf::decodeCodePage("\x82\xa0", 932), QStringLiteral("\u3042"));
}

} // namespace
