// The store file itself: its text, damaged files, repair, and leftovers of a crash.

#include "RegistryFixture.h"
#include "diagnostics/Log.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace nv::registry::test {
namespace {

const QString kSettings = QStringLiteral("Software\\Tessaline\\Narravox\\Settings");
const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";

class StoreFile : public RegistryFixture {};

TEST_F(StoreFile, IsReadableRegText) {
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    ASSERT_EQ(put(kSettings, "AgentPath", "C:\\Chars"), ERROR_SUCCESS);
    ASSERT_EQ(put(kSettings, "TestText", QString::fromUtf8("Grüße \"x\"\nz")), ERROR_SUCCESS);
    ASSERT_EQ(put("Software\\Tessaline", "Count", "10", REG_DWORD), ERROR_SUCCESS);
    EXPECT_EQ(QFileInfo(userFile()).absolutePath(), m_dir.path() + "/config/narravox");
    EXPECT_EQ(readFile(userFile()),
              kHeader + "[HKEY_CURRENT_USER\\Software\\Tessaline]\n"
                        "\"Count\"=dword:0000000a\n\n"
                        "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n"
                        "\"AgentPath\"=\"C:\\\\Chars\"\n"
                        "\"Lang\"=\"1000\"\n"
                        "\"TestText\"=\"Gr\xc3\xbc\xc3\x9f"
                        "e \\\"x\\\"\\nz\"\n\n");
}

// A key's section names its whole path, so a section for every empty ancestor made a chain
// n levels deep cost n * n characters: 230 KB of imported keys 510 levels deep became a
// 59 MB store that every later object creation and setting write read in full.
TEST_F(StoreFile, EmptyAncestorsGetNoSectionOfTheirOwn) {
    QString deep = "Software\\Deep";
    for (int level = 2; level < 500; ++level)
        deep += "\\k";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, deep, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Empty", KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(put("Software\\Deep\\k", "Middle", "kept"), ERROR_SUCCESS);
    const QByteArray text = readFile(userFile());
    // The deepest key, the empty leaf and the key with a value; no ancestor of theirs.
    EXPECT_EQ(text.count("\n["), 3) << text.left(300).toStdString();
    EXPECT_LT(text.size(), 2 * deep.size() + 300);
    // Every key is still there: the empty leaf and each level of the chain.
    QStringList names;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegEnumKeys(key, &names), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(names, QStringList({"Deep", "Empty"}));
    EXPECT_EQ(get(HKEY_CURRENT_USER, "Software\\Deep\\k", "Middle"), "kept");
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, deep, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Deleting the deepest key leaves its parent, now a leaf, with a section of its own.
    ASSERT_EQ(RegDeleteKey(HKEY_CURRENT_USER, deep), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, deep.left(deep.size() - 2), KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Files written before, with a section for every key, read as they always did and are
// written in the shorter form by the next change.
TEST_F(StoreFile, FilesWithASectionPerKeyStillLoad) {
    writeUserFile(kHeader + "[HKEY_CURRENT_USER\\Software]\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Tessaline]\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox]\n"
                            "\"Lang\"=\"1000\"\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Empty]\n\n");
    EXPECT_EQ(get(HKEY_CURRENT_USER, "Software\\Tessaline\\Narravox", "Lang"), "1000");
    ASSERT_EQ(put("Software\\Tessaline\\Narravox", "Lang", "2000"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(userFile()),
              kHeader + "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox]\n"
                        "\"Lang\"=\"2000\"\n\n"
                        "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Empty]\n\n");
}

// The machine's file names the library every user's programs load: one that others than
// its owner could have written or replaced is not read (its classes are then missing, as
// for a machine without them), whoever wrote it.
TEST_F(StoreFile, MachineFileThatOthersMayChangeIsNotRead) {
    const QByteArray text = kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Classes\\X]\n"
                                      "@=\"/usr/lib/x.so\"\n\n";
    const QByteArray folder = QFile::encodeName(QFileInfo(machineFile()).absolutePath());
    const QByteArray file = QFile::encodeName(machineFile());
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        uid_t owner; // of the file; 0 stands for root
        bool read;
    };
    const Case cases[] = {
        {"0755 folder, 0644 file", 0755, 0644, ::geteuid(), true},
        {"file writable by all", 0755, 0666, ::geteuid(), false},
        {"file writable by its group", 0755, 0664, ::geteuid(), false},
        {"folder writable by all", 0777, 0644, ::geteuid(), false},
        {"folder writable by all, sticky", 01777, 0644, ::geteuid(), true},
        {"file of another user", 0755, 0644, 65534, false},
    };
    nv::diagnostics::showWarnings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owner != ::geteuid() && ::geteuid() != 0)
            continue; // giving a file away needs root
        writeMachineFile(text);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(file.constData(), c.fileMode), 0);
        ASSERT_EQ(::chown(file.constData(), c.owner, uid_t(-1)), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(get(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", ""),
                  c.read ? "/usr/lib/x.so" : "<error 5>");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("not read") == std::string::npos, c.read) << log;
        QFile::remove(machineFile());
    }
}

// Registering for the machine under any umask gives a folder every user may enter and a file
// every user may read, both written by their owner alone: 000 made them writable by all,
// 077 hid the classes from every other user. A folder left writable by all is closed again.
TEST_F(StoreFile, MachineFileIsReadableByAllWhateverTheUmask) {
    const QString folder = QFileInfo(machineFile()).absolutePath();
    struct Case {
        const char* what;
        mode_t umask;
        bool folderExisted; // made writable by all by an earlier write
    };
    const Case cases[] = {
        {"umask 000", 0, false},
        {"umask 077", 077, false},
        {"umask 022", 022, false},
        {"a folder writable by all", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        if (c.folderExisted) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        }
        const mode_t old = ::umask(c.umask);
        registerMachineClass();
        ::umask(old);
        if (HasFatalFailure())
            return;
        struct stat dir {};
        struct stat file {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &dir), 0);
        ASSERT_EQ(::stat(QFile::encodeName(machineFile()).constData(), &file), 0);
        EXPECT_EQ(dir.st_mode & 07777, 0755u);
        EXPECT_EQ(file.st_mode & 07777, 0644u);
        EXPECT_EQ(file.st_uid, ::geteuid());
        EXPECT_EQ(get(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", ""), "/usr/lib/x.so");
    }
}

// The administrator's way to mend a damaged machine file: root may repair it (the tool allows
// machine writes when run by root); without that the machine's file stays read-only.
TEST_F(StoreFile, MachineFileIsRepairedOnlyWhenMachineWritesAreAllowed) {
    const QByteArray damaged = kHeader + "[HKEY_LOCAL_MACHINE\\Software\\Classes\\X]\n"
                                         "@=\"/usr/lib/x.so\"\nbroken\n";
    writeMachineFile(damaged);
    QString report;
    EXPECT_EQ(RegRepairStore(HKEY_LOCAL_MACHINE, &report), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile(machineFile()), damaged);
    RegAllowMachineWrites(true);
    const LONG rc = RegRepairStore(HKEY_LOCAL_MACHINE, &report);
    RegAllowMachineWrites(false);
    ASSERT_EQ(rc, ERROR_SUCCESS) << report.toStdString();
    EXPECT_TRUE(report.contains("line 5")) << report.toStdString();
    EXPECT_EQ(get(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", ""), "/usr/lib/x.so");
    EXPECT_EQ(QFile::permissions(machineFile()) & QFileDevice::ReadOther, QFileDevice::ReadOther);
}

TEST_F(StoreFile, DamagedFileIsReportedAndKept) {
    struct Case {
        const char* what;
        QByteArray text;
        int line;
    };
    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n";
    const Case cases[] = {
        {"no header", "[HKEY_CURRENT_USER\\Software]\n", 1},
        {"unterminated text", kHeader + key + "\"Lang\"=\"1000\n", 4},
        {"stray line", kHeader + key + "\"Lang\"=\"1000\"\nLang=2000\n", 5},
        {"bad UTF-8", kHeader + key + "\"TestText\"=\"\xff\xfe\"\n", 4},
        {"deletion", kHeader + "[-HKEY_CURRENT_USER\\Software]\n", 3},
        {"other root", kHeader + "[HKEY_LOCAL_MACHINE\\Software]\n", 3},
        {"bad hex value", kHeader + key + "\"Bin\"=hex:01,2g\n", 4},
        {"key line cut", kHeader + "[HKEY_CURRENT_USER\\Software\n", 3},
        {"key too deep",
         kHeader + "[HKEY_CURRENT_USER" + QByteArray(6000, 'k').replace("k", "\\k") + "]\n", 3},
    };
    nv::diagnostics::showWarnings(); // the store's reasons are diagnostics, off in a host program
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeUserFile(c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "<error 1009>");
        EXPECT_EQ(put(kSettings, "Lang", "2000"), ERROR_BADDB);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(QString("%1: line %2:").arg(userFile()).arg(c.line).toStdString()),
                  std::string::npos)
            << err;
        EXPECT_EQ(readFile(userFile()), c.text);
    }
    QLoggingCategory::setFilterRules({});
}

TEST_F(StoreFile, RepairKeepsABackupAndWhatIsReadable) {
    const QByteArray damaged = kHeader +
                               "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n"
                               "\"Lang\"=\"2000\"\n"
                               "\"Voice\"=\"cut off\n"
                               "\"VoiceSpeed\"=\"150\"\n";
    writeUserFile(damaged);
    QString report;
    testing::internal::CaptureStderr();
    ASSERT_EQ(RegRepairStore(HKEY_CURRENT_USER, &report), ERROR_SUCCESS);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(report.contains("line 5")) << report.toStdString();

    const QStringList backups =
        QDir(QFileInfo(userFile()).absolutePath()).entryList({"user.reg.damaged-*"});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(readFile(QFileInfo(userFile()).absolutePath() + "/" + backups[0]), damaged);
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "2000");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "VoiceSpeed"), "150");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Voice"), "<error 2>");
    EXPECT_EQ(put(kSettings, "Voice", "x"), ERROR_SUCCESS);

    EXPECT_EQ(RegRepairStore(HKEY_CURRENT_USER, &report), ERROR_SUCCESS);
    EXPECT_TRUE(report.contains("not damaged")) << report.toStdString();
    EXPECT_EQ(RegRepairStore(HKEY_LOCAL_MACHINE, &report), ERROR_ACCESS_DENIED);
}

TEST_F(StoreFile, LeftoversOfAnInterruptedWriteDoNotMatter) {
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    // A write killed before its rename leaves a temp file (possibly cut short) beside it.
    writeFile(userFile() + ".tmp", kHeader + "[HKEY_CURRENT_USER\\Softw");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "1000");
    EXPECT_EQ(put(kSettings, "Lang", "2000"), ERROR_SUCCESS);
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "2000");
    EXPECT_FALSE(QFile::exists(userFile() + ".tmp"));
}

TEST_F(StoreFile, EditInPlaceIsReadAtOnce) {
    // Same size, same inode, same times: only the text tells the file changed.
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    ASSERT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "1000");
    const QFileInfo before(userFile());
    QFile file(userFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    text.replace("\"1000\"", "\"2000\"");
    file.seek(0);
    file.write(text);
    file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "2000");
    writeUserFile("damaged");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "<error 1009>");
}

TEST_F(StoreFile, EmptyFileIsAnEmptyRoot) {
    writeUserFile("");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "<error 2>");
    EXPECT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "1000");
}

} // namespace
} // namespace nv::registry::test
