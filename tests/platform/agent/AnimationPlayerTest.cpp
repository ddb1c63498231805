/*
 * Plays the small test character through AnimationPlayer and uses its frameChanged and
 * animationFinished signals to check which frames are shown and when sounds are requested. It also
 * checks how branches, exit branches and return animations steer play, and how mouth overlays
 * follow speech. A fixed random source makes the branches repeatable.
 */
#include "agent/AnimationPlayer.h"
#include "CoreApplication.h"
#include "SmallCharacter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace nv::agent {
namespace {

class AnimationPlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { nv::test::ensureCoreApplication(); }

    // Plays until animationFinished; returns the frames shown in order.
    static QList<int> playThrough(AnimationPlayer& player, const QString& name,
                                  QSignalSpy& finished, bool stopAtOnce = false) {
        QList<int> frames;
        QObject::connect(&player, &AnimationPlayer::frameChanged, &player,
                         [&] { frames.append(player.currentFrame()); });
        EXPECT_TRUE(player.play(name));
        if (stopAtOnce)
            player.stop();
        // Waits only if nothing has arrived yet. QSignalSpy::wait waits for a new emission, so
        // waiting after a finish had already arrived would time out.
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(5000));
        }
        return frames;
    }
};

TEST_F(AnimationPlayerTest, PlaysFramesWithSoundsBranchesAndFinishes) {
    AnimationPlayer player{acs::Character(acs::test::smallCharacter())};
    player.setRandomSource([] { return 50; }); // frame 1 branches on to frame 2
    QSignalSpy finished(&player, &AnimationPlayer::animationFinished);
    QSignalSpy sounds(&player, &AnimationPlayer::soundRequested);
    EXPECT_EQ(playThrough(player, "show", finished), (QList<int>{0, 2}));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), "Show");
    ASSERT_EQ(sounds.size(), 1);
    // The single sound request carries the sound index 0.
    EXPECT_EQ(sounds[0][0].toInt(), 0);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AnimationPlayerTest, StopLeavesThroughExitBranches) {
    acs::CharacterFile file = acs::test::smallCharacter();
    acs::Animation& loop = file.animations[0];
    loop.frames[0].duration = 500;
    // Stopping in frame 0 must take its exit to frame 2 and skip frame 1, which would otherwise
    // branch back to frame 0 every time.
    loop.frames[0].exitFrame = 2;
    loop.frames[1].branches = {{0, 100}};
    loop.frames[2].duration = 1;
    AnimationPlayer player{acs::Character(file)};
    QSignalSpy finished(&player, &AnimationPlayer::animationFinished);
    EXPECT_EQ(playThrough(player, "Show", finished, true), (QList<int>{0, 2}));
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(AnimationPlayerTest, PlaysTheReturnAnimationAndEndsBouncingReturns) {
    acs::CharacterFile file = acs::test::smallCharacter();
    for (acs::Animation& a : file.animations)
        for (acs::Frame& f : a.frames)
            f.duration = std::min<std::uint16_t>(f.duration, 1);
    AnimationPlayer player{acs::Character(file)};
    player.setRandomSource([] { return 99; });
    QSignalSpy finished(&player, &AnimationPlayer::animationFinished);
    // Rest (one frame) returns to Show (frames 0 and 2 shown).
    EXPECT_EQ(playThrough(player, "Rest", finished), (QList<int>{0, 0, 2}));
    ASSERT_EQ(finished.size(), 1);
    // The finish is reported under the animation that was played, not the one it returned to.
    EXPECT_EQ(finished[0][0].toString(), "Rest");

    // Show returning to Rest returning to Show ... ends all the same.
    file.animations[0].transition = acs::TransitionType::ReturnAnimation;
    // REST finds Rest, since names are matched without regard to case, as play("show") above also
    // shows.
    file.animations[0].returnAnimation = "REST";
    AnimationPlayer bouncing{acs::Character(file)};
    QSignalSpy bounced(&bouncing, &AnimationPlayer::animationFinished);
    EXPECT_FALSE(playThrough(bouncing, "Rest", bounced).isEmpty());
    // The endless bounce is cut short and reported only once.
    EXPECT_EQ(bounced.size(), 1);
}

TEST_F(AnimationPlayerTest, MouthShapesShowWhileSpeaking) {
    AnimationPlayer player{acs::Character(acs::test::smallCharacter())};
    QSignalSpy frames(&player, &AnimationPlayer::frameChanged);
    ASSERT_TRUE(player.play("Show"));
    const QRgb plain = player.currentImage().pixel(1, 3);
    player.setMouthShape(acs::MouthShape::Wide2); // not speaking yet: nothing changes
    // Only play()'s first frame has been drawn: a mouth shape set while not speaking draws
    // nothing.
    EXPECT_EQ(frames.size(), 1);
    player.setSpeaking(true);
    EXPECT_EQ(frames.size(), 2);
    // Speaking switches on the Wide2 overlay, which is drawn opaque at this pixel.
    EXPECT_EQ(player.currentImage().pixel(1, 3), 0xff445566u);
    player.setMouthShape(acs::MouthShape::Closed); // no overlay for it in this frame
    EXPECT_EQ(player.currentImage().pixel(1, 3), plain);
    player.setSpeaking(false);
    EXPECT_EQ(player.currentImage().pixel(1, 3), plain);
    // The frame left on screen after the animation keeps following the mouth.
    player.abort();
    EXPECT_FALSE(player.isPlaying());
    player.setSpeaking(true);
    player.setMouthShape(acs::MouthShape::Wide2);
    EXPECT_EQ(player.currentImage().pixel(1, 3), 0xff445566u);
}

TEST_F(AnimationPlayerTest, UnknownAnimationsAndAbortReportNothing) {
    AnimationPlayer player{acs::Character(acs::test::smallCharacter())};
    QSignalSpy finished(&player, &AnimationPlayer::animationFinished);
    QSignalSpy frames(&player, &AnimationPlayer::frameChanged);
    // An unknown name fails and emits nothing.
    EXPECT_FALSE(player.play("Dance"));
    ASSERT_TRUE(player.play("Show"));
    player.abort();
    EXPECT_FALSE(player.isPlaying());
    player.stop(); // nothing left to stop
    // Gives any pending frame timer a chance to fire; none does after abort.
    QCoreApplication::processEvents();
    EXPECT_EQ(frames.size(), 1);
    EXPECT_TRUE(finished.isEmpty());
}

} // namespace
} // namespace nv::agent
