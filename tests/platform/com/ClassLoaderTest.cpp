#include "com/ComPtr.h"
#include "diagnostics/Log.h"
#include "registry/registry.h"
#include <narravox/com.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace {

NV_DEFINE_GUID(CLSID_TestObject, 0x6B0D5C1E, 0x3C43, 0x4F59, 0x8A, 0x0B, 0x2F, 0x1A, 0x7D, 0x9E,
               0x4C, 0x11);
const char* const kClassKey = "Software\\Classes\\CLSID\\{6B0D5C1E-3C43-4F59-8A0B-2F1A7D9E4C11}";

// Each test registers into a registry of its own.
class ClassLoader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
        qputenv("NARRAVOX_SYSTEM_CONFIG_DIR", home_.filePath("etc").toUtf8());
    }

    void registerServer(const QString& path,
                        nv::registry::HKEY root = nv::registry::HKEY_CURRENT_USER) {
        using namespace nv::registry;
        RegAllowMachineWrites(root == HKEY_LOCAL_MACHINE);
        HKEY key = nullptr;
        const LONG created =
            RegCreateKeyEx(root, QString(kClassKey) + "\\InprocServer32", KEY_WRITE, &key);
        const LONG set = RegSetValueEx(key, "", REG_SZ, path);
        RegCloseKey(key);
        RegAllowMachineWrites(false);
        ASSERT_EQ(created, ERROR_SUCCESS);
        ASSERT_EQ(set, ERROR_SUCCESS);
    }

    static bool isLoaded(const char* path) {
        void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle); // drop the reference RTLD_NOLOAD just took
        return handle != nullptr;
    }

    QTemporaryDir home_;
};

TEST_F(ClassLoader, CreatesAnObjectOfARegisteredClass) {
    registerServer(COM_TEST_SERVER);
    nv::com::ComPtr<IUnknown> object;
    ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.outVoid()),
              S_OK);
    EXPECT_TRUE(object);

    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &other),
        E_NOINTERFACE);
    EXPECT_EQ(other, nullptr) << "the out pointer is cleared on failure";
}

// Classes registered for the machine serve every user; a user's own registration wins.
TEST_F(ClassLoader, FindsMachineClassesUnlessTheUserHasTheClass) {
    registerServer(COM_TEST_SERVER, nv::registry::HKEY_LOCAL_MACHINE);
    nv::com::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.outVoid()),
              S_OK);

    registerServer(home_.filePath("missing.so"));
    void* other = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &other),
        CO_E_DLLNOTFOUND);
}

// A root shell that kept a user's XDG_CONFIG_HOME (sudo -E) reads that user's settings file:
// the classes in it would have root load any library the user chose. They are ignored, with
// a line in the log, and only the machine's classes serve.
TEST_F(ClassLoader, IgnoresTheClassesOfASettingsFileOfAnotherUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a settings file of another user needs root to make";
    registerServer(COM_TEST_SERVER);
    const QByteArray userFile =
        QFile::encodeName(nv::registry::RegStoreFile(nv::registry::HKEY_CURRENT_USER));
    struct Case {
        const char* what;
        uid_t owner;
        bool machineHasIt;
        HRESULT expected;
        bool logged;
    };
    constexpr uid_t kNobody = 65534;
    const Case cases[] = {
        {"our own file", 0, false, S_OK, false},
        {"another user's file", kNobody, false, REGDB_E_CLASSNOTREG, true},
        {"another user's file, the machine's class", kNobody, true, S_OK, true},
    };
    nv::diagnostics::showWarnings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.machineHasIt)
            registerServer(COM_TEST_SERVER, nv::registry::HKEY_LOCAL_MACHINE);
        ASSERT_EQ(::chown(userFile.constData(), c.owner, c.owner), 0);
        nv::com::ComPtr<IUnknown> object;
        testing::internal::CaptureStderr();
        EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   object.outVoid()),
                  c.expected);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("its classes are ignored") != std::string::npos, c.logged) << log;
    }
}

TEST_F(ClassLoader, ReportsEachKindOfFailureClearly) {
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    registerServer(home_.filePath("missing.so"));
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        CO_E_DLLNOTFOUND);

    registerServer(home_.path()); // a folder, not a library
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        CO_E_DLLNOTFOUND);

    // A name that is not absolute: checked here it would be one file, loaded another.
    for (const QString& relative : {QString("missing.so"), QString("./missing.so")}) {
        registerServer(relative);
        EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   &object),
                  CO_E_DLLNOTFOUND)
            << relative.toStdString();
    }

    registerServer(NVCOM_LIBRARY); // a real library that is no server
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        CO_E_ERRORINDLL);

    registerServer(COM_TEST_SERVER);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
        E_POINTER);
    EXPECT_STREQ(NvComErrorText(REGDB_E_CLASSNOTREG), "Class not registered.");
}

TEST_F(ClassLoader, ABareNameIsNotLoadedFromTheSearchPath) {
    // The folder holds a server under the runtime library's name; dlopen of the bare name
    // would find the runtime through the search path instead.
    const QString name = QFileInfo(NVCOM_LIBRARY).fileName();
    ASSERT_TRUE(QFile::copy(COM_TEST_SERVER, home_.filePath(name)));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home_.path()));
    registerServer(name);
    void* object = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        CO_E_DLLNOTFOUND);
    QDir::setCurrent(before);
}

TEST_F(ClassLoader, ANameWithLoaderTokensIsRefused) {
    // dlopen expands $LIB (and $ORIGIN, $PLATFORM): the file checked under the literal
    // name, here no server at all, would not be the one loaded, here the server wherever
    // $LIB may lead.
    const QString name = QFileInfo(COM_TEST_SERVER).fileName();
    for (const QString& expanded :
         {QString("lib"), QString("lib64"), QString("lib/x86_64-linux-gnu"), QString("$LIB")}) {
        ASSERT_TRUE(QDir(home_.path()).mkpath(expanded));
        ASSERT_TRUE(QFile::copy(expanded == "$LIB" ? NVCOM_LIBRARY : COM_TEST_SERVER,
                                home_.filePath(expanded + "/" + name)));
    }
    for (const QString& token : {QString("$LIB"), QString("${LIB}")}) {
        registerServer(home_.filePath(token + "/" + name));
        void* object = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   &object),
                  CO_E_DLLNOTFOUND)
            << token.toStdString();
        if (object)
            static_cast<IUnknown*>(object)->Release();
    }
}

// One thread creates and releases objects while another frees unused libraries: the
// library must not go between being found and being asked for its factory.
TEST_F(ClassLoader, CreationAndUnloadingOnTwoThreads) {
    registerServer(COM_TEST_SERVER);
    std::atomic<bool> done{false};
    std::thread unloader([&] {
        while (!done)
            CoFreeUnusedLibraries();
    });
    int created = 0;
    for (int i = 0; i < 500; ++i) {
        IUnknown* object = nullptr;
        if (CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)) == S_OK) {
            ++created;
            object->Release();
        }
    }
    done = true;
    unloader.join();
    EXPECT_EQ(created, 500);
}

TEST_F(ClassLoader, UnloadsALibraryOnlyWhenItSaysItCanBe) {
    registerServer(COM_TEST_SERVER);
    IUnknown* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    CoFreeUnusedLibraries();
    EXPECT_TRUE(isLoaded(COM_TEST_SERVER)) << "an object is still alive";

    object->Release();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(isLoaded(COM_TEST_SERVER));

    // And it loads again on the next creation.
    ASSERT_EQ(CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    object->Release();
}

} // namespace
