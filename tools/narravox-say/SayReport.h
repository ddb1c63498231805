#pragma once
// What narravox-say tells its user after reading: who read, with which voice, and where
// the sound went, so a machine without a display or sound card does not leave them
// guessing.

#include "speech/AudioTarget.h"

#include <QString>
#include <QStringList>

namespace nv::say {

// characterFile is the file that was read from; voice as voiceText gives it (empty when
// no voice is installed); audio the target asked for; device the default sound device's
// name, empty when there is none (the speech then went nowhere at playback speed).
QStringList reportLines(const QString& characterFile, const QString& voice,
                        const nv::speech::AudioTarget& audio, const QString& device);

} // namespace nv::say
