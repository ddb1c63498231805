/*
 * Checks the texts loadString returns by id. English texts sit at 1000 + n and German ones at 2000
 * + n, for n from 1 to LanguageTextCount, beside the four texts at 500 to 503. One test compares
 * hand-typed samples, one matches the %n placeholders of each English text with its German pair,
 * and one checks that every entry in the ranges exists and that ids just outside them give a null
 * string.
 */
#include "resources/StringTable.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using nv::resources::loadString;

// Samples typed from the product's text list, chosen where a slip is likely: umlauts and
// sharp s, leading and trailing blanks, quotation marks, and texts of different length
// per language.
TEST(StringTableTest, SamplesPerLanguage) {
    struct Case {
        int id;
        const char16_t* text;
    } cases[] = {
        {500, u"Click on a language to use it in Narravox."},
        {501, u"Klicken Sie auf eine Sprache, um diese in Narravox zu benutzen."},
        {502, u"Importing old settings..."},
        {503, u"Alte Einstellungen werden importiert..."},

        {1001, u"&About..."},
        {1008, u"Selected Agent:"},
        {1021, u"Please select "},
        {1024, u"!"},
        {1030, u"To show information about the used wrapper, please click on "
               u"\"Wrapper information\""},
        {1036, u"The settings of Scriptalk 1.x/Narravox 1.x were successfully imported. Shall "
               u"the old settings be deleted? (select \"No\" if you have also installed "
               u"Scriptalk 1.x or Narravox 1.x)"},
        {1038, u"In this folder no ACS files (Microsoft Agent) were found!"},
        {1047, u"Stop"},
        {1048, u"No "},
        {1053, u" was set!"},
        {1058, u"Narravox Options"},
        {1059, u"&Cancel"},

        {2001, u"&Info..."},
        {2008, u"Gewählter Agent:"},
        {2016, u"Lautstärke"},
        {2017, u"Stimmhöhe"},
        {2021, u"Bitte wählen Sie "},
        {2024, u" aus!"},
        {2026, u"Text standardmäßig wiederholen:"},
        {2030, u"Um Informationen über den verwendeten Wrapper anzuzeigen, klicken Sie bitte "
               u"auf \"Wrapper-Informationen\"."},
        {2033, u"Systeminformationen sind momentan nicht verfügbar!"},
        {2036, u"Die Einstellungen aus Scriptalk 1.x/Narravox 1.x wurden erfolgreich "
               u"importiert! Sollen die alten Einstellungen jetzt gelöscht werden? (wählen Sie "
               u"\"Nein\", wenn Sie noch Scriptalk 1.x oder Narravox 1.x installiert haben)"},
        {2039, u"Bitte stellen Sie den Pfad zu den Microsoft Agenten ein!"},
        {2047, u"Stopp"},
        {2048, u"Es wurde "},
        {2053, u" eingestellt!"},
        {2057, u"keine oder eine falsche TTS-ID"},
        {2059, u"&Abbrechen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loadString(c.id), QString::fromUtf16(c.text)) << c.id;
}

// A German text that lost or doubled a %n shows a raw marker or drops a value.
TEST(StringTableTest, BothLanguagesFillTheSamePlaceholders) {
    // Only %1 to %9 count; sorting and dropping duplicates compares the sets used, so "%2 of %1"
    // matches "%1 ... %2 ... %2".
    const QRegularExpression marker(QStringLiteral("%[1-9]"));
    const auto markers = [&](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : marker.globalMatch(text))
            found << m.captured();
        found.sort();
        found.removeDuplicates();
        return found;
    };
    // Texts are paired by the same n, so 1021 "Please select " is checked against 2021 "Bitte
    // wählen Sie ".
    for (int n = 1; n <= nv::resources::LanguageTextCount; ++n)
        EXPECT_EQ(markers(loadString(1000 + n)), markers(loadString(2000 + n))) << n;
}

TEST(StringTableTest, EveryLanguageEntryExistsAndNothingBetween) {
    for (int n = 1; n <= nv::resources::LanguageTextCount; ++n) {
        // isEmpty catches a missing entry and a blank one alike.
        EXPECT_FALSE(loadString(1000 + n).isEmpty()) << n;
        EXPECT_FALSE(loadString(2000 + n).isEmpty()) << n;
    }
    const int after = nv::resources::LanguageTextCount + 1;
    // The probes sit just below, between and just past the ranges, plus a negative id; isNull
    // tells a missing entry from one that holds an empty text.
    for (const int id : {0, 499, 504, 1000, 1000 + after, 1500, 2000, 2000 + after, -1})
        EXPECT_TRUE(loadString(id).isNull()) << id;
}

} // namespace
