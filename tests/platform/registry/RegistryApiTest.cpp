// The registry calls as the settings store and the object registration use them.

#include "RegistryFixture.h"

#include <QFile>

namespace nv::registry::test {
namespace {

// Each test starts with an empty store, so this four-level path under HKEY_CURRENT_USER does not
// exist until a test creates it.
const QString kSettings = QStringLiteral("Software\\Tessaline\\Narravox\\Settings");

class RegistryApi : public RegistryFixture {};

TEST_F(RegistryApi, MissingKeyAndValueAreNotFound) {
    // The handle starts non-null so the test can show that a failed open writes nullptr to it.
    HKEY key = reinterpret_cast<HKEY>(std::uintptr_t{1});
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_QUERY_VALUE, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    // get returns "<error 2>" for a missing value under an existing key, the same
    // ERROR_FILE_NOT_FOUND code as for a missing key.
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Voice"), "<error 2>");
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings + "\\Sub", "Lang"), "<error 2>");
}

// Creating a four-level path makes every missing parent on the way. A trailing backslash names the
// same key, so the second create reports the key as not new. Enumerating Software\Tessaline then
// lists only the one child that was made.
TEST_F(RegistryApi, CreateMakesEveryParentAndReportsWhetherItWasNew) {
    HKEY key = nullptr;
    bool created = false;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettings + "\\", 0x3F, &key, &created),
              ERROR_SUCCESS);
    EXPECT_TRUE(created);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettings, 0x3F, &key, &created), ERROR_SUCCESS);
    EXPECT_FALSE(created);
    RegCloseKey(key);

    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tessaline", KEY_READ, &parent),
              ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(RegEnumKeys(parent, &names), ERROR_SUCCESS);
    EXPECT_EQ(names, QStringList{"Narravox"});
    RegCloseKey(parent);
}

// Every text is written to the same value name, so each put overwrites the last. The empty text,
// an embedded NUL, a lone surrogate and 300 characters must all come back exactly and with type
// REG_SZ.
TEST_F(RegistryApi, TextsReadBackUnchanged) {
    const QString texts[] = {
        "",
        "150",
        "C:\\Program Files\\Narravox",
        "say \"hello\" \\ and \\\\ again",
        "two\nlines\r\nand\ttab",
        QString::fromUtf8("Grüße, Ελληνικά, 日本語, 🙂"),
        QString(QChar(0)) + "after a NUL",
        QString(QChar(0xD800)) + "lone surrogate",
        QString(QChar(0x2028)) + QChar(0xFEFF) + QChar(0x7F),
        QString(300, QChar(u'x')),
    };
    for (const QString& text : texts) {
        ASSERT_EQ(put(kSettings, "TestText", text), ERROR_SUCCESS);
        std::uint32_t type = 0;
        EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "TestText", &type), text);
        EXPECT_EQ(type, REG_SZ);
    }
}

TEST_F(RegistryApi, DwordsReadAsDecimalText) {
    struct Case {
        const char* written;
        LONG rc;
        const char* read;
    };
    // DWORD data is passed as decimal text. "-1" wraps to 4294967295, while 4294967296 overflows
    // and is refused. Letters, a leading space and the empty text are refused too. The value is
    // read back only where the write succeeded.
    const Case cases[] = {
        {"0", ERROR_SUCCESS, "0"},
        {"56", ERROR_SUCCESS, "56"},
        {"4294967295", ERROR_SUCCESS, "4294967295"},
        {"-1", ERROR_SUCCESS, "4294967295"},
        {"4294967296", ERROR_INVALID_PARAMETER, nullptr},
        {"12a", ERROR_INVALID_PARAMETER, nullptr},
        {" 1", ERROR_INVALID_PARAMETER, nullptr},
        {"", ERROR_INVALID_PARAMETER, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(put(kSettings, "Number", c.written, REG_DWORD), c.rc);
        if (c.read) {
            std::uint32_t type = 0;
            EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Number", &type), c.read);
            EXPECT_EQ(type, REG_DWORD);
        }
    }
    EXPECT_EQ(put(kSettings, "Other", "1", 3), ERROR_INVALID_PARAMETER);
}

// The second put uses other capitals, yet it reaches the same key and value and overwrites 1000
// with 2000. Enumeration then shows the spellings from the first put, Narravox and Lang.
TEST_F(RegistryApi, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    ASSERT_EQ(put("Software\\Tessaline\\Narravox\\Settings", "Lang", "1000"), ERROR_SUCCESS);
    ASSERT_EQ(put("SOFTWARE\\tessaline\\NARRAVOX\\settings", "LANG", "2000"), ERROR_SUCCESS);
    EXPECT_EQ(get(HKEY_CURRENT_USER, "software\\TESSALINE\\narravox\\SETTINGS", "lang"), "2000");

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\tessaline", KEY_READ, &key),
              ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(RegEnumKeys(key, &names), ERROR_SUCCESS);
    EXPECT_EQ(names, QStringList{"Narravox"});
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_READ, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegEnumValues(key, &names), ERROR_SUCCESS);
    EXPECT_EQ(names, QStringList{"Lang"});
    RegCloseKey(key);
}

// Names are listed sorted without regard to case, so A comes before b. The default value's empty
// name sorts first. A null list pointer is refused.
TEST_F(RegistryApi, EnumerationListsNamesInOrder) {
    for (const char* name : {"b", "A", "c"}) {
        ASSERT_EQ(put(kSettings + "\\" + name, name, "x"), ERROR_SUCCESS);
        ASSERT_EQ(put(kSettings, name, "x"), ERROR_SUCCESS);
    }
    ASSERT_EQ(put(kSettings, "", "default"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_READ, &key), ERROR_SUCCESS);
    QStringList names;
    ASSERT_EQ(RegEnumKeys(key, &names), ERROR_SUCCESS);
    EXPECT_EQ(names, (QStringList{"A", "b", "c"}));
    ASSERT_EQ(RegEnumValues(key, &names), ERROR_SUCCESS);
    EXPECT_EQ(names, (QStringList{"", "A", "b", "c"}));
    EXPECT_EQ(RegEnumKeys(key, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryApi, DeletingValuesAndKeys) {
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    ASSERT_EQ(put(kSettings + "\\Sub\\Deeper", "x", "1"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // Value names ignore case, so LANG removes Lang. A second delete then finds nothing.
    EXPECT_EQ(RegDeleteValue(key, "LANG"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "Lang"), ERROR_FILE_NOT_FOUND);

    struct Case {
        const char* what;
        LONG (*call)(HKEY, const QString&);
        QString subKey;
        LONG rc;
    };
    // The cases run in order and each depends on the ones before it. Sub still holds Deeper, so
    // RegDeleteKey refuses it. The leaf goes by a lowercase path. The root cannot be deleted.
    // RegDeleteTree then removes Software\Tessaline with everything below it, including the key
    // that `key` still refers to.
    const Case cases[] = {
        {"a key with subkeys stays", RegDeleteKey, kSettings + "\\Sub", ERROR_ACCESS_DENIED},
        {"a leaf goes", RegDeleteKey, kSettings + "\\sub\\deeper", ERROR_SUCCESS},
        {"then it is missing", RegDeleteKey, kSettings + "\\Sub\\Deeper", ERROR_FILE_NOT_FOUND},
        {"the root stays", RegDeleteKey, "", ERROR_ACCESS_DENIED},
        {"a tree goes at once", RegDeleteTree, "Software\\Tessaline", ERROR_SUCCESS},
        {"a missing tree", RegDeleteTree, "Software\\Tessaline", ERROR_FILE_NOT_FOUND},
    };
    ASSERT_EQ(put(kSettings + "\\Sub\\Deeper", "x", "1"), ERROR_SUCCESS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(HKEY_CURRENT_USER, c.subKey), c.rc);
    }
    // The handle outlives its key: calls on it now fail instead of writing elsewhere.
    EXPECT_EQ(RegSetValueEx(key, "Lang", REG_SZ, "1000"), ERROR_KEY_DELETED);
    // A read through the handle also reports ERROR_KEY_DELETED rather than a missing value.
    EXPECT_EQ(RegQueryValueEx(key, "Lang", nullptr, nullptr), ERROR_KEY_DELETED);
    RegCloseKey(key);

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_ALL_ACCESS, &software),
              ERROR_SUCCESS);
    // Software gets both a subkey and a value, so the tree call has both kinds to remove.
    ASSERT_EQ(put("Software\\Other", "x", "1"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(software, "y", REG_SZ, "2"), ERROR_SUCCESS);
    // Without a subkey the tree call empties the key and keeps it.
    EXPECT_EQ(RegDeleteTree(software, ""), ERROR_SUCCESS);
    // The list starts non-empty to show that enumeration replaces its contents rather than
    // appending.
    QStringList names{"not empty"};
    EXPECT_EQ(RegEnumKeys(software, &names), ERROR_SUCCESS);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(RegEnumValues(software, &names), ERROR_SUCCESS);
    EXPECT_TRUE(names.isEmpty());
    RegCloseKey(software);
}

TEST_F(RegistryApi, BadHandlesAndRightsAreRefused) {
    ASSERT_EQ(put(kSettings, "Lang", "1000"), ERROR_SUCCESS);
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_QUERY_VALUE, &readOnly),
              ERROR_SUCCESS);
    HKEY closed = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS, &closed), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
    // A pointer that no open call returned must be told apart from a real handle.
    HKEY foreign = reinterpret_cast<HKEY>(&readOnly);

    // Three bad handles are tried: null, one already closed, and one never issued. Every call
    // refuses each of them with ERROR_INVALID_HANDLE, including RegCloseKey.
    for (HKEY bad : {HKEY(nullptr), closed, foreign}) {
        QString data;
        QStringList names;
        HKEY out = nullptr;
        EXPECT_EQ(RegQueryValueEx(bad, "Lang", nullptr, &data), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegSetValueEx(bad, "Lang", REG_SZ, "1"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteValue(bad, "Lang"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegEnumKeys(bad, &names), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegOpenKeyEx(bad, "", KEY_READ, &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCreateKeyEx(bad, "x", KEY_ALL_ACCESS, &out), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegDeleteTree(bad, "x"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(RegCloseKey(bad), ERROR_INVALID_HANDLE);
    }
    // Closing the predefined root succeeds and leaves it usable: get still reads through
    // HKEY_CURRENT_USER at the end of this test.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettings, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);

    // A key opened with only KEY_QUERY_VALUE refuses changes, and the stored value stays 1000.
    EXPECT_EQ(RegSetValueEx(readOnly, "Lang", REG_SZ, "2000"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(readOnly, "Lang"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(get(HKEY_CURRENT_USER, kSettings, "Lang"), "1000");
    RegCloseKey(readOnly);
}

// HKEY_LOCAL_MACHINE is read from its own file, and value names ignore case there too. Opening for
// all access or creating a key is refused. Opening for reading works, but writes through that
// handle are refused. The file's bytes must stay unchanged throughout.
TEST_F(RegistryApi, LocalMachineIsReadOnly) {
    writeMachineFile("Windows Registry Editor Version 5.00\n\n"
                     "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Shared Tools\\MSINFO]\n"
                     "\"Path\"=\"/usr/bin/sysinfo\"\n\n");
    const QString msinfo = "Software\\Microsoft\\Shared Tools\\MSINFO";
    EXPECT_EQ(get(HKEY_LOCAL_MACHINE, msinfo, "path"), "/usr/bin/sysinfo");
    const QByteArray before = readFile(machineFile());

    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, msinfo, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\New", KEY_READ, &key),
              ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, msinfo, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "Path", REG_SZ, "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValue(key, "Path"), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "Software"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, msinfo), ERROR_ACCESS_DENIED);
    EXPECT_EQ(readFile(machineFile()), before);
    // The user's root is a separate file.
    EXPECT_EQ(get(HKEY_CURRENT_USER, msinfo, "Path"), "<error 2>");
}

// An installer allows machine writes; the machine file stays readable by every user and
// keeps what an administrator wrote into it.
TEST_F(RegistryApi, LocalMachineIsWritableOnlyWhenAllowed) {
    writeMachineFile("Windows Registry Editor Version 5.00\n\n"
                     "[HKEY_LOCAL_MACHINE\\Software\\Admin]\n\"Path\"=\"/usr/bin/x\"\n\n");
    // writeMachineFile has already made the etc folder with its permissions. Removing the file
    // leaves that folder, so the installer's write must create the file itself.
    QFile::remove(machineFile()); // a fresh machine: the file is created by the write
    ASSERT_NO_FATAL_FAILURE(registerMachineClass());
    EXPECT_EQ(get(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", ""), "/usr/lib/x.so");
    EXPECT_EQ(QFile::permissions(machineFile()) & QFileDevice::ReadOther, QFileDevice::ReadOther);
    // registerMachineClass switches machine writes off again before it returns, so this later
    // delete is refused.
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "Software\\Classes"), ERROR_ACCESS_DENIED)
        << "allowing ends with the installer's call";

    // Machine writes are allowed only between these two calls.
    RegAllowMachineWrites(true);
    EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "Software\\Classes\\X"), ERROR_SUCCESS);
    RegAllowMachineWrites(false);
    EXPECT_EQ(get(HKEY_LOCAL_MACHINE, "Software\\Classes\\X", ""), "<error 2>");
}

// A path of `depth` levels, each named `name`.
QString chain(int depth, const QString& name = "k") {
    // For example, chain(3) gives k\k\k.
    return QStringList(depth, name).join('\\');
}

TEST_F(RegistryApi, KeyPathsAreBoundedInDepthAndLength) {
    struct Case {
        const char* what;
        QString path;
        LONG rc;
    };
    // The length cases use 32 parts of 255 'a', which join to 32 * 255 + 31 = 8191 characters. A
    // backslash brings that to 8192 with zero b's, so the path ends in a backslash. The next case
    // adds one b for 8193 characters.
    const Case cases[] = {
        {"512 levels", chain(512), ERROR_SUCCESS},
        {"513 levels", chain(513), ERROR_INVALID_PARAMETER},
        {"8192 characters", chain(32, QString(255, 'a')) + "\\" + QString(8192 - 32 * 256, 'b'),
         ERROR_SUCCESS},
        {"8193 characters", chain(32, QString(255, 'a')) + "\\" + QString(8193 - 32 * 256, 'b'),
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, c.path, KEY_ALL_ACCESS, &key), c.rc);
        RegCloseKey(key);
    }
    // The limit counts from the root, not from the handle a path is relative to.
    HKEY deep = nullptr;
    // The 512-level case above already created this 500-level key.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, chain(500), KEY_ALL_ACCESS, &deep), ERROR_SUCCESS);
    HKEY deeper = nullptr;
    // 500 levels plus 13 makes 513 from the root, so the create is refused. The open then finds
    // nothing, because no 513-level key was ever made.
    EXPECT_EQ(RegCreateKeyEx(deep, chain(13), KEY_ALL_ACCESS, &deeper), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyEx(deep, chain(13), KEY_READ, &deeper), ERROR_FILE_NOT_FOUND);
    RegCloseKey(deep);
}

TEST_F(RegistryApi, ImportRefusesAKeyTooDeepAndExportsTheDeepestAllowed) {
    QString message;
    // A line of 200 000 levels once overflowed the stack of the writer.
    const QByteArray tooDeep = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\" +
                               chain(200000).toUtf8() + "]\n\"v\"=\"x\"\n";
    EXPECT_EQ(RegImportText(tooDeep, "deep.reg", &message), ERROR_INVALID_DATA);
    EXPECT_TRUE(message.contains("deep.reg:3: the key")) << message.left(300).toStdString();
    EXPECT_LT(message.size(), 400) << "the key is not quoted in full";
    EXPECT_FALSE(QFile::exists(userFile()));

    const QByteArray deepest = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\" +
                               chain(512).toUtf8() + "]\n\"v\"=\"x\"\n\n";
    ASSERT_EQ(RegImportText(deepest, "deepest.reg", &message), ERROR_SUCCESS)
        << message.toStdString();
    QByteArray exported;
    ASSERT_EQ(RegExportKey(HKEY_CURRENT_USER, "k", &exported), ERROR_SUCCESS);
    // The export has one key line for each of the 512 levels from k down. The last one carries the
    // full path and the value.
    EXPECT_EQ(exported.count('['), 512);
    EXPECT_TRUE(exported.endsWith(chain(512).toUtf8() + "]\n\"v\"=\"x\"\n\n"));
}

TEST_F(RegistryApi, EveryCallSeesTheFileAsItIsNow) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kSettings, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Lang", REG_SZ, "1000"), ERROR_SUCCESS);
    // Another program replaces the file behind the open handle.
    writeUserFile("Windows Registry Editor Version 5.00\n\n"
                  "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n"
                  "\"Lang\"=\"2000\"\n\n");
    QString data;
    // The read goes to the file as it is now, so it sees 2000 written by the other program rather
    // than the 1000 set through this handle.
    EXPECT_EQ(RegQueryValueEx(key, "Lang", nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, "2000");
    RegCloseKey(key);
}

} // namespace
} // namespace nv::registry::test
