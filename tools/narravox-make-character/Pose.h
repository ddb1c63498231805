#pragma once
// One drawn posture of the character; animations are sequences of these.

namespace nv::makecharacter {

struct Pose {
    double scale = 1.0;  // around the feet; 1 is the speaking size
    int lift = 0;        // whole pixels up (negative: down)
    double leftArm = 18; // degrees away from hanging down; 180 is straight up
    double rightArm = 18;
    double lookX = 0;   // -1 .. 1, screen left to right
    double lookY = 0;   // -1 .. 1, up to down
    double eyeOpen = 1; // 0 closed
    bool happyEyes = false;
    double crestTilt = 0; // degrees; whatever sits on the head (sprout, antenna, ears) sways

    // Only frames at full size and whole-pixel lift carry mouth overlays.
    bool speakable() const { return scale == 1.0; }
};

} // namespace nv::makecharacter
