#pragma once
// Whether anybody sees a character's animations as they play. Nobody does on a platform
// that draws off screen, nor when the speech is recorded to a file (a recording, not a
// show): the way in and out then end at once instead of keeping the reader waiting.

#include "speech/AudioTarget.h"

#include <QStringView>

namespace nv::agent {

bool someoneWatches(QStringView platformName, speech::AudioTarget::Kind audio);
// For the running application and the process's NARRAVOX_AUDIO.
bool someoneWatches();

} // namespace nv::agent
