#pragma once
// Plays on the default output device through Qt Multimedia.

#include "speech/AudioSink.h"
#include "speech/PcmBuffer.h"

#include <QAudioDevice>
#include <QAudioSink>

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
    QString failure() const override { return failure_; }

private:
    void noteError();

    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_;
    PcmBuffer buffer_;
    int rate_ = 0;
    qint64 written_ = 0;
    bool ended_ = false;
    QString failure_;
};

} // namespace nv::speech
