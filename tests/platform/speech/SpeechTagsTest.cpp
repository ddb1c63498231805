#include "speech/SpeechTags.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace nv::speech {
namespace {

SpeechMode mode() {
    SpeechMode m; // speed 80..450, pitch 50..400, volume 0..65535
    m.defaultSpeed = 175;
    m.defaultPitch = 225;
    m.defaultVolume = 65535;
    return m;
}

// A piece as text: "position:text/speed,pitch,volume[+pause]".
// Written to a stream: GCC 12 at -O3 takes a chain of std::string additions for
// overlapping copies (a false -Wrestrict alarm, an error under -Werror).
std::string describe(const TextPiece& p) {
    std::ostringstream s;
    s << p.position << ':' << p.text.toStdString() << '/' << p.prosody.speed << ','
      << p.prosody.pitch << ',' << p.prosody.volume;
    if (p.pauseMs)
        s << '+' << p.pauseMs;
    return s.str();
}

struct TagCase {
    const char* input;
    std::vector<std::string> pieces;
    friend void PrintTo(const TagCase& c, std::ostream* os) {
        *os << testing::PrintToString(c.input);
    }
};

class SpeechTags : public testing::TestWithParam<TagCase> {};

TEST_P(SpeechTags, SplitsIntoPieces) {
    std::vector<std::string> got;
    for (const TextPiece& p : parseSpeechTags(QString::fromUtf8(GetParam().input), mode()))
        got.push_back(describe(p));
    EXPECT_EQ(got, GetParam().pieces) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechTags,
    testing::Values(
        TagCase{"Hello", {"0:Hello/175,225,65535"}}, TagCase{"", {}},
        // The prefix the read-out puts before every line.
        TagCase{"\\spd=150\\\\pit=100\\\\vol=65535\\Hello", {"29:Hello/150,100,65535"}},
        TagCase{"a\\Spd=200\\b", {"0:a/175,225,65535", "10:b/200,225,65535"}},
        // Out of range: clamped to the mode, never passed on raw.
        TagCase{"\\Spd=99999999999\\\\Pit=-5\\\\Vol=70000\\x", {"36:x/450,50,65535"}},
        TagCase{"\\Vol=0\\quiet", {"7:quiet/175,225,0"}},
        TagCase{"\\Spd=300\\a\\Rst\\b", {"9:a/300,225,65535", "15:b/175,225,65535"}},
        TagCase{"a\\Pau=250\\b", {"0:a/175,225,65535", "10:b/175,225,65535+250"}},
        TagCase{"\\Emp\\loud \\Mrk=3\\end", {"5:loud /175,225,65535", "17:end/175,225,65535"}},
        // Not tags: malformed, unknown names, lone backslashes stay text.
        TagCase{"C:\\dir\\file", {"0:C:\\dir\\file/175,225,65535"}},
        TagCase{"\\Spd=fast\\x", {"0:\\Spd=fast\\x/175,225,65535"}},
        TagCase{"\\Spd=\\x", {"0:\\Spd=\\x/175,225,65535"}},
        TagCase{"a\\b", {"0:a\\b/175,225,65535"}}, TagCase{"end\\", {"0:end\\/175,225,65535"}},
        // Markup is text; control characters that engines read as commands become blanks.
        TagCase{"<speak>&amp;</speak>", {"0:<speak>&amp;</speak>/175,225,65535"}},
        TagCase{"a\x01"
                "50S\x1b"
                "b\tc",
                {"0:a 50S b\tc/175,225,65535"}},
        // Tags only: nothing to speak.
        TagCase{"\\Spd=100\\", {}}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.input); });

// The balloon shows what is spoken, and a word the engine reports in the tagged text lands
// on the same letters there.
TEST(ShownText, IsWhatIsSpokenAndMapsWordPositions) {
    const struct {
        const char* tagged;
        const char* shown;
        qsizetype taggedWord; // a place in the tagged text
        qsizetype shownWord;  // where it lies in the shown text
    } cases[] = {
        {"plain", "plain", 2, 2},
        {"\\spd=150\\\\pit=100\\\\vol=65535\\Hello", "Hello", 31, 2},
        {"a\\emp\\b", "ab", 6, 1},
        {"a\\Pau=250\\b", "ab", 10, 1},
        // No tag: shown as it is said, never cut off where the voice goes on.
        {"open \\tag", "open \\tag", 6, 6},
        {"C:\\dir\\file", "C:\\dir\\file", 7, 7},
        {"\\Spd=fast\\x", "\\Spd=fast\\x", 11, 11},
        // Control characters are blanks in both, so places keep their letters.
        {"a\x01"
         "b",
         "a b", 2, 2},
        // Before the first piece there is no word; inside a tag the place stays in its piece.
        {"\\Spd=100\\x", "x", 0, -1},
        {"ab\\Pau=9\\", "ab", 5, 2},
        {"", "", 0, -1},
    };
    for (const auto& c : cases) {
        const ShownText shown{QString::fromUtf8(c.tagged)};
        EXPECT_EQ(shown.text(), QString::fromUtf8(c.shown)) << c.tagged;
        EXPECT_EQ(shown.fromTagged(c.taggedWord), c.shownWord) << c.tagged;
    }
}

} // namespace
} // namespace nv::speech
