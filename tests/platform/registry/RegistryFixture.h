#pragma once
// Every test gets fresh, empty store folders for both roots.

#include "PrintQString.h"
#include "registry/registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nv::registry::test {

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + "/config"));
        qputenv("NARRAVOX_SYSTEM_CONFIG_DIR", QFile::encodeName(m_dir.path() + "/etc"));
    }

    QString userFile() const { return RegStoreFile(HKEY_CURRENT_USER); }
    QString machineFile() const { return RegStoreFile(HKEY_LOCAL_MACHINE); }

    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    // As an installer leaves it, whatever the umask: others may read, only we may write.
    void writeMachineFile(const QByteArray& bytes) {
        QDir().mkpath(m_dir.path() + "/etc");
        QFile::setPermissions(m_dir.path() + "/etc",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther);
        writeFile(machineFile(), bytes);
        QFile::setPermissions(machineFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    void writeUserFile(const QByteArray& bytes) {
        QDir().mkpath(m_dir.path() + "/config/narravox");
        writeFile(userFile(), bytes);
    }

    // Sets a value, creating its key, as the settings store does.
    static LONG put(const QString& path, const QString& name, const QString& data,
                    std::uint32_t type = REG_SZ) {
        HKEY key = nullptr;
        LONG rc = RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &key);
        if (rc == ERROR_SUCCESS) {
            rc = RegSetValueEx(key, name, type, data);
        }
        RegCloseKey(key);
        return rc;
    }
    // Reads a value; the error code when it cannot.
    static QString get(HKEY root, const QString& path, const QString& name,
                       std::uint32_t* type = nullptr) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyEx(root, path, KEY_READ, &key);
        QString data;
        if (rc == ERROR_SUCCESS) {
            rc = RegQueryValueEx(key, name, type, &data);
        }
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? data : QStringLiteral("<error %1>").arg(rc);
    }
    // Registers the class key Software\Classes\X for the whole machine, machine writes
    // allowed for just that, as an installer does.
    static void registerMachineClass() {
        RegAllowMachineWrites(true);
        HKEY key = nullptr;
        const LONG created =
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", KEY_WRITE, &key);
        const LONG set = RegSetValueEx(key, "", REG_SZ, "/usr/lib/x.so");
        RegCloseKey(key);
        RegAllowMachineWrites(false);
        ASSERT_EQ(created, ERROR_SUCCESS);
        ASSERT_EQ(set, ERROR_SUCCESS);
    }

    QTemporaryDir m_dir;
};

} // namespace nv::registry::test
