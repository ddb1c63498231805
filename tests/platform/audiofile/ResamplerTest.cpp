#include "audiofile/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fed in pieces of any size, the output has the length of the input at the new rate and
// keeps a tone's level (no silence, no clipping).
TEST(Resampler, LengthAndLevelWhateverThePieces) {
    const struct {
        int from, to;
        qsizetype piece;
    } cases[] = {{22050, 24000, 1}, {22050, 24000, 441}, {22050, 48000, 10000}, {44100, 24000, 7}};
    for (const auto& c : cases) {
        std::vector<std::int16_t> in(size_t(c.from)); // one second of 300 Hz
        for (size_t i = 0; i < in.size(); ++i)
            in[i] =
                std::int16_t(std::lround(10000 * std::sin(2 * M_PI * 300 * double(i) / c.from)));
        nv::audiofile::Resampler resampler(c.from, c.to);
        std::vector<std::int16_t> out;
        for (size_t at = 0; at < in.size(); at += size_t(c.piece))
            resampler.push(in.data() + at, std::min<qsizetype>(c.piece, qsizetype(in.size() - at)),
                           &out);
        resampler.finish(&out);
        EXPECT_EQ(qsizetype(out.size()), c.to) << c.from << " -> " << c.to << " by " << c.piece;
        int peak = 0;
        for (std::int16_t s : out)
            peak = std::max(peak, std::abs(int(s)));
        EXPECT_NEAR(peak, 10000, 150) << c.from << " -> " << c.to;
    }
}

TEST(Resampler, NothingInNothingOut) {
    nv::audiofile::Resampler resampler(22050, 24000);
    std::vector<std::int16_t> out;
    resampler.finish(&out);
    EXPECT_TRUE(out.empty());
}

} // namespace
