/*
 * Validates one animation in three passes, each stopping at the first problem. indices compares
 * each frame's image, overlay, sound, exit and branch numbers with the counts. exitCycle looks for
 * exit chains that never end. timelessLoop looks for zero-duration frames that can never reach a
 * timed frame or the end. The two loop searches index frames by exitFrame and targetFrame without
 * bounds checks, so check runs them only after every index has passed.
 */
#include "acs/AnimationCheck.h"

#include <vector>

namespace nv::acs {

namespace {

// Returns the first problem as a phrase that check prefixes with the frame number; empty when
// every index fits.
QString indices(const Frame& frame, qsizetype frameCount, qsizetype imageCount,
                qsizetype soundCount) {
    for (const FrameImage& image : frame.images)
        if (image.imageIndex >= imageCount)
            return QStringLiteral("uses image %1 of %2").arg(image.imageIndex).arg(imageCount);
    for (const MouthOverlay& overlay : frame.overlays)
        if (overlay.imageIndex >= imageCount)
            return QStringLiteral("has a mouth overlay with image %1 of %2")
                .arg(overlay.imageIndex)
                .arg(imageCount);
    if (frame.soundIndex != NoSound && frame.soundIndex >= soundCount)
        return QStringLiteral("plays sound %1 of %2").arg(frame.soundIndex).arg(soundCount);
    // exitFrame may be -1 for no exit; any other negative value, or one at or past the frame
    // count, is out of range.
    if (frame.exitFrame < -1 || frame.exitFrame >= frameCount)
        return QStringLiteral("exits to frame %1 of %2").arg(frame.exitFrame).arg(frameCount);
    for (const FrameBranch& branch : frame.branches)
        if (branch.targetFrame >= frameCount)
            return QStringLiteral("branches to frame %1 of %2")
                .arg(branch.targetFrame)
                .arg(frameCount);
    return {};
}

// Exit branches form a function from frame to frame; following them must reach a
// frame without one.
int exitCycle(const QList<Frame>& frames) {
    const auto n = static_cast<std::size_t>(frames.size());
    std::vector<int> state(n, 0); // 0 unseen, 1 on the current walk, 2 known to end
    for (std::size_t start = 0; start < n; ++start) {
        std::vector<std::size_t> walk;
        std::size_t at = start;
        // With exits 0→1, 1→2 and 2→1, the walk from 0 marks 0, 1 and 2 as state 1, then meets 1
        // again; frame 1 has an exit, so 1 is returned.
        while (state[at] == 0) {
            state[at] = 1;
            walk.push_back(at);
            const int exit = frames[static_cast<qsizetype>(at)].exitFrame;
            if (exit < 0)
                break;
            at = static_cast<std::size_t>(exit);
        }
        // State 1 with no exit means the walk stopped at its own last frame, which ends normally;
        // state 2 means it joined a walk already known to end.
        if (state[at] == 1 && frames[static_cast<qsizetype>(at)].exitFrame >= 0)
            return static_cast<int>(at);
        for (std::size_t f : walk)
            state[f] = 2;
    }
    return -1;
}

// A frame of no duration must be able to reach, through frames of no duration, a frame
// that takes time or the end of the animation; otherwise playing it spins forever.
int timelessLoop(const QList<Frame>& frames) {
    const auto n = static_cast<std::size_t>(frames.size());
    std::vector<std::vector<std::size_t>> incoming(n + 1); // n = the end
    for (std::size_t f = 0; f < n; ++f) {
        const Frame& frame = frames[static_cast<qsizetype>(f)];
        int sum = 0;
        for (const FrameBranch& b : frame.branches) {
            // Once the probabilities reach 100, a roll of 0..99 has already chosen a branch, so
            // later branches are unreachable; with branches 60, 50 and 30, only the first two
            // count and there is no fall-through.
            if (b.probability == 0 || sum >= 100)
                continue;
            sum += b.probability;
            incoming[b.targetFrame].push_back(f);
        }
        // Below 100, some rolls pick no branch and the frame falls through to f + 1, which for the
        // last frame is the end node n.
        if (sum < 100)
            incoming[f + 1].push_back(f);
    }
    std::vector<bool> leaves(n + 1, false);
    std::vector<std::size_t> queue;
    // Working back from the end and from every frame that takes time marks each frame that can
    // reach one; an unmarked frame can only cycle among zero-duration frames, such as two of them
    // branching to each other at 100 percent.
    for (std::size_t f = 0; f <= n; ++f)
        if (f == n || frames[static_cast<qsizetype>(f)].duration > 0) {
            leaves[f] = true;
            queue.push_back(f);
        }
    while (!queue.empty()) {
        const std::size_t f = queue.back();
        queue.pop_back();
        for (std::size_t from : incoming[f])
            if (!leaves[from]) {
                leaves[from] = true;
                queue.push_back(from);
            }
    }
    for (std::size_t f = 0; f < n; ++f)
        if (!leaves[f])
            return static_cast<int>(f);
    return -1;
}

} // namespace

QString AnimationCheck::check(const Animation& animation, qsizetype imageCount,
                              qsizetype soundCount) {
    const qsizetype frameCount = animation.frames.size();
    for (qsizetype f = 0; f < frameCount; ++f) {
        const QString wrong = indices(animation.frames[f], frameCount, imageCount, soundCount);
        if (!wrong.isEmpty())
            return QStringLiteral("frame %1 %2").arg(f).arg(wrong);
    }
    if (const int f = exitCycle(animation.frames); f >= 0)
        return QStringLiteral("frame %1: its exit branches loop without end").arg(f);
    if (const int f = timelessLoop(animation.frames); f >= 0)
        return QStringLiteral("frame %1: its branches loop forever through frames of no "
                              "duration")
            .arg(f);
    return {};
}

} // namespace nv::acs
