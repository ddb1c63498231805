/*
 * Checks the locale table in both directions: the native language name for a numeric locale id,
 * and the id for a language tag. Unknown ids give an empty name and unknown tags give 0, never an
 * error. A round-trip test ties tagFromLocaleId and localeIdFromTag together for every id the old
 * voice settings use.
 */
#include "speech/LocaleTable.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace nv::speech {
namespace {

struct NameCase {
    std::int32_t id;
    const char* name; // UTF-8
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.id; }
};

class LanguageName : public testing::TestWithParam<NameCase> {};

TEST_P(LanguageName, IsTheNativeName) {
    // Both English ids share one name, and names outside ASCII are compared as UTF-8.
    EXPECT_EQ(GetLanguageName(GetParam().id), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageName,
    testing::Values(NameCase{1033, "English"}, NameCase{2057, "English"}, NameCase{1031, "Deutsch"},
                    NameCase{1036, "français"}, NameCase{1034, "español"},
                    NameCase{3082, "español"}, NameCase{1040, "italiano"},
                    NameCase{1043, "Nederlands"}, NameCase{1049, "русский"},
                    NameCase{1041, "日本語"}, NameCase{1042, "한국어"}, NameCase{1046, "português"},
                    NameCase{2052, "中文(简体)"},
                    // Unknown ids give no name rather than an error.
                    NameCase{0, ""}, NameCase{-1, ""}, NameCase{0x7fffffff, ""}),
    [](const auto& info) { return nv::test::caseName(info.index, std::to_string(info.param.id)); });

struct TagCase {
    const char* tag;
    std::int32_t id;
    friend void PrintTo(const TagCase& c, std::ostream* os) { *os << '"' << c.tag << '"'; }
};

class TagToId : public testing::TestWithParam<TagCase> {};

TEST_P(TagToId, Maps) {
    // Letter case and "_" against "-" do not matter, extra subtags are ignored ("en-gb-scotland"
    // gives 2057), an unknown region falls back to the language ("de-XX" gives 1031), and a bare
    // language takes its main id ("es" gives 3082).
    EXPECT_EQ(localeIdFromTag(QString::fromLatin1(GetParam().tag)), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TagToId,
    testing::Values(TagCase{"en-US", 1033}, TagCase{"EN_us", 1033}, TagCase{"en-GB", 2057},
                    TagCase{"en-gb-scotland", 2057}, TagCase{"en-gb-x-rp", 2057},
                    TagCase{"en", 1033}, TagCase{"de", 1031}, TagCase{"de-AT", 3079},
                    TagCase{"fr-BE", 2060}, TagCase{"es", 3082}, TagCase{"es-419", 58378},
                    TagCase{"pt-BR", 1046}, TagCase{"pt-PT", 2070}, TagCase{"ru", 1049},
                    TagCase{"ja", 1041}, TagCase{"ko", 1042}, TagCase{"nl", 1043},
                    TagCase{"it", 1040}, TagCase{"cmn", 2052}, TagCase{"yue", 3076},
                    TagCase{"de-XX", 1031}, TagCase{"", 0}, TagCase{"-", 0}, TagCase{"qya", 0},
                    TagCase{"x-klingon", 0}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.tag); });

TEST(LocaleTable, EveryIdOfTheImportTableHasAName) {
    // The codes the old settings use for voices must all be nameable.
    for (std::int32_t id : {1031, 2057, 1036, 1040, 1041, 1033, 1042, 1043, 1046, 1049, 1034}) {
        EXPECT_FALSE(GetLanguageName(id).isEmpty()) << id;
        // Turning each id into a tag and back must give the same id.
        EXPECT_EQ(localeIdFromTag(tagFromLocaleId(id)), id) << id;
    }
}

} // namespace
} // namespace nv::speech
