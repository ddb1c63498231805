// narravox-reg from the outside: commands, exit status, messages and .reg files.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The short root HKCU is accepted on the command line, while query output spells it
// HKEY_CURRENT_USER, as the expectations below show.
const QString kSettings = QStringLiteral("HKCU\\Software\\Tessaline\\Narravox\\Settings");

// Outcome of one run of the tool; status stays -1 when the process crashed instead of exiting, so
// it never matches an expected 0, 1 or 2.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Each test gets a fresh temporary directory as both the user and the system configuration place,
// so every test starts with no store at all.
class NarravoxReg : public ::testing::Test {
protected:
    // Without a valid directory the tool would be pointed at empty paths, so the test stops here.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Runs narravox-reg once and blocks until it ends, feeding input on standard input and
    // returning the exit status with both outputs decoded as UTF-8.
    Result run(const QStringList& args, const QByteArray& input = {}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The user store then lives at config/narravox/user.reg in the temporary directory, the
        // file userStore reads.
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        // The system configuration is redirected too, so no run reads or writes the machine's own
        // files.
        env.insert("NARRAVOX_SYSTEM_CONFIG_DIR", m_dir.filePath("etc"));
        process.setProcessEnvironment(env);
        // qEnvironmentVariable yields an empty string when NARRAVOX_BUILD_DIR is unset, and the
        // path then becomes /bin/narravox-reg.
        process.start(qEnvironmentVariable("NARRAVOX_BUILD_DIR") + "/bin/narravox-reg", args);
        process.write(input);
        // Closing the write channel gives the tool end of input even when input is empty, so a
        // command that reads standard input cannot wait for more.
        process.closeWriteChannel();
        // -1 waits with no time limit.
        EXPECT_TRUE(process.waitForFinished(-1));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& file) const {
        QFile f(file);
        // A missing or unopenable file reads as empty bytes, so comparisons with userStore still
        // work before any store has been written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& file, const QByteArray& bytes) const {
        QFile f(file);
        // An ASSERT in a void helper only returns from the helper; the calling test goes on, but
        // it is marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray userStore() const { return read(m_dir.filePath("config/narravox/user.reg")); }

    QTemporaryDir m_dir;
};

// Ten values with hard cases (embedded quotes, braces, a negative number, backslashes, non-ASCII
// letters, an emoji and a line break) are added, exported, deleted and imported again. The round
// trip must give a second export identical to the first and a store byte-identical to the one
// before the delete.
TEST_F(NarravoxReg, SettingsKeyRoundTripsByteForByte) {
    const QStringList settings[] = {
        {"AgentPath", "/home/anna/Characters \"Mine\""},
        {"SelAgentFile", "Merlin.acs"},
        {"Voice", "TruVoice - English (United States) - Peter - "
                  "{B8F2B3C0-9A6D-11D1-A3C5-00C04FB6A8F5}"},
        {"VoiceSpeed", "150"},
        {"VoicePitch", "-1"},
        {"VoiceVolume", "65535"},
        {"RepeatText", "0"},
        {"Brackets", "1010"},
        {"TestText",
         QString::fromUtf8(
             "Grüße aus Köln – «ça va?» C:\\Temp\\ 日本語 🙂\nzweite Zeile")},
        {"Lang", "2000"},
    };
    for (const QStringList& setting : settings) {
        // Without /t the value is stored as REG_SZ, which is the type the query check below
        // expects.
        ASSERT_EQ(run({"add", kSettings, "/v", setting[0], "/d", setting[1]}).status, 0);
    }
    // Kept to show that the import rebuilds the exact same store file, not merely equivalent
    // content.
    const QByteArray storeBefore = userStore();
    ASSERT_EQ(run({"export", kSettings, path("first.reg")}).status, 0);
    ASSERT_EQ(run({"delete", kSettings, "/f"}).status, 0);
    // A query of a key that no longer exists ends with status 1.
    EXPECT_EQ(run({"query", kSettings}).status, 1);

    const Result imported = run({"import", path("first.reg")});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    ASSERT_EQ(run({"export", kSettings, path("second.reg")}).status, 0);
    EXPECT_EQ(read(path("second.reg")), read(path("first.reg")));
    EXPECT_EQ(userStore(), storeBefore);
    for (const QStringList& setting : settings) {
        const Result query = run({"query", kSettings, "/v", setting[0]});
        // Query prints four spaces, the name, four spaces, the type, four spaces and the data;
        // TestText's line break is printed as it is, so the check covers the whole value.
        EXPECT_TRUE(query.out.contains("    " + setting[0] + "    REG_SZ    " + setting[1] + "\n"))
            << query.out.toStdString();
    }
}

// The file mixes a comment, escaped strings, dword, a hex list continued with a backslash and
// upper-case digits, hex(2), hex(7), hex(b), a bare type number 0x100, the default value, a
// repeated section that deletes a value, and a key that is created and then deleted.
TEST_F(NarravoxReg, ImportsAFileExportedOnWindows) {
    // UTF-16LE with BOM and CRLF, as the Windows registry editor writes it.
    const QString text = QString::fromUtf8(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "; old settings\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tessaline\\Add-Ins\\Lectorix\\Settings]\r\n"
        "\"AgentPath\"=\"C:\\\\WINDOWS\\\\msagent\\\\chars\"\r\n"
        "\"AgentFile\"=\"MERLIN.ACS\"\r\n"
        "\"TestText\"=\"Größe \\\"A\\\"\"\r\n"
        "\"Unwanted\"=\"x\"\r\n"
        "\"Count\"=dword:0000002a\r\n"
        "\"Flags\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
        "  16,17,18,19,1A\r\n"
        "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
        "\"Names\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
        "\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"
        "\"Own\"=hex(100):ff\r\n"
        "@=\"default\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tessaline\\Add-Ins\\Lectorix\\Settings]\r\n"
        "\"Unwanted\"=-\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tessaline\\Gone]\r\n\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Tessaline\\Gone]\r\n");
    // FF FE is the UTF-16LE byte order mark; every character of this text fits in one UTF-16 code
    // unit, written low byte first.
    QByteArray bytes("\xff\xfe");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
    write(path("old.reg"), bytes);
    const Result result = run({"import", path("old.reg")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();

    // Values are listed in name order after (Default); Unwanted is gone because the repeated
    // section removed it. Non-string types print their bytes as hex, dword prints as 0x2a, and
    // type 0x100 prints as its number because it has no name.
    const Result query =
        run({"query", "HKEY_CURRENT_USER\\Software\\Tessaline\\Add-Ins\\Lectorix\\Settings"});
    EXPECT_EQ(
        query.out,
        QString::fromUtf8("\nHKEY_CURRENT_USER\\Software\\Tessaline\\Add-Ins\\Lectorix\\Settings\n"
                          "    (Default)    REG_SZ    default\n"
                          "    AgentFile    REG_SZ    MERLIN.ACS\n"
                          "    AgentPath    REG_SZ    C:\\WINDOWS\\msagent\\chars\n"
                          "    Big    REG_QWORD    0100000000000000\n"
                          "    Count    REG_DWORD    0x2a\n"
                          "    Flags    REG_BINARY    "
                          "000102030405060708090a0b0c0d0e0f101112131415161718191a\n"
                          "    Names    REG_MULTI_SZ    61000000620000000000\n"
                          "    Own    0x100    ff\n"
                          "    Path    REG_EXPAND_SZ    2500410025000000\n"
                          "    TestText    REG_SZ    Größe \"A\"\n"));
    // Gone was created by one section and removed by the later [-…] section, so it no longer
    // exists.
    EXPECT_EQ(run({"query", "HKCU\\Software\\Tessaline\\Gone"}).status, 1);

    // Exported as regedit writes byte lists, and read back to the same export.
    const QString key = "HKCU\\Software\\Tessaline\\Add-Ins\\Lectorix";
    // "-" sends the export to standard output; exporting the parent key also writes its Settings
    // subkey.
    const QString exported = run({"export", key, "-"}).out;
    // Export writes lower-case hex digits, ends lines with LF only, and breaks this byte list
    // after the same 22 bytes as the input did.
    EXPECT_TRUE(exported.contains(
        "\"Flags\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
        "  16,17,18,19,1a\n"))
        << exported.toStdString();
    EXPECT_TRUE(exported.contains("\"Own\"=hex(100):ff\n"));
    // Importing the UTF-8 export and exporting again must give the same text.
    write(path("again.reg"), exported.toUtf8());
    ASSERT_EQ(run({"import", path("again.reg")}).status, 0);
    EXPECT_EQ(run({"export", key, "-"}).out, exported);
}

// Each broken file must fail with status 1, a file:line message and "nothing was imported", and
// must leave the store unchanged even when valid lines come before the error.
TEST_F(NarravoxReg, BadImportChangesNothing) {
    ASSERT_EQ(run({"add", kSettings, "/v", "Lang", "/d", "1000"}).status, 0);
    const QByteArray before = userStore();
    const QByteArray header = "Windows Registry Editor Version 5.00\n\n";
    const QByteArray key = "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n";
    struct Case {
        const char* what;
        QByteArray text;
        const char* message;
    };
    const Case cases[] = {
        {"bad binary value", header + key + "\"Lang\"=\"2000\"\n\"Bin\"=hex:01,02,\\\n  0x3\n",
         "in.reg:5: a hex value's bytes are two hexadecimal digits"},
        {"old header", "REGEDIT4\n\n" + key, "in.reg:1: the first line is not"},
        {"read-only root", header + key + "\"Lang\"=\"2000\"\n[HKEY_LOCAL_MACHINE\\Software]\n",
         "in.reg:5: HKEY_LOCAL_MACHINE is read-only"},
        {"no closing quote", header + key + "\"Lang\"=\"2000\n", "in.reg:4: a quoted text has no"},
        {"unknown root", header + "[HKEY_USERS\\x]\n", "in.reg:3: unknown root key"},
        {"value before key", header + "\"Lang\"=\"2000\"\n", "in.reg:3: a value before the first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path("in.reg"), c.text);
        const Result result = run({"import", path("in.reg")});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("nothing was imported")) << result.err.toStdString();
        // Lang must still be 1000: the valid "Lang"="2000" lines before each error were not
        // applied.
        EXPECT_EQ(userStore(), before);
    }
    // A file that does not exist is reported on its own, also with status 1.
    const Result missing = run({"import", path("missing.reg")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("missing.reg cannot be read")) << missing.err.toStdString();
}

// Status 2 means a usage error, 1 a refused or failed command and 0 success; the message is looked
// for on stdout for successes and on stderr otherwise.
TEST_F(NarravoxReg, CommandsAndTheirErrors) {
    ASSERT_EQ(run({"add", kSettings, "/v", "Lang", "/d", "1000"}).status, 0);
    struct Case {
        QStringList args;
        int status;
        const char* message; // on stderr for failures, on stdout otherwise
    };
    // The order matters: the add without /f fails because Lang exists and names /f, the forced add
    // then sets Lang to 2000, the delete without /f is refused, and N is never created.
    const Case cases[] = {
        {{}, 2, "usage:"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"query", "HKXX\\Software"}, 1, "invalid key name"},
        {{"query", kSettings, "/v", "Nope"}, 1, "does not exist"},
        {{"query", kSettings, "/z"}, 2, "unknown option /z"},
        {{"add", kSettings, "/v"}, 2, "/v needs a value"},
        {{"add", kSettings, "/v", "Lang", "/d", "2000"}, 1, "add /f"},
        {{"add", kSettings, "/v", "Lang", "/d", "2000", "/f"}, 0, "completed successfully"},
        {{"add", kSettings, "/v", "N", "/t", "REG_DWORD", "/d", "12x"}, 1, "not a REG_DWORD"},
        {{"add", kSettings, "/v", "N", "/t", "REG_BINARY", "/d", "1"}, 1, "not supported"},
        {{"add", "HKLM\\Software\\X", "/v", "N", "/d", "1"}, 1, "read-only"},
        {{"delete", kSettings, "/v", "Lang"}, 1, "add /f"},
        {{"delete", kSettings, "/v", "Nope", "/f"}, 1, "does not exist"},
        {{"delete", "HKCU", "/f"}, 1, "cannot be deleted"},
        {{"export", kSettings}, 2, "usage:"},
        {{"repair"}, 0, "not damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE((c.status == 0 ? result.out : result.err).contains(c.message))
            << result.out.toStdString() << result.err.toStdString();
    }
    // Value names match regardless of case: "lang" finds Lang, the line shows the name as typed in
    // the query, and its data is the 2000 from the forced add.
    const Result query = run({"query", kSettings, "/v", "lang"});
    EXPECT_EQ(query.out, "\nHKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings\n"
                         "    lang    REG_SZ    2000\n");
}

// /ve names the default value; /va deletes every value of a key but keeps its subkeys.
TEST_F(NarravoxReg, DefaultValueAndDeletions) {
    ASSERT_EQ(run({"add", kSettings, "/ve", "/d", "main"}).status, 0);
    ASSERT_EQ(run({"add", kSettings + "\\Sub", "/v", "x", "/d", "1"}).status, 0);
    EXPECT_TRUE(run({"query", kSettings, "/ve"}).out.contains("(Default)    REG_SZ    main"));
    EXPECT_EQ(run({"delete", kSettings, "/va", "/f"}).status, 0);
    EXPECT_EQ(run({"query", kSettings, "/ve"}).status, 1);
    // A key with no values still prints its own path, then an empty line and the path of each
    // subkey.
    EXPECT_EQ(run({"query", kSettings}).out,
              "\nHKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings\n\n"
              "HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings\\Sub\n");
    // Deleting a key takes its subkeys with it but leaves its parent in place.
    EXPECT_EQ(run({"delete", kSettings, "/f"}).status, 0);
    EXPECT_EQ(run({"query", kSettings + "\\Sub"}).status, 1);
    EXPECT_EQ(run({"query", "HKCU\\Software\\Tessaline\\Narravox"}).status, 0);
}

TEST_F(NarravoxReg, DamagedStoreIsRefusedThenRepaired) {
    QDir().mkpath(path("config/narravox"));
    const QByteArray damaged = "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n"
                               "\"Lang\"=\"2000\"\n"
                               "Voice=broken\n";
    write(path("config/narravox/user.reg"), damaged);
    const Result add = run({"add", kSettings, "/v", "Lang", "/d", "1000", "/f"});
    EXPECT_EQ(add.status, 1);
    EXPECT_TRUE(add.err.contains("user.reg: line 5: unrecognised line")) << add.err.toStdString();
    // Byte for byte: a refused write leaves the damaged store exactly as it was.
    EXPECT_EQ(userStore(), damaged);

    const Result repair = run({"repair", "HKCU"});
    EXPECT_EQ(repair.status, 0) << repair.err.toStdString();
    EXPECT_TRUE(repair.out.contains("line 5")) << repair.out.toStdString();
    EXPECT_TRUE(run({"query", kSettings, "/v", "Lang"}).out.contains("2000"));
    // After the repair the same forced add succeeds.
    EXPECT_EQ(run({"add", kSettings, "/v", "Lang", "/d", "1000", "/f"}).status, 0);
}

// Writing or deleting anything under HKEY_CURRENT_USER\Software\Classes, in any letter case, needs
// /f, and so does deleting a key above it. A key named Classes anywhere else does not.
TEST_F(NarravoxReg, ImportIntoClassKeysNeedsConfirmation) {
    struct Case {
        const char* what;
        QByteArray body;
        bool warns;
    };
    const Case cases[] = {
        {"a server path",
         "[HKEY_CURRENT_USER\\Software\\Classes\\CLSID\\{1}\\InprocServer32]\n@=\"/tmp/x.so\"\n",
         true},
        {"in another case", "[HKEY_CURRENT_USER\\SOFTWARE\\classes\\x]\n\"a\"=\"b\"\n", true},
        {"deleting a parent", "[-HKEY_CURRENT_USER\\Software]\n", true},
        {"settings only", "[HKEY_CURRENT_USER\\Software\\Tessaline]\n\"a\"=\"b\"\n", false},
        {"a key named like it elsewhere", "[HKEY_CURRENT_USER\\Classes]\n\"a\"=\"b\"\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path("in.reg"), "Windows Registry Editor Version 5.00\n\n" + c.body);
        // Forced imports in earlier cases change the store, so the snapshot is taken per case.
        const QByteArray before = userStore();
        const Result refused = run({"import", path("in.reg")});
        // The warning names Software\Classes exactly when the import reaches it.
        EXPECT_EQ(refused.err.contains("Software\\Classes"), c.warns) << refused.err.toStdString();
        if (c.warns) {
            EXPECT_EQ(refused.status, 1);
            EXPECT_TRUE(refused.err.contains("add /f")) << refused.err.toStdString();
            EXPECT_EQ(userStore(), before) << "nothing imported without /f";
            const Result forced = run({"import", path("in.reg"), "/f"});
            EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
        } else {
            EXPECT_EQ(refused.status, 0) << refused.err.toStdString();
        }
    }
}

// Every later read and write of a setting reads the whole store, so what an import adds to
// it matters, not the size of the file imported: 230 KB of keys 510 levels deep used to
// make a 59 MB store (a section for every level), 5 MB of values make a 5 MB store.
TEST_F(NarravoxReg, ImportThatGrowsTheStoreByMegabytesNeedsConfirmation) {
    QByteArray deep = "Windows Registry Editor Version 5.00\n\n";
    // Each chain is a single section line: Deep<n> and then 509 levels of "\k", about 1,044 bytes,
    // so roughly 226 chains reach 230 KB.
    for (int chain = 0; deep.size() < 230 * 1024; ++chain) {
        deep += "[HKEY_CURRENT_USER\\Deep" + QByteArray::number(chain);
        for (int level = 1; level < 510; ++level)
            deep += "\\k";
        deep += "]\n";
    }
    QByteArray wide = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Wide]\n";
    // Each value line is about 116 bytes, so roughly 45,000 values are needed to pass 5 MB.
    for (int value = 0; wide.size() < 5 * 1024 * 1024; ++value)
        wide += "\"Value" + QByteArray::number(value) + "\"=\"" + QByteArray(100, 'x') + "\"\n";
    struct Case {
        const char* what;
        QByteArray text;
        bool asks;
        qsizetype storeAtMost;
    };
    // The deep import must pass without asking and keep the store under 300 KB; the wide one must
    // ask for /f and, once forced, give a store of at most 6 MB.
    const Case cases[] = {
        {"230 KB of keys 510 levels deep", deep, false, 300 * 1024},
        {"5 MB of values", wide, true, 6 * 1024 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With no store left from the previous case, the size limits measure only this import, and
        // "nothing imported" means an empty store.
        QFile::remove(path("config/narravox/user.reg"));
        write(path("in.reg"), c.text);
        const Result first = run({"import", path("in.reg")});
        EXPECT_EQ(first.err.contains("MB larger"), c.asks) << first.err.toStdString();
        if (c.asks) {
            EXPECT_EQ(first.status, 1);
            EXPECT_TRUE(first.err.contains("add /f")) << first.err.toStdString();
            EXPECT_TRUE(userStore().isEmpty()) << "nothing imported without /f";
            const Result forced = run({"import", path("in.reg"), "/f"});
            EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
        } else {
            EXPECT_EQ(first.status, 0) << first.err.toStdString();
        }
        EXPECT_GT(userStore().size(), 0);
        EXPECT_LE(userStore().size(), c.storeAtMost);
    }
}

// Exporting onto an existing file fails with status 1 and keeps its content until /y is given. The
// written file equals the stdout export, and exporting a key that does not exist creates no file.
TEST_F(NarravoxReg, ExportAsksBeforeOverwriting) {
    ASSERT_EQ(run({"add", kSettings, "/v", "Lang", "/d", "1000"}).status, 0);
    write(path("out.reg"), "keep me");
    EXPECT_EQ(run({"export", kSettings, path("out.reg")}).status, 1);
    EXPECT_EQ(read(path("out.reg")), "keep me");
    EXPECT_EQ(run({"export", kSettings, path("out.reg"), "/y"}).status, 0);
    EXPECT_EQ(read(path("out.reg")), run({"export", kSettings, "-"}).out.toUtf8());
    EXPECT_EQ(run({"export", "HKCU\\Software\\Missing", path("x.reg")}).status, 1);
    EXPECT_FALSE(QFile::exists(path("x.reg")));
}

} // namespace
