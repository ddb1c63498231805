// The .reg text parser and writer shared by the store files and import/export.

#include "registry/RegText.h"
#include "RegistryFixture.h"

#include <gtest/gtest.h>

namespace nv::registry::test {
namespace {

const QByteArray kHeader = "Windows Registry Editor Version 5.00\n\n";

// Flattens a parse into one text: one line per op in the order the parser produced them, then one
// line per error, joined with newlines. This lets a whole parse be checked with one EXPECT_EQ.
// Errors always come after every op, wherever they stood in the input.
QString describe(const RegTextParse& parsed) {
    QStringList lines;
    for (const RegTextOp& op : parsed.ops) {
        // The expected texts show that a short root such as HKCU comes back spelled out as
        // HKEY_CURRENT_USER.
        const QString path = hiveName(op.hive) + "\\" + op.path.join('\\');
        switch (op.kind) {
        case RegTextOp::Kind::Key:
            lines << "key " + path;
            break;
        case RegTextOp::Kind::DeleteKey:
            lines << "delete key " + path;
            break;
        case RegTextOp::Kind::SetValue:
            // Type 4 is shown by its dword field in decimal, so dword:FFFFFFFF reads as
            // 4294967295. Every other type shows its text field in quotes with no escaping. A
            // decoded newline or quote therefore appears raw, as in the escapes case.
            lines << QString("set [%1]=%2")
                         .arg(op.value.name, op.value.type == 4 ? QString::number(op.value.dword)
                                                                : "\"" + op.value.text + "\"");
            break;
        case RegTextOp::Kind::DeleteValue:
            lines << "delete [" + op.value.name + "]";
            break;
        }
    }
    // Error line numbers count from the file's first line, header included.
    for (const RegTextError& error : parsed.errors) {
        lines << QString("error %1: %2").arg(error.line).arg(error.reason);
    }
    return lines.join('\n');
}

TEST(RegText, ParsesWhatWindowsAndTheStoreWrite) {
    struct Case {
        const char* what;
        QByteArray body;
        QString expected;
    };
    const Case cases[] = {
        {"escapes", "[HKCU\\A]\n\"a\\\\b\\\"c\"=\"x\\\\y\\n\\r\\t\\u00e9\\\"\"\n",
         "key HKEY_CURRENT_USER\\A\nset [a\\b\"c]=\"x\\y\n\r\t\u00e9\"\""},
        {"default and dword", "[HKEY_CURRENT_USER\\A]\n@=\"d\"\n\"n\" = dword:FFFFFFFF\n",
         "key HKEY_CURRENT_USER\\A\nset []=\"d\"\nset [n]=4294967295"},
        {"deletions", "[-HKEY_CURRENT_USER\\A\\B]\n[HKEY_CURRENT_USER\\A]\n\"x\"=-\n",
         "delete key HKEY_CURRENT_USER\\A\\B\nkey HKEY_CURRENT_USER\\A\ndelete [x]"},
        {"comments, blanks and odd key names", "; note\n\n  [HKEY_LOCAL_MACHINE\\a]]\\ b ]  \n",
         "key HKEY_LOCAL_MACHINE\\a]]\\ b "},
        {"hex takes its continuation lines",
         "[HKCU\\A]\n\"b\"=hex:01,\\\n  02,\\\n  03\n\"c\"=\"1\"\n",
         "key HKEY_CURRENT_USER\\A\nset [b]=\"01,02,03\"\nset [c]=\"1\""},
        {"hex kinds",
         "[HKCU\\A]\n\"e\"=hex(2):41,00,00,00\n\"q\"=HEX(b):1,2,3,4,5,6,7,8\n"
         "\"s\"=hex(1):61,00,00,00\n\"d\"=hex(4):2a,00,00,00\n\"z\"=hex:\n",
         "key HKEY_CURRENT_USER\\A\nset [e]=\"41,00,00,00\"\nset [q]=\"01,02,03,04,05,06,07,08\"\n"
         "set [s]=\"a\"\nset [d]=42\nset [z]=\"\""},
        {"hex byte bad", "[HKCU\\A]\n\"b\"=hex:01,123\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: a hex value's bytes are two hexadecimal digits each, "
         "separated by commas"},
        {"hex kind bad", "[HKCU\\A]\n\"b\"=hex(2:01\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: a hex value needs hex: or hex(N): before its bytes"},
        {"escape unknown", "[HKCU\\A]\n\"a\"=\"\\q\"\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: unknown escape \\q in a quoted text"},
        {"short \\u", "[HKCU\\A]\n\"a\"=\"\\u12\"\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: \\u needs four hexadecimal digits"},
        {"text after the value", "[HKCU\\A]\n\"a\"=\"1\" x\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: unexpected text after the closing quote"},
        {"dword too long", "[HKCU\\A]\n\"a\"=dword:123456789\n",
         "key HKEY_CURRENT_USER\\A\nerror 4: dword: needs 1 to 8 hexadecimal digits"},
        {"value of a deleted key", "[-HKCU\\A]\n\"a\"=\"1\"\n",
         "delete key HKEY_CURRENT_USER\\A\nerror 4: a value under a deleted [-key] line"},
        {"root deletion", "[-HKEY_CURRENT_USER]\n", "error 3: a root key cannot be deleted"},
        {"control character in a key", "[HKCU\\a\x01]\n",
         "error 3: invalid key name in [HKCU\\a\x01]"},
    };
    // SCOPED_TRACE puts the case's name on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(parseRegText(kHeader + c.body)), c.expected);
    }
}

TEST(RegText, KeepGoingListsEveryBadLine) {
    const QByteArray text = kHeader + "[HKCU\\A]\n\"a\"=\"1\"\njunk\n\"b\"=\"\xc3\"\n[HKCU\\B\n"
                                      "\"c\"=\"3\"\n[HKCU\\C]\n\"d\"=\"4\"\n";
    // With keep-going set, the parser reports every bad line and still returns the ops of the good
    // ones, here A and C with their values.
    EXPECT_EQ(describe(parseRegText(text, true)),
              "key HKEY_CURRENT_USER\\A\nset [a]=\"1\"\nkey HKEY_CURRENT_USER\\C\nset [d]=\"4\"\n"
              "error 5: unrecognised line\n"
              "error 6: the line is not valid UTF-8 text\n"
              "error 7: a key line must end with ]\n"
              "error 8: a value under a damaged [key] line");
    // Without the flag, parsing stops at the first bad line, so only one error is listed.
    EXPECT_EQ(parseRegText(text).errors.size(), 1u);
}

TEST(RegText, ReadsEveryEncodingWindowsWrites) {
    // The line ends are CR LF, which the parser must accept like plain LF.
    const QString text =
        QString::fromUtf8(kHeader + "[HKCU\\A]\r\n\"\xc3\xa4\"=\"\xf0\x9f\x99\x82\"\r\n");
    // Both buffers hold each UTF-16 code unit as two bytes after their byte-order mark. le puts
    // the low byte first and be puts the high byte first.
    QByteArray le("\xff\xfe"), be("\xfe\xff");
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    const QString expected =
        QString::fromUtf8("key HKEY_CURRENT_USER\\A\nset [\xc3\xa4]=\"\xf0\x9f\x99\x82\"");
    EXPECT_EQ(describe(parseRegText(le)), expected);
    EXPECT_EQ(describe(parseRegText(be)), expected);
    // The same text as UTF-8 behind a UTF-8 byte-order mark must give the same parse.
    EXPECT_EQ(describe(parseRegText("\xef\xbb\xbf" + text.toUtf8())), expected);
    // Dropping the last byte leaves an odd byte count that UTF-16 cannot hold, and exactly one
    // error is expected for it.
    EXPECT_EQ(describe(parseRegText(le.left(le.size() - 1))).count("error"), 1);
    // The header line is checked first, so any other first line fails with error 1.
    EXPECT_EQ(describe(parseRegText("REGEDIT4\n")),
              "error 1: the first line is not \"Windows Registry Editor Version 5.00\"");
}

// Round trip. Text written from a tree is parsed, rebuilt into a new tree and written again. The
// second output must match the first byte for byte, and every text must read back unchanged.
TEST(RegText, WrittenTextReadsBackTheSame) {
    RegKey root;
    RegKey& key = root.ensure({"Software", "K"});
    const QString texts[] = {
        "plain",
        "a\\b\"c",
        "\n\r\t",
        QString(QChar(0)),
        QString(QChar(0xDC00)) + "x",
        QString::fromUtf8("\xf0\x9f\x99\x82 \xe2\x80\xa8 \xef\xbb\xbf \xc2\x85"),
        "@",
    };
    int n = 0;
    for (const QString& text : texts) {
        // Each text is stored twice, once as a value's name and once as the data of a value named
        // nN. This tests both the name quoting and the data quoting.
        key.setValue({text, 1, text, 0});
        key.setValue({QString("n%1").arg(n++), 1, text, 0});
    }
    key.setValue({"", 4, {}, 7});
    const QByteArray written = writeRegText(root, Hive::CurrentUser, {}, false);
    RegKey reread;
    const RegTextParse parsed = parseRegText(written);
    ASSERT_TRUE(parsed.ok()) << describe(parsed).toStdString();
    for (const RegTextOp& op : parsed.ops) {
        // ensure creates the key for every op, so keys from key lines exist even without values.
        // Only SetValue ops add values.
        RegKey& target = reread.ensure(op.path);
        if (op.kind == RegTextOp::Kind::SetValue) {
            target.setValue(op.value);
        }
    }
    EXPECT_EQ(writeRegText(reread, Hive::CurrentUser, {}, false), written);
    // The lowercase path finds Software\K, so find ignores case.
    const RegKey* back = reread.find({"software", "k"});
    ASSERT_NE(back, nullptr);
    for (const QString& text : texts) {
        ASSERT_NE(back->value(text), nullptr) << text.toStdString();
        EXPECT_EQ(back->value(text)->text, text);
    }
    // One line per value: nothing in a text can start a new line.
    EXPECT_EQ(written.count('\n'), 2 + 2 + 1 + 2 * qsizetype(std::size(texts)) + 1 + 1);
}

} // namespace
} // namespace nv::registry::test
