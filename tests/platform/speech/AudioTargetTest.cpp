/*
 * Checks that AudioTarget::parse turns a target string into a kind and an optional path. An empty
 * string means the device, "null" and "null:realtime" are the two null kinds, and "wav:" followed
 * by a path keeps spaces in that path. Other text gives no target, including a changed case, an
 * empty path or an unknown word.
 */
#include "speech/AudioTarget.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

using Kind = AudioTarget::Kind;

struct TargetCase {
    const char* text;
    std::optional<AudioTarget> target;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class AudioTargetParse : public testing::TestWithParam<TargetCase> {};

TEST_P(AudioTargetParse, ReadsTheDocumentedForms) {
    // Comparing the optional results checks both the kind and the path, and also that rejected
    // text gives nullopt.
    EXPECT_EQ(AudioTarget::parse(QString::fromUtf8(GetParam().text)), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AudioTargetParse,
    testing::Values(TargetCase{"", AudioTarget{Kind::Device, {}}},
                    TargetCase{"null", AudioTarget{Kind::Null, {}}},
                    TargetCase{"null:realtime", AudioTarget{Kind::NullRealtime, {}}},
                    TargetCase{"wav:/tmp/a b.wav", AudioTarget{Kind::Wav, "/tmp/a b.wav"}},
                    TargetCase{"wav:", std::nullopt}, TargetCase{"NULL", std::nullopt},
                    TargetCase{"null:fast", std::nullopt}, TargetCase{"pulse", std::nullopt}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.text); });

} // namespace
} // namespace nv::speech
