// The text settings pair the library and the console store theirs with.
#include "RegistryFixture.h"

namespace nv::registry::test {
namespace {

// Settings key shared by the write tests; the store in kStore holds its values under the same key.
const QString kKey = QStringLiteral("Software\\Tessaline\\Narravox\\Settings");
// A user store with one key holding a binary, a DWORD, an empty text and two texts that bracket
// the read limit: Longest is exactly kMaxReadableChars characters, TooLong one more. Values are in
// name order, as the writer lays them out.
const QByteArray kStore = "Windows Registry Editor Version 5.00\n\n"
                          "[HKEY_CURRENT_USER\\Software\\Tessaline\\Narravox\\Settings]\n"
                          "\"Bin\"=hex:01,02\n"
                          "\"Count\"=dword:0000000a\n"
                          "\"Empty\"=\"\"\n"
                          "\"Lang\"=\"2000\"\n"
                          "\"Longest\"=\"" +
                          QByteArray(kMaxReadableChars, 'x') +
                          "\"\n"
                          "\"TooLong\"=\"" +
                          QByteArray(kMaxReadableChars + 1, 'x') + "\"\n";

class UserText : public RegistryFixture {};

// Each row names a key, a value and what RegReadString gives; "<default>" marks every case where
// the read falls back: missing key or value, a non-text type, or text longer than
// kMaxReadableChars. Key and value names match without regard to case, and a DWORD reads as its
// decimal text.
TEST_F(UserText, ReadGivesTheTextOrTheDefault) {
    writeUserFile(kStore);
    const struct {
        const char* key;
        const char* value;
        QString read;
    } cases[] = {
        {"Software\\Tessaline\\Narravox\\Settings", "Lang", "2000"},
        {"software\\TESSALINE\\narravox\\settings", "lang", "2000"},
        {"Software\\Tessaline\\Narravox\\Settings", "Count", "10"},
        {"Software\\Tessaline\\Narravox\\Settings", "Longest", QString(kMaxReadableChars, 'x')},
        // A stored empty text is a text, not the default.
        {"Software\\Tessaline\\Narravox\\Settings", "Empty", ""},
        {"Software\\Tessaline\\Narravox\\Settings", "TooLong", "<default>"},
        {"Software\\Tessaline\\Narravox\\Settings", "Bin", "<default>"},
        {"Software\\Tessaline\\Narravox\\Settings", "Missing", "<default>"},
        {"Software\\Tessaline\\Missing", "Lang", "<default>"},
    };
    // The isNull check keeps a stored empty text apart from a missing one: both would compare
    // equal to "" otherwise.
    for (const auto& c : cases) {
        const QString read = RegReadString(c.key, c.value, QStringLiteral("<default>"));
        EXPECT_EQ(read, c.read) << c.key << " " << c.value;
        EXPECT_FALSE(read.isNull()) << c.value;
    }
}

// No store file is written first, so the write must create the whole key path. The text carries
// quotes, a backslash and a newline to prove they survive escaping.
TEST_F(UserText, WriteCreatesTheKeyAndReadsBack) {
    EXPECT_EQ(RegWriteString(kKey, "TestText", QStringLiteral("Grüße \"Welt\" \\ zweite\nZeile")),
              ERROR_SUCCESS);
    EXPECT_EQ(RegReadString(kKey, "testtext", "<default>"),
              QStringLiteral("Grüße \"Welt\" \\ zweite\nZeile"));
    // A null QString is stored as an empty text, and reads back as "" rather than the default.
    EXPECT_EQ(RegWriteString(kKey, "TestText", QString()), ERROR_SUCCESS);
    EXPECT_EQ(RegReadString(kKey, "TestText", "<default>"), "");
}

// A write that cannot be done says so, and the store keeps every byte it had.
TEST_F(UserText, FailedWriteIsReportedAndChangesNothing) {
    // The stray line makes the whole file unreadable, so even Lang, written before it, reads as
    // the default; the failed write must leave the file byte for byte as it was.
    const QByteArray damaged = kStore + "Lang=2000\n";
    writeUserFile(damaged);
    EXPECT_EQ(RegWriteString(kKey, "Lang", "1000"), ERROR_BADDB);
    EXPECT_EQ(RegReadString(kKey, "Lang", "<default>"), "<default>");
    EXPECT_EQ(readFile(userFile()), damaged);
}

} // namespace
} // namespace nv::registry::test
