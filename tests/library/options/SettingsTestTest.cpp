// The "Test the settings" links: a read-out with the values on screen, storing nothing.
#include "OptionsTestSupport.h"

#include "options/ClickLabel.h"

#include <QCheckBox>
#include <QTimer>

namespace {

using nv::options::frmOptions;

using SettingsTestTest = OptionsTest;

// Collects one field from each trace line, an empty string where a line is shorter.
QStringList fieldsOf(const QList<QStringList>& lines, int field) {
    QStringList values;
    for (const QStringList& line : lines)
        values << line.value(field);
    return values;
}

TEST_F(SettingsTestTest, ReadsOutTheValuesOnScreenAndStoresNothing) {
    storeComplete();
    store("VoiceSpeed", "150");
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(nv::acs::test::writeTestCharacter(other + "/Zed.acs"));
    frmOptions& f = open();
    // Runs the test from each of the three pages; clearing the trace each round leaves only that
    // round's read-out to count.
    for (int page : {0, 1, 2}) {
        clearTrace();
        f.speechPage().slSpeed()->setValue(200);
        f.speechPage().slPitch()->setValue(100);
        f.speechPage().slVolume()->setValue(30000);
        f.miscellaneousPage().txtRepeatText()->setText("1");
        f.miscellaneousPage().chkBrackets(0)->setChecked(false); // round brackets left out
        // The selected Agent stays Tester although the folder changed.
        f.agentPage().txtAgentPath()->setText(page == 2 ? other : agents());
        f.miscellaneousPage().txtTestText()->setText("Hi (not this)");
        // Switches to the page whose test link is clicked next.
        f.lblOption_Click(page);
        if (page == 2) {
            // Written only after the path is changed, so Tester.acs exists in the new folder just
            // before the click and the read-out loads it from there.
            ASSERT_TRUE(nv::acs::test::writeTestCharacter(other + "/Tester.acs"));
        }
        // The spoken text carries the speed, pitch and volume from the sliders and keeps only "Hi
        // ", because the unticked round brackets drop "(not this)".
        QTest::mouseClick(f.lblTest(page), Qt::LeftButton);
        const QString folder = page == 2 ? other : agents();
        EXPECT_EQ(fieldsOf(traced("agent.load"), 2), QStringList{folder + "/Tester.acs"}) << page;
        // Peter comes from storeComplete, since no voice was chosen on screen.
        EXPECT_EQ(fieldsOf(traced("agent.tts"), 2), QStringList{peter.bracedModeId()}) << page;
        // Repeat 1: the line twice.
        EXPECT_EQ(fieldsOf(traced("agent.speak"), 2),
                  QStringList(2, "\\\\spd=200\\\\\\\\pit=100\\\\\\\\vol=30000\\\\Hi "))
            << page;
        EXPECT_TRUE(f.isVisible());
    }
    // The stored speed stays 150 and the unset values stay unset: testing writes nothing back.
    EXPECT_EQ(stored("VoiceSpeed"), "150");
    EXPECT_EQ(stored("RepeatText"), "<unset>");
    EXPECT_EQ(stored("Brackets"), "<unset>");
}

// An empty text still loads the character once and raises no message.
TEST_F(SettingsTestTest, AnEmptyTestTextIsPassedOn) {
    storeComplete();
    frmOptions& f = open();
    f.miscellaneousPage().txtTestText()->clear();
    f.lblTest_Click();
    EXPECT_EQ(traced("agent.load").size(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// No selected Agent is stored, so the check message appears and nothing is loaded.
TEST_F(SettingsTestTest, FailedChecksStopTheTest) {
    store("AgentPath", agents());
    frmOptions& f = open();
    f.lblTest_Click();
    EXPECT_EQ(messages(), QStringList{"Please select an Agent!"});
    EXPECT_TRUE(traced("agent.load").isEmpty());
}

TEST_F(SettingsTestTest, ClicksWhileTheTestSpeaksAreIgnored) {
    storeComplete();
    // The first read-out has to still be speaking when the 40 ms timer fires, which the first
    // expectation checks.
    auto slow = std::make_shared<nv::speech::FakeEngine>(QList{peter, mary, hans}, 30);
    nv::speech::EngineRegistry::system().setEngines({slow});
    frmOptions& f = open();
    f.miscellaneousPage().txtTestText()->setText("one two three four five");
    bool runningDuringSecondClick = false;
    // Fires during the first lblTest_Click, which keeps processing events while it speaks; the
    // second click must be ignored, leaving a single load.
    QTimer::singleShot(40, &f, [&] {
        runningDuringSecondClick = f.testRunning();
        f.lblTest_Click();
    });
    f.lblTest_Click();
    EXPECT_TRUE(runningDuringSecondClick);
    EXPECT_FALSE(f.testRunning());
    EXPECT_EQ(traced("agent.load").size(), 1);
}

} // namespace
