#pragma once
// Discards samples, either at once or at playback speed by the clock.

#include "speech/AudioSink.h"

#include <QElapsedTimer>

namespace nv::speech {

class NullSink : public AudioSink {
public:
    explicit NullSink(bool realtime) : realtime_(realtime) {}

    void open(int sampleRate) override { rate_ = sampleRate; }
    void write(const QByteArray& pcm) override;
    qint64 playedSamples() const override;
    bool realtime() const override { return realtime_; }
    void stop() override { stopped_ = true; }

private:
    bool realtime_;
    bool stopped_ = false;
    int rate_ = 0;
    qint64 written_ = 0;
    // Time playing so far: the clock starts with the first sample and, after an
    // underrun, again where the data ran out.
    qint64 playedBeforeClock_ = 0;
    QElapsedTimer clock_;
};

} // namespace nv::speech
