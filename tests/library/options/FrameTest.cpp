// The dialog's frame: pages and selector, texts in both languages, help, closing, keys.
#include "LabelsFit.h"
#include "OptionsTestSupport.h"
#include "Screenshots.h"
#include "info/About.h"

#include "options/ClickLabel.h"
#include "options/HelpFile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

using nv::options::frmOptions;

// The palette's background colour; the selector marks its current entry with a white background
// against the dialog's own colour.
QColor windowColour(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}
// The palette's text colour; the marked entry's text is black and the other entries' text is
// white.
QColor textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

using FrameTest = OptionsTest;

TEST_F(FrameTest, OpensOnTheAgentPageWithItsEntryMarked) {
    storeComplete();
    frmOptions& f = open();
    EXPECT_EQ(f.windowTitle(), "Narravox Options");
    // The dialog and each unmarked entry share the colour 128, 128, 255; only the marked entry is
    // white.
    EXPECT_EQ(windowColour(&f), QColor(128, 128, 255));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.page(i)->isVisible(), i == 0) << i;
        EXPECT_EQ(windowColour(f.picOption(i)), i == 0 ? QColor(Qt::white) : QColor(128, 128, 255));
        EXPECT_EQ(textColour(f.lblOption(i)), i == 0 ? QColor(Qt::black) : QColor(Qt::white));
        // Every page takes picAgent's geometry, so the pages lie on top of each other and only the
        // visible one shows.
        EXPECT_EQ(f.page(i)->geometry(), f.picAgent()->geometry()) << i;
    }
    // The dialog trace holds exactly one opening of frmOptions.
    EXPECT_EQ(traced("dialog").count({"dialog", "frmOptions"}), 1);
}

TEST_F(FrameTest, TheLanguageEntryFocusesItsListAndAnotherEntryHidesIt) {
    storeComplete();
    frmOptions& f = open();
    QTest::mouseClick(f.lblOption(3), Qt::LeftButton);
    EXPECT_TRUE(f.picLanguage()->isVisible());
    // Choosing the language page also moves the focus to its list.
    EXPECT_EQ(QApplication::focusWidget(), f.languagePage().lvLanguages());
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
    // hoverIndex follows the entry under the mouse.
    EXPECT_EQ(f.hoverIndex(), 2);
    // The entry's background, the bar and the dialog's own surface clear the mark.
    QTest::mouseMove(f.picOption(2), QPoint(2, 2));
    EXPECT_FALSE(f.lblOption(2)->underlined());
}

TEST_F(FrameTest, GermanRelabelsEveryTranslatableCaptionAtOnce) {
    // Lang 1000 opens the dialog in English, and with no SelAgentFile stored the label stays on
    // the none-text.
    store("Lang", "1000");
    store("AgentPath", agents()); // no Agent selected: "(None)"
    frmOptions& f = open();
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "(None)");
    f.lblOption_Click(3);
    const QRect german =
        f.languagePage().lvLanguages()->visualItemRect(f.languagePage().lvLanguages()->item(1));
    // A mouse click on the centre of the German row, the way a user chooses, instead of setting
    // the row in code.
    QTest::mouseClick(f.languagePage().lvLanguages()->viewport(), Qt::LeftButton, {},
                      german.center());
    EXPECT_EQ(f.windowTitle(), "Narravox Optionen");
    EXPECT_EQ(f.cmdCancel()->text(), "&Abbrechen");
    EXPECT_EQ(f.cmdHelp()->text(), "&Hilfe...");
    EXPECT_EQ(f.lblOption(1)->text(), "Sprachausgabe");
    EXPECT_EQ(f.lblOption(2)->text(), "Verschiedene Einstellungen");
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "(Kein)");
    EXPECT_EQ(f.agentPage().cmdSelAgent()->text(), "Agent &wählen");
    // Each of the first three pages has its own test link, and all of them are relabelled.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.lblTest(i)->text(), "Einstellungen testen");
    // Fixed captions stay.
    EXPECT_EQ(f.lblOption(0)->text(), "Agent");
    EXPECT_EQ(f.lblOption(3)->text(), "Sprache/Language");
    EXPECT_EQ(f.cmdOK()->text(), "&OK");
    // The language is only in memory until OK.
    EXPECT_EQ(nv::settings::LibraryContext::current().languageBase, 2000);
    EXPECT_EQ(stored("Lang"), "1000");
    // Saves a screenshot of the German dialog under the given name.
    saveScreenshot(f, "options-language-de");
    // Back to English: the none-text of either language is replaced.
    const QRect english =
        f.languagePage().lvLanguages()->visualItemRect(f.languagePage().lvLanguages()->item(0));
    QTest::mouseClick(f.languagePage().lvLanguages()->viewport(), Qt::LeftButton, {},
                      english.center());
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "(None)");
}

TEST_F(FrameTest, ASelectedAgentNameIsNotTranslated) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption_Click(3);
    f.languagePage().lvLanguages()->setCurrentRow(1);
    // A chosen Agent's name stays as it is in German; only the none-text is translated.
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "Tester");
}

TEST_F(FrameTest, StoredRepeatAndBracketsFillTheMiscellaneousPage) {
    // Brackets holds one character per box: 1 checked, 0 unchecked, 2 partly checked, so 0210
    // gives unchecked, partly, checked, unchecked. A missing or empty Brackets checks all four
    // boxes, and a missing or negative RepeatText shows 0.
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
        // Each case runs its own SetUp and TearDown so that its stored values do not meet those of
        // the previous case.
        SetUp();
        storeComplete();
        // A null entry leaves the setting unstored.
        if (c.repeat)
            store("RepeatText", c.repeat);
        if (c.brackets)
            store("Brackets", c.brackets);
        frmOptions& f = open();
        EXPECT_EQ(f.miscellaneousPage().txtRepeatText()->text(), c.shownRepeat) << c.repeat;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.miscellaneousPage().chkBrackets(i)->checkState(), c.states[i])
                << c.brackets << " box " << i;
        TearDown();
    }
}

// A number edited by hand into something else is named with its value; the user may reset
// that one value and go on, or keep it and the error.
TEST_F(FrameTest, AStoredNumberThatCannotBeReadIsNamedAndMayBeReset) {
    // Answering no keeps the bad value, and Form_Load returns the error for its reason; answering
    // yes removes that setting, and loading goes on with S_OK.
    const struct {
        const char* name;
        const char* value;
        const char* answer;
        HRESULT result;
        const char* reason;
    } cases[] = {
        {"RepeatText", "often", "no", VB_E_TYPEMISMATCH, "type mismatch"},
        {"RepeatText", "often", "yes", S_OK, "type mismatch"},
        {"VoiceSpeed", "fast", "yes", S_OK, "type mismatch"},
        {"VoicePitch", "99999999999", "no", VB_E_OVERFLOW, "overflow"},
    };
    for (const auto& c : cases) {
        storeComplete();
        store(c.name, c.value);
        answer(c.answer);
        clearTrace();
        nv::settings::LibraryContext::current().errorDescription.clear();
        // A form built directly, instead of through open, so that Form_Load's result can be
        // checked.
        frmOptions f(nv::settings::WrapperInfo{});
        EXPECT_EQ(f.Form_Load(), c.result) << c.name << " " << c.answer;
        // The expected problem text, which also becomes errorDescription when the user declines
        // the reset.
        const QString problem = QString("The stored setting \"%1\" holds \"%2\", which is no "
                                        "valid number (%3).")
                                    .arg(c.name, c.value, c.reason);
        // The trace writes line breaks as \\n.
        EXPECT_EQ(messages().join("|"), problem + "\\n\\nReset this setting to its default and "
                                                  "go on?");
        EXPECT_EQ(traced("msgbox").value(0).value(2), "52"); // Yes and No, exclamation
        if (c.result == S_OK) {
            // stored reports <unset>, so the reset removed the value instead of writing one.
            EXPECT_EQ(stored(c.name), "<unset>");
        } else {
            EXPECT_EQ(stored(c.name), c.value);
            EXPECT_EQ(nv::settings::LibraryContext::current().errorDescription, problem);
        }
    }
}

TEST_F(FrameTest, HelpLooksInTheDataFolderForTheLanguagesFile) {
    storeComplete();
    frmOptions& f = open();
    for (const int base : {1000, 2000}) {
        // The base is set directly; helpFilePath picks the file for the given base.
        nv::settings::LibraryContext::current().languageBase = std::int16_t(base);
        const QString path = nv::options::helpFilePath(base);
        EXPECT_TRUE(path.endsWith(base == 2000 ? "/Narravox_de.chm" : "/Narravox_en.chm"));
        // The help files lie in share/narravox/help under the build directory.
        EXPECT_EQ(QFileInfo(path).absolutePath(),
                  qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/share/narravox/help");
        // The built file opens in the viewer.
        clearTrace();
        f.cmdHelp_Click();
        // The second traced field of the help call is the path that was opened.
        EXPECT_EQ(traced("help").value(0).value(1), path);
        EXPECT_TRUE(messages().isEmpty());
        // A missing one is named in a message.
        nv::options::setHelpFolder(dir.filePath("no-help-here"));
        clearTrace();
        f.cmdHelp_Click();
        // The help folder is emptied again before the checks, so the next base looks in the normal
        // data folder.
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
        // Cleared first so that a Cancel left over from the previous way cannot pass the check.
        nv::settings::LibraryContext::current().optionsResult = 0;
        way(f);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(nv::settings::LibraryContext::current().optionsResult, Cancel);
    }
}

TEST_F(FrameTest, EnterAnswersOk) {
    storeComplete();
    frmOptions& f = open();
    f.miscellaneousPage().txtTestText()->setFocus();
    QTest::keyClick(f.miscellaneousPage().txtTestText(), Qt::Key_Return);
    EXPECT_EQ(nv::settings::LibraryContext::current().optionsResult, OK);
    // storeComplete wrote no TestText, so this is the text the dialog shows by default, now stored
    // by OK.
    EXPECT_EQ(stored("TestText"), "Hello! This is a test!");
}

TEST_F(FrameTest, TheAboutButtonWaitsForAnAboutDialog) {
    storeComplete();
    EXPECT_TRUE(open().cmdAbout()->isEnabled()) << "the library's about dialog is installed";
    // With no opener set, forms loaded afterwards get a disabled About button.
    nv::options::setAboutDialogOpener({});
    // Form_Load is called by hand on a new form that carries a wrapper name and version.
    form = std::make_unique<frmOptions>(nv::settings::WrapperInfo{"Editor", "1.0", "", "", ""});
    ASSERT_EQ(form->Form_Load(), S_OK);
    EXPECT_FALSE(form->cmdAbout()->isEnabled());
    nv::settings::WrapperInfo seen;
    nv::options::setAboutDialogOpener(
        [&seen](QWidget*, const nv::settings::WrapperInfo& w) { seen = w; });
    form = std::make_unique<frmOptions>(nv::settings::WrapperInfo{"Editor", "1.0", "", "", ""});
    ASSERT_EQ(form->Form_Load(), S_OK);
    EXPECT_TRUE(form->cmdAbout()->isEnabled());
    form->cmdAbout_Click();
    // The opener receives the form's wrapper information.
    EXPECT_EQ(seen.name, "Editor");
    // Puts the library's own About dialog back for later tests.
    nv::options::setAboutDialogOpener([](QWidget* parent, const nv::settings::WrapperInfo& w) {
        nv::info::ShowAbout(parent, w);
    });
}

// Every control can be named by a screen reader and reached in the order of the layout.
TEST_F(FrameTest, EveryControlHasANameAndTabFollowsTheLayout) {
    storeComplete();
    frmOptions& f = open();
    const QList<QWidget*> all = f.findChildren<QWidget*>();
    for (QWidget* w : all) {
        // The kinds of widget that count as controls for this check, ClickLabel included.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w) ||
                             qobject_cast<QListWidget*>(w) || qobject_cast<QGroupBox*>(w) ||
                             qobject_cast<nv::options::ClickLabel*>(w);
        // Only controls that can take the focus need a name.
        if (control && w->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    // Walk the Agent page with Tab from the first selector entry.
    f.lblOption(0)->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Fourteen Tabs pass all ten stops of the Agent page and the frame once, then wrap to the
    // first four again.
    for (int i = 0; i < 14; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The page selector is one Tab stop, its chosen entry.
    EXPECT_EQ(visited,
              QStringList({"lblOption", "txtAgentPath", "cmdBrowseAgentPath", "lblStdAgentPath",
                           "lvAgents", "lblTest", "cmdHelp", "cmdAbout", "cmdOK", "cmdCancel",
                           "lblOption", "txtAgentPath", "cmdBrowseAgentPath", "lblStdAgentPath"}));
    // The selector is announced as a list and its entries as list items, with only the current
    // entry selected.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.picOptions())->role(), QAccessible::List);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(f.lblOption(i));
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        EXPECT_EQ(entry->state().selected, i == 0) << i;
    }
}

TEST_F(FrameTest, PagesTurnFromTheKeyboard) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption(0)->setFocus(Qt::TabFocusReason);
    // Down on a focused entry moves both the focus and the page to the next entry.
    QTest::keyClick(f.lblOption(0), Qt::Key_Down);
    EXPECT_EQ(f.currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.lblOption(1));
    // Space on the entry that is already current keeps page 1.
    QTest::keyClick(f.lblOption(1), Qt::Key_Space);
    EXPECT_EQ(f.currentPage(), 1);
    QTest::keyClick(&f, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(f.currentPage(), 2);
    // From page 2, three steps back go to 1, then 0, then wrap to 3.
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(f.currentPage(), 3);
}

// The page keys turn the page whichever control has the focus and change nothing there;
// the focus goes to the new page's first control.
TEST_F(FrameTest, PageKeysTurnThePageFromAnyControlAndChangeNothing) {
    storeComplete();
    frmOptions& f = open();
    // The forward keys are Ctrl+PageDown and Ctrl+Tab, the backward ones Ctrl+PageUp and
    // Ctrl+Shift+Backtab. Going forward from page 3 wraps to 0, and going back from page 1 reaches
    // 0.
    const struct {
        int page;
        QWidget* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int newPage;
        QWidget* newFocus;
    } cases[] = {
        {1, f.speechPage().cboSpeechDriver(), Qt::Key_PageDown, Qt::ControlModifier, 2,
         f.miscellaneousPage().txtRepeatText()},
        {1, f.speechPage().cboSpeechVoice(), Qt::Key_PageUp, Qt::ControlModifier, 0,
         f.agentPage().txtAgentPath()},
        {1, f.speechPage().slSpeed(), Qt::Key_PageDown, Qt::ControlModifier, 2,
         f.miscellaneousPage().txtRepeatText()},
        {1, f.speechPage().slVolume(), Qt::Key_Tab, Qt::ControlModifier, 2,
         f.miscellaneousPage().txtRepeatText()},
        {3, f.languagePage().lvLanguages(), Qt::Key_PageUp, Qt::ControlModifier, 2,
         f.miscellaneousPage().txtRepeatText()},
        {3, f.languagePage().lvLanguages(), Qt::Key_PageDown, Qt::ControlModifier, 0,
         f.agentPage().txtAgentPath()},
        {2, f.miscellaneousPage().txtTestText(), Qt::Key_Backtab,
         Qt::ControlModifier | Qt::ShiftModifier, 1, f.speechPage().cboSpeechDriver()},
    };
    for (const auto& c : cases) {
        f.lblOption_Click(c.page);
        c.control->setFocus(Qt::TabFocusReason);
        // Values that the focused combo box, slider or list could change with the same key; each
        // must be unchanged afterwards.
        const QString driver = f.speechPage().cboSpeechDriver()->currentText();
        const QString voice = f.speechPage().cboSpeechVoice()->currentText();
        const int speed = f.speechPage().slSpeed()->value(),
                  volume = f.speechPage().slVolume()->value();
        const int language = f.languagePage().lvLanguages()->currentRow();
        QTest::keyClick(c.control, c.key, c.modifiers);
        const std::string what = c.control->objectName().toStdString();
        EXPECT_EQ(f.currentPage(), c.newPage) << what;
        EXPECT_EQ(QApplication::focusWidget(), c.newFocus) << what;
        EXPECT_EQ(f.speechPage().cboSpeechDriver()->currentText(), driver) << what;
        EXPECT_EQ(f.speechPage().cboSpeechVoice()->currentText(), voice) << what;
        EXPECT_EQ(f.speechPage().slSpeed()->value(), speed) << what;
        EXPECT_EQ(f.speechPage().slVolume()->value(), volume) << what;
        EXPECT_EQ(f.languagePage().lvLanguages()->currentRow(), language) << what;
        // The language list's row must not move, so the language base stays 1000.
        EXPECT_EQ(nv::settings::LibraryContext::current().languageBase, 1000) << what;
    }
}

// Return presses the focused button; in a text box it answers OK.
TEST_F(FrameTest, ReturnOnAFocusedButtonPressesThatButton) {
    storeComplete();
    // The folder picker answers cancel, so the browse button returns at once.
    qputenv("NARRAVOX_AUTO_PICK", "cancel");
    nv::ui::restartAutoPicks();
    // Starts with a non-empty name, so an empty name afterwards proves that the About opener ran.
    nv::settings::WrapperInfo seen{"unset", "", "", "", ""};
    nv::options::setAboutDialogOpener(
        [&seen](QWidget*, const nv::settings::WrapperInfo& w) { seen = w; });
    frmOptions& f = open();
    const auto press = [](QPushButton* button) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
    };
    // Back to (None), so that row 0, Tester, differs from the selection and the select button is
    // enabled.
    f.agentPage().lblSelAgent()->setText("(None)");
    f.agentPage().lvAgents()->setFocus();
    f.agentPage().lvAgents()->setCurrentRow(0);
    press(f.agentPage().cmdSelAgent());
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "Tester");
    press(f.agentPage().cmdBrowseAgentPath());
    EXPECT_EQ(traced("pick").size(), 1);
    press(f.cmdAbout());
    EXPECT_EQ(seen.name, "");
    press(f.cmdHelp());
    EXPECT_EQ(traced("help").size(), 1);
    // None of the pressed buttons closed or applied the dialog.
    EXPECT_TRUE(f.isVisible()) << "none of these ran OK";
    EXPECT_EQ(stored("TestText"), "<unset>");
    press(f.cmdCancel());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(nv::settings::LibraryContext::current().optionsResult, Cancel);
    EXPECT_EQ(stored("TestText"), "<unset>");
    // autoDefault makes a focused push button the one Return presses, which the presses above rely
    // on.
    for (QPushButton* button : {f.cmdHelp(), f.cmdAbout(), f.cmdOK(), f.cmdCancel(),
                                f.agentPage().cmdBrowseAgentPath(), f.agentPage().cmdSelAgent()})
        EXPECT_TRUE(button->autoDefault()) << button->objectName().toStdString();
    nv::options::setAboutDialogOpener([](QWidget* parent, const nv::settings::WrapperInfo& w) {
        nv::info::ShowAbout(parent, w);
    });
    // Leaves no pick answers behind for later tests.
    qunsetenv("NARRAVOX_AUTO_PICK");
}

// Every text fits its label in both languages; links and sliders say what they are.
TEST_F(FrameTest, TextsFitAndAssistiveTechnologyHearsLinksAndPercentages) {
    storeComplete();
    for (const int base : {1000, 2000}) {
        store("Lang", QString::number(base));
        nv::settings::LibraryContext::current().languageBase = std::int16_t(base);
        frmOptions& f = open();
        // Relabels the open dialog once more for the language just set.
        f.LocaliseDialog();
        // labelsCutOff and unnamedPictures return the widgets at fault, so an empty list means
        // every label fits and every picture has a name.
        EXPECT_EQ(nv::test::labelsCutOff(f), QStringList()) << base;
        EXPECT_EQ(nv::test::unnamedPictures(f), QStringList()) << base;
        // The second selector picture is named like the speech page, in the current language.
        EXPECT_EQ(f.findChildren<QLabel*>(QStringLiteral("imgOption")).value(1)->accessibleName(),
                  base == 1000 ? QStringLiteral("Speech output") : QStringLiteral("Sprachausgabe"));
    }
    nv::settings::LibraryContext::current().languageBase = 1000;
    frmOptions& f = open();
    // The test link and the standard-folder label are announced as links that offer a press
    // action.
    for (QWidget* link : {static_cast<QWidget*>(f.lblTest(0)),
                          static_cast<QWidget*>(f.agentPage().lblStdAgentPath())}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Link) << link->objectName().toStdString();
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
    // The middle of the slider's range is announced as 50 %.
    f.speechPage().slVolume()->setValue(
        f.speechPage().slVolume()->minimum() +
        (f.speechPage().slVolume()->maximum() - f.speechPage().slVolume()->minimum()) / 2);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(f.speechPage().slVolume());
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->text(QAccessible::Value).startsWith("50 %"))
        << slider->text(QAccessible::Value).toStdString();
    f.agentPage().lvAgents()->setFocus();
    f.agentPage().lvAgents()->setCurrentRow(0);
    f.agentPage().lblSelAgent()->setText("(None)");
    f.agentPage().cmdSelAgent_Click();
    // After the select button is pressed, the accessible name carries the chosen Agent.
    EXPECT_EQ(f.agentPage().lblSelAgent()->accessibleName(), "Selected Agent: Tester");
}

// Help opened from the modal dialog takes keys (Escape closes it) while the dialog is open.
TEST_F(FrameTest, HelpOpenedFromTheDialogIsNotBlockedByIt) {
    storeComplete();
    frmOptions& f = open();
    // The dialog is modal, so a viewer opened from it could be blocked.
    ASSERT_TRUE(f.isModal());
    QTest::mouseClick(f.cmdHelp(), Qt::LeftButton);
    QWidget* help = nullptr;
    // The help viewer is found among the top-level windows by its object name, frmHelp.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"frmHelp" && window->isVisible())
            help = window;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    // QPointer turns null if the viewer is deleted, so a deleted viewer and a hidden one both
    // pass.
    QPointer<QWidget> alive(help);
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible()) << "the dialog's modality blocked the viewer";
    // Closing the viewer leaves the options dialog open.
    EXPECT_TRUE(f.isVisible());
}

// A click on a page entry that makes the folder box report its folder still turns the page
// once the message is answered.
TEST_F(FrameTest, APageClickThatLeavesABadFolderTurnsThePageAfterTheMessage) {
    storeComplete();
    frmOptions& f = open();
    f.agentPage().txtAgentPath()->setFocus();
    // The test never creates this folder, so leaving the box reports it.
    f.agentPage().txtAgentPath()->setText(dir.filePath("empty"));
    // Without an automatic answer, a real message box opens and waits.
    qunsetenv("NARRAVOX_AUTO_ANSWER");
    QString shown;
    // A zero timer runs inside the message box's event loop, records the box's text and presses
    // OK.
    QTimer::singleShot(0, &f, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // The release comes while the message is up and goes to it: only the press reaches
    // the entry.
    QTest::mousePress(f.lblOption(2), Qt::LeftButton);
    EXPECT_FALSE(shown.isEmpty());
    // Once the message is answered, the page still turns to 2.
    EXPECT_EQ(f.currentPage(), 2);
    // Restores automatic OK answers for later tests.
    answer("ok");
}

} // namespace
