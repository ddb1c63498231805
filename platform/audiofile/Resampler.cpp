/*
 * Resamples a stream by Catmull-Rom interpolation between four input samples, keeping only the
 * inputs that later outputs still need. Output n sits at input position n*from/to, computed in
 * integers; push() makes the outputs whose four neighbours have arrived, and finish() makes the
 * rest, using the last sample for positions past the end.
 */
#include "audiofile/Resampler.h"

#include <algorithm>
#include <cmath>

namespace nv::audiofile {

// Rates below 1 become 1, so the divisions in produce() never divide by zero.
Resampler::Resampler(int fromRate, int toRate)
    : from_(std::max(1, fromRate)), to_(std::max(1, toRate)) {}

void Resampler::push(const std::int16_t* samples, qsizetype count, std::vector<std::int16_t>* out) {
    held_.insert(held_.end(), samples, samples + count);
    inputs_ += count;
    produce(out, false);
}

void Resampler::finish(std::vector<std::int16_t>* out) {
    produce(out, true);
}

double Resampler::sampleAt(qint64 index) const {
    // Beyond either end the nearest sample stands in.
    index = std::clamp<qint64>(index, 0, inputs_ - 1);
    const qint64 at = std::clamp<qint64>(index - base_, 0, qint64(held_.size()) - 1);
    return held_[size_t(at)];
}

void Resampler::produce(std::vector<std::int16_t>* out, bool atEnd) {
    if (inputs_ == 0)
        return;
    // Integer positions (made_ * from / to) keep long streams exact.
    const qint64 total = atEnd ? (inputs_ * to_ + from_ / 2) / from_ : -1;
    while (true) {
        if (atEnd && made_ >= total)
            break;
        const qint64 scaled = made_ * from_;
        const qint64 i = scaled / to_;
        if (!atEnd && i + 2 >= inputs_)
            break; // wait for the samples after this point
        const double t = double(scaled % to_) / to_;
        const double p0 = sampleAt(i - 1), p1 = sampleAt(i), p2 = sampleAt(i + 1),
                     p3 = sampleAt(i + 2);
        const double v =
            p1 + 0.5 * t *
                     (p2 - p0 +
                      t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
        out->push_back(std::int16_t(std::clamp(std::lround(v), -32768L, 32767L)));
        ++made_;
    }
    // Keep what the next output still looks back at.
    const qint64 keepFrom = std::max<qint64>(base_, made_ * from_ / to_ - 2);
    if (keepFrom > base_) {
        held_.erase(held_.begin(), held_.begin() + (keepFrom - base_));
        base_ = keepFrom;
    }
}

} // namespace nv::audiofile
