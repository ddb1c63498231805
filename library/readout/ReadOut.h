#pragma once
// The read-out: ReadOut shows the character, reads the text and hides it; ReadOutEx reads
// with a character that ShowAgent has shown. Arguments at their not-given values (""
// and -1) take the stored settings; a setting missing in both is a message to the user.

#include "readout/ReadOutFollower.h"

#include <narravox/narravox.h>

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

HRESULT ReadOut(_Narravox& self, const QString& MyAgentPath, const QString& MyAgentFile,
                const ReadOutArguments& arguments);
HRESULT ReadOutEx(const ReadOutArguments& arguments);

} // namespace nv::readout
