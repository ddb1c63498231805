/*
 * Checks that each test program runs with a private configuration and runtime folder under the
 * build folder, off-screen drawing and null audio. The same check runs under parameter names
 * holding square brackets, so a case whose printed name has brackets must still be run and given
 * its environment.
 */
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Parameters print as the test's name; square brackets are what ctest's list of discovered
// tests leaves out.
class TestEnvironment : public testing::TestWithParam<const char*> {};

// The expected folder does not depend on the parameter, so every case of this program shares it.
TEST_P(TestEnvironment, IsPrivateAndHeadless) {
    const QString build = qEnvironmentVariable("NARRAVOX_BUILD_DIR");
    ASSERT_FALSE(build.isEmpty()) << "no environment at all";
    const QString home = QDir(build).filePath(QStringLiteral("test-home/test_environment"));
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    EXPECT_EQ(qEnvironmentVariable("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    EXPECT_EQ(qEnvironmentVariable("NARRAVOX_AUDIO"), QStringLiteral("null"));
}

INSTANTIATE_TEST_SUITE_P(Names, TestEnvironment,
                         testing::Values("plain", "open [bracket", "close] bracket", "[both]"));

} // namespace
