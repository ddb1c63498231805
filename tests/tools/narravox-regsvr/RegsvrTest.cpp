/*
 * Runs narravox-regsvr as a child process on a built library, then reads the InprocServer32
 * default value of one fixed class id through the in-process registry API to see what the tool
 * wrote. SetUp sets XDG_CONFIG_HOME and NARRAVOX_SYSTEM_CONFIG_DIR with qputenv, which moves the
 * test's own registry calls to a fresh temporary directory, and the children started by QProcess
 * inherit the same environment. Per-user registration is looked up under HKEY_CURRENT_USER,
 * --system under HKEY_LOCAL_MACHINE, and wrong input must fail with a message and register
 * nothing.
 */
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

struct ToolRun {
    int exitCode;
    QString out, err;
};

class Regsvr : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        qputenv("NARRAVOX_SYSTEM_CONFIG_DIR", home_.filePath("etc").toUtf8());
    }

    ToolRun run(const QStringList& arguments) {
        QProcess process;
        process.start(REGSVR, arguments);
        // Waits at most 60 seconds; if the tool has not finished by then, the exit code read below
        // has no meaning.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // The result is "<absent>" unless the query of the default value succeeds; the result of
    // RegOpenKeyEx itself is not checked.
    static QString inprocServer(nv::registry::HKEY root = nv::registry::HKEY_CURRENT_USER) {
        using namespace nv::registry;
        HKEY key = nullptr;
        RegOpenKeyEx(root,
                     "Software\\Classes\\CLSID\\{C23B73B9-7A22-4BF3-B004-D9C16070AC21}\\"
                     "InprocServer32",
                     KEY_READ, &key);
        QString path;
        std::uint32_t type = 0;
        const LONG rc = RegQueryValueEx(key, "", &type, &path);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? path : QString("<absent>");
    }

    QTemporaryDir home_;
};

TEST_F(Regsvr, RegistersAndUnregistersTheLibrary) {
    const ToolRun registered = run({NARRAVOX_LIBRARY});
    EXPECT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    EXPECT_TRUE(registered.out.contains("DllRegisterServer")) << registered.out.toStdString();
    EXPECT_EQ(inprocServer(), QString(NARRAVOX_LIBRARY));

    const ToolRun unregistered = run({"/u", NARRAVOX_LIBRARY});
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.err.toStdString();
    EXPECT_EQ(inprocServer(), QString("<absent>"));
}

// --system must write only the machine-wide store and leave the user's store without the entry.
TEST_F(Regsvr, RegistersForTheWholeMachineWithSystem) {
    const ToolRun registered = run({"--system", NARRAVOX_LIBRARY});
    EXPECT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    EXPECT_EQ(inprocServer(nv::registry::HKEY_LOCAL_MACHINE), QString(NARRAVOX_LIBRARY));
    EXPECT_EQ(inprocServer(), QString("<absent>")) << "the user's registry is left alone";

    const ToolRun unregistered = run({"--system", "/u", NARRAVOX_LIBRARY});
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.err.toStdString();
    EXPECT_EQ(inprocServer(nv::registry::HKEY_LOCAL_MACHINE), QString("<absent>"));
}

TEST_F(Regsvr, FailsClearlyOnWrongInput) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    // Usage errors give status 2. A path that is missing or is a folder, or a library without the
    // needed export, gives 1; with --system the needed export is DllInstall rather than
    // DllRegisterServer.
    const Case cases[] = {
        {{}, 2, "usage: narravox-regsvr [--system] [/u] <library.so>"},
        {{"/u"}, 2, "usage:"},
        {{"a.so", "b.so"}, 2, "usage:"},
        {{home_.filePath("missing.so")}, 1, "no such file"},
        {{home_.path()}, 1, "no such file"},
        {{NVCOM_LIBRARY}, 1, "does not export DllRegisterServer"},
        {{"--system", NVCOM_LIBRARY}, 1, "does not export DllInstall"},
    };
    for (const Case& c : cases) {
        const ToolRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
    }
    // None of the failing runs left a per-user registration behind.
    EXPECT_EQ(inprocServer(), QString("<absent>"));
}

} // namespace
