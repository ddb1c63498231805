#pragma once
// The build and source folders a test program reads built or checked-in files from, as
// ctest passes them (narravox_test). A program run by hand without them stops before its
// first test with a message that says so, instead of failing obscurely or crashing on
// files that are not there.

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace nv::test {

class BuildFoldersCheck : public ::testing::Environment {
public:
    void SetUp() override {
        const struct {
            const char* variable;
            const char* folder;
        } needed[] = {{"NARRAVOX_BUILD_DIR", "build"}, {"NARRAVOX_SOURCE_DIR", "source"}};
        for (const auto& n : needed) {
            const QString path = qEnvironmentVariable(n.variable);
            ASSERT_TRUE(!path.isEmpty() && QFileInfo(path).isDir())
                << n.variable << " names no folder (\"" << path.toStdString()
                << "\"): run the tests through ctest (ctest --test-dir build -R <test>), "
                   "which sets it, or set it to the "
                << n.folder << " folder";
        }
    }
};

// Registered once per test program that includes this header.
inline ::testing::Environment* const buildFoldersCheck =
    ::testing::AddGlobalTestEnvironment(new BuildFoldersCheck);

inline QString buildFolder() {
    return qEnvironmentVariable("NARRAVOX_BUILD_DIR");
}
inline QString sourceFolder() {
    return qEnvironmentVariable("NARRAVOX_SOURCE_DIR");
}

} // namespace nv::test
