// A full disk or a read-only config folder: every change fails with ERROR_WRITE_FAULT, the
// stored file stays as it was, and no temporary file is left behind.

#include "RegistryFixture.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace nv::registry::test {
namespace {

const QString kKey = QStringLiteral("Software\\Tessaline\\Refused");

class RefusedWrite : public RegistryFixture {
protected:
    void TearDown() override {
        if (!m_mount.isEmpty()) {
            ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
        }
    }

    // Keeps the store on a tmpfs of `kilobytes` mounted in the test's folder; false
    // where this machine allows no mount (no root, or a container without the right).
    bool mountSmallDisk(int kilobytes) {
        const QString point = m_dir.path() + QStringLiteral("/disk");
        QDir().mkpath(point);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0700";
        if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            return false;
        }
        m_mount = point;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(point));
        return true;
    }

    bool remountReadOnly() {
        return ::mount(nullptr, QFile::encodeName(m_mount).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Some settings, with a subkey to delete.
    void storeSettings() {
        ASSERT_EQ(put(kKey, "Lang", "1000"), ERROR_SUCCESS);
        ASSERT_EQ(put(kKey, "Voice", "espeak"), ERROR_SUCCESS);
        ASSERT_EQ(put(kKey + "\\Leaf", "Kept", "yes"), ERROR_SUCCESS);
        ASSERT_EQ(put(kKey + "\\Tree\\Leaf", "Kept", "yes"), ERROR_SUCCESS);
    }

    // Every kind of change fails and leaves the file and its folder as they were.
    void expectEveryChangeRefused() {
        const QByteArray before = readFile(userFile());
        ASSERT_FALSE(before.isEmpty());
        const QStringList files = QFileInfo(userFile()).absoluteDir().entryList(QDir::Files);
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        const QString big(4000, QLatin1Char('x'));
        const QByteArray import = "Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Tessaline\\Refused]\n"
                                  "\"Lang\"=\"2000\"\n";
        struct Change {
            const char* what;
            std::function<LONG()> call;
        };
        const Change changes[] = {
            {"change a value", [&] { return RegSetValueEx(key, "Lang", REG_SZ, "2000"); }},
            {"add a long value", [&] { return RegSetValueEx(key, "Big", REG_SZ, big); }},
            {"add a number", [&] { return RegSetValueEx(key, "Count", REG_DWORD, "7"); }},
            {"create a key",
             [&] {
                 HKEY created = nullptr;
                 const LONG rc =
                     RegCreateKeyEx(HKEY_CURRENT_USER, kKey + "\\New", KEY_ALL_ACCESS, &created);
                 RegCloseKey(created);
                 return rc;
             }},
            {"delete a value", [&] { return RegDeleteValue(key, "Voice"); }},
            {"delete a key", [&] { return RegDeleteKey(HKEY_CURRENT_USER, kKey + "\\Leaf"); }},
            {"delete a tree", [&] { return RegDeleteTree(HKEY_CURRENT_USER, kKey + "\\Tree"); }},
            {"import",
             [&] {
                 QString message;
                 return RegImportText(import, "refused.reg", &message);
             }},
        };
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            EXPECT_EQ(change.call(), ERROR_WRITE_FAULT);
            EXPECT_EQ(readFile(userFile()), before);
            EXPECT_EQ(QFileInfo(userFile()).absoluteDir().entryList(QDir::Files), files);
        }
        EXPECT_EQ(get(HKEY_CURRENT_USER, kKey, "Lang"), "1000");
        RegCloseKey(key);
    }

    QString m_mount;
};

TEST_F(RefusedWrite, FullDisk) {
    if (!mountSmallDisk(64)) {
        GTEST_SKIP() << "this machine allows no tmpfs mount (needs root and the right to "
                        "mount); FileSizeLimit covers the same failed write";
    }
    storeSettings();
    // Fill what is left of the disk, a page at a time, until it refuses.
    QFile filler(m_mount + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (filler.write(page) == page.size()) {
    }
    filler.close();
    expectEveryChangeRefused();
    // Room again: writes work as before.
    ASSERT_TRUE(QFile::remove(m_mount + QStringLiteral("/filler")));
    EXPECT_EQ(put(kKey, "Lang", "2000"), ERROR_SUCCESS);
    EXPECT_EQ(get(HKEY_CURRENT_USER, kKey, "Lang"), "2000");
}

TEST_F(RefusedWrite, FileSizeLimit) {
    // A write past RLIMIT_FSIZE fails with EFBIG the way one on a full disk fails with
    // ENOSPC; this needs no privilege, so it runs everywhere.
    storeSettings();
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    expectEveryChangeRefused();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(put(kKey, "Lang", "2000"), ERROR_SUCCESS);
}

TEST_F(RefusedWrite, ReadOnlyFolder) {
    if (::geteuid() != 0) {
        // Permission bits bind everyone but root.
        storeSettings();
        const QString folder = QFileInfo(userFile()).absolutePath();
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        expectEveryChangeRefused();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return;
    }
    // Root writes through permission bits; a file system mounted read-only binds it too.
    if (!mountSmallDisk(256)) {
        GTEST_SKIP() << "running as root, where a read-only folder needs a read-only mount, "
                        "and this machine allows no mount";
    }
    storeSettings();
    ASSERT_TRUE(remountReadOnly());
    expectEveryChangeRefused();
}

} // namespace
} // namespace nv::registry::test
