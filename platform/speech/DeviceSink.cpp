#include "speech/DeviceSink.h"

#include "speech/DeviceFailures.h"

#include <QAudioFormat>

#include <algorithm>

namespace nv::speech {

DeviceSink::~DeviceSink() {
    stop();
}

void DeviceSink::open(int sampleRate) {
    rate_ = sampleRate;
    clock_.start();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(device_, format);
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(), [this] {
        noteError();
        if (onProgress)
            onProgress();
    });
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
    noteError(); // a server already gone refuses at once, without a state change
}

void DeviceSink::noteError() {
    // An underrun is the device running dry, not a loss; the others end playback.
    const QAudio::Error error = sink_->error();
    if (failure_.isEmpty() && error != QAudio::NoError && error != QAudio::UnderrunError)
        failure_ = error == QAudio::OpenError ? deviceNotOpened() : deviceLost();
}

QString DeviceSink::failure() const {
    if (!failure_.isEmpty() || !sink_)
        return failure_;
    const qint64 processed = sink_->processedUSecs();
    const bool waiting = processed * rate_ / 1'000'000 < written_;
    if (stallWatch_.stalled(processed, waiting, clock_.elapsed()))
        return deviceStalled();
    return {};
}

void DeviceSink::write(const QByteArray& pcm) {
    written_ += pcm.size() / 2;
    buffer_.append(pcm);
}

qint64 DeviceSink::playedSamples() const {
    if (!sink_)
        return written_;
    // A device that ran dry after the last sample has played everything.
    if (ended_ && buffer_.bytesAvailable() == 0 && sink_->state() != QAudio::ActiveState)
        return written_;
    return std::min(written_, sink_->processedUSecs() * rate_ / 1'000'000);
}

void DeviceSink::stop() {
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    buffer_.clear();
}

} // namespace nv::speech
