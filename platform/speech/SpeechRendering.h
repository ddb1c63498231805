#pragma once
// Turns a text with speech tags into samples the way an utterance speaks it (pauses as
// silence, volume as gain), without playing: for writing speech to files. Runs on any
// thread; the synthesiser takes turns at its library inside.

#include "speech/SpeechMode.h"
#include "speech/SpeechTags.h"
#include "speech/Synthesizer.h"

#include <cstdint>
#include <functional>

namespace nv::speech {

// Gets the samples in order; returning false stops the rendering.
using SampleSink = std::function<bool(const std::int16_t* samples, qsizetype count)>;

// False when the sink stopped it or the engine failed.
bool renderSpeech(Synthesizer& synthesizer, const SpeechMode& mode, int rate,
                  const QList<TextPiece>& pieces, const SampleSink& sink);

} // namespace nv::speech
