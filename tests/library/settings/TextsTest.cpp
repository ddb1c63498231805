/*
 * Checks that text() looks strings up through LibraryContext's languageBase and reads that base
 * again on every call. A base of -1, or one that matches no language, gives English. bilingualText
 * and bilingualLines ignore the base, and out-of-range indexes give an empty string.
 */
#include "settings/Texts.h"
#include "resources/StringTable.h"
#include "settings/LibraryContext.h"

#include <gtest/gtest.h>

namespace {

using nv::resources::TextId;
using nv::settings::LibraryContext;
using nv::settings::text;

class TextsTest : public ::testing::Test {
protected:
    // languageBase lives in a shared context, so every test puts it back to -1 here. Without this,
    // the base one test set would carry into the next.
    void TearDown() override { LibraryContext::current().languageBase = -1; }
    // The test bases 1000, 2000, 1500 and -1 all fit in std::int16_t, so the cast keeps them
    // exactly.
    void setBase(int base) { LibraryContext::current().languageBase = std::int16_t(base); }
};

TEST_F(TextsTest, MessagesAssembleInTheCurrentLanguage) {
    struct Case {
        int base;
        QString notSet;
        QString select;
    } cases[] = {
        {1000, QStringLiteral("No Agent file was set!"), QStringLiteral("Please select an Agent!")},
        {2000, QStringLiteral("Es wurde keine Agent-Datei eingestellt!"),
         QStringLiteral("Bitte wählen Sie einen Agent aus!")},
        // No language chosen yet, or a hand-edited one: English rather than nothing.
        {-1, QStringLiteral("No Agent file was set!"), QStringLiteral("Please select an Agent!")},
        {1500, QStringLiteral("No Agent file was set!"), QStringLiteral("Please select an Agent!")},
    };
    for (const Case& c : cases) {
        setBase(c.base);
        // Each message is joined from three separate lookups, so all three must come from the same
        // base for the whole to match.
        EXPECT_EQ(text(TextId::MissingPrefix) + text(TextId::MissingAgentFile) +
                      text(TextId::MissingSuffix),
                  c.notSet)
            << c.base;
        EXPECT_EQ(text(TextId::PleaseSelect) + text(TextId::AnAgent) +
                      text(TextId::ExclamationMark),
                  c.select)
            << c.base;
    }
}

TEST_F(TextsTest, LanguageChangeShowsAtTheNextLookup) {
    setBase(1000);
    EXPECT_EQ(text(TextId::CancelButton), QStringLiteral("&Cancel"));
    setBase(2000);
    // No cache sits between setting the base and looking up a text: the very next call already
    // answers in the new language.
    EXPECT_EQ(text(TextId::CancelButton), QStringLiteral("&Abbrechen"));
}

// Even with base 2000 in force, these calls return fixed texts, and bilingualLines joins its two
// entries with "\r\n".
TEST_F(TextsTest, BilingualTextsIgnoreTheLanguage) {
    setBase(2000);
    EXPECT_EQ(
        nv::settings::bilingualLines(502, 503),
        QStringLiteral("Importing old settings...\r\nAlte Einstellungen werden importiert..."));
    EXPECT_EQ(nv::settings::bilingualText(500),
              QStringLiteral("Click on a language to use it in Narravox."));
}

TEST_F(TextsTest, IndexesOutsideTheTableGiveEmptyTexts) {
    setBase(1000);
    // Index 0, one past LanguageTextCount, a negative index and 1001 must each give an empty
    // string rather than fail. The cast lets the test pass numbers that no TextId names.
    for (const int n : {0, nv::resources::LanguageTextCount + 1, -500, 1001})
        EXPECT_EQ(text(static_cast<TextId>(n)), QString()) << n;
    EXPECT_EQ(nv::settings::bilingualText(1001), QString());
}

} // namespace
