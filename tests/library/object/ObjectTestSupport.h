#pragma once
// Each test starts with a registry and runtime folder of its own, the library registered
// into it through its DllRegisterServer, and creates objects through CoCreateInstance.

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "registry/registry.h"
#include <narravox/narravox.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dlfcn.h>

namespace nv::test {

inline const QString kSettingsKey = QStringLiteral("Software\\Tessaline\\Narravox\\Settings");

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        qputenv("XDG_RUNTIME_DIR", home_.filePath("run").toUtf8());
        library_ = dlopen(NARRAVOX_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library_, "DllRegisterServer"));
        ASSERT_NE(registerServer, nullptr);
        ASSERT_EQ(registerServer(), S_OK);
    }

    void TearDown() override {
        if (library_)
            dlclose(library_);
    }

    nv::com::ComPtr<_Narravox> create() {
        nv::com::ComPtr<_Narravox> object;
        EXPECT_EQ(CoCreateInstance(CLSID_Narravox, nullptr, CLSCTX_INPROC_SERVER, IID__Narravox,
                                   object.outVoid()),
                  S_OK);
        return object;
    }

    // The settings value as stored, or a null QString when absent.
    static QString stored(const QString& name) {
        using namespace nv::registry;
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, KEY_READ, &key) != ERROR_SUCCESS)
            return {};
        QString data;
        std::uint32_t type = 0;
        const LONG rc = RegQueryValueEx(key, name, &type, &data);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? (data.isNull() ? QString("") : data) : QString();
    }

    // A value as a user would edit it by hand.
    static void store(const QString& name, const QString& data) {
        using namespace nv::registry;
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, KEY_WRITE, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, name, REG_SZ, data), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void* library_ = nullptr;
    QTemporaryDir home_;
};

} // namespace nv::test
