/*
 * Checks the slider arithmetic: rounding halves to the even neighbour, the middle of a range,
 * carrying a relative place from one range into another, and clamping into a range.
 */
#include "options/SliderMath.h"

#include <gtest/gtest.h>

namespace {

using namespace nv::options;

TEST(SliderMathTest, HalvesRoundToTheEvenNeighbour) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {{224.5, 224}, {225.5, 226}, {0.5, 0},    {1.5, 2}, {-0.5, 0},
                 {-1.5, -2},   {2.4999, 2},  {2.5001, 3}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(SliderMathTest, ThePitchOfRange50To399StartsAt224) {
    // (50 + 399) / 2 = 224.5, which lands on the even 224 as in the cases above.
    EXPECT_EQ(middleOf(50, 399), 224);
}

TEST(SliderMathTest, RelativePlaceCarriesIntoANewRange) {
    const struct {
        std::int32_t position, min, max, newMin, newMax, expected;
    } cases[] = {
        {25, 0, 100, 50, 450, 150},                      // a quarter stays a quarter
        {0, 0, 100, 10, 20, 10},                         // the ends stay the ends
        {100, 0, 100, 10, 20, 20},  {5, 5, 5, 0, 10, 5}, // a zero-width range counts as its middle
        {1, 0, 2, 0, 65534, 32767},
    };
    // For 25 in 0..100 the relative place is 0.25, giving 50 + 0.25 × 400 = 150; 1 in 0..2 is 0.5,
    // giving 32767 in 0..65534.
    for (const auto& c : cases) {
        const double relative = relativePosition(c.position, c.min, c.max);
        EXPECT_EQ(positionAt(relative, c.newMin, c.newMax), c.expected)
            << c.position << " in " << c.min << ".." << c.max;
    }
}

TEST(SliderMathTest, PositionsOutsideTheRangeAreClampedIntoIt) {
    // 500 lies above 399, so the maximum is returned.
    EXPECT_EQ(clampToRange(500, 50, 399), 399);
    EXPECT_EQ(clampToRange(-3, 0, 10), 0);
    EXPECT_EQ(clampToRange(7, 0, 10), 7);
    EXPECT_EQ(clampToRange(7, 10, 9), 10); // an inverted range holds only its minimum
}

} // namespace
