// OK, Cancel and the repeat box: what is checked, what is stored and in which order.
#include "OptionsTestSupport.h"

#include "settings/Settings.h"

#include "options/UpDownButtons.h"

#include <QCheckBox>
#include <QClipboard>
#include <QToolButton>

namespace {

using nv::options::frmOptions;

using ApplyTest = OptionsTest;

// The ten stored settings in alphabetical order; the OK test compares them with its expected list
// index by index.
const QStringList StoredNames = {"AgentPath",    "Brackets",   "Lang",  "RepeatText",
                                 "SelAgentFile", "TestText",   "Voice", "VoicePitch",
                                 "VoiceSpeed",   "VoiceVolume"};

TEST_F(ApplyTest, ChecksRunInOrderAndStoreNothing) {
    // A folder without characters makes the first check fail at once.
    store("AgentPath", dir.filePath("windows")); // no characters there
    frmOptions& f = open();
    clearTrace();
    // Each step repairs the previous complaint, so each OK gets one check further: folder, then
    // Agent, then voice.
    const struct {
        std::function<void()> fix;
        const char* message;
    } steps[] = {
        {[] {}, "Please enter the path to the Microsoft Agents!"},
        {[&] { f.agentPage().txtAgentPath()->setText(agents()); }, "Please select an Agent!"},
        {[&] {
             // Emptying the list and writing the label by hand passes the Agent check while no
             // voice is chosen.
             f.agentPage().lvAgents()->clear();
             f.agentPage().lblSelAgent()->setText("Tester");
         },
         "Please select a voice!"},
    };
    for (const auto& s : steps) {
        s.fix();
        clearTrace();
        f.cmdOK_Click();
        EXPECT_EQ(messages(), QStringList{s.message});
        EXPECT_EQ(traced("msgbox").value(0).value(2), "48");
        // A failed check leaves the dialog open.
        EXPECT_TRUE(f.isVisible());
    }
    // mid(1) skips AgentPath, the one value the test wrote itself; the rest must still be unset
    // after three failed OKs.
    for (const QString& name : StoredNames.mid(1)) // AgentPath was stored by the test
        EXPECT_EQ(stored(name), "<unset>") << name.toStdString();
}

TEST_F(ApplyTest, GermanSelectionPromptsEndCorrectly) {
    store("AgentPath", agents());
    // Base 2000 gives the German texts, as Lang 2000 does in the other tests.
    nv::settings::LibraryContext::current().languageBase = 2000;
    frmOptions& f = open();
    clearTrace();
    // The first OK stops at the Agent check; after the label is set, the second OK stops at the
    // voice check.
    f.cmdOK_Click();
    f.agentPage().lblSelAgent()->setText("Tester");
    f.cmdOK_Click();
    EXPECT_EQ(messages(), QStringList({"Bitte wählen Sie einen Agent aus!",
                                       "Bitte wählen Sie eine Stimme aus!"}));
}

TEST_F(ApplyTest, OkStoresTheTenValuesInOrderAndReopeningShowsThem) {
    storeComplete();
    frmOptions& f = open();
    chooseVoice("L&H TTS3000", "Deutsch", "Hans");
    f.speechPage().slPitch()->setValue(120);
    f.speechPage().slSpeed()->setValue(200);
    f.speechPage().slVolume()->setValue(40000);
    f.miscellaneousPage().chkBrackets(1)->setChecked(false);
    f.miscellaneousPage().chkBrackets(2)->setChecked(false);
    f.miscellaneousPage().txtRepeatText()->setText("7");
    f.miscellaneousPage().txtTestText()->setText("Guten Tag");
    // Row 1 is German; the choice is kept in memory and reaches the store only with OK, as Lang
    // 2000.
    f.languagePage().lvLanguages()->setCurrentRow(1); // German, in memory only
    clearTrace();
    QTest::mouseClick(f.cmdOK(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(nv::settings::LibraryContext::current().optionsResult, OK);
    // Brackets holds one character per box, 1 for checked, so clearing boxes 1 and 2 gives 1001.
    const QStringList expected = {
        agents(), "1001", "2000", "7", "Tester.acs", "Guten Tag", voiceOf(hans, "Deutsch"),
        "120",    "200",  "40000"};
    for (int i = 0; i < StoredNames.size(); ++i)
        EXPECT_EQ(stored(StoredNames[i]), expected[i]) << StoredNames[i].toStdString();

    // A new dialog reads the values back from the store.
    frmOptions& again = open();
    EXPECT_EQ(again.agentPage().txtAgentPath()->text(), agents());
    EXPECT_EQ(again.agentPage().lblSelAgent()->text(), "Tester");
    EXPECT_EQ(again.speechPage().cboSpeechVoice()->currentText(), "Hans");
    EXPECT_EQ(again.speechPage().slPitch()->value(), 120);
    EXPECT_EQ(again.speechPage().slSpeed()->value(), 200);
    EXPECT_EQ(again.speechPage().slVolume()->value(), 40000);
    EXPECT_EQ(again.miscellaneousPage().txtRepeatText()->text(), "7");
    EXPECT_EQ(again.miscellaneousPage().txtTestText()->text(), "Guten Tag");
    EXPECT_FALSE(again.miscellaneousPage().chkBrackets(1)->isChecked());
    EXPECT_TRUE(again.miscellaneousPage().chkBrackets(3)->isChecked());
    EXPECT_EQ(again.languagePage().lvLanguages()->currentRow(), 1);
    // The German title follows from the stored Lang 2000.
    EXPECT_EQ(again.windowTitle(), "Narravox Optionen");
}

TEST_F(ApplyTest, CancelAfterChangesWritesNothing) {
    storeComplete();
    frmOptions& f = open();
    f.speechPage().slSpeed()->setValue(100);
    f.miscellaneousPage().txtTestText()->setText("changed");
    f.languagePage().lvLanguages()->setCurrentRow(1);
    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
    EXPECT_EQ(nv::settings::LibraryContext::current().optionsResult, Cancel);
    EXPECT_EQ(stored("VoiceSpeed"), "<unset>");
    EXPECT_EQ(stored("TestText"), "<unset>");
    // Lang keeps the 1000 that storeComplete wrote, although German was chosen before Cancel.
    EXPECT_EQ(stored("Lang"), "1000");
}

// The message names the setting and the file in the user's language, nothing else.
TEST_F(ApplyTest, AWriteThatFailsKeepsTheDialogOpen) {
    const struct {
        const char* lang;
        const char* expected;
    } cases[] = {
        {"1000", "The settings could not be saved:\\n\\nThe setting \"AgentPath\" could not be "
                 "written to the file %1: the file is damaged or cannot be written."},
        {"2000", "Die Einstellungen konnten nicht gespeichert werden:\\n\\nDie Einstellung "
                 "\"AgentPath\" konnte nicht in die Datei %1 geschrieben werden: Die Datei ist "
                 "beschädigt oder nicht beschreibbar."},
    };
    for (const auto& c : cases) {
        storeComplete();
        // The language comes from the stored Lang; refreshLanguageBase reads it before the dialog
        // opens.
        store("Lang", c.lang);
        nv::settings::refreshLanguageBase();
        frmOptions& f = open();
        const QString store = qEnvironmentVariable("XDG_CONFIG_HOME") + "/narravox";
        // The store's folder is removed so that the blocker file below can take its place.
        ASSERT_TRUE(QDir(store).removeRecursively());
        QFile blocker(store); // a file where the store's folder belongs: every write fails
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        clearTrace();
        f.cmdOK_Click();
        EXPECT_TRUE(f.isVisible());
        // The result is not OK, since nothing was saved.
        EXPECT_NE(nv::settings::LibraryContext::current().optionsResult, OK);
        // %1 is the store file's path for the current user; the trace writes line breaks as \\n,
        // hence the doubled backslashes in the expected texts.
        EXPECT_EQ(messages().join("|"),
                  QString::fromUtf8(c.expected)
                      .arg(nv::registry::RegStoreFile(nv::registry::HKEY_CURRENT_USER)));
        // The dialog is dropped and the blocker deleted, so the next case opens a new dialog on a
        // writable store.
        form.reset();
        QFile::remove(store);
    }
}

// Typed keys pass the filter one by one; the box is numeric whatever is typed.
TEST_F(ApplyTest, TheRepeatBoxTakesAtMostTwoDigits) {
    storeComplete();
    frmOptions& f = open();
    // Shows the miscellaneous page, where the repeat box lives.
    f.lblOption_Click(2);
    QLineEdit* box = f.miscellaneousPage().txtRepeatText();
    box->setFocus();
    // Selecting and deleting the stored value makes typing start from an empty box.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // Each entry is typed on top of the previous text: a third digit, a letter, a minus and an x
    // are refused, and \b stands for one Backspace.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"7", "7"}, {"5", "75"}, {"3", "75"}, {"a", "75"}, {"\b", "7"}, {"-", "7"}, {"x", "7"},
    };
    for (const auto& c : cases) {
        if (c.typed[0] == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.shown) << "after " << c.typed;
    }
    // With the whole text selected a third digit still counts as too long.
    QTest::keyClicks(box, "1");
    box->selectAll();
    QTest::keyClicks(box, "9");
    // The 9 typed over the selected 71 is refused, and 71 stays.
    EXPECT_EQ(box->text(), "71");
    // Up and Down step within 0..99.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), "72");
    box->setText("99");
    QTest::mouseClick(f.miscellaneousPage().updRepeatText()->upButton(), Qt::LeftButton);
    // 99 is the top of the range, so the up button leaves it.
    EXPECT_EQ(box->text(), "99");
    box->setText("0");
    QTest::keyClick(box, Qt::Key_Down);
    // 0 is the bottom of the range, so Down leaves it.
    EXPECT_EQ(box->text(), "0");
}

TEST_F(ApplyTest, DeleteWorksInTheRepeatBox) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption_Click(2);
    QLineEdit* box = f.miscellaneousPage().txtRepeatText();
    box->setFocus();
    box->setText("42");
    // With the cursor before the 4, Delete takes the 4 and leaves 2.
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "2");
}

// The store gives back at most 254 characters; the boxes take no more, so what OK stores
// is what the next reading finds.
TEST_F(ApplyTest, LongTextsAreCutToWhatTheStoreKeeps) {
    storeComplete();
    frmOptions& f = open();
    const QString typed(300, QLatin1Char('a'));
    // Both boxes limit their input to kMaxReadableChars.
    for (QLineEdit* box : {f.miscellaneousPage().txtTestText(), f.agentPage().txtAgentPath()})
        EXPECT_EQ(box->maxLength(), nv::settings::kMaxReadableChars)
            << box->objectName().toStdString();
    // setText keeps to the box's maxLength, so the 300 characters are already cut to 254 before OK
    // stores them.
    f.miscellaneousPage().txtTestText()->setText(typed);
    f.cmdOK_Click();
    EXPECT_EQ(stored("TestText"), QString(254, QLatin1Char('a')));
}

TEST_F(ApplyTest, ClipboardKeysHaveNoEffectInTheRepeatBox) {
    storeComplete();
    frmOptions& f = open();
    f.lblOption_Click(2);
    QApplication::clipboard()->setText("42");
    QLineEdit* box = f.miscellaneousPage().txtRepeatText();
    box->setFocus();
    box->setText("5");
    box->selectAll();
    // Ctrl+V would put 42 over the selection and Ctrl+X would remove the 5; neither one does.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "5");
}

TEST_F(ApplyTest, AnEmptyBoxShowsZeroOnLeavingAndPastedTextStoresANumberFrom0To99) {
    storeComplete();
    // Texts set directly skip the key filter. On leaving the box and on OK they become a number
    // from 0 to 99: text that is no number or a negative gives 0, 12345 is capped at 99, and the
    // spaces around 42 are dropped.
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {{"", "0"}, {"abc", "0"}, {"-5", "0"}, {"12345", "99"}, {" 42 ", "42"}};
    for (const auto& c : cases) {
        frmOptions& f = open();
        f.lblOption_Click(2);
        f.miscellaneousPage().txtRepeatText()->setFocus();
        f.miscellaneousPage().txtRepeatText()->setText(c.text); // as the context menu's paste would
        QTest::keyClick(f.miscellaneousPage().txtRepeatText(), Qt::Key_Tab);
        // Only an empty box is expected to show 0 on leaving; the other cases are judged by what
        // OK stores.
        if (QString(c.text).isEmpty()) {
            EXPECT_EQ(f.miscellaneousPage().txtRepeatText()->text(), "0");
        }
        f.cmdOK_Click();
        EXPECT_EQ(stored("RepeatText"), c.stored) << c.text;
    }
}

} // namespace
