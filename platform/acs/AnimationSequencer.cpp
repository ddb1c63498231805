#include "acs/AnimationSequencer.h"

namespace nv::acs {

AnimationSequencer::AnimationSequencer(const Animation& animation, Roll roll)
    : m_animation(&animation), m_roll(std::move(roll)) {}

bool AnimationSequencer::begin() {
    m_current = 0;
    m_finished = m_animation->frames.isEmpty();
    return !m_finished && settle();
}

bool AnimationSequencer::advance() {
    return !m_finished && step() && settle();
}

// Frames of no duration are passed through at once; a run of them longer than any
// honest path through the animation means a loop, and the animation ends there.
bool AnimationSequencer::settle() {
    const int limit = 2 * static_cast<int>(m_animation->frames.size()) + 8;
    for (int run = 0; m_animation->frames[m_current].duration == 0; ++run)
        if (run >= limit || !step()) {
            m_finished = true;
            return false;
        }
    return true;
}

bool AnimationSequencer::step() {
    const QList<Frame>& frames = m_animation->frames;
    const int count = static_cast<int>(frames.size());
    const Frame& frame = frames[m_current];
    const bool hasExit = frame.exitFrame >= 0 && frame.exitFrame < count;
    int next = m_current + 1;
    if (m_leaving) {
        // Exit branches may cycle in a damaged file; leaving takes bounded steps.
        if (++m_leaveSteps > 2 * count + 8) {
            m_finished = true;
            return false;
        }
        // Exits are followed until a frame without one; from there on it plays to the end.
        if (hasExit && !m_exitsDone)
            next = frame.exitFrame;
        else
            m_exitsDone = true;
    } else {
        const int roll = m_roll ? m_roll() : 0;
        int sum = 0;
        for (const FrameBranch& branch : frame.branches) {
            sum += branch.probability;
            if (sum > roll) {
                if (branch.targetFrame < count)
                    next = branch.targetFrame;
                break;
            }
        }
        // Reaching the end of an animation that leaves through exit branches.
        if (next >= count && m_animation->transition == TransitionType::ExitBranches && hasExit) {
            m_leaving = true;
            next = frame.exitFrame;
        }
    }
    if (next >= count) {
        m_finished = true;
        return false;
    }
    m_current = next;
    return true;
}

} // namespace nv::acs
