/*
 * Runs the library's two folder scans for character files against real files in temporary folders.
 * FolderHasAgentFiles gives the yes or no, and agentPatternMatches gives the names the patterns
 * found. The table shows that the first match decides: x.acsx ahead of y.acs gives no, while a.acs
 * ahead of b.acsx gives yes. Empty, missing and file paths are expected to hold no characters.
 */
#include "options/AgentFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace nv::options;

// Creates an empty file and reports whether it could be opened for writing; the scans only look at
// names.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(AgentFilesTest, TheFirstPatternMatchDecides) {
    const struct {
        const char* name;
        std::vector<const char*> files;
        bool hasAgents;
        QStringList matches;
    } cases[] = {
        {"two characters in any case", {"b.acs", "A.ACS", "notes.txt"}, true, {"A.ACS", "b.acs"}},
        {"a longer extension first hides the character after it",
         {"x.acsx", "y.acs"},
         false,
         {"x.acsx", "y.acs"}},
        {"a longer extension after a character", {"a.acs", "b.acsx"}, true, {"a.acs", "b.acsx"}},
        {"no characters", {"readme.txt", "acs"}, false, {}},
        {"an empty folder", {}, false, {}},
    };
    for (const auto& c : cases) {
        // A new temporary folder per case keeps the files of earlier cases out of the scan.
        QTemporaryDir dir;
        for (const char* file : c.files)
            ASSERT_TRUE(touch(dir.filePath(file)));
        EXPECT_EQ(FolderHasAgentFiles(dir.path()), c.hasAgents) << c.name;
        EXPECT_EQ(agentPatternMatches(dir.path()), c.matches) << c.name;
    }
}

TEST(AgentFilesTest, MissingOrEmptyFoldersHoldNoAgents) {
    EXPECT_FALSE(FolderHasAgentFiles(""));
    EXPECT_FALSE(FolderHasAgentFiles("/no/such/folder/anywhere"));
    QTemporaryDir dir;
    ASSERT_TRUE(touch(dir.filePath("file.acs")));
    // A file given as the folder is not a folder of characters.
    EXPECT_FALSE(FolderHasAgentFiles(dir.filePath("file.acs")));
}

} // namespace
