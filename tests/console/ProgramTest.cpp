// The program itself, as a user starts it.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(NarravoxConsoleProgram, WithoutTheLibraryRegisteredSaysSoAndFails) {
    // The child gets a config home and a trace file inside a new temporary folder, so no
    // registration from the user's own config can be found.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("NARRAVOX_TRACE"), home.filePath(QStringLiteral("trace")));
    env.insert(QStringLiteral("NARRAVOX_AUTO_ANSWER"), QStringLiteral("ok"));
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("NARRAVOX_BUILD_DIR") +
                  QStringLiteral("/bin/narravox-console"));
    // The program must exit on its own within 30 seconds. It exits normally with status 1 and
    // names the missing registration in its trace.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    QFile trace(home.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("not installed or not registered"));
}

} // namespace
