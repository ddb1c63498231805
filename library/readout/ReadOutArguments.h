#pragma once
// The text and optional arguments of a read-out, at their not-given values ("" and -1)
// until a caller gives them; an audio export takes the same ones.

#include "readout/ReadOutFollower.h"

#include <QString>

#include <cstdint>

namespace nv::readout {

struct ReadOutArguments {
    QString Text;
    QString MyTTSModeID;
    std::int32_t MySpeed = -1;
    std::int32_t MyPitch = -1;
    std::int32_t MyVolume = -1;
    std::int16_t MyRepeatText = -1;
    QString MyBrackets;
    // Told of the lines and words as they are heard; none when null.
    ReadOutFollower* follower = nullptr;
};

} // namespace nv::readout
