/*
 * Checks the BSTR layout and functions. The string pointer is preceded by a 4-byte count of bytes
 * and followed by a NUL. Lengths come from that count, not from scanning for NULs. Null input is
 * handled: allocating from null text gives null, and the length functions and fromBstr treat null
 * as empty. Byte lengths need not be even, reallocation replaces the string through its pointer,
 * and lengths too large for the prefix make allocation fail.
 */
#include "com/Bstr.h"
#include <narravox/com.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Bstr, LengthComesFromThePrefixAndEmbeddedNulsSurvive) {
    const OLECHAR text[] = {u'a', 0, u'b', u'c'};
    BSTR s = SysAllocStringLen(text, 4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 4u);
    // 4 UTF-16 characters of 2 bytes each give 8.
    EXPECT_EQ(SysStringByteLen(s), 8u);
    std::uint32_t prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 8u) << "the 4-byte prefix holds the length in bytes";
    EXPECT_EQ(s[4], 0) << "NUL-terminated for callers that treat it as a C string";
    EXPECT_EQ(nv::com::fromBstr(s), QString::fromUtf16(text, 4));
    SysFreeString(s);
}

TEST(Bstr, NullAndEmptyCases) {
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
    // A null BSTR converts to an empty string.
    EXPECT_EQ(nv::com::fromBstr(nullptr), QString(""));

    BSTR zeros = SysAllocStringLen(nullptr, 3); // uninitialised on Windows; zeros here
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(SysStringLen(zeros), 3u);
    EXPECT_EQ(zeros[0], 0);
    SysFreeString(zeros);

    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

TEST(Bstr, ByteLengthStringsAndReallocation) {
    BSTR odd = SysAllocStringByteLen("abc", 3);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(SysStringByteLen(odd), 3u);
    // 3 bytes hold one whole 2-byte character; the odd byte is not counted.
    EXPECT_EQ(SysStringLen(odd), 1u);
    SysFreeString(odd);

    BSTR s = SysAllocString(u"old");
    ASSERT_TRUE(SysReAllocString(&s, u"newer"));
    EXPECT_EQ(nv::com::fromBstr(s), QString("newer"));
    SysFreeString(s);
}

TEST(Bstr, ImpossibleLengthsFailInsteadOfWrapping) {
    // 0xFFFFFFFF characters need twice as many bytes, more than the 32-bit prefix can hold, so
    // null is expected.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
    // With the prefix and terminator added, 0xFFFFFFFE bytes go past what 32 bits count.
    EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFEu), nullptr);
}

} // namespace
