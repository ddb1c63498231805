/*
 * Exercises the POSIX shell helpers: named mutexes kept as lock files, finding the data folder,
 * checking files, opening links and starting programs. Mutex tests first point XDG_RUNTIME_DIR or
 * TMPDIR at a fresh temporary folder, because the lock path is taken from the environment when the
 * call is made. The SharedTempMutex fixture saves both variables and restores them after each
 * test. Link and program tests name a trace file in NARRAVOX_TRACE and compare its whole content
 * afterwards, so the order of calls decides what the expected text is.
 */
#include "shell/Folders.h"
#include "shell/Links.h"
#include "shell/NamedMutex.h"
#include "shell/Process.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each step builds on the one before: the name is unheld in an empty runtime folder, creating it
// twice succeeds, and from then on it reads as held, with its lock file under XDG_RUNTIME_DIR.
TEST(NamedMutex, IsHeldFromCreationOnAndSeenByOtherProcesses) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString name = "TS_Narravox_Test";
    EXPECT_FALSE(nv::shell::IsNamedMutexHeld(name));
    ASSERT_TRUE(nv::shell::CreateNamedMutex(name));
    ASSERT_TRUE(nv::shell::CreateNamedMutex(name)) << "opening it again is no error";
    EXPECT_TRUE(nv::shell::IsNamedMutexHeld(name));
    EXPECT_TRUE(nv::shell::namedMutexPath(name).startsWith(runtime.path()));

    // A child process sees it held, and may hold it too (the mutex is never owned).
    const pid_t child = fork();
    // The forked child runs only these two checks and leaves through _exit, so gtest and Qt exit
    // handlers do not run a second time in the copy; exit code 0 means both checks passed.
    if (child == 0) {
        const bool seen = nv::shell::IsNamedMutexHeld(name);
        const bool opened = nv::shell::CreateNamedMutex(name + "_child");
        _exit(seen && opened ? 0 : 1);
    }
    int status = -1;
    // The parent waits first because the check on the child's own mutex only means something once
    // that process, and its hold on the lock, has ended.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(nv::shell::IsNamedMutexHeld(name + "_child")) << "released when its process ends";
}

TEST(NamedMutex, NamesWithPathCharactersStayInsideTheRuntimeFolder) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // The backslash and the ../ must not move the lock outside the runtime folder: the path must
    // begin with the folder plus a slash, and no escape.lock may appear beside it.
    ASSERT_TRUE(nv::shell::CreateNamedMutex("Global\\../escape"));
    EXPECT_TRUE(nv::shell::namedMutexPath("Global\\../escape").startsWith(runtime.path() + "/"));
    EXPECT_FALSE(QFile::exists(runtime.path() + "/escape.lock"));
}

// Without XDG_RUNTIME_DIR the lock lives in the shared temporary folder, where another
// user may have prepared the path before us.
class SharedTempMutex : public ::testing::Test {
protected:
    // Removing XDG_RUNTIME_DIR forces the fallback to TMPDIR, which now names tmp_; base_ is the
    // per-user folder expected there, for example <tmp>/narravox-1000 for effective uid 1000.
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        savedTmp_ = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", tmp_.path().toUtf8());
        base_ = tmp_.filePath(QStringLiteral("narravox-%1").arg(geteuid()));
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        qputenv("TMPDIR", savedTmp_);
    }

    QTemporaryDir tmp_;
    // A separate folder that the planted links point at; each test that uses it expects it to stay
    // empty.
    QTemporaryDir elsewhere_;
    QString base_;
    QByteArray savedRuntime_;
    QByteArray savedTmp_;
};

TEST_F(SharedTempMutex, LivesInAPrivateFolder) {
    QString error;
    ASSERT_TRUE(nv::shell::CreateNamedMutex("TS_Private", &error)) << error.toStdString();
    // The lock sits two levels down: the per-user folder, then narravox, then the name plus .lock.
    EXPECT_EQ(nv::shell::namedMutexPath("TS_Private"), base_ + "/narravox/TS_Private.lock");
    for (const QString& dir : {base_, base_ + "/narravox"}) {
        struct stat st {};
        // lstat inspects a link itself rather than its target, and both folders must have exactly
        // rwx for the owner and nothing for anyone else.
        ASSERT_EQ(lstat(QFile::encodeName(dir).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << dir.toStdString();
    }
    EXPECT_TRUE(nv::shell::IsNamedMutexHeld("TS_Private"));
}

TEST_F(SharedTempMutex, AFolderOfOursOpenToOthersIsClosed) {
    ASSERT_EQ(mkdir(QFile::encodeName(base_).constData(), 0777), 0);
    // mkdir's mode is reduced by the umask, so chmod sets 0777 explicitly to make sure the folder
    // starts open to everyone.
    chmod(QFile::encodeName(base_).constData(), 0777);
    ASSERT_TRUE(nv::shell::CreateNamedMutex("TS_Loose"));
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(base_).constData(), &st), 0);
    // The folder belongs to our uid, so the code tightens it to 0700 instead of refusing it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Each case plants a link at one level: the per-user folder, the narravox folder inside it, or the
// lock file itself. Creation must fail with a reason and create nothing at the link's target.
TEST_F(SharedTempMutex, PreparedPathsAreRefusedWithoutFollowingOrWaiting) {
    const QByteArray target = QFile::encodeName(elsewhere_.path());
    struct Case {
        const char* name;
        std::function<void(const QByteArray& base)> prepare;
    };
    const Case cases[] = {
        {"TS_FolderLink",
         [&](const QByteArray& base) {
             // An ASSERT inside a lambda returns only from the lambda, so a failed preparation is
             // recorded and the loop still goes on to the call.
             ASSERT_EQ(symlink(target.constData(), base.constData()), 0);
         }},
        {"TS_InnerLink",
         [&](const QByteArray& base) {
             ASSERT_EQ(mkdir(base.constData(), 0700), 0);
             ASSERT_EQ(symlink(target.constData(), (base + "/narravox").constData()), 0);
         }},
        {"TS_FileLink",
         [&](const QByteArray& base) {
             ASSERT_EQ(mkdir(base.constData(), 0700), 0);
             ASSERT_EQ(mkdir((base + "/narravox").constData(), 0700), 0);
             ASSERT_EQ(symlink((target + "/planted").constData(),
                               (base + "/narravox/TS_FileLink.lock").constData()),
                       0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty place, since the previous case's folder or link would
        // otherwise change what the code finds.
        QDir(base_).removeRecursively();
        QFile::remove(base_); // a link left by the case before
        c.prepare(QFile::encodeName(base_));
        QString error;
        EXPECT_FALSE(nv::shell::CreateNamedMutex(c.name, &error));
        EXPECT_FALSE(error.isEmpty());
        // System is part of the filter so FIFOs, sockets and device files count as content too.
        EXPECT_TRUE(
            QDir(elsewhere_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            << "nothing is made where the link points";
    }
}

TEST_F(SharedTempMutex, AFolderOfAnotherUserIsRefused) {
    // Changing a folder's owner needs root, so for any other user the test is skipped.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(mkdir(QFile::encodeName(base_).constData(), 0777), 0);
    // uid and gid 65534 differ from root's 0, so the folder belongs to someone else even though
    // its mode is wide open.
    ASSERT_EQ(chown(QFile::encodeName(base_).constData(), 65534, 65534), 0);
    QString error;
    EXPECT_FALSE(nv::shell::CreateNamedMutex("TS_Foreign", &error));
    EXPECT_TRUE(error.contains("another user")) << error.toStdString();
}

TEST_F(SharedTempMutex, AnExclusiveHolderMakesCreationFailNotWait) {
    // Creating another name first makes the per-user and narravox folders, so open() can create
    // the lock file directly.
    ASSERT_TRUE(nv::shell::CreateNamedMutex("TS_Probe")); // makes the folders
    const QByteArray path = QFile::encodeName(nv::shell::namedMutexPath("TS_Busy"));
    // A second open file description in this same process is enough, because flock locks conflict
    // between descriptions, not only between processes.
    const int other = open(path.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    QString error;
    // Creation must return false at once with a reason instead of blocking until the exclusive
    // lock is released.
    EXPECT_FALSE(nv::shell::CreateNamedMutex("TS_Busy", &error));
    EXPECT_TRUE(error.contains("exclusively")) << error.toStdString();
    // Closing the only descriptor drops its flock, so the same name can be created again.
    close(other);
    EXPECT_TRUE(nv::shell::CreateNamedMutex("TS_Busy")) << "free again";
}

TEST(WindowsFolder, ComesFromTheEnvironmentOrBesideTheModule) {
    // A trailing slash in the variable is dropped: "/some/where/" gives "/some/where".
    qputenv("NARRAVOX_WINDOWS_DIR", "/some/where/");
    EXPECT_EQ(nv::shell::GetWindowsFolder(), QString("/some/where"));
    qunsetenv("NARRAVOX_WINDOWS_DIR");
    // Linked into this test program: <build>/bin/../share/narravox.
    const QString expected =
        QDir::cleanPath(qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/share/narravox");
    // With the variable unset, the folder comes from the test program's own location and is
    // cleaned, so no ../ is left in it.
    EXPECT_EQ(nv::shell::GetWindowsFolder(), expected);
}

TEST(FileExists, TrueOnlyForReadableFiles) {
    QTemporaryDir dir;
    QFile file(dir.filePath("present.acs"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile locked(dir.filePath("locked.acs"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.close();
    // Only the owner's write bit is left, so the file exists but cannot be read.
    locked.setPermissions(QFileDevice::WriteOwner);

    EXPECT_TRUE(nv::shell::FileExists(file.fileName()));
    // An absent file, a folder and an empty path all give false.
    EXPECT_FALSE(nv::shell::FileExists(dir.filePath("absent.acs")));
    EXPECT_FALSE(nv::shell::FileExists(dir.path()));
    EXPECT_FALSE(nv::shell::FileExists(""));
    if (getuid() != 0) { // root reads anything
        EXPECT_FALSE(nv::shell::FileExists(locked.fileName()));
    }
}

TEST(OpenLink, IsTracedAndReportsThatNoDesktopTookIt) {
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    qputenv("NARRAVOX_TRACE", trace.toUtf8());
    // Before any QGuiApplication exists, the call fails but is still written to the trace.
    EXPECT_FALSE(nv::shell::OpenLink("mailto:someone@example.org")) << "no application here";
    // argc and argv must stay valid for as long as the QGuiApplication lives, so they are locals
    // of the whole test.
    int argc = 1;
    char name[] = "nvshell_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // offscreen: no desktop handler either
    // The URL holds a real tab, and the trace writes it as a backslash and t, so each record stays
    // one tab-separated line.
    EXPECT_FALSE(nv::shell::OpenLink("https://example.org/a\tb"));
    // The variable is unset before the file is read, so nothing more can be appended to it.
    qunsetenv("NARRAVOX_TRACE");
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString("link.open\tmailto:someone@example.org\n"
                                                         "link.open\thttps://example.org/a\\tb\n"));
}

TEST(StartProgram, StartsOnlyARunnableFileByItsFullPathAndTracesIt) {
    QTemporaryDir dir;
    const QString trace = dir.filePath("trace.txt");
    qputenv("NARRAVOX_TRACE", trace.toUtf8());
    const QString script = dir.filePath("runs");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    const QString plain = dir.filePath("plain");
    // The copy is made before the original gets its executable bit, so plain has the same content
    // but cannot be run.
    QFile::copy(script, plain);
    file.setPermissions(file.permissions() | QFileDevice::ExeUser);
    struct Case {
        QString path;
        bool started;
    } cases[] = {
        {script, true},      {plain, false}, {dir.filePath("absent"), false},
        {dir.path(), false}, {"sh", false}, // a bare name is not searched on PATH
        {"", false},
    };
    // Each path is tried in turn, and only the executable script given by its full path is
    // expected to start.
    for (const Case& c : cases)
        EXPECT_EQ(nv::shell::StartProgram(c.path), c.started) << c.path.toStdString();
    qunsetenv("NARRAVOX_TRACE");
    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    // Only the started script appears in the trace; failed starts leave no line.
    EXPECT_EQ(QString::fromUtf8(traced.readAll()), "process\t" + script + "\n");
}

} // namespace
