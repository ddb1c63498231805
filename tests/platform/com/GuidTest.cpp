/*
 * Tests the text form of GUIDs: StringFromGUID2 writes the braced upper-case form, CLSIDFromString
 * reads it back, accepts lower case, refuses malformed text without touching its output, and
 * resolves a name without braces as a ProgID through the nv::registry keys under Software\Classes.
 */
#include "com/Bstr.h"
#include "registry/registry.h"
#include <narravox/com.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

NV_DEFINE_GUID(kSample, 0xC23B73B9, 0x7A22, 0x4BF3, 0xB0, 0x04, 0xD9, 0xC1, 0x60, 0x70, 0xAC, 0x21);

TEST(Guid, FormatsBracedUpperCaseAndParsesItBack) {
    OLECHAR text[NV_GUID_STRING_CHARS];
    // The braced form has 38 characters, and the returned count of 39 includes the terminating
    // null, which is the size NV_GUID_STRING_CHARS gives the buffer.
    ASSERT_EQ(StringFromGUID2(kSample, text, NV_GUID_STRING_CHARS), 39);
    EXPECT_EQ(QString::fromUtf16(text), QString("{C23B73B9-7A22-4BF3-B004-D9C16070AC21}"));
    GUID back{};
    ASSERT_EQ(CLSIDFromString(text, &back), S_OK);
    EXPECT_TRUE(IsEqualGUID(back, kSample));

    // A buffer of 38 leaves no room for the null, so the call returns 0 rather than a cut-off
    // string.
    EXPECT_EQ(StringFromGUID2(kSample, text, 38), 0) << "too small a buffer writes nothing";
}

TEST(Guid, AcceptsLowerCaseAndRejectsEveryMalformedText) {
    GUID g{};
    EXPECT_EQ(CLSIDFromString(u"{c23b73b9-7a22-4bf3-b004-d9c16070ac21}", &g), S_OK);
    EXPECT_TRUE(IsEqualGUID(g, kSample));

    const char16_t* bad[] = {
        u"{",
        u"{C23B73B9",
        u"{C23B73B9-7A22-4BF3-B004-D9C16070AC21",   // no closing brace
        u"{C23B73B9-7A22-4BF3-B004-D9C16070AC21}x", // trailing text
        u"{C23B73B9-7A22-4BF3-B004-D9C16070AC2}",   // one digit short
        u"{C23B73B9-7A22-4BF3-B004D9C16070AC211}",  // hyphen misplaced
        u"{G23B73B9-7A22-4BF3-B004-D9C16070AC21}",  // not hex
        u"{+23B73B9-7A22-4BF3-B004-D9C16070AC21}",
        u"C23B73B9-7A22-4BF3-B004-D9C16070AC21", // no braces: taken as an unknown ProgID
        u"Unknown.ProgID",
        u"Has\\Backslash",
    };
    for (const char16_t* text : bad) {
        // Each output starts as kSample, so any partial write before a refusal would make the
        // IsEqualGUID check below fail.
        GUID out = kSample;
        EXPECT_EQ(CLSIDFromString(text, &out), CO_E_CLASSSTRING)
            << QString::fromUtf16(text).toStdString();
        EXPECT_TRUE(IsEqualGUID(out, kSample)) << "the result is untouched on error";
    }
    // A null output pointer is refused with E_INVALIDARG rather than CO_E_CLASSSTRING, even though
    // the text is also malformed.
    EXPECT_EQ(CLSIDFromString(u"{}", nullptr), E_INVALIDARG);
}

TEST(Guid, ProgIdsResolveThroughTheRegistry) {
    QTemporaryDir home;
    // The variable is pointed at the temporary folder before any registry call, so the key created
    // below goes to a folder removed with the test.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    using namespace nv::registry;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Classes\\Sample.Thing\\CLSID", KEY_WRITE,
                             &key),
              ERROR_SUCCESS);
    // The empty value name sets the key's default value, which holds the braced CLSID that the
    // ProgID stands for.
    RegSetValueEx(key, "", REG_SZ, "{C23B73B9-7A22-4BF3-B004-D9C16070AC21}");
    RegCloseKey(key);

    GUID g{};
    EXPECT_EQ(CLSIDFromString(u"sample.thing", &g), S_OK) << "ProgIDs ignore letter case";
    EXPECT_TRUE(IsEqualGUID(g, kSample));
    // A ProgID with no key under Software\Classes gets the same CO_E_CLASSSTRING as malformed
    // text.
    EXPECT_EQ(CLSIDFromProgID(u"Other.Thing", &g), CO_E_CLASSSTRING);
}

} // namespace
