#include "ui/Pickers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AutoPickTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("NARRAVOX_TRACE", dir.filePath(QStringLiteral("trace.txt")).toUtf8());
    }
    void TearDown() override {
        qunsetenv("NARRAVOX_TRACE");
        qunsetenv("NARRAVOX_AUTO_PICK");
    }

    QStringList traceLines() const {
        QFile file(dir.filePath(QStringLiteral("trace.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(AutoPickTest, AnswersInOrderThenCancelsAndTracesEachPick) {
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
    nv::ui::restartAutoPicks();
    EXPECT_EQ(nv::ui::pickFolder(nullptr, {}, {}), QStringLiteral("/c"));
}

} // namespace
