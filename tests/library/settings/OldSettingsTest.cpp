/*
 * Checks the helpers in OldSettings: Capitalize's first-upper, rest-lower rule, newVoiceName's
 * renaming of certain voice names, localeIdFromOldCode's mapping of two-letter codes to numbers,
 * and the engine name that oldEngineName picks for a code.
 */
#include "settings/OldSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace nv::settings;

// The cases include a non-ASCII first letter that must be raised to upper case, a single
// character, and an empty input that must give an empty output.
TEST(OldSettingsTest, CapitalizeFirstUpperRestLower) {
    struct Case {
        QString in, out;
    } cases[] = {
        {QStringLiteral("MERLIN.ACS"), QStringLiteral("Merlin.acs")},
        {QStringLiteral("genie.acs"), QStringLiteral("Genie.acs")},
        {QStringLiteral("äRGER"), QStringLiteral("Ärger")},
        {QStringLiteral("x"), QStringLiteral("X")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Capitalize(c.in), c.out) << c.in.toStdString();
}

TEST(OldSettingsTest, OldVoicesAndLanguageCodes) {
    EXPECT_EQ(newVoiceName(QStringLiteral("Adult Male #1"), QStringLiteral("US")),
              QStringLiteral("Peter"));
    EXPECT_EQ(newVoiceName(QStringLiteral("Adult Male #8"), QStringLiteral("US")),
              QStringLiteral("Alex"));
    EXPECT_EQ(newVoiceName(QStringLiteral("Adult Female #2"), QStringLiteral("US")),
              QStringLiteral("Julia"));
    // Only US voices were renamed, and only exact names.
    EXPECT_EQ(newVoiceName(QStringLiteral("Adult Male #1"), QStringLiteral("EN")),
              QStringLiteral("Adult Male #1"));
    // Matching is exact: the same name in lower case is not in the table, so it comes back
    // unchanged.
    EXPECT_EQ(newVoiceName(QStringLiteral("adult male #1"), QStringLiteral("US")),
              QStringLiteral("adult male #1"));

    struct Code {
        const char* code;
        int locale;
    } codes[] = {{"DE", 1031}, {"EN", 2057}, {"FR", 1036}, {"IT", 1040}, {"JP", 1041},
                 {"US", 1033}, {"KR", 1042}, {"NL", 1043}, {"PR", 1046}, {"RU", 1049},
                 {"SP", 1034}, {"us", 0},    {"ES", 0},    {"", 0}};
    // Lookup is case-sensitive. Lower-case "us" gives 0, just as the unlisted "ES" and the empty
    // code do, so 0 is what any code outside the table gets.
    for (const Code& c : codes)
        EXPECT_EQ(localeIdFromOldCode(QLatin1String(c.code)), c.locale) << c.code;

    EXPECT_EQ(oldEngineName(QStringLiteral("US")), QStringLiteral("TruVoice"));
    EXPECT_EQ(oldEngineName(QStringLiteral("DE")), QStringLiteral("L&H TTS3000"));
    // Of the tested codes, only "US" picks the first engine name. "DE" and the empty string both
    // fall to the second.
    EXPECT_EQ(oldEngineName(QString()), QStringLiteral("L&H TTS3000"));
}

} // namespace
