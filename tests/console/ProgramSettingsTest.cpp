/*
 * Tests how the console's program settings (toolbar style, font family, size, bold, italic and
 * follow-reading) are read from the console settings key, checked, replaced by defaults when
 * invalid, written by the settings dialog and applied to the main window. The helpers `store` and
 * `stored` write and read raw strings under that one key, and `stored` returns "<unset>" for a
 * value that was never written. The parameterized suites store one raw value at a time and compare
 * the whole parsed struct with the defaults changed in a single field. The dialog tests swap in a
 * font picker, or answer the modal chooser from a zero-delay timer, then press OK or Cancel and
 * check what was stored.
 */
#include "CaseName.h"
#include "ConsoleTestSupport.h"
#include "FontChooser.h"
#include "Screenshots.h"
#include "frmSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QTimer>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace nv::console::test {
namespace {

// Every helper below reads and writes this one key, the same key the console uses for its own
// settings.
const QString& key = kConsoleSettingsKey;

// The "<unset>" fallback lets a test tell a value that was never written from one that was written
// with any text.
QString stored(const char* name) {
    return registry::RegReadString(key, QString::fromLatin1(name), QStringLiteral("<unset>"));
}

// A fatal failure here returns from this helper only, so the calling test goes on and fails on its
// later checks.
void store(const char* name, const QString& value) {
    ASSERT_EQ(registry::RegWriteString(key, QString::fromLatin1(name), value),
              registry::ERROR_SUCCESS);
}

class ProgramSettingsTest : public ConsoleTest {};

// The first-start case also shows the premise the other tests rely on: nothing is stored under the
// key beforehand.
TEST_F(ProgramSettingsTest, FirstStartUsesDefaultsAndWritesNothing) {
    const ProgramSettings s = readProgramSettings();
    EXPECT_EQ(s.style, 1);
    EXPECT_EQ(s.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_FALSE(s.fontBold);
    EXPECT_FALSE(s.fontItalic);
    // Starting the window applies the defaults, but neither reading them nor starting writes them
    // back, so Style stays unset.
    const auto window = start();
    EXPECT_EQ(window->bar(0)->styleNumber(), 1);
    EXPECT_EQ(window->editor()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(stored("Style"), QStringLiteral("<unset>"));
}

// The `{}` used for `expected` in many cases is a default-constructed ProgramSettings, so a
// rejected raw value must leave every field at its default, not just the field it names.
struct StoredCase {
    const char* name;
    const char* value;
    ProgramSettings expected;
};

// Builds the defaults and applies one change, so each case states only the field it expects to
// differ; for example, style = 2 with every other field at its default.
ProgramSettings with(std::function<void(ProgramSettings&)> change) {
    ProgramSettings s;
    change(s);
    return s;
}

class StoredValue : public ProgramSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

// The fields are compared one by one, and fontSize with EXPECT_DOUBLE_EQ, so 12.5 read back from
// text compares equal within a few units in the last place.
TEST_P(StoredValue, ConvertsOrFallsBackToItsDefault) {
    store(GetParam().name, QString::fromUtf8(GetParam().value));
    const ProgramSettings s = readProgramSettings();
    const ProgramSettings& e = GetParam().expected;
    EXPECT_EQ(s.style, e.style);
    EXPECT_EQ(s.fontName, e.fontName);
    EXPECT_DOUBLE_EQ(s.fontSize, e.fontSize);
    EXPECT_EQ(s.fontBold, e.fontBold);
    EXPECT_EQ(s.fontItalic, e.fontItalic);
    EXPECT_EQ(s.followReading, e.followReading);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValue,
    ::testing::Values(StoredCase{"Style", "2", with([](auto& s) { s.style = 2; })},
                      StoredCase{"Style", "0", with([](auto& s) { s.style = 0; })},
                      StoredCase{"Style", "7", {}}, StoredCase{"Style", "255", {}},
                      StoredCase{"Style", "Money", {}}, StoredCase{"Style", "", {}},
                      StoredCase{"FontName", "Times New Roman", with([](auto& s) {
                                     s.fontName = QStringLiteral("Times New Roman");
                                 })},
                      StoredCase{"FontSize", "12.5", with([](auto& s) { s.fontSize = 12.5; })},
                      StoredCase{"FontSize", "big", {}}, StoredCase{"FontSize", "-3", {}},
                      StoredCase{"FontSize", "1e9", {}},
                      StoredCase{"FontBold", "True", with([](auto& s) { s.fontBold = true; })},
                      StoredCase{"FontBold", "maybe", {}},
                      StoredCase{"FontItalic", "True", with([](auto& s) { s.fontItalic = true; })},
                      StoredCase{"FollowReading", "false",
                                 with([](auto& s) { s.followReading = false; })},
                      StoredCase{"FollowReading", "perhaps", {}}),
    [](const auto& info) {
        // Each case name joins the setting and its raw text (Style_Money, FontSize_12.5), and
        // caseName also gets the index.
        return nv::test::caseName(info.index,
                                  std::string(info.param.name) + "_" + info.param.value);
    });

// Under German formatting, sizes are written with a decimal comma and whole sizes without
// decimals; reading accepts both the comma form and a dot form written under another locale.
TEST_F(ProgramSettingsTest, SizeUsesTheUsersDecimalSeparator) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(fontSizeText(10.5), QStringLiteral("10,5"));
    EXPECT_EQ(fontSizeText(12), QStringLiteral("12"));
    store("FontSize", QStringLiteral("10,5"));
    EXPECT_DOUBLE_EQ(readProgramSettings().fontSize, 10.5);
    store("FontSize", QStringLiteral("11.25")); // written under another format
    EXPECT_DOUBLE_EQ(readProgramSettings().fontSize, 11.25);
    // Only EXPECTs come before this line, so it is always reached and the German default never
    // carries over into later tests.
    QLocale::setDefault(before);
}

// A 255-character family name is refused as a whole and the default family is used, not a
// shortened name.
TEST_F(ProgramSettingsTest, OverlongFontNameIsIgnored) {
    store("FontName", QString(255, QLatin1Char('x')));
    EXPECT_EQ(readProgramSettings().fontName, QStringLiteral("Arial"));
}

// Builds the font a picker would return; setPointSizeF keeps fractional sizes such as 10.5.
QFont font(const char* family, double size, bool bold, bool italic) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// One preview check: the font the stubbed picker returns, the language base to set first (2000
// gives the German word Kursiv in the cases below), and the exact preview text expected.
struct PreviewCase {
    QFont font;
    int language;
    const char* preview;
};

class FontPreview : public ProgramSettingsTest,
                    public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(FontPreview, NamesSizeAndStyle) {
    setLanguageBase(GetParam().language);
    frmSettings dialog;
    // gtest's GetParam is static, so this capture-less picker can still return the current case's
    // font.
    dialog.setFontPicker([](QWidget*, const QFont&) { return GetParam().font; });
    dialog.cmdChangeFont_Click();
    EXPECT_EQ(dialog.fontPreview(), QString::fromUtf8(GetParam().preview));
}

// A preview reads "family, size, styles": Standard when neither bold nor italic is set, the size
// without trailing zeros (10, 10.5), and Bold before Italic.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontPreview,
    ::testing::Values(PreviewCase{font("Arial", 10, false, false), 1000, "Arial, 10, Standard"},
                      PreviewCase{font("Arial", 10, true, true), 1000, "Arial, 10, Bold, Italic"},
                      PreviewCase{font("Times New Roman", 12, true, false), 1000,
                                  "Times New Roman, 12, Bold"},
                      PreviewCase{font("Arial", 10.5, false, true), 2000, "Arial, 10.5, Kursiv"},
                      PreviewCase{font("Arial", 9, false, false), 2000, "Arial, 9, Standard"}),
    [](const auto& info) { return nv::test::caseName(info.index, info.param.preview); });

TEST_F(ProgramSettingsTest, OkStoresTheChoiceAndTheDialogShowsItAgain) {
    {
        frmSettings dialog;
        auto* style = dialog.findChild<QComboBox*>(QStringLiteral("cboStyle"));
        // The combo offers four styles. Its first item stores 2 and the default text stands for
        // style 1, so a stored number is not the item's index.
        ASSERT_EQ(style->count(), 4);
        EXPECT_EQ(style->itemText(0), QStringLiteral("Microsoft Money"));
        EXPECT_EQ(style->currentText(), QStringLiteral("Microsoft Office 2003"));
        style->setCurrentText(QStringLiteral("Microsoft Money"));
        dialog.setFontPicker(
            [](QWidget*, const QFont&) { return font("Courier", 12, true, false); });
        dialog.cmdChangeFont_Click();
        // The dialog lives in its own block, so the stored values are checked only after it is
        // destroyed; they must come from OK and nothing later.
        dialog.cmdOK_Click();
    }
    EXPECT_EQ(stored("Style"), QStringLiteral("2"));
    EXPECT_EQ(stored("FontName"), QStringLiteral("Courier"));
    EXPECT_EQ(stored("FontSize"), QStringLiteral("12"));
    EXPECT_EQ(stored("FontBold"), QStringLiteral("True"));
    EXPECT_EQ(stored("FontItalic"), QStringLiteral("False"));
    // FollowReading was never touched, yet it is written: OK stores every setting, changed or not.
    EXPECT_EQ(stored("FollowReading"), QStringLiteral("True"));
    frmSettings again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cboStyle"))->currentText(),
              QStringLiteral("Microsoft Money"));
}

// Each pass first checks what the previous pass stored. On the first pass the box shows the
// default (checked); on the second it shows the false the first pass wrote.
TEST_F(ProgramSettingsTest, TheSpokenWordHighlightIsTurnedOffAndOnInTheDialog) {
    for (const bool on : {false, true}) {
        {
            frmSettings dialog;
            auto* follow = dialog.findChild<QCheckBox*>(QStringLiteral("chkFollowReading"));
            ASSERT_NE(follow, nullptr);
            EXPECT_EQ(follow->isChecked(), !on) << "the dialog shows what is stored";
            follow->setChecked(on);
            dialog.cmdOK_Click();
        }
        EXPECT_EQ(stored("FollowReading"), on ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(readProgramSettings().followReading, on);
    }
}

// Values the reader rejects show up in the dialog as defaults, and OK replaces them with valid
// text: Style 9 becomes "1" and FontSize "huge" becomes "10".
TEST_F(ProgramSettingsTest, BrokenStoredValuesAreRewrittenValidByOk) {
    store("Style", QStringLiteral("9"));
    store("FontSize", QStringLiteral("huge"));
    frmSettings dialog;
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cboStyle"))->currentText(),
              QStringLiteral("Microsoft Office 2003"));
    dialog.cmdOK_Click();
    EXPECT_EQ(stored("Style"), QStringLiteral("1"));
    EXPECT_EQ(stored("FontSize"), QStringLiteral("10"));
}

// The font chosen before Cancel must not reach the settings. Reloading keeps the stored Courier
// family with the default size of 10, and FontSize stays unset.
TEST_F(ProgramSettingsTest, CancelWritesNothingAndTheEditorKeepsTheStoredFont) {
    store("FontName", QStringLiteral("Courier"));
    const auto window = start();
    {
        frmSettings dialog;
        dialog.setFontPicker([](QWidget*, const QFont&) { return font("Times", 20, true, true); });
        dialog.cmdChangeFont_Click();
        dialog.cmdCancel_Click();
    }
    window->LoadProgramSettings();
    EXPECT_EQ(window->editor()->font().family(), QStringLiteral("Courier"));
    // FontSize was never stored, so the reloaded size is the default of 10, not the 20 chosen
    // before Cancel.
    EXPECT_EQ(window->editor()->font().pointSizeF(), 10);
    EXPECT_EQ(stored("FontSize"), QStringLiteral("<unset>"));
}

// Change... offers what the settings keep: family, a size with decimals, bold and italic.
// Nothing else (underline, strikeout) that would be chosen and then silently dropped.
TEST_F(ProgramSettingsTest, TheFontChooserOffersWhatIsKeptAndKeepsDecimalSizes) {
    // Two decimals and bold are preset so the chooser can be seen to show a stored fractional size
    // exactly as stored.
    store("FontSize", QStringLiteral("10.25"));
    store("FontBold", QStringLiteral("True"));
    frmSettings dialog;
    QStringList offered;
    bool presetShown = false;
    // The chooser is modal: it is answered once it is up.
    QTimer::singleShot(0, &dialog, [&] {
        auto* chooser = qobject_cast<FontChooser*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        for (const QCheckBox* box : chooser->findChildren<QCheckBox*>())
            offered << box->text();
        // Three decimals are set on the way out, so the preview and the store must keep more
        // precision than the preset used.
        presetShown = chooser->sizeBox()->text() == QStringLiteral("10.25") &&
                      chooser->boldBox()->isChecked() && !chooser->italicBox()->isChecked();
        saveScreenshot(*chooser, QStringLiteral("console-font"));
        chooser->sizeBox()->setValue(11.375);
        chooser->italicBox()->setChecked(true);
        chooser->accept();
    });
    dialog.cmdChangeFont_Click();
    EXPECT_EQ(offered, (QStringList{"Bold", "Italic"}));
    EXPECT_TRUE(presetShown);
    // section(", ", 1) drops the family, so the check does not depend on which family the chooser
    // shows.
    EXPECT_EQ(dialog.fontPreview().section(QStringLiteral(", "), 1),
              QStringLiteral("11.375, Bold, Italic"));
    dialog.cmdOK_Click();
    EXPECT_EQ(stored("FontSize"), QStringLiteral("11.375"));
    EXPECT_EQ(stored("FontItalic"), QStringLiteral("True"));
    EXPECT_DOUBLE_EQ(readProgramSettings().fontSize, 11.375);
}

// The chooser shows 12 without decimals and keeps its own range. 0.2 is raised to 1 and 5000 is
// lowered to 1638, and 9.12345 is rounded to four decimals, 9.1235.
TEST_F(ProgramSettingsTest, TheFontChooserShowsWholeSizesWithoutDecimalsAndKeepsItsRange) {
    FontChooser chooser(font("Arial", 12, false, false));
    EXPECT_EQ(chooser.sizeBox()->text(), QStringLiteral("12"));
    chooser.sizeBox()->setValue(0.2);
    EXPECT_EQ(chooser.chosenFont().pointSizeF(), 1);
    chooser.sizeBox()->setValue(5000);
    EXPECT_EQ(chooser.chosenFont().pointSizeF(), 1638);
    chooser.sizeBox()->setValue(9.12345);
    EXPECT_DOUBLE_EQ(chooser.chosenFont().pointSizeF(), 9.1235);
}

// Bar 0 and bar 1 both take stored style 3, and their style sheets must match as well as their
// numbers.
TEST_F(ProgramSettingsTest, StyleAppliesToMenuAndToolbarAlike) {
    store("Style", QStringLiteral("3"));
    const auto window = start();
    EXPECT_EQ(window->bar(0)->styleNumber(), 3);
    EXPECT_EQ(window->bar(1)->styleNumber(), 3);
    EXPECT_EQ(window->bar(0)->styleSheet(), window->bar(1)->styleSheet());
}

} // namespace
} // namespace nv::console::test
