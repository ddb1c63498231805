#pragma once
// The prosody of the speech tags as Speech Dispatcher's rate, pitch and volume: each maps
// linearly from the mode's range onto -100..100 (minimum to -100, maximum to 100).

#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"

namespace nv::speech {

struct SpeechdProsody {
    int rate = 0;
    int pitch = 0;
    int volume = 0;
    friend bool operator==(const SpeechdProsody&, const SpeechdProsody&) = default;
};

// Values outside the mode's range are clamped; an empty range gives 0.
SpeechdProsody speechdProsody(const Prosody& prosody, const SpeechMode& mode);

} // namespace nv::speech
