/*
 * Renders pieces in order. Each piece's pause becomes zero samples written in chunks, then its
 * text is synthesised through a Collector that applies the piece's volume as gain before passing
 * samples to the sink. A sink refusal or a synthesis failure ends rendering with false.
 */
#include "speech/SpeechRendering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nv::speech {

namespace {

class Collector : public SynthesisOutput {
public:
    Collector(const SampleSink& sink, double gain) : sink_(sink), gain_(gain) {}

    bool deliver(const std::int16_t* samples, qsizetype count, const QList<SynthEvent>&) override {
        // Empty deliveries skip the sink and keep the earlier status.
        if (count <= 0 || !samples)
            return ok_;
        if (gain_ == 1.0) {
            // ok_ latches false: once the sink refuses, later deliveries still call it, but the
            // result stays false.
            ok_ = sink_(samples, count) && ok_;
        } else {
            scaled_.resize(size_t(count));
            for (qsizetype i = 0; i < count; ++i)
                scaled_[size_t(i)] = static_cast<std::int16_t>(std::lround(samples[i] * gain_));
            ok_ = sink_(scaled_.data(), count) && ok_;
        }
        return ok_;
    }
    bool wantsEvents() const override { return false; }
    bool ok() const { return ok_; }

private:
    const SampleSink& sink_;
    const double gain_;
    std::vector<std::int16_t> scaled_;
    bool ok_ = true;
};

} // namespace

bool renderSpeech(Synthesizer& synthesizer, const SpeechMode& mode, int rate,
                  const QList<TextPiece>& pieces, const SampleSink& sink) {
    // At least 1, so a mode with maxVolume 0 never divides by zero.
    const double fullVolume = std::max(1, mode.maxVolume);
    for (const TextPiece& piece : pieces) {
        if (piece.pauseMs > 0) {
            static constexpr std::int16_t zeros[4096] = {};
            // Pause in samples, computed in 64 bits; e.g. 22050 Hz and 300 ms gives 6615, sent as
            // one chunk.
            for (qint64 left = qint64(rate) * piece.pauseMs / 1000; left > 0;) {
                const qint64 n = std::min<qint64>(left, 4096);
                if (!sink(zeros, n))
                    return false;
                left -= n;
            }
        }
        // Whitespace-only text is not synthesised, but its pause was still written above.
        if (piece.text.trimmed().isEmpty())
            continue;
        Collector out(sink, std::clamp(piece.prosody.volume / fullVolume, 0.0, 1.0));
        const bool spoken = synthesizer.synthesize(mode, piece, out);
        if (!out.ok() || !spoken)
            return false;
    }
    return true;
}

} // namespace nv::speech
