/*
 * Tests Compression's packer and unpacker on a known vector, on hand-built streams that hit each
 * form of the scheme, on broken streams that must fail with a given reason, and on round trips
 * over varied data. The Bits helper writes streams bit by bit, so each literal, back-reference and
 * end marker can be placed exactly. decompress is always given the expected output size, and its
 * result must match that size.
 */
#include "acs/Compression.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace nv::acs {
namespace {

// Builds a packed stream bit by bit, least significant bit first, after the leading zero
// byte, so each case of the scheme can be written down exactly.
class Bits {
public:
    // m_fill is the next free bit in the last byte. A new zero byte is appended whenever it wraps
    // to 0, and the lowest count bits of value are stored in order.
    Bits& put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (m_fill == 0)
                m_bytes.append('\0');
            if ((value >> i) & 1u)
                m_bytes.data()[m_bytes.size() - 1] |= static_cast<char>(1u << m_fill);
            m_fill = (m_fill + 1) % 8;
        }
        return *this;
    }
    Bits& ones(int n) {
        for (int i = 0; i < n; ++i)
            put(1, 1);
        return *this;
    }
    // A literal is a 0 flag bit followed by the byte's eight bits.
    Bits& literal(std::uint8_t byte) { return put(0, 1).put(byte, 8); }
    // A back-reference: class 0..3 picks the distance width, then the length prefix.
    Bits& reference(int cls, std::uint32_t value, int k, std::uint32_t extra) {
        // Class n is written as n + 1 ones, closed by a 0 except in class 3, where the four ones
        // alone end the prefix. The length is then k ones, a 0, and k extra bits.
        static const int widths[] = {6, 9, 12, 20};
        ones(1 + cls);
        if (cls < 3)
            put(0, 1);
        put(value, widths[cls]);
        return ones(k).put(0, 1).put(extra, k);
    }
    // Twenty-four ones in a row form the end marker.
    Bits& end() { return ones(24); }
    // The zero byte that every stream must start with is put in front here, ahead of the bit data.
    QByteArray bytes() const { return QByteArray(1, '\0') + m_bytes; }

private:
    QByteArray m_bytes;
    int m_fill = 0;
};

QByteArray ascii(const char* text) {
    return QByteArray(text);
}

TEST(Compression, UnpacksThePublishedVector) {
    const QByteArray packed = QByteArray::fromHex("00400004 10D09080 42ED9801 B7FFFFFF FFFFFF");
    // Given the expected size 32, the result must be the 16 listed bytes followed by 16 zero
    // bytes.
    const auto out = Compression::decompress(packed, 32);
    ASSERT_TRUE(out);
    const QByteArray expected =
        QByteArray::fromHex("20000000 01000000 00000000 A8000000") + QByteArray(16, '\0');
    EXPECT_EQ(*out, expected);
}

struct StreamCase {
    const char* name;
    QByteArray packed;
    QByteArray expected;
};

class CompressionStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(CompressionStreams, UnpackAsWritten) {
    const StreamCase& c = GetParam();
    QString error;
    // The expected output's size is passed as the required length, so output of any other size
    // fails.
    const auto out = Compression::decompress(c.packed, c.expected.size(), &error);
    ASSERT_TRUE(out) << error.toStdString();
    EXPECT_EQ(*out, c.expected);
}

QByteArray block(int size, char first) {
    QByteArray b;
    // The bytes cycle through 23 consecutive values starting at first, so the blocks are long and
    // not trivially repetitive.
    for (int i = 0; i < size; ++i)
        b.append(static_cast<char>(first + i % 23));
    return b;
}

Bits literals(const QByteArray& bytes) {
    Bits bits;
    for (char c : bytes)
        bits.literal(static_cast<std::uint8_t>(c));
    return bits;
}

// The stored distance value is the distance minus 1, 65, 577 or 4673 for classes 0 to 3. A copy
// from 100 bytes back in class 1 therefore stores 35, and k = 0 gives the minimum length of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompressionStreams,
    testing::Values(
        StreamCase{"Literals", Bits().literal('a').literal('b').end().bytes(), ascii("ab")},
        // Distance 1 length 2 of "a" repeats it: an overlapping copy.
        StreamCase{"NearOverlap", Bits().literal('a').reference(0, 0, 0, 0).end().bytes(),
                   ascii("aaa")},
        // Distance 2 (value 1), length 2 + (2^2 - 1) + 2 = 7.
        StreamCase{"LongerLength",
                   Bits().literal('x').literal('y').reference(0, 1, 2, 2).end().bytes(),
                   ascii("xyxyxyxyx")},
        // Length prefix of eleven ones: 2 + 2047 + 2047 = 4096 bytes of one value.
        StreamCase{"LongestLength", Bits().literal('z').reference(0, 0, 11, 2047).end().bytes(),
                   QByteArray(4097, 'z')},
        StreamCase{"NineBitDistance",
                   literals(block(100, 'A')).reference(1, 100 - 65, 0, 0).end().bytes(),
                   block(100, 'A') + block(100, 'A').left(2)},
        StreamCase{"TwelveBitDistance",
                   literals(block(1000, 'a')).reference(2, 1000 - 577, 1, 1).end().bytes(),
                   block(1000, 'a') + block(1000, 'a').left(4)},
        // The far class starts its length at 3.
        StreamCase{"TwentyBitDistance",
                   literals(block(5000, 'a')).reference(3, 5000 - 4673, 0, 0).end().bytes(),
                   block(5000, 'a') + block(5000, 'a').left(3)},
        // Whatever follows the end marker is padding.
        StreamCase{"PaddingIgnored", Bits().literal('q').end().put(0x5a, 8).bytes(), ascii("q")},
        // Complete output with the input used up is accepted without an end marker.
        StreamCase{"NoEndMarkerWhenComplete", Bits().literal('k').literal('l').bytes(),
                   ascii("kl")},
        StreamCase{"Empty", Bits().end().bytes(), QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    QByteArray packed;
    std::size_t expectedSize;
    const char* error;
};

class CompressionBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(CompressionBroken, FailWithAReason) {
    const BrokenCase& c = GetParam();
    QString error;
    // Each broken stream must be rejected, and the error must contain the case's phrase.
    EXPECT_FALSE(Compression::decompress(c.packed, c.expectedSize, &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
}

// DistanceBeforeStart stores value 5, a distance of 6, when only 1 byte exists. TwelveLengthOnes
// uses one more prefix one than the longest legal length. ImpossibleSize asks for 2^40 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompressionBroken,
    testing::Values(
        BrokenCase{"NoInput", QByteArray(), 1, "does not start with a zero byte"},
        BrokenCase{"BadFirstByte", QByteArray::fromHex("01FFFFFF"), 0,
                   "does not start with a zero byte"},
        BrokenCase{"DistanceBeforeStart", Bits().literal('a').reference(0, 5, 0, 0).end().bytes(),
                   10, "refers 6 bytes back at byte 1"},
        // Distance class 0, value 0, then a length prefix of twelve ones.
        BrokenCase{"TwelveLengthOnes",
                   Bits().literal('a').put(1, 1).put(0, 1).put(0, 6).ones(12).end().bytes(), 100,
                   "malformed length"},
        BrokenCase{"MoreThanExpected", Bits().literal('a').literal('b').end().bytes(), 1,
                   "more than 1 bytes"},
        BrokenCase{"CopyBeyondExpected", Bits().literal('a').reference(0, 0, 3, 0).end().bytes(), 4,
                   "more than 4 bytes"},
        BrokenCase{"EndsEarly", Bits().literal('a').bytes(), 2, "ends after 1 of 2 bytes"},
        BrokenCase{"MarkerTooSoon", Bits().literal('a').end().bytes(), 2,
                   "unpacks to 1 bytes instead of 2"},
        BrokenCase{"ImpossibleSize", Bits().end().bytes(), std::size_t{1} << 40,
                   "cannot unpack to"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Compression, RoundTripsAndShrinksCharacterLikeData) {
    // The fixed seed 7 gives the same noise on every run, so any failure can be repeated.
    QRandomGenerator random(7);
    QByteArray noise(70000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    // Transparent areas with shapes in them, and a repeat far back.
    QByteArray image(128 * 128, '\0');
    // Rows 30 to 99 hold a shape that widens from 40 - y/4 to 90 + y/4, filled with the values 10,
    // 11 and 12 in bands 8 pixels wide.
    for (int y = 30; y < 100; ++y)
        for (int x = 40 - y / 4; x < 90 + y / 4; ++x)
            image[y * 128 + x] = static_cast<char>(10 + (x / 8) % 3);
    // The second copy of the noise starts 8000 bytes after the first, beyond the 4672-byte reach
    // of the twelve-bit class, so only a twenty-bit reference can reuse it.
    const QByteArray far = noise.left(6000) + QByteArray(2000, 'x') + noise.left(6000);

    for (const QByteArray& data :
         {QByteArray(), QByteArray(1, 'a'), noise, image, far, QByteArray(300000, '\7')}) {
        const QByteArray packed = Compression::compress(data);
        QString error;
        const auto back = Compression::decompress(packed, data.size(), &error);
        ASSERT_TRUE(back) << error.toStdString();
        EXPECT_EQ(*back, data);
    }
    // The 16384-byte image must pack to less than a fifth of its size.
    EXPECT_LT(Compression::compress(image).size() * 5, image.size());
    // far is 14000 bytes, but it must pack below 12500, so its repeated noise has to be found far
    // back rather than stored twice.
    EXPECT_LT(Compression::compress(far).size(), 6000 + 6000 + 500);
}

} // namespace
} // namespace nv::acs
