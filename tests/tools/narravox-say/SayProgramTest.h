#pragma once
// narravox-say run from the outside: a home of its own in which the library is registered,
// and a run of the program with its exit code and what it wrote.

#include "CoreApplication.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nv::say::test {

class SayProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nv::test::ensureCoreApplication(); }

    // The environment of every run: the settings in the test's own folder, no display.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        build = qEnvironmentVariable("NARRAVOX_BUILD_DIR");
        ASSERT_FALSE(build.isEmpty()) << "NARRAVOX_BUILD_DIR names no build folder: run the "
                                         "tests through ctest";
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    // Registers the built library in the test's settings, with env as it is now.
    void registerLibrary() {
        QProcess regsvr;
        regsvr.setProcessEnvironment(env);
        regsvr.start(build + "/bin/narravox-regsvr", {build + "/lib/libnarravox.so"});
        ASSERT_TRUE(regsvr.waitForFinished(30000));
        ASSERT_EQ(regsvr.exitCode(), 0) << regsvr.readAllStandardError().toStdString();
    }

    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    Run say(const QStringList& arguments, const QByteArray& input = {}, int timeoutMs = 60000) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(build + "/bin/narravox-say", arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(timeoutMs));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir dir;
    QString build;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

} // namespace nv::say::test
