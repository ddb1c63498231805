#pragma once
// Checks an animation against the character it belongs to: every frame, image and sound
// index in range, and no loop that a player could never leave (exit branches that cycle,
// or frames of no duration that branch among themselves forever).

#include "acs/Animation.h"

#include <QString>

namespace nv::acs {

class AnimationCheck {
public:
    // Empty when sound; else a sentence naming the frame and what is wrong.
    static QString check(const Animation& animation, qsizetype imageCount, qsizetype soundCount);
};

} // namespace nv::acs
