#include "acs/FrameRenderer.h"
#include "SmallCharacter.h"
#include "acs/Character.h"

#include <gtest/gtest.h>

namespace nv::acs {
namespace {

constexpr QRgb Clear = 0;

struct Pixel {
    int x;
    int y;
    QRgb color; // 0 = transparent
};

void expectPixels(const QImage& image, const QList<Pixel>& pixels, const char* what) {
    ASSERT_FALSE(image.isNull()) << what;
    for (const Pixel& p : pixels) {
        const QRgb got = image.pixel(p.x, p.y);
        const QRgb want = p.color == Clear ? 0u : 0xff000000 | p.color;
        EXPECT_EQ(got, want) << what << " at " << p.x << "," << p.y << ": " << std::hex << got;
    }
}

// The small character: image 2 (6x4, indices i % 4) under image 0 (3x2 at 1,1:
// indices 1 2 3 / 0 1 2); index 0 is transparent, 1 = 112233, 2 = 445566, 3 = ffffff.
TEST(FrameRenderer, DrawsLastImageFirstWithOffsetsAndTransparency) {
    CharacterFile file = test::smallCharacter();
    const Frame frame = file.animations[0].frames[0];
    FrameRenderer renderer{Character(file)};
    expectPixels(renderer.render(frame),
                 {{0, 0, Clear},     // image 2's own transparent pixel
                  {1, 0, 0x112233},  // image 2 alone
                  {1, 1, 0x112233},  // image 0 on top
                  {3, 1, 0xffffff},  // image 0 index 3
                  {1, 2, 0x112233},  // image 0 transparent there: image 2 shows through
                  {3, 2, 0x445566},  // image 0
                  {4, 2, Clear},     // beyond image 0, image 2 transparent
                  {1, 3, 0xffffff}}, // no mouth drawn when not asked for
                 "plain");
    // The Wide2 overlay (image 1: 2 3 0 1 2 at 1,3) is drawn over the frame.
    expectPixels(renderer.render(frame, MouthShape::Wide2),
                 {{1, 3, 0x445566}, {2, 3, 0xffffff}, {3, 3, 0x112233}, {1, 1, 0x112233}},
                 "overlay over");
    // No overlay for this shape: the frame as drawn.
    expectPixels(renderer.render(frame, MouthShape::Narrow), {{1, 3, 0xffffff}}, "no overlay");

    file.animations[0].frames[0].overlays[0].replaceTopImage = true;
    FrameRenderer replacing{Character(file)};
    expectPixels(replacing.render(file.animations[0].frames[0], MouthShape::Wide2),
                 {{1, 1, 0xffffff}, {1, 3, 0x445566}}, "overlay replaces the top image");
}

TEST(FrameRenderer, ClipsImagesAtTheEdgesAndSkipsMissingOnes) {
    CharacterFile file = test::smallCharacter();
    Frame frame;
    frame.images = {{2, -4, -2}, {2, 5, 3}, {77, 0, 0}};
    FrameRenderer renderer{Character(file)};
    const QImage image = renderer.render(frame);
    EXPECT_EQ(image.size(), QSize(6, 4));
    expectPixels(image, {{0, 0, Clear}, {1, 0, 0x112233}, {2, 0, Clear}, {5, 3, Clear}}, "clipped");
    EXPECT_TRUE(renderer.render("NoSuchAnimation", 0).isNull());
    EXPECT_TRUE(renderer.render("show", 3).isNull());
}

class DefaultCharacter : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString path = QStringLiteral(NARRAVOX_DEFAULT_CHARACTER);
        QString error;
        auto loaded = Character::load(path, &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        s_character = new Character(*loaded);
    }
    static void TearDownTestSuite() {
        delete s_character;
        s_character = nullptr;
    }
    static Character* s_character;
};
Character* DefaultCharacter::s_character = nullptr;

constexpr QRgb Body = 0x2fa39a, Belly = 0xbfeee3, White = 0xffffff, Pupil = 0x17212b,
               Mouth = 0x6b1f2a, Tongue = 0xe8606e;

TEST_F(DefaultCharacter, HasWhatTheLibraryUses) {
    ASSERT_TRUE(s_character);
    EXPECT_EQ(s_character->name(1031), "Olo");
    EXPECT_EQ(s_character->size(), QSize(128, 128));
    for (const char* name : {"RestPose", "Show", "Hide", "Greet", "Wave", "Explain", "Acknowledge",
                             "GestureRight", "GestureLeft", "Idle1_1"})
        EXPECT_TRUE(s_character->animation(QString(name).toLower())) << name;
    for (const char* state :
         {"Showing", "Hiding", "Speaking", "IdlingLevel1", "IdlingLevel2", "IdlingLevel3"})
        for (const QString& animation : s_character->stateAnimations(state))
            EXPECT_TRUE(s_character->animation(animation)) << state;
    EXPECT_TRUE(s_character->balloon());
    const Frame& rest = s_character->animation("RestPose")->frames[0];
    for (int shape = 0; shape < MouthShapeCount; ++shape)
        EXPECT_TRUE(rest.overlay(static_cast<MouthShape>(shape))) << shape;
}

TEST_F(DefaultCharacter, FramesShowTheExpectedPixels) {
    ASSERT_TRUE(s_character);
    FrameRenderer renderer(*s_character);
    expectPixels(renderer.render("RestPose", 0),
                 {{0, 0, Clear},
                  {127, 127, Clear},
                  {64, 45, Body},
                  {44, 58, White},
                  {50, 63, Pupil},
                  {64, 80, Belly},
                  {60, 94, Mouth}},
                 "rest");
    // Speaking: the overlay hides the closed mouth and opens another.
    expectPixels(renderer.render("RestPose", 0, MouthShape::Narrow),
                 {{60, 94, Belly}, {64, 94, Mouth}, {44, 58, White}}, "narrow mouth");
    expectPixels(renderer.render("RestPose", 0, MouthShape::Wide4),
                 {{64, 91, Mouth}, {64, 98, Tongue}, {56, 94, Mouth}}, "wide mouth");
    // Eyes shut in the middle of the blink; the body moved down three pixels in the nod,
    // with its mouth overlay moved along.
    expectPixels(renderer.render("Idle1_1", 2), {{44, 58, Body}, {64, 80, Belly}}, "blink");
    expectPixels(renderer.render("Acknowledge", 1), {{60, 97, Mouth}, {60, 94, Belly}}, "nod");
    expectPixels(renderer.render("Acknowledge", 1, MouthShape::Narrow),
                 {{60, 97, Belly}, {64, 97, Mouth}}, "nod speaking");
    // Gone at the end of hiding.
    const QImage gone = renderer.render("Hide", 6);
    EXPECT_EQ(gone.pixel(64, 100), 0u);
}

} // namespace
} // namespace nv::acs
