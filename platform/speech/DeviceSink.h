#pragma once
// Plays on the default output device through Qt Multimedia.

#include "speech/AudioSink.h"
#include "speech/PcmBuffer.h"
#include "speech/StallWatch.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>

#include <memory>

namespace nv::speech {

class DeviceSink : public AudioSink {
public:
    explicit DeviceSink(const QAudioDevice& device) : device_(device) {}
    ~DeviceSink() override;

    void open(int sampleRate) override;
    void write(const QByteArray& pcm) override;
    void endOfData() override { ended_ = true; }
    qint64 playedSamples() const override;
    bool realtime() const override { return true; }
    void stop() override;
    QString failure() const override;

private:
    void noteError();

    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    PcmBuffer buffer_;
    int rate_ = 0;
    qint64 written_ = 0;
    bool ended_ = false;
    QString failure_;
    // A device that stops taking samples while samples wait is lost, even if it never
    // says so (a sound server killed at the wrong moment).
    mutable StallWatch stallWatch_{5000};
    QElapsedTimer clock_;
};

} // namespace nv::speech
