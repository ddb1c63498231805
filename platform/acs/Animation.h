#pragma once
// The animation model of a character file: frames made of images drawn on top of each
// other, with durations, probabilistic branches, exit branches and mouth overlays.

#include "acs/MouthShape.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace nv::acs {

// What happens when an animation has played to its end.
enum class TransitionType : std::uint8_t {
    ReturnAnimation = 0, // play the named return animation
    ExitBranches = 1,    // leave through the frames' exit branches
    None = 2,
};

struct FrameImage {
    std::uint32_t imageIndex = 0; // into the character's image list
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const FrameImage&) const = default;
};

struct FrameBranch {
    std::uint16_t targetFrame = 0;
    std::uint16_t probability = 0; // percent
    bool operator==(const FrameBranch&) const = default;
};

struct MouthOverlay {
    MouthShape shape = MouthShape::Closed;
    bool replaceTopImage = false; // else drawn over the composed frame
    std::uint16_t imageIndex = 0;
    std::uint8_t unknown = 0; // kept as read
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    QByteArray region; // RGNDATA, empty when absent
    bool operator==(const MouthOverlay&) const = default;
};

inline constexpr std::uint16_t NoSound = 0xffff;

struct Frame {
    QList<FrameImage> images; // the first is on top
    std::uint16_t soundIndex = NoSound;
    std::uint16_t duration = 10; // hundredths of a second; 0 = advance at once
    std::int16_t exitFrame = -1; // -1: none
    QList<FrameBranch> branches;
    QList<MouthOverlay> overlays;

    const MouthOverlay* overlay(MouthShape shape) const {
        for (const MouthOverlay& o : overlays)
            if (o.shape == shape)
                return &o;
        return nullptr;
    }
    bool operator==(const Frame&) const = default;
};

struct Animation {
    QString name;
    TransitionType transition = TransitionType::None;
    QString returnAnimation; // for TransitionType::ReturnAnimation; may be empty
    QList<Frame> frames;
    bool operator==(const Animation&) const = default;
};

} // namespace nv::acs
