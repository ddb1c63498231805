// narravox-make-character from the outside: what it writes and how it refuses.
#include "acs/Character.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exit code and standard error of one tool run; both keep their defaults when the tool does not
// finish within the limit.
struct ToolRun {
    int exitCode = -1;
    QString errors;
};

// NARRAVOX_MAKE_CHARACTER is the tool path given at compile time; the offscreen platform lets it
// draw without a display.
ToolRun makeCharacters(const QStringList& args) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(env);
    tool.start(NARRAVOX_MAKE_CHARACTER, args);
    if (!tool.waitForFinished(60000))
        return {};
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

TEST(MakeCharacterTool, WritesTheNamedCharactersOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("new/chars"); // made as needed
    const QString sheet = dir.filePath("sheet.png");
    // Names are given as "wenna" and "Olo", but the files must come out as Wenna.acs and Olo.acs.
    const ToolRun run = makeCharacters({"--sheet", sheet, folder, "wenna", "Olo"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"Olo.acs", "Wenna.acs"}));
    QString error;
    EXPECT_TRUE(nv::acs::Character::load(folder + "/Wenna.acs", &error)) << error.toStdString();
    // The picture shows the two side by side, each twice its size.
    const QImage picture(sheet);
    // Two pictures side by side at 256 each need at least 512 pixels of width and 256 of height.
    EXPECT_GE(picture.width(), 2 * 256);
    EXPECT_GE(picture.height(), 256);
}

TEST(MakeCharacterTool, RefusesWithAReasonAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file named "file" makes "file/chars" impossible to create, which produces the status
    // 1 case.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // Status 2 for wrong usage (no folder, unknown name), 1 when the output folder cannot be made.
    const QList<Case> cases = {
        {{}, 2, "which folder?"},
        {{"--sheet", dir.filePath("s.png")}, 2, "which folder?"},
        {{dir.filePath("out"), "Olo", "Nobody"}, 2, "no character named 'Nobody'"},
        {{dir.filePath("file/chars")}, 1, "cannot create the folder"},
    };
    for (const Case& c : cases) {
        const ToolRun run = makeCharacters(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
    }
    // The unknown-name case must stop before it creates its out folder.
    EXPECT_FALSE(QDir(dir.filePath("out")).exists());
}

} // namespace
