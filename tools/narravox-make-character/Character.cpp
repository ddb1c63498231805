/*
 * Builds a complete character file from a design. It creates a fixed set of animations, each made
 * of Steps, then fills the info block with the design's texts, id and voice, the builder's
 * palette, and the states that map agent states to animations. Each pose helper changes one field
 * of a pose, starting from Rest or from the pose it is given, so helpers nest, as in
 * happy(arms(18, 150)). All animations go through the same builder before finish, so every frame
 * index refers to the image list and palette that the file receives.
 */
#include "Character.h"

#include "Builder.h"
#include "Chirp.h"

namespace nv::makecharacter {

using namespace nv::agent;

namespace {

// The default pose: the starting point of every helper below and the end frame of most animations.
const Pose Rest{};

Pose arms(double left, double right, Pose p = Rest) {
    p.leftArm = left;
    p.rightArm = right;
    return p;
}

Pose look(double x, double y, Pose p = Rest) {
    p.lookX = x;
    p.lookY = y;
    return p;
}

Pose lifted(int lift, Pose p = Rest) {
    p.lift = lift;
    return p;
}

Pose happy(Pose p = Rest) {
    p.happyEyes = true;
    return p;
}

Pose eyes(double open, Pose p = Rest) {
    p.eyeOpen = open;
    return p;
}

Pose scaled(double scale) {
    Pose p = Rest;
    p.scale = scale;
    return p;
}

Pose crested(double tilt, Pose p = Rest) {
    p.crestTilt = tilt;
    return p;
}

// Durations are in hundredths of a second. An exit of -1 means no exit frame, and no sound is
// attached.
Step at(Pose pose, int duration, int exit = -1, QList<FrameBranch> branches = {}) {
    return Step{pose, duration, exit, std::move(branches), -1};
}

// A gesture holds a pose and leaves it through its last two frames.
QList<Step> gesture(Pose between, Pose held) {
    // The pose is entered in 0.08 s and held for 0.8 s. Both of these frames name frame 2 as their
    // exit.
    return {at(between, 8, 2), at(held, 80, 2), at(between, 8), at(Rest, 10)};
}

// Moving loops until the move ends, then settles.
QList<Step> moving(Pose pose) {
    // The lifted and unlifted frames alternate as a 2-pixel bob. Exit frame 2 is the settling Rest
    // frame.
    return {at(lifted(2, pose), 10, 2), at(pose, 10, 2, {{0, 100}}), at(Rest, 10)};
}

} // namespace

CharacterFile makeCharacter(const Design& design) {
    Builder b(design);
    CharacterFile file;
    const int pop = b.addSound(chirp());
    const auto exits = TransitionType::ExitBranches;
    const auto none = TransitionType::None;

    QList<Step> show;
    // Growth takes five frames of 0.05 s each, overshooting to 1.08 before the Rest frame brings
    // it back to 1.
    for (double s : {0.15, 0.4, 0.7, 0.95, 1.08})
        show.append(at(scaled(s), 5));
    // The chirp starts with the first, smallest frame.
    show.first().sound = pop;
    show.append(at(Rest, 10));
    QList<Step> hide = {at(Rest, 5)};
    for (double s : {1.06, 0.8, 0.55, 0.3, 0.1})
        hide.append(at(scaled(s), 5));
    // At scale 0 everything collapses to (64,124). If nothing is left opaque, layer returns
    // nothing and this frame carries no image.
    Step gone = at(scaled(0.0), 5);
    hide.append(gone);

    // In the blink, 1.5 s of rest comes before the lid goes half down, closed and half down again.
    // Every frame except the last names the final frame as its exit.
    file.animations = {
        b.animation("RestPose", none, {at(Rest, 20)}),
        b.animation("Show", none, show),
        b.animation("Hide", none, hide),
        // Blink.
        b.animation("Idle1_1", exits,
                    {at(Rest, 150, 4), at(eyes(0.5), 4, 4), at(eyes(0), 7, 4), at(eyes(0.5), 4, 4),
                     at(Rest, 20)}),
        // Look around.
        b.animation("Idle1_2", exits,
                    {at(Rest, 30, 4), at(look(-1, 0), 90, 4), at(Rest, 20, 4),
                     at(look(1, 0.2), 90, 4), at(Rest, 20)}),
        // Bounce with a swaying crest, sometimes twice.
        b.animation("Idle2_1", exits,
                    {at(lifted(2, crested(-12)), 8, 4), at(lifted(5, crested(10)), 8, 4),
                     at(lifted(2, crested(-8)), 8, 4), at(crested(6), 12, 4, {{0, 50}}),
                     at(Rest, 30)}),
        // Doze off, breathing slowly, until woken.
        b.animation("Idle3_1", exits,
                    {at(eyes(0.5), 60, 4), at(eyes(0), 100, 4), at(lifted(1, eyes(0)), 100, 4),
                     at(eyes(0), 100, 4, {{1, 70}}), at(eyes(0.5), 15), at(Rest, 20)}),
        b.animation("Greet", exits,
                    {at(arms(18, 70), 6, 5), at(happy(arms(18, 150)), 12, 5),
                     at(happy(arms(18, 125)), 10, 5), at(happy(arms(18, 150)), 10, 5),
                     at(happy(arms(18, 125)), 10, 5), at(arms(18, 70), 6), at(Rest, 10)}),
        b.animation("Wave", exits,
                    {at(arms(18, 80), 6, 4), at(arms(18, 150), 10, 4), at(arms(18, 120), 10, 4),
                     at(arms(18, 150), 10, 4, {{2, 60}}), at(arms(18, 80), 6), at(Rest, 10)}),
        b.animation("Explain", TransitionType::ReturnAnimation,
                    {at(arms(50, 50), 6), at(arms(85, 85), 120)}, "ExplainReturn"),
        b.animation("ExplainReturn", none, {at(arms(50, 50), 6), at(Rest, 10)}),
        b.animation("Acknowledge", exits,
                    {at(look(0, 0.6), 6, 3), at(lifted(-3, look(0, 0.8)), 10, 3),
                     at(happy(), 30, 3), at(Rest, 10)}),
        b.animation("GestureRight", exits,
                    gesture(arms(18, 50, look(0.5, 0)), arms(18, 95, look(1, 0)))),
        b.animation("GestureLeft", exits,
                    gesture(arms(50, 18, look(-0.5, 0)), arms(95, 18, look(-1, 0)))),
        b.animation("GestureUp", exits,
                    gesture(arms(18, 90, look(0, -0.5)), arms(18, 170, look(0.3, -1)))),
        b.animation("GestureDown", exits,
                    gesture(lifted(-1, look(0, 0.5)), lifted(-2, arms(18, 35, look(0.3, 1))))),
        b.animation("MoveLeft", exits, moving(arms(30, 40, look(-1, 0)))),
        b.animation("MoveRight", exits, moving(arms(40, 30, look(1, 0)))),
        b.animation("MoveUp", exits, moving(arms(40, 40, look(0, -1)))),
        b.animation("MoveDown", exits, moving(arms(30, 30, look(0, 1)))),
    };
    // This call comes after all animation calls, so every image they added is copied.
    b.finish(file);

    CharacterInfo& info = file.info;
    info.localized = design.texts;
    info.guid = design.guid;
    info.width = Artist::Size;
    info.height = Artist::Size;
    // This is the index Palette::indices writes for uncovered pixels, so the viewer leaves those
    // pixels out.
    info.transparentIndex = Palette::Transparent;
    info.flags = CharacterFlags::StandardAnimationSet;
    info.voice = design.voice;
    BalloonInfo balloon;
    balloon.fontName = "DejaVu Sans";
    info.balloon = balloon;
    // Always 256 entries: the used colours, then zero padding.
    info.palette = b.palette().entries();
    // Speaking, Listening and Hearing all use RestPose, and IdlingLevel2 reuses the blink from
    // level 1.
    info.states = {
        {"Showing", {"Show"}},
        {"Hiding", {"Hide"}},
        {"Speaking", {"RestPose"}},
        {"IdlingLevel1", {"Idle1_1", "Idle1_2"}},
        {"IdlingLevel2", {"Idle2_1", "Idle1_1"}},
        {"IdlingLevel3", {"Idle3_1"}},
        {"Listening", {"RestPose"}},
        {"Hearing", {"RestPose"}},
        {"MovingUp", {"MoveUp"}},
        {"MovingDown", {"MoveDown"}},
        {"MovingLeft", {"MoveLeft"}},
        {"MovingRight", {"MoveRight"}},
        {"GesturingUp", {"GestureUp"}},
        {"GesturingDown", {"GestureDown"}},
        {"GesturingLeft", {"GestureLeft"}},
        {"GesturingRight", {"GestureRight"}},
    };
    return file;
}

} // namespace nv::makecharacter
