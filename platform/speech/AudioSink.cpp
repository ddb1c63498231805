#include "speech/AudioSink.h"

#include "speech/DeviceSink.h"
#include "speech/NullSink.h"
#include "speech/WavSink.h"

#include <QMediaDevices>

namespace nv::speech {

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
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return std::make_unique<NullSink>(true); // headless: keep the timing anyway
    return std::make_unique<DeviceSink>(device);
}

} // namespace nv::speech
