/*
 * Checks the console's text table by id: English texts sit at base 1000 plus an offset and German
 * at 2000, and an id with no entry reads as empty rather than borrowing another language. It also
 * joins the pieces of the German save question into one sentence, checks that an unset language
 * falls back to English, and turns string-table filters into Qt file-dialog filters.
 */
#include "ConsoleTexts.h"

#include <gtest/gtest.h>

namespace {

using nv::console::LoadResString;

struct Sample {
    int id;
    const char16_t* text;
};

class ConsoleText : public ::testing::TestWithParam<Sample> {};

TEST_P(ConsoleText, HasItsExactWording) {
    EXPECT_EQ(LoadResString(GetParam().id), QString::fromUtf16(GetParam().text));
}

// Spaces sit at different joins in each language, as 1028/1030 against 2028/2030 show. The name
// maps -1 to Id0 because test names may only hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Samples, ConsoleText,
    ::testing::Values(
        Sample{1001, u"&File"}, Sample{2001, u"&Datei"}, Sample{1017, u"Open..."},
        Sample{2017, u"\u00d6ffnen.."}, Sample{1026, u"Unnamed"}, Sample{2026, u"Unbenannt"},
        Sample{1027, u"The file \""}, Sample{2027, u"Die Datei \""},
        Sample{1028, u"\" was changed. Do you want to save the changes"},
        Sample{2028, u"\" wurde ge\u00e4ndert. M\u00f6chten Sie die \u00c4nderungen "},
        Sample{1030, u" in a text file?"}, Sample{2030, u"in einer Textdatei speichern?"},
        Sample{1043, u"Inde&x..."}, Sample{2043, u"Inde&x..."},
        Sample{1025, u"Text files (*.txt)|*.txt|All files (*.*)|*.*"},
        Sample{2047, u"Die Datei konnte nicht ge\u00f6ffnet werden! Bitte "
                     u"schlie\u00dfen Sie alle Anwendungen, welche auf diese "
                     u"Datei zugreifen."},
        // No entry: an empty text, never another language's.
        Sample{1000, u""}, Sample{3001, u""}, Sample{-1, u""}),
    [](const auto& info) { return "Id" + std::to_string(info.param.id < 0 ? 0 : info.param.id); });

TEST(ConsoleTexts, GermanSaveQuestionFormsOneSentence) {
    const auto q = [](int base) {
        return LoadResString(base + nv::console::TextSaveQuestionStart) +
               QStringLiteral("Unbenannt") +
               LoadResString(base + nv::console::TextSaveQuestionMiddle) +
               LoadResString(base + nv::console::TextSaveQuestionEndAsText);
    };
    EXPECT_EQ(q(2000), QStringLiteral("Die Datei \"Unbenannt\" wurde ge\u00e4ndert. M\u00f6chten "
                                      "Sie die \u00c4nderungen in einer Textdatei speichern?"));
}

TEST(ConsoleTexts, UnsetLanguageReadsAsEnglish) {
    // A negative base is not kept: the base reads 1000 afterwards, so texts come in English.
    nv::console::setLanguageBase(-1);
    EXPECT_EQ(nv::console::languageBase(), 1000);
    EXPECT_EQ(nv::console::text(nv::console::TextFileMenu), QStringLiteral("&File"));
    nv::console::setLanguageBase(2000);
    EXPECT_EQ(nv::console::text(nv::console::TextFileMenu), QStringLiteral("&Datei"));
    // English is put back so later tests in this program start from it.
    nv::console::setLanguageBase(1000);
}

} // namespace

#include "DialogFilter.h"

namespace {

TEST(DialogFilter, StringTableFiltersBecomeQtFilters) {
    // Each "name|pattern" pair becomes a "name (pattern)" filter joined by ";;", and "*.*" becomes
    // "*".
    EXPECT_EQ(nv::console::pickerFilter(
                  LoadResString(nv::console::kEnglish + nv::console::TextOpenFilter)),
              QStringLiteral("All supported formats (*.txt *.rtf);;Text files (*.txt);;"
                             "Rich Text Format (*.rtf);;All files (*)"));
    EXPECT_EQ(nv::console::pickerFilter(
                  LoadResString(nv::console::kGerman + nv::console::TextSaveFilter)),
              QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
    // A pair with an empty pattern still gives its name with empty brackets, and an empty filter
    // gives an empty string.
    EXPECT_EQ(nv::console::pickerFilter(QStringLiteral("odd|")), QStringLiteral("odd ()"));
    EXPECT_EQ(nv::console::pickerFilter(QString()), QString());
}

} // namespace
