// The dialog's frame: pages and selector, texts in both languages, help, closing, keys.
#include "OptionsTestSupport.h"
#include "Screenshots.h"
#include "info/About.h"

#include "options/ClickLabel.h"
#include "options/HelpFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>

namespace {

using nv::options::frmOptions;

QColor windowColour(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}
QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

using FrameTest = OptionsTest;

TEST_F(FrameTest, OpensOnTheAgentPageWithItsEntryMarked) {
    storeComplete();
    frmOptions& f = open();
    EXPECT_EQ(f.windowTitle(), "Narravox Options");
    EXPECT_EQ(windowColour(&f), QColor(128, 128, 255));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.page(i)->isVisible(), i == 0) << i;
        EXPECT_EQ(windowColour(f.picOption(i)), i == 0 ? QColor(Qt::white) : QColor(128, 128, 255));
        EXPECT_EQ(textColour(f.lblOption(i)), i == 0 ? QColor(Qt::black) : QColor(Qt::white));
        EXPECT_EQ(f.page(i)->geometry(), f.picAgent()->geometry()) << i;
    }
    EXPECT_EQ(traced("dialog").count({"dialog", "frmOptions"}), 1);
}

TEST_F(FrameTest, TheLanguageEntryFocusesItsListAndAnotherEntryHidesIt) {
    storeComplete();
    frmOptions& f = open();
    QTest::mouseClick(f.lblOption(3), Qt::LeftButton);
    EXPECT_TRUE(f.picLanguage()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.lvLanguages());
    QTest::mouseClick(f.lblOption(1), Qt::LeftButton);
    EXPECT_FALSE(f.picLanguage()->isVisible());
    EXPECT_TRUE(f.picSpeech()->isVisible());
}

TEST_F(FrameTest, HoverUnderlinesOneEntryAtATime) {
    storeComplete();
    frmOptions& f = open();
    QTest::mouseMove(f.lblOption(1));
    EXPECT_TRUE(f.lblOption(1)->underlined());
    QTest::mouseMove(f.lblOption(2));
    EXPECT_FALSE(f.lblOption(1)->underlined());
    EXPECT_TRUE(f.lblOption(2)->underlined());
    EXPECT_EQ(f.hoverIndex(), 2);
    // The entry's background, the bar and the dialog's own surface clear the mark.
    QTest::mouseMove(f.picOption(2), QPoint(2, 2));
    EXPECT_FALSE(f.lblOption(2)->underlined());
}

TEST_F(FrameTest, GermanRelabelsEveryTranslatableCaptionAtOnce) {
    store("Lang", "1000");
    store("AgentPath", agents()); // no Agent selected: "(None)"
    frmOptions& f = open();
    EXPECT_EQ(f.lblSelAgent()->text(), "(None)");
    f.lblOption_Click(3);
    const QRect german = f.lvLanguages()->visualItemRect(f.lvLanguages()->item(1));
    QTest::mouseClick(f.lvLanguages()->viewport(), Qt::LeftButton, {}, german.center());
    EXPECT_EQ(f.windowTitle(), "Narravox Optionen");
    EXPECT_EQ(f.cmdCancel()->text(), "&Abbrechen");
    EXPECT_EQ(f.cmdHelp()->text(), "&Hilfe...");
    EXPECT_EQ(f.lblOption(1)->text(), "Sprachausgabe");
    EXPECT_EQ(f.lblOption(2)->text(), "Verschiedene Einstellungen");
    EXPECT_EQ(f.lblSelAgent()->text(), "(Kein)");
    EXPECT_EQ(f.cmdSelAgent()->text(), "Agent &wählen");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.lblTest(i)->text(), "Einstellungen testen");
    // Fixed captions stay.
    EXPECT_EQ(f.lblOption(0)->text(), "Agent");
    EXPECT_EQ(f.lblOption(3)->text(), "Sprache/Language");
    EXPECT_EQ(f.cmdOK()->text(), "&OK");
    // The language is only in memory until OK.
    EXPECT_EQ(nv::core::LibraryContext::current().languageBase, 2000);
    EXPECT_EQ(stored("Lang"), "1000");
    saveScreenshot(f, "options-language-de");
    // Back to English: the none-text of either language is replaced.
    const QRect english = f.lvLanguages()->visualItemRect(f.lvLanguages()->item(0));
    QTest::mouseClick(f.lvLanguages()->viewport(), Qt::LeftButton, {}, english.center());
    EXPECT_EQ(f.lblSelAgent()->text(), "(None)");
}

TEST_F(FrameTest, ASelectedAgentNameIsNotTranslated) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption_Click(3);
    f.lvLanguages()->setCurrentRow(1);
    EXPECT_EQ(f.lblSelAgent()->text(), "Tester");
}

TEST_F(FrameTest, StoredRepeatAndBracketsFillTheMiscellaneousPage) {
    const struct {
        const char* repeat;
        const char* brackets;
        const char* shownRepeat;
        Qt::CheckState states[4];
    } cases[] = {
        {nullptr, nullptr, "0", {Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked}},
        {"-1", "", "0", {Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked}},
        {"12", "1001", "12", {Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Checked}},
        {"3", "0210", "3", {Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}},
        // Hand-edited: a character that is no state clears its box; more than four count not.
        {"0", "1x11111", "0", {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}},
    };
    for (const auto& c : cases) {
        SetUp();
        storeComplete();
        if (c.repeat)
            store("RepeatText", c.repeat);
        if (c.brackets)
            store("Brackets", c.brackets);
        frmOptions& f = open();
        EXPECT_EQ(f.txtRepeatText()->text(), c.shownRepeat) << c.repeat;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.chkBrackets(i)->checkState(), c.states[i]) << c.brackets << " box " << i;
        TearDown();
    }
}

TEST_F(FrameTest, AStoredRepeatThatIsNoNumberFailsTheLoading) {
    storeComplete();
    store("RepeatText", "often");
    frmOptions f(nv::core::WrapperInfo{});
    EXPECT_EQ(f.Form_Load(), VB_E_TYPEMISMATCH);
}

TEST_F(FrameTest, HelpLooksInTheDataFolderForTheLanguagesFile) {
    storeComplete();
    frmOptions& f = open();
    for (const int base : {1000, 2000}) {
        nv::core::LibraryContext::current().languageBase = std::int16_t(base);
        const QString path = nv::options::helpFilePath(base);
        EXPECT_TRUE(path.endsWith(base == 2000 ? "/Narravox_de.chm" : "/Narravox_en.chm"));
        EXPECT_EQ(QFileInfo(path).absolutePath(),
                  qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/share/narravox/help");
        // The built file opens in the viewer.
        clearTrace();
        f.cmdHelp_Click();
        EXPECT_EQ(traced("help").value(0).value(1), path);
        EXPECT_TRUE(messages().isEmpty());
        // A missing one is named in a message.
        nv::options::setHelpFolder(dir.filePath("no-help-here"));
        clearTrace();
        f.cmdHelp_Click();
        nv::options::setHelpFolder({});
        EXPECT_EQ(messages(), QStringList{base == 2000 ? "Die Hilfedatei wurde nicht gefunden!"
                                                       : "The help file could not be found!"});
        EXPECT_EQ(traced("msgbox").value(0).value(2), "16"); // the error icon, OK only
    }
}

TEST_F(FrameTest, CancelTheCloseBoxAndEscapeAllAnswerCancel) {
    storeComplete();
    const std::function<void(frmOptions&)> ways[] = {
        [](frmOptions& f) { QTest::mouseClick(f.cmdCancel(), Qt::LeftButton); },
        [](frmOptions& f) { f.close(); },
        [](frmOptions& f) { QTest::keyClick(&f, Qt::Key_Escape); },
    };
    for (const auto& way : ways) {
        frmOptions& f = open();
        nv::core::LibraryContext::current().optionsResult = 0;
        way(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(nv::core::LibraryContext::current().optionsResult, Cancel);
    }
}

TEST_F(FrameTest, EnterAnswersOk) {
    storeComplete();
    frmOptions& f = open();
    f.txtTestText()->setFocus();
    QTest::keyClick(f.txtTestText(), Qt::Key_Return);
    EXPECT_EQ(nv::core::LibraryContext::current().optionsResult, OK);
    EXPECT_EQ(stored("TestText"), "Hello! This is a test!");
}

TEST_F(FrameTest, TheAboutButtonWaitsForAnAboutDialog) {
    storeComplete();
    EXPECT_TRUE(open().cmdAbout()->isEnabled()) << "the library's about dialog is installed";
    nv::options::setAboutDialogOpener({});
    form = std::make_unique<frmOptions>(nv::core::WrapperInfo{"Editor", "1.0", "", "", ""});
    ASSERT_EQ(form->Form_Load(), S_OK);
    EXPECT_FALSE(form->cmdAbout()->isEnabled());
    nv::core::WrapperInfo seen;
    nv::options::setAboutDialogOpener(
        [&seen](QWidget*, const nv::core::WrapperInfo& w) { seen = w; });
    form = std::make_unique<frmOptions>(nv::core::WrapperInfo{"Editor", "1.0", "", "", ""});
    ASSERT_EQ(form->Form_Load(), S_OK);
    EXPECT_TRUE(form->cmdAbout()->isEnabled());
    form->cmdAbout_Click();
    EXPECT_EQ(seen.name, "Editor");
    nv::options::setAboutDialogOpener(
        [](QWidget* parent, const nv::core::WrapperInfo& w) { nv::info::ShowAbout(parent, w); });
}

// Every control can be named by a screen reader and reached in the order of the layout.
TEST_F(FrameTest, EveryControlHasANameAndTabFollowsTheLayout) {
    storeComplete();
    frmOptions& f = open();
    const QList<QWidget*> all = f.findChildren<QWidget*>();
    for (QWidget* w : all) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w) ||
                             qobject_cast<QListWidget*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<nv::options::ClickLabel*>(w);
        if (control && w->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    // Walk the Agent page with Tab from the first selector entry.
    f.lblOption(0)->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 14; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
              QStringList({"lblOption", "lblOption", "lblOption", "lblOption", "txtAgentPath",
                           "cmdBrowseAgentPath", "lblStdAgentPath", "lvAgents", "lblTest",
                           "cmdHelp", "cmdAbout", "cmdOK", "cmdCancel", "lblOption"}));
}

TEST_F(FrameTest, PagesTurnFromTheKeyboard) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.lblOption(0), Qt::Key_Down);
    EXPECT_EQ(f.currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.lblOption(1));
    QTest::keyClick(f.lblOption(1), Qt::Key_Space);
    EXPECT_EQ(f.currentPage(), 1);
    QTest::keyClick(&f, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.currentPage(), 2);
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.currentPage(), 3);
}

} // namespace

namespace {

// Pictures for docs/ when NARRAVOX_SCREENSHOTS is set: every page in English, the speech
// page in German.
TEST_F(FrameTest, Screenshots) {
    storeComplete();
    store("VoicePitch", "150");
    nv::options::frmOptions& f = open();
    static const char* const names[] = {"agent", "speech", "miscellaneous", "language"};
    for (int i = 0; i < 4; ++i) {
        f.lblOption_Click(i);
        saveScreenshot(f, QStringLiteral("options-%1-en").arg(names[i]));
    }
    f.lvLanguages()->setCurrentRow(1);
    f.lblOption_Click(1);
    saveScreenshot(f, QStringLiteral("options-speech-de"));
    EXPECT_EQ(f.lblOption(1)->text(), "Sprachausgabe");
}

} // namespace
