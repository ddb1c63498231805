/*
 * Checks that file and folder pickers take answers in turn from NARRAVOX_AUTO_PICK and trace each
 * pick.
 */
#include "ui/Pickers.h"

#include "TracedTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AutoPickTest : public TracedTest {
protected:
    // The base teardown runs first, then the variable is cleared so no list carries into the next
    // test.
    void TearDown() override {
        TracedTest::TearDown();
        qunsetenv("NARRAVOX_AUTO_PICK");
    }
};

TEST_F(AutoPickTest, AnswersInOrderThenCancelsAndTracesEachPick) {
    // Entries are split at commas and trimmed. The word cancel gives no path, as does a used-up
    // list, and each pick traces its kind with the path or cancel.
    qputenv("NARRAVOX_AUTO_PICK", "/tmp/chars, cancel ,/home/u/Letter.rtf");
    EXPECT_EQ(nv::ui::pickFolder(nullptr, QStringLiteral("t"), {}), QStringLiteral("/tmp/chars"));
    EXPECT_EQ(nv::ui::pickOpenFile(nullptr, QStringLiteral("t"), {}, {}), std::nullopt);
    EXPECT_EQ(nv::ui::pickOpenFile(nullptr, QStringLiteral("t"), {}, {}),
              QStringLiteral("/home/u/Letter.rtf"));
    EXPECT_EQ(nv::ui::pickSaveFile(nullptr, QStringLiteral("t"), {}, {}), std::nullopt)
        << "a used-up list cancels";
    EXPECT_EQ(traceLines(), (QStringList{QStringLiteral("pick\tfolder\t/tmp/chars"),
                                         QStringLiteral("pick\topen\tcancel"),
                                         QStringLiteral("pick\topen\t/home/u/Letter.rtf"),
                                         QStringLiteral("pick\tsave\tcancel")}));
}

TEST_F(AutoPickTest, ListStartsOverWhenTheVariableChanges) {
    qputenv("NARRAVOX_AUTO_PICK", "/a,/b");
    EXPECT_EQ(nv::ui::pickFolder(nullptr, {}, {}), QStringLiteral("/a"));
    qputenv("NARRAVOX_AUTO_PICK", "/c");
    EXPECT_EQ(nv::ui::pickFolder(nullptr, {}, {}), QStringLiteral("/c"));
    // A restart rewinds the current list, so /c, already used, answers again.
    nv::ui::restartAutoPicks();
    EXPECT_EQ(nv::ui::pickFolder(nullptr, {}, {}), QStringLiteral("/c"));
}

} // namespace
