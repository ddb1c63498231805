/*
 * Checks how a message box style number becomes its buttons, icon, default button and Escape
 * answer, and how answers convert between names and codes.
 */
#include "ui/MsgBoxLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace nv::ui;

// A style adds a button set (0 to 5), an icon (16 Critical, 32 Question, 48 Exclamation, 64
// Information) and a default position (256 second, 512 third). For example, 3 + 64 + 256 gives
// Yes, No and Cancel, an Information icon, and No as the default.
TEST(MsgBoxLayoutTest, StyleNumbersGiveButtonsIconAndDefault) {
    struct Case {
        int style;
        QList<MsgBoxResult> buttons;
        MsgBoxIcon icon;
        MsgBoxResult defaultButton;
        // A value of 0 means Escape takes no answer. This applies to the sets that have no Cancel,
        // except OK alone.
        int escape;
    } cases[] = {
        {0, {vbOK}, MsgBoxIcon::None, vbOK, vbOK},
        {16, {vbOK}, MsgBoxIcon::Critical, vbOK, vbOK},
        {1 + 48, {vbOK, vbCancel}, MsgBoxIcon::Exclamation, vbOK, vbCancel},
        {2 + 512, {vbAbort, vbRetry, vbIgnore}, MsgBoxIcon::None, vbIgnore, 0},
        {3 + 64 + 256, {vbYes, vbNo, vbCancel}, MsgBoxIcon::Information, vbNo, vbCancel},
        {36, {vbYes, vbNo}, MsgBoxIcon::Question, vbYes, 0},
        {4 + 32 + 256, {vbYes, vbNo}, MsgBoxIcon::Question, vbNo, 0},
        {5, {vbRetry, vbCancel}, MsgBoxIcon::None, vbRetry, vbCancel},
        // A default beyond the last button, and an unknown button set.
        {0 + 512, {vbOK}, MsgBoxIcon::None, vbOK, vbOK},
        {4 + 512, {vbYes, vbNo}, MsgBoxIcon::None, vbYes, 0},
        {7, {vbOK}, MsgBoxIcon::None, vbOK, vbOK},
    };
    // A default past the last button falls back to the first, and an unknown set such as 7 falls
    // back to OK alone.
    for (const Case& c : cases) {
        const MsgBoxLayout layout = MsgBoxLayout::fromStyle(c.style);
        EXPECT_EQ(layout.buttons, c.buttons) << c.style;
        EXPECT_EQ(layout.icon, c.icon) << c.style;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << c.style;
        EXPECT_EQ(layout.escapeAnswer, c.escape) << c.style;
    }
}

// Names match in any case and with spaces around them, and the digits 1 to 7 count as their codes.
// Anything else, including the empty string, gives 0.
TEST(MsgBoxLayoutTest, AnswerNamesAndCodes) {
    struct Case {
        const char* name;
        int answer;
    } cases[] = {
        {"ok", 1}, {"Cancel", 2}, {"ABORT", 3}, {"retry", 4}, {" ignore ", 5}, {"yes", 6},
        {"no", 7}, {"6", 6},      {"0", 0},     {"8", 0},     {"maybe", 0},    {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(msgBoxAnswerFromName(QString::fromUtf8(c.name)), c.answer) << c.name;
    EXPECT_EQ(msgBoxAnswerName(vbNo), QStringLiteral("no"));
}

} // namespace
