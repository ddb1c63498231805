/*
 * Tests moduleFileOf and the data-folder lookup it supports. The first test asks for the file
 * behind addresses in this test program, in Qt Core, on the stack and at null. The others start
 * the MODULE_PROBE helper through posix_spawn in an empty folder, with a chosen argv[0] and PATH.
 * They then check the two lines it prints: its own file and its data folder. Folders come from
 * build-time macros (MODULE_PROBE, INSTALL_BINDIR, INSTALL_COMPONENTDIR, INSTALL_DATADIR), and
 * paths are compared after canonicalisation.
 */
#include "shell/ModuleFile.h"
#include "shell/Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace {

// Resolves symbolic links and relative parts, so paths reached through different routes compare
// equal; QFileInfo gives an empty string when the path does not exist.
QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Its address must lie inside this test program's own file.
int localFunction() {
    return 1;
}

// The test program is expected beside the probe: section(u'/', 0, -2) drops the probe's file name
// to give their shared folder.
TEST(ModuleFileOf, NamesTheFileHoldingTheAddress) {
    // This test program by the kernel's name for it, a library by the loader's.
    EXPECT_EQ(canonical(nv::shell::moduleFileOf(reinterpret_cast<const void*>(&localFunction))),
              canonical(QStringLiteral(MODULE_PROBE).section(u'/', 0, -2) +
                        QStringLiteral("/nvshell_module_file_tests")));
    // Qt Core's folder depends on the installation, so only an absolute path and the library's
    // file name are checked.
    const QString qt = nv::shell::moduleFileOf(reinterpret_cast<const void*>(&qVersion));
    EXPECT_TRUE(QFileInfo(qt).isAbsolute()) << qt.toStdString();
    EXPECT_TRUE(QFileInfo(qt).fileName().startsWith(QStringLiteral("libQt6Core.so")))
        << qt.toStdString();
    // Addresses that lie in no loaded file.
    int onTheStack = 0;
    // Null and a stack address lie in no mapped file, so both give an empty string.
    EXPECT_EQ(nv::shell::moduleFileOf(nullptr), QString());
    EXPECT_EQ(nv::shell::moduleFileOf(&onTheStack), QString());
}

// Starts `program` as `argv0` in the folder `cwd` with only `path` on PATH and returns the
// lines it printed. With `search`, a shell finds `argv0` through PATH, as for a user.
QStringList run(const QString& program, const QString& argv0, const QString& cwd,
                const QString& path, bool search) {
    // The scratch folder holds the child's output and is removed when run returns, after the
    // output has been read.
    QTemporaryDir scratch;
    const QByteArray out = QFile::encodeName(scratch.filePath(QStringLiteral("out")));
    const QByteArray dir = QFile::encodeName(cwd);
    const QByteArray name = QFile::encodeName(argv0);
    const QByteArray command = "exec " + name;
    // With search, /bin/sh runs "exec name": the shell finds the name on PATH, and exec replaces
    // the shell, so the probe itself gets name as argv[0]. Without search, the file is started
    // directly under whatever argv[0] was given, even an empty one.
    const QByteArray file = search ? QByteArray("/bin/sh") : QFile::encodeName(program);
    const QByteArray pathVar = "PATH=" + QFile::encodeName(path);
    std::vector<char*> argv{const_cast<char*>(name.constData()), nullptr};
    if (search)
        argv = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                const_cast<char*>(command.constData()), nullptr};
    // The child's environment holds only these two variables, so nothing inherited steers the
    // lookup; offscreen lets Qt start without a display.
    std::vector<char*> envp{const_cast<char*>(pathVar.constData()),
                            const_cast<char*>("QT_QPA_PLATFORM=offscreen"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output, descriptor 1, goes to the scratch file.
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The child starts in cwd, so a relative argv[0] is resolved, if at all, against that folder
    // rather than the build tree.
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    pid_t pid = 0;
    const int error =
        posix_spawn(&pid, file.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A start failure counts as a test failure and returns no lines, so the caller's line-count
    // assertion fails too.
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << file.constData() << ": " << strerror(error);
        return {};
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A non-zero exit is only an EXPECT, so the output is still read and shown in the caller's
    // failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    QFile printed(QFile::decodeName(out));
    if (!printed.open(QIODevice::ReadOnly))
        return {};
    // Empty parts are dropped, so the trailing newline adds no empty last line.
    return QString::fromLocal8Bit(printed.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

struct StartCase {
    const char* how;
    const char* argv0; // relative to nothing: the start folder is an empty one
    bool search;
};

class StartedElsewhere : public ::testing::TestWithParam<StartCase> {};

// The program's own file and the data beside the build tree, however it was started.
TEST_P(StartedElsewhere, FindsItsOwnFileAndTheBuildTreesData) {
    const StartCase& start = GetParam();
    const QString probe = canonical(QStringLiteral(MODULE_PROBE));
    const QString bin = QFileInfo(probe).absolutePath();
    QTemporaryDir elsewhere;
    // The probe's folder is first on PATH, so the shell-search case finds it there.
    const QStringList lines = run(probe, QString::fromUtf8(start.argv0), elsewhere.path(),
                                  bin + QStringLiteral(":/usr/bin:/bin"), start.search);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], probe);
    // cleanPath rather than canonical, because the expected data folder need not exist.
    EXPECT_EQ(lines[1], QDir::cleanPath(bin + QStringLiteral("/../share/narravox")));
}

// The argv[0] values are a name found through PATH, a different name, a relative path that does
// not resolve from the empty start folder, and an empty string. The probe must find its own file
// in every case, so the lookup cannot rest on argv[0].
INSTANTIATE_TEST_SUITE_P(
    Starts, StartedElsewhere,
    ::testing::Values(StartCase{"ThroughPath", "nvshell_module_probe", true},
                      StartCase{"WithAnotherName", "narravox-say", false},
                      StartCase{"WithARelativeName", "bin/nvshell_module_probe", false},
                      StartCase{"WithNoName", "", false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.how); });

struct LayoutCase {
    const char* where;
    const char* folder; // below the prefix, from the install layout
};

class InstalledAt : public ::testing::TestWithParam<LayoutCase> {};

// Copied where an install puts programs or the component, the code finds the prefix's data
// folder; with none there, the folder beside its own stays the answer.
TEST_P(InstalledAt, FindsThePrefixsDataFolder) {
    const LayoutCase& layout = GetParam();
    QTemporaryDir prefix;
    const QString folder = prefix.filePath(QString::fromUtf8(layout.folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/probe");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MODULE_PROBE), copy));
    const QString elsewhere = prefix.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));

    // PATH is empty, so the copy is started only by its full path. As yet no data folder exists
    // under the prefix.
    QStringList lines = run(copy, QStringLiteral("probe"), elsewhere, QString(), false);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], canonical(copy));
    EXPECT_EQ(lines[1], QDir::cleanPath(folder + QStringLiteral("/../share/narravox")))
        << "no data anywhere";

    // Once the prefix's data folder exists, it replaces the folder beside the program as the
    // answer.
    const QString data = prefix.filePath(QStringLiteral(INSTALL_DATADIR));
    ASSERT_TRUE(QDir().mkpath(data));
    lines = run(copy, QStringLiteral("probe"), elsewhere, QString(), false);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], canonical(data));
}

// Both layouts place the copy under the same kind of prefix, one in the program folder and one in
// the component folder.
INSTANTIATE_TEST_SUITE_P(Layouts, InstalledAt,
                         ::testing::Values(LayoutCase{"Programs", INSTALL_BINDIR},
                                           LayoutCase{"Component", INSTALL_COMPONENTDIR}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.where);
                         });

} // namespace
