#include "ObjectTestSupport.h"

#include <QFile>

extern "C" int readme_example_c_main(void);
int readme_example_cpp_main(int argc, char** argv);

namespace nv::test {
namespace {

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using ReadmeExample = ObjectTest;

TEST_F(ReadmeExample, TheReadmeShowsExactlyTheExamplesBuiltHere) {
    const QString readme = readFile(README_FILE);
    const QString dir = qEnvironmentVariable("NARRAVOX_SOURCE_DIR") + "/tests/library/object/";
    for (const char* example : {"readme_example.cpp", "readme_example.c"}) {
        const QString code = readFile(dir + example);
        ASSERT_FALSE(code.isEmpty()) << example;
        EXPECT_TRUE(readme.contains(code)) << example << " differs from the README's copy";
    }
}

TEST_F(ReadmeExample, BothExamplesRunAgainstTheRegisteredLibrary) {
    char name[] = "example";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(readme_example_cpp_main(1, argv), 0);
    EXPECT_EQ(stored("VoiceSpeed"), QString("150"));
    EXPECT_EQ(readme_example_c_main(), 0);
}

} // namespace
} // namespace nv::test
