#include "speech/VoiceSetting.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

constexpr const char* id = "{56B1E091-45E6-5A82-932C-EC9E9697667F}";

struct ParseCase {
    const char* text;
    bool valid;
    VoiceSetting parts; // when valid
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }
};

class VoiceSettingText : public testing::TestWithParam<ParseCase> {};

// A text that reads gives its parts, and writing them again gives the very same text: what
// one program stored, another reads back unchanged.
TEST_P(VoiceSettingText, ParsesIntoItsPartsAndBackUnchanged) {
    const QString text = QString::fromUtf8(GetParam().text);
    const std::optional<VoiceSetting> parsed = VoiceSetting::parse(text);
    ASSERT_EQ(parsed.has_value(), GetParam().valid);
    if (!parsed)
        return;
    EXPECT_EQ(*parsed, GetParam().parts);
    EXPECT_EQ(parsed->toString(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VoiceSettingText,
    testing::Values(
        ParseCase{"eSpeak NG - English - English (Great Britain) - {56B1E091-45E6-5A82-932C-"
                  "EC9E9697667F}",
                  true,
                  {"eSpeak NG", "English", "English (Great Britain)", id}},
        ParseCase{"Flite - English - Slt - {5}", true, {"Flite", "English", "Slt", "{5}"}},
        // Empty parts are still four parts: the id is empty and picks no voice.
        ParseCase{" -  -  - ", true, {"", "", "", ""}},
        ParseCase{"Ünïcødé - 日本語 - Ω - {x}", true, {"Ünïcødé", "日本語", "Ω", "{x}"}},
        // Malformed: nothing to read a voice from.
        ParseCase{"", false, {}}, ParseCase{"eSpeak NG", false, {}},
        ParseCase{"eSpeak NG - English - {56B1E091-45E6-5A82-932C-EC9E9697667F}", false, {}},
        ParseCase{"eSpeak NG-English-Voice-{1}", false, {}},
        // A fifth part is a wrong voice, not a voice name holding the separator.
        ParseCase{"a - b - c - {X} - e", false, {}},
        ParseCase{"eSpeak NG -English - Voice - {1}", false, {}},
        ParseCase{"a\n - b - c", false, {}}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.text); });

TEST(VoiceSettingOfMode, NamesDriverLanguageVoiceAndBracedId) {
    SpeechMode mode;
    mode.productName = QStringLiteral("eSpeak NG");
    mode.speaker = QStringLiteral("German");
    mode.languageId = 1031;
    mode.modeId = QUuid(QString::fromLatin1(id));
    const VoiceSetting setting = VoiceSetting::of(mode);
    EXPECT_EQ(setting.toString(),
              QStringLiteral("eSpeak NG - Deutsch - German - ") + QString::fromLatin1(id));
    EXPECT_EQ(VoiceSetting::parse(setting.toString()), setting);
}

} // namespace
} // namespace nv::speech
