#include "speech/AudioSink.h"

#include "speech/DeviceSink.h"
#include "speech/NullSink.h"
#include "speech/PulseSink.h"
#include "speech/WavSink.h"

#include <QMediaDevices>

namespace nv::speech {

namespace {
// A server on this machine answers in milliseconds; one that does not answer within
// this is treated as absent rather than holding up the read-out.
constexpr int pulseConnectMs = 3000;
} // namespace

std::unique_ptr<AudioSink> createAudioSink(const AudioTarget& target) {
    switch (target.kind) {
    case AudioTarget::Kind::Null:
        return std::make_unique<NullSink>(false);
    case AudioTarget::Kind::NullRealtime:
        return std::make_unique<NullSink>(true);
    case AudioTarget::Kind::Wav:
        return std::make_unique<WavSink>(target.path);
    case AudioTarget::Kind::Device:
        break;
    }
    // A PulseAudio server (PipeWire's too) is spoken to directly: Qt's own client of it
    // waits for ever when the server dies while a stream is set up, and tears its
    // connection down unlocked, which can abort the host. Qt's device output stays for
    // other sound systems, and is not touched once this process has reached a server.
    // A server that is there but silent fails the sound at once: Qt's device lookup would
    // ask it too, and wait libpulse's own half minute for each answer.
    auto pulse = std::make_unique<PulseSink>(pulseConnectMs);
    if (pulse->connected() || pulse->serverSilent() || PulseSink::reachedBefore())
        return pulse;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return std::make_unique<NullSink>(true); // headless: keep the timing anyway
    return std::make_unique<DeviceSink>(device);
}

} // namespace nv::speech
