#include "acs/AnimationSequencer.h"
#include "SmallCharacter.h"

#include <gtest/gtest.h>

namespace nv::acs {
namespace {

// Frames shown (those that take time), given the rolls in order; leaveAfter > 0 starts
// leaving after that many frames were shown.
QList<int> shown(const Animation& animation, QList<int> rolls, int leaveAfter = 0) {
    AnimationSequencer sequencer(animation,
                                 [&rolls] { return rolls.isEmpty() ? 99 : rolls.takeFirst(); });
    QList<int> frames;
    for (bool on = sequencer.begin(); on && frames.size() < 50; on = sequencer.advance()) {
        frames.append(sequencer.current());
        if (frames.size() == leaveAfter)
            sequencer.leave();
    }
    return frames;
}

Frame timed(int duration, int exit = -1, QList<FrameBranch> branches = {}) {
    Frame f;
    f.duration = static_cast<std::uint16_t>(duration);
    f.exitFrame = static_cast<std::int16_t>(exit);
    f.branches = std::move(branches);
    return f;
}

struct SequenceCase {
    const char* name;
    Animation animation;
    QList<int> rolls;
    int leaveAfter;
    QList<int> expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, VisitTheFramesInOrder) {
    const SequenceCase& c = GetParam();
    EXPECT_EQ(shown(c.animation, c.rolls, c.leaveAfter), c.expected);
}

const Animation Small = test::smallCharacter().animations[0];

Animation make(TransitionType type, QList<Frame> frames) {
    return Animation{"A", type, {}, std::move(frames)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sequences,
    testing::Values(
        // Frame 1 takes no time and branches 40% back to 0, 30% to 2, else falls to 2.
        SequenceCase{"BranchBack", Small, {0, 10, 0, 90}, 0, {0, 0, 2}},
        SequenceCase{"BranchOn", Small, {0, 45}, 0, {0, 2}},
        SequenceCase{"RollMissesAll", Small, {0, 70}, 0, {0, 2}},
        // Leaving ignores branches and follows frame 1's exit to 2.
        SequenceCase{"Leaving", Small, {0, 10}, 1, {0, 2}},
        // Probabilities summing past 100: the first branch wins every roll below it.
        SequenceCase{
            "SumAbove100",
            make(TransitionType::None, {timed(1, -1, {{2, 80}, {1, 80}}), timed(1), timed(1)}),
            {79, 95},
            0,
            {0, 2}},
        // An idle loop runs until it is left, then takes its exit.
        SequenceCase{
            "LoopUntilLeft",
            make(TransitionType::ExitBranches, {timed(1, 2), timed(1, 2, {{0, 100}}), timed(1)}),
            {},
            5,
            {0, 1, 0, 1, 0, 2}},
        // Reaching the end of an exit-branch animation on a frame with an exit takes it.
        SequenceCase{"EndTakesExit",
                     make(TransitionType::ExitBranches, {timed(1), timed(1), timed(1, 1)}),
                     {},
                     0,
                     {0, 1, 2, 1, 2}},
        // Damaged files: timeless loops and cycling exits end instead of spinning.
        SequenceCase{"TimelessLoopEnds",
                     make(TransitionType::None, {timed(1), timed(0, -1, {{1, 100}})}),
                     {},
                     0,
                     {0}},
        SequenceCase{"ExitCycleEnds",
                     make(TransitionType::None, {timed(1, 1), timed(1, 0)}),
                     {},
                     1,
                     {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        SequenceCase{"NoFrames", make(TransitionType::None, {}), {}, 0, {}},
        SequenceCase{"OutOfRangeTargetsIgnored",
                     make(TransitionType::None, {timed(1, 9, {{7, 100}}), timed(1)}),
                     {},
                     0,
                     {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace nv::acs
