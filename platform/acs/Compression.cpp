/*
 * Packs and unpacks an LZ-style bit stream: a zero header byte, then bits read lowest first, where
 * a 0 flag introduces an 8-bit literal and a 1 flag a back-reference made of a distance class, a
 * distance and a length. decompress decodes into a buffer bounded by the expected size and checks
 * every reference. compress finds matches through hash chains, emits the same codes and ends with
 * the class-3 end marker and 0xFF padding.
 */
#include "acs/Compression.h"

#include <array>
#include <cstdint>
#include <vector>

namespace nv::acs {

namespace {

// Back-reference distances come in four classes, told apart by a run of 1-bits.
constexpr std::array<int, 4> DistanceBits = {6, 9, 12, 20};
// Class c covers distances from DistanceBase[c] up to DistanceBase[c+1] - 1: 1..64, 65..576,
// 577..4672, and from 4673 up in class 3.
constexpr std::array<std::uint32_t, 4> DistanceBase = {1, 65, 577, 4673};
// The all-ones 20-bit value of class 3 ends the stream instead of giving a distance.
constexpr std::uint32_t EndMarker = 0xfffff;
constexpr int MaxLengthBits = 11; // a length prefix of 12 ones is malformed
// With k at most 11, the length adds at most (2^11 - 1) + (2^11 - 1) = 4094 to its base of 2 or 3.
constexpr std::size_t MaxExtraLength = (std::size_t{1} << (MaxLengthBits + 1)) - 2;
// The largest class-3 distance, since the top value is taken by the end marker.
constexpr std::size_t FarestDistance = DistanceBase[3] + EndMarker - 1;

class BitReader {
public:
    BitReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    // False once the input is used up; the value is then meaningless.
    bool bit(std::uint32_t& out) {
        // Bits are taken from the lowest bit of each byte first.
        if (m_pos >= m_size * 8)
            return false;
        out = (m_data[m_pos / 8] >> (m_pos % 8)) & 1u;
        ++m_pos;
        return true;
    }
    bool bits(int count, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t b = 0;
            if (!bit(b))
                return false;
            out |= b << i;
        }
        return true;
    }
    void skip(std::size_t bitCount) { m_pos += bitCount; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (m_fill == 0)
                m_out.append('\0');
            // Each new byte starts as zero, so only the 1-bits need setting.
            if ((value >> i) & 1u)
                m_out.data()[m_out.size() - 1] |= static_cast<char>(1u << m_fill);
            m_fill = (m_fill + 1) % 8;
        }
    }
    void ones(int count) {
        for (int i = 0; i < count; ++i)
            bits(1, 1);
    }
    void padWithOnes() {
        while (m_fill != 0)
            bits(1, 1);
    }
    QByteArray take() { return std::move(m_out); }

private:
    QByteArray m_out;
    int m_fill = 0;
};

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

std::optional<QByteArray> Compression::decompress(const char* data, std::size_t size,
                                                  std::size_t expectedSize, QString* error) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size == 0 || bytes[0] != 0) {
        fail(error, QStringLiteral("packed data does not start with a zero byte"));
        return std::nullopt;
    }
    // One 31-bit back-reference yields at most 4096 bytes, so no input byte unpacks to
    // more than about 1057; a claim beyond that is a lie and must not reach the allocator.
    if (expectedSize / 1100 > size) {
        // With 10 packed bytes, an expected 11000 passes (11000 / 1100 = 10), but 12100 is
        // refused.
        fail(error, QStringLiteral("packed data of %1 bytes cannot unpack to %2 bytes")
                        .arg(size)
                        .arg(expectedSize));
        return std::nullopt;
    }
    std::vector<unsigned char> out;
    out.reserve(expectedSize);
    BitReader in(bytes, size);
    in.skip(8);

    // Running out of input is tolerated only when everything expected is there.
    auto inputEnded = [&]() -> std::optional<QByteArray> {
        if (out.size() == expectedSize)
            return QByteArray(reinterpret_cast<const char*>(out.data()),
                              static_cast<qsizetype>(out.size()));
        fail(error, QStringLiteral("packed data ends after %1 of %2 bytes")
                        .arg(out.size())
                        .arg(expectedSize));
        return std::nullopt;
    };

    for (;;) {
        std::uint32_t flag = 0;
        if (!in.bit(flag))
            return inputEnded();
        if (flag == 0) {
            std::uint32_t literal = 0;
            if (!in.bits(8, literal))
                return inputEnded();
            // Checked before each literal, so out never grows past expectedSize.
            if (out.size() >= expectedSize) {
                fail(error,
                     QStringLiteral("packed data unpacks to more than %1 bytes").arg(expectedSize));
                return std::nullopt;
            }
            out.push_back(static_cast<unsigned char>(literal));
            continue;
        }
        int ones = 0;
        // Up to three more 1-bits choose the class; class 3 has no terminating 0.
        while (ones < 3) {
            std::uint32_t b = 0;
            if (!in.bit(b))
                return inputEnded();
            if (b == 0)
                break;
            ++ones;
        }
        std::uint32_t value = 0;
        if (!in.bits(DistanceBits[ones], value))
            return inputEnded();
        if (ones == 3 && value == EndMarker)
            break;
        const std::size_t distance = value + DistanceBase[ones];
        std::size_t length = ones == 3 ? 3 : 2;
        int k = 0;
        for (;;) {
            std::uint32_t b = 0;
            if (!in.bit(b))
                return inputEnded();
            if (b == 0)
                break;
            if (++k > MaxLengthBits) {
                fail(error, QStringLiteral("packed data has a malformed length at byte %1")
                                .arg(out.size()));
                return std::nullopt;
            }
        }
        std::uint32_t extra = 0;
        if (!in.bits(k, extra))
            return inputEnded();
        // Example: flag 1, then 0 for class 0, then six bits holding 4 give distance 5; then 1, 1,
        // 0 give k = 2, and two bits holding 1 give length 2 + 3 + 1 = 6.
        length += (std::size_t{1} << k) - 1 + extra;
        // Distance is at least 1, so reaching before the first byte is the only way it can be out
        // of range.
        if (distance > out.size()) {
            fail(error, QStringLiteral("packed data refers %1 bytes back at byte %2")
                            .arg(distance)
                            .arg(out.size()));
            return std::nullopt;
        }
        // out.size() never exceeds expectedSize here, so the subtraction cannot wrap.
        if (length > expectedSize - out.size()) {
            fail(error,
                 QStringLiteral("packed data unpacks to more than %1 bytes").arg(expectedSize));
            return std::nullopt;
        }
        // One byte at a time: an overlapping copy repeats the pattern.
        for (std::size_t i = 0; i < length; ++i)
            out.push_back(out[out.size() - distance]);
    }
    // After the end marker, the output must be exactly as long as promised.
    if (out.size() != expectedSize) {
        fail(error, QStringLiteral("packed data unpacks to %1 bytes instead of %2")
                        .arg(out.size())
                        .arg(expectedSize));
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()),
                      static_cast<qsizetype>(out.size()));
}

QByteArray Compression::compress(const QByteArray& data) {
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    const std::size_t n = static_cast<std::size_t>(data.size());
    BitWriter out;
    out.bits(0, 8);

    // Hash chains over three-byte prefixes; a bounded walk keeps packing quick.
    constexpr int HashBits = 15;
    constexpr int MaxChain = 48;
    // head holds the newest position for each hash, and prev links each position to the previous
    // one with the same hash, so a walk visits candidates from nearest to farthest.
    std::vector<std::int64_t> head(std::size_t{1} << HashBits, -1);
    std::vector<std::int64_t> prev(n, -1);
    auto hashAt = [&](std::size_t i) {
        const std::uint32_t v = in[i] | (in[i + 1] << 8) | (in[i + 2] << 16);
        // Multiplicative hashing keeps the top 15 bits; collisions only cost time, since
        // candidates are compared byte by byte.
        return (v * 2654435761u) >> (32 - HashBits);
    };
    auto insert = [&](std::size_t i) {
        if (i + 2 < n) {
            const auto h = hashAt(i);
            prev[i] = head[h];
            head[h] = static_cast<std::int64_t>(i);
        }
    };

    std::size_t pos = 0;
    while (pos < n) {
        std::size_t bestLength = 0;
        std::size_t bestDistance = 0;
        if (pos + 2 < n) {
            std::int64_t candidate = head[hashAt(pos)];
            for (int chain = 0; candidate >= 0 && chain < MaxChain;
                 ++chain, candidate = prev[static_cast<std::size_t>(candidate)]) {
                const std::size_t distance = pos - static_cast<std::size_t>(candidate);
                // Candidates only get farther along the chain, so none after this one can be
                // encoded either.
                if (distance > FarestDistance)
                    break;
                const std::size_t base = distance >= DistanceBase[3] ? 3 : 2;
                const std::size_t limit = std::min(n - pos, base + MaxExtraLength);
                std::size_t length = 0;
                // The match may run past pos into bytes it overlaps, which the decoder's
                // byte-by-byte copy reproduces.
                while (length < limit && in[candidate + length] == in[pos + length])
                    ++length;
                // Only strictly longer matches replace the best, so among equal lengths the
                // nearest and cheapest distance is kept; anything shorter than 3 is sent as a
                // literal.
                if (length >= 3 && length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit)
                        break;
                }
            }
        }
        if (bestLength == 0) {
            out.bits(0, 1);
            out.bits(in[pos], 8);
            insert(pos);
            ++pos;
            continue;
        }
        int cls = 0;
        // Picks the smallest class whose range holds the distance: 100 is at least 65 but below
        // 577, so it is class 1, written as 1, 1, 0 and then 35 in 9 bits.
        while (cls < 3 && bestDistance >= DistanceBase[cls + 1])
            ++cls;
        out.ones(1 + cls);
        if (cls < 3)
            out.bits(0, 1);
        out.bits(static_cast<std::uint32_t>(bestDistance - DistanceBase[cls]), DistanceBits[cls]);
        const std::size_t extra = bestLength - (cls == 3 ? 3 : 2);
        int k = 0;
        // k is the smallest value with extra < 2^(k+1) - 1: extra 4 gives k = 2, written as 1, 1,
        // 0 and then 4 - 3 = 1 in two bits, which decode to length 6.
        while (extra >= (std::size_t{1} << (k + 1)) - 1)
            ++k;
        out.ones(k);
        out.bits(0, 1);
        out.bits(static_cast<std::uint32_t>(extra - ((std::size_t{1} << k) - 1)), k);
        // Every covered position enters the chains so that later matches can start inside this
        // one.
        for (std::size_t i = 0; i < bestLength; ++i)
            insert(pos + i);
        pos += bestLength;
    }
    // End marker, then whole 0xFF bytes as other writers pad.
    out.ones(24);
    // The 24 ones just written are the flag, three class bits and the 20-bit end value 0xfffff;
    // the last byte is then filled with ones.
    out.padWithOnes();
    QByteArray packed = out.take();
    packed.append(4, '\xff');
    return packed;
}

} // namespace nv::acs
