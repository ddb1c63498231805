/*
 * Checks mouthForPhoneme, which turns espeak and flite phoneme names into a MouthShape. As the
 * cases show, a whole flite name such as "ao" or "pau" wins over a guess from its first letter. An
 * empty phoneme gives the closed mouth.
 */
#include "speech/MouthShape.h"

#include <QString>

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

struct MouthCase {
    const char* phoneme;
    MouthShape shape;
    friend void PrintTo(const MouthCase& c, std::ostream* os) { *os << '"' << c.phoneme << '"'; }
};

class PhonemeMouth : public testing::TestWithParam<MouthCase> {};

TEST_P(PhonemeMouth, Maps) {
    // Each phoneme is read as Latin-1 and compared with the shape that is expected for it.
    EXPECT_EQ(mouthForPhoneme(QString::fromLatin1(GetParam().phoneme)), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Phonemes, PhonemeMouth,
    testing::Values(
        // espeak mnemonics
        MouthCase{"a", MouthShape::Wide4}, MouthCase{"aI", MouthShape::Wide4},
        MouthCase{"_:", MouthShape::Closed}, MouthCase{"m", MouthShape::Closed},
        MouthCase{"i:", MouthShape::Wide1}, MouthCase{"oU", MouthShape::Narrow},
        MouthCase{"t", MouthShape::Medium},
        // flite names: whole names win over the first letter ("ao" is rounded, "pau" shut)
        MouthCase{"ao", MouthShape::Narrow}, MouthCase{"pau", MouthShape::Closed},
        MouthCase{"aa", MouthShape::Wide4}, MouthCase{"iy", MouthShape::Wide1},
        MouthCase{"", MouthShape::Closed}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.phoneme); });

} // namespace
} // namespace nv::speech
