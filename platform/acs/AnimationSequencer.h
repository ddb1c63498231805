#pragma once
// Which frame follows which: branches rolled once per frame, exit branches while
// leaving, and bounds so that loops of zero-length frames and cycles of exit branches
// end. Kept apart from the timer so it can be tested without waiting.

#include "acs/Animation.h"

#include <functional>

namespace nv::acs {

class AnimationSequencer {
public:
    using Roll = std::function<int()>; // 0..99

    AnimationSequencer(const Animation& animation, Roll roll);

    int current() const { return m_current; }
    bool finished() const { return m_finished; }
    bool leaving() const { return m_leaving; }

    // Settles on the first frame that takes time; false when the animation ends first.
    bool begin();
    // Moves past the current frame to the next one that takes time; false at the end.
    bool advance();
    // Leave through exit branches from now on; the caller advances when it wants.
    void leave() { m_leaving = true; }

private:
    bool step();
    bool settle();

    const Animation* m_animation;
    Roll m_roll;
    int m_current = 0;
    bool m_leaving = false;
    bool m_exitsDone = false;
    bool m_finished = false;
    int m_leaveSteps = 0;
};

} // namespace nv::acs
