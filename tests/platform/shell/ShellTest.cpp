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

#include <sys/wait.h>
#include <unistd.h>

namespace {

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
    if (child == 0) {
        const bool seen = nv::shell::IsNamedMutexHeld(name);
        const bool opened = nv::shell::CreateNamedMutex(name + "_child");
        _exit(seen && opened ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(nv::shell::IsNamedMutexHeld(name + "_child")) << "released when its process ends";
}

TEST(NamedMutex, NamesWithPathCharactersStayInsideTheRuntimeFolder) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    ASSERT_TRUE(nv::shell::CreateNamedMutex("Global\\../escape"));
    EXPECT_TRUE(nv::shell::namedMutexPath("Global\\../escape").startsWith(runtime.path() + "/"));
    EXPECT_FALSE(QFile::exists(runtime.path() + "/escape.lock"));
}

TEST(WindowsFolder, ComesFromTheEnvironmentOrBesideTheModule) {
    qputenv("NARRAVOX_WINDOWS_DIR", "/some/where/");
    EXPECT_EQ(nv::shell::GetWindowsFolder(), QString("/some/where"));
    qunsetenv("NARRAVOX_WINDOWS_DIR");
    // Linked into this test program: <build>/bin/../share/narravox.
    const QString expected =
        QDir::cleanPath(qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/share/narravox");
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
    locked.setPermissions(QFileDevice::WriteOwner);

    EXPECT_TRUE(nv::shell::FileExists(file.fileName()));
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
    EXPECT_FALSE(nv::shell::OpenLink("mailto:someone@example.org")) << "no application here";
    int argc = 1;
    char name[] = "nvshell_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // offscreen: no desktop handler either
    EXPECT_FALSE(nv::shell::OpenLink("https://example.org/a\tb"));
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
    for (const Case& c : cases)
        EXPECT_EQ(nv::shell::StartProgram(c.path), c.started) << c.path.toStdString();
    qunsetenv("NARRAVOX_TRACE");
    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(traced.readAll()), "process\t" + script + "\n");
}

} // namespace
