#pragma once
// Where speech audio goes. NARRAVOX_AUDIO selects it for the whole process:
//   (unset)        the default output device; the null sink at playback speed when there
//                  is none (headless machines, CI)
//   null           discarded as fast as it is made
//   null:realtime  discarded at playback speed (events keep their real timing)
//   wav:<file>     written to a 16-bit mono WAV file; the utterances of one process are
//                  appended while the sample rate stays the same
// Anything else is reported on stderr once and the default is used.

#include <QString>
#include <QStringView>

#include <optional>

namespace nv::speech {

struct AudioTarget {
    enum class Kind { Device, Null, NullRealtime, Wav };
    Kind kind = Kind::Device;
    QString path; // for Wav

    static std::optional<AudioTarget> parse(QStringView text);
    static AudioTarget fromEnvironment();

    friend bool operator==(const AudioTarget&, const AudioTarget&) = default;
};

} // namespace nv::speech
