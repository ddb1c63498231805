/*
 * Maps each prosody value linearly from the mode's range onto Speech Dispatcher's -100..100,
 * rounded to the nearest integer.
 */
#include "speech/SpeechdProsody.h"

#include <algorithm>
#include <cmath>

namespace nv::speech {

namespace {

int scaled(std::int32_t value, std::int32_t lo, std::int32_t hi) {
    if (hi <= lo)
        return 0;
    // Speed 180 in 80..280: at is 0.5, giving 0.
    const double at = (double(std::clamp(value, lo, hi)) - lo) / (double(hi) - lo);
    return int(std::lround(-100.0 + 200.0 * at));
}

} // namespace

SpeechdProsody speechdProsody(const Prosody& prosody, const SpeechMode& mode) {
    return {scaled(prosody.speed, mode.minSpeed, mode.maxSpeed),
            scaled(prosody.pitch, mode.minPitch, mode.maxPitch),
            scaled(prosody.volume, mode.minVolume, mode.maxVolume)};
}

} // namespace nv::speech
