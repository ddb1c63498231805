/*
 * Throws samples away, counting them at two bytes each; in realtime mode the played count follows
 * a clock at the sample rate.
 */
#include "speech/NullSink.h"

#include <algorithm>

namespace nv::speech {

void NullSink::write(const QByteArray& pcm) {
    if (stopped_)
        return;
    if (realtime_) {
        const qint64 played = playedSamples();
        if (!clock_.isValid() || played >= written_) {
            // Ran dry (or first data): playback resumes now.
            playedBeforeClock_ = played;
            clock_.start();
        }
    }
    written_ += pcm.size() / 2;
}

qint64 NullSink::playedSamples() const {
    if (!realtime_ || !clock_.isValid())
        return realtime_ ? 0 : written_;
    // At 22050 Hz, 0.5 s after the clock started adds 11025 samples, capped at what was written.
    const qint64 byClock = playedBeforeClock_ + clock_.nsecsElapsed() * rate_ / 1'000'000'000;
    return std::min(written_, byClock);
}

} // namespace nv::speech
