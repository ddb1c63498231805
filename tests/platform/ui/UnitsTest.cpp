/*
 * Checks conversions between twips and pixels, and between colour numbers and QColor.
 */
#include "ui/Twips.h"
#include "ui/VbColor.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitsTest, TwipsBecomePixelsAtFifteenPerPixel) {
    // There are fifteen twips to a pixel, rounded to nearest: 7 is 0.47 pixels so 0, and 8 is 0.53
    // so 1.
    EXPECT_EQ(nv::ui::twipsToPixels(4050), 270);
    EXPECT_EQ(nv::ui::twipsToPixels(120), 8);
    EXPECT_EQ(nv::ui::twipsToPixels(7), 0);
    EXPECT_EQ(nv::ui::twipsToPixels(8), 1);
    EXPECT_EQ(nv::ui::twipsRect(120, 360, 3855, 255), QRect(8, 24, 257, 17));
    EXPECT_EQ(nv::ui::pixelsToTwips(46), 690.0);
}

TEST(UnitsTest, ColoursAreBlueGreenRed) {
    // Red is the low byte, then green, then blue: 0x00FF8080 is red 128, green 128, blue 255.
    EXPECT_EQ(nv::ui::vbColor(0x00FF8080u), QColor(128, 128, 255));
    EXPECT_EQ(nv::ui::vbColor(0x00FF0000u), QColor(0, 0, 255));
    EXPECT_EQ(nv::ui::vbColor(0x00FFFFFFu), QColor(255, 255, 255));
    EXPECT_EQ(nv::ui::toVbColor(QColor(1, 2, 3)), 0x00030201u);
    EXPECT_TRUE(nv::ui::vbColor(0x8000000Fu).isValid());
}

} // namespace
