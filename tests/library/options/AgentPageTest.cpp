// The Agent page: folder, list and the selected Agent.
#include "OptionsTestSupport.h"

#include "options/AgentListItem.h"
#include "options/ClickLabel.h"

namespace {

using nv::options::frmOptions;

using AgentPageTest = OptionsTest;

// Makes an empty file; the first test shows that an empty .acs file is enough to be listed.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST_F(AgentPageTest, ListsTheFolderCapitalisedAndSorted) {
    const QString folder = dir.filePath("two");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(touch(folder + "/b.acs"));
    ASSERT_TRUE(touch(folder + "/A.ACS"));
    ASSERT_TRUE(touch(folder + "/c.acsx"));
    store("AgentPath", folder);
    frmOptions& f = open();
    // Shown names drop the extension and get a capital first letter, so b.acs appears as B; c.acsx
    // is left out.
    ASSERT_EQ(items(f.agentPage().lvAgents()), QStringList({"A", "B"}));
    // The key rebuilds a file name from the shown name plus a lowercase .acs, so A.ACS gives A.acs
    // and not the spelling on disk.
    EXPECT_EQ(static_cast<nv::options::AgentListItem*>(f.agentPage().lvAgents()->item(0))->key(),
              "A.acs");
    EXPECT_EQ(static_cast<nv::options::AgentListItem*>(f.agentPage().lvAgents()->item(1))->key(),
              "B.acs");
    // No SelAgentFile is stored, so the label shows the none-text.
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "(None)");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AgentPageTest, WithNoStoredFolderTheStandardOneIsTakenWhenItHoldsCharacters) {
    frmOptions& f = open();
    // The standard folder is offered as a label even while it holds no characters and the box
    // stays empty.
    EXPECT_EQ(f.agentPage().lblStdAgentPath()->text(), standardFolder());
    EXPECT_EQ(f.agentPage().txtAgentPath()->text(), "");
    EXPECT_EQ(messages(), QStringList{"Please enter the path to the Microsoft Agents!"});
    // The third traced field of the message box is its style value, 48, the same value the input
    // checks in the other tests use.
    EXPECT_EQ(traced("msgbox").value(0).value(2), "48");

    // A second setup round, now with a real test character in the standard folder, which is then
    // taken as the folder text.
    SetUp();
    ASSERT_TRUE(nv::acs::test::writeTestCharacter(standardFolder() + "/Robby.acs"));
    frmOptions& again = open();
    EXPECT_EQ(again.agentPage().txtAgentPath()->text(), standardFolder());
    EXPECT_EQ(items(again.agentPage().lvAgents()), QStringList{"Robby"});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AgentPageTest, AnEmptyStandardFolderEmptiesTheListButKeepsTheFolderText) {
    storeComplete();
    frmOptions& f = open();
    ASSERT_EQ(items(f.agentPage().lvAgents()), QStringList{"Tester"});
    // A click on the standard-folder label lists that folder, empty here, but leaves the stored
    // folder in the box.
    QTest::mouseClick(f.agentPage().lblStdAgentPath(), Qt::LeftButton);
    EXPECT_EQ(f.agentPage().lvAgents()->count(), 0);
    EXPECT_EQ(f.agentPage().txtAgentPath()->text(), agents());
    EXPECT_EQ(messages(), QStringList{"In this folder no ACS files (Microsoft Agent) were found!"});
}

TEST_F(AgentPageTest, LeavingTheFolderBoxRefillsTheList) {
    storeComplete();
    frmOptions& f = open();
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(touch(other + "/Zed.acs"));
    // An empty text empties the list without a message, a folder without characters also reports
    // it, and the stored folder brings Tester back.
    const struct {
        QString typed;
        QStringList listed;
        QStringList messages;
    } cases[] = {
        {other, {"Zed"}, {}},
        {"", {}, {}},
        {dir.filePath("windows"),
         {},
         {"In this folder no ACS files (Microsoft Agent) were found!"}},
        {agents(), {"Tester"}, {}},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that each case compares only its own messages.
        clearTrace();
        // The refill is tied to leaving the box, so the text is set while the box has the focus
        // and Tab then moves the focus away.
        f.agentPage().txtAgentPath()->setFocus();
        f.agentPage().txtAgentPath()->setText(c.typed);
        QTest::keyClick(f.agentPage().txtAgentPath(), Qt::Key_Tab);
        EXPECT_EQ(items(f.agentPage().lvAgents()), c.listed) << c.typed.toStdString();
        EXPECT_EQ(messages(), c.messages) << c.typed.toStdString();
    }
}

TEST_F(AgentPageTest, BrowsingSetsTheFolderAndTheListFollowsOnLeavingTheBox) {
    storeComplete();
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(touch(other + "/Zed.acs"));
    // Answers for the folder picker, used in order: a folder without characters, then cancel, then
    // the other folder. restartAutoPicks makes the next pick take the first answer.
    qputenv("NARRAVOX_AUTO_PICK", (dir.filePath("windows") + ",cancel," + other).toUtf8());
    nv::ui::restartAutoPicks();
    frmOptions& f = open();
    f.agentPage().cmdBrowseAgentPath_Click(); // a folder without characters
    EXPECT_EQ(f.agentPage().txtAgentPath()->text(), agents());
    EXPECT_EQ(messages(), QStringList{"In this folder no ACS files (Microsoft Agent) were found!"});
    f.agentPage().cmdBrowseAgentPath_Click(); // cancelled
    EXPECT_EQ(f.agentPage().txtAgentPath()->text(), agents());
    f.agentPage().cmdBrowseAgentPath_Click();
    // A picked folder enters the box at once, but the list keeps Tester until the box loses the
    // focus.
    EXPECT_EQ(f.agentPage().txtAgentPath()->text(), other);
    EXPECT_EQ(items(f.agentPage().lvAgents()), QStringList{"Tester"});
    f.agentPage().txtAgentPath()->setFocus();
    QTest::keyClick(f.agentPage().txtAgentPath(), Qt::Key_Tab);
    EXPECT_EQ(items(f.agentPage().lvAgents()), QStringList{"Zed"});
    // The second traced field of the first pick shows that a folder was asked for.
    EXPECT_EQ(traced("pick").value(0).value(1), "folder");
}

// The select button follows the focus and the highlighted item, event by event.
TEST_F(AgentPageTest, TheSelectButtonFollowsFocusAndHighlight) {
    // A second character, so that a row other than the selected Agent can be highlighted.
    ASSERT_TRUE(nv::acs::test::writeTestCharacter(agents() + "/Other.acs"));
    storeComplete(); // Tester selected
    frmOptions& f = open();
    QListWidget* list = f.agentPage().lvAgents();
    ASSERT_EQ(items(list), QStringList({"Other", "Tester"}));
    // The button is enabled only while the list or the button itself has the focus and the
    // highlighted row differs from the selected Agent.
    const struct {
        const char* step;
        std::function<void()> act;
        bool enabled;
    } steps[] = {
        {"focus on the folder box", [&] { f.agentPage().txtAgentPath()->setFocus(); }, false},
        {"focus on the list, nothing highlighted",
         [&] {
             list->setFocus();
             list->clearSelection();
         },
         false},
        {"the selected Agent highlighted", [&] { list->setCurrentRow(1); }, false},
        {"another Agent highlighted", [&] { list->setCurrentRow(0); }, true},
        {"focus on the button", [&] { f.agentPage().cmdSelAgent()->setFocus(); }, true},
        {"focus on the test text", [&] { f.miscellaneousPage().txtTestText()->setFocus(); }, false},
        {"back on the list", [&] { list->setFocus(); }, true},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(f.agentPage().cmdSelAgent()->isEnabled(), s.enabled) << s.step;
    }
    // Choosing Other makes the highlight equal the selection, so the button turns disabled again.
    QTest::mouseClick(f.agentPage().cmdSelAgent(), Qt::LeftButton);
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "Other");
    EXPECT_FALSE(f.agentPage().cmdSelAgent()->isEnabled());
}

TEST_F(AgentPageTest, ADoubleClickSelectsOnlyWhileTheButtonIsEnabled) {
    ASSERT_TRUE(nv::acs::test::writeTestCharacter(agents() + "/Other.acs"));
    storeComplete();
    frmOptions& f = open();
    QListWidget* list = f.agentPage().lvAgents();
    list->setFocus();
    list->setCurrentRow(1); // Tester, already selected
    // Row 1 is the selected Tester, so the button is disabled and this double click changes
    // nothing.
    f.agentPage().lvAgents_DblClick();
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "Tester");
    list->setCurrentRow(0);
    // Emits the list's signal as a real double click would; with Other highlighted the button is
    // enabled and the selection follows.
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(f.agentPage().lblSelAgent()->text(), "Other");
}

// The stored value is a file name; a short name without the extension keeps its letters,
// and no name at all shows "(None)" instead of leading OK to store ".acs".
TEST_F(AgentPageTest, TheStoredAgentIsShownByItsName) {
    // The extension is dropped whatever its case, a name without one is shown as it is, and a bare
    // .acs counts as no name.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"Olo.acs", "Olo"}, {"Olo", "Olo"},     {"Tester.ACS", "Tester"},
        {"Genie", "Genie"}, {".acs", "(None)"},
    };
    for (const auto& c : cases) {
        storeComplete();
        store("SelAgentFile", c.stored);
        EXPECT_EQ(open().agentPage().lblSelAgent()->text(), c.shown) << c.stored;
    }
    // The last case leaves the label on (None), so OK stops at the Agent check with one message
    // and stores nothing.
    answer("ok");
    clearTrace();
    form->cmdOK_Click();
    EXPECT_EQ(stored("SelAgentFile"), ".acs") << "nothing stored over it";
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(AgentPageTest, ItemsShowTheCharactersOwnNameReadOnlyWhenAsked) {
    // A file whose text is no character stands for a damaged one.
    QFile damaged(agents() + "/Broken.acs");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a character at all");
    damaged.close();
    storeComplete();
    frmOptions& f = open();
    ASSERT_EQ(items(f.agentPage().lvAgents()), QStringList({"Broken", "Tester"}));
    auto* broken = static_cast<nv::options::AgentListItem*>(f.agentPage().lvAgents()->item(0));
    auto* tester = static_cast<nv::options::AgentListItem*>(f.agentPage().lvAgents()->item(1));
    // The tooltip joins the name and the description read from the character file with a dash.
    EXPECT_EQ(tester->data(Qt::ToolTipRole).toString(), "Tester - A test figure");
    EXPECT_FALSE(tester->data(Qt::DecorationRole).value<QIcon>().isNull());
    // A damaged file is listed with the plain picture and no name; the dialog goes on.
    EXPECT_FALSE(broken->data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(broken->data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
