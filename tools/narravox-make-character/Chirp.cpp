/*
 * Synthesises the sound of appearing: 882 samples (11025 × 8 / 100), about 80 ms, of a tone rising
 * from 500 to 1400 Hz. The samples are 8-bit unsigned mono behind a 44-byte RIFF/WAVE header.
 */
#include "Chirp.h"

#include <QtEndian>
#include <cmath>
#include <numbers>

namespace nv::makecharacter {

namespace {

void le32(QByteArray& b, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

void le16(QByteArray& b, quint16 v) {
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

} // namespace

QByteArray chirp() {
    constexpr int Rate = 11025;
    constexpr int Samples = Rate * 8 / 100; // 80 ms
    QByteArray samples;
    double phase = 0;
    for (int i = 0; i < Samples; ++i) {
        const double t = double(i) / Samples;
        // The phase accumulates step by step, so the rising frequency never makes the wave jump.
        phase += 2 * std::numbers::pi * (500 + 900 * t) / Rate;
        // A half-sine fades the tone in and out. Its peak of 0.35 gives at most 127 × 0.35 ≈ 44
        // around the midpoint.
        const double envelope = std::sin(std::numbers::pi * t) * 0.35;
        // 8-bit PCM is unsigned, so silence is 128.
        samples.append(static_cast<char>(128 + std::lround(127 * envelope * std::sin(phase))));
    }
    QByteArray wave("RIFF");
    // The RIFF size is the file length minus 8: 36 + 882 = 918.
    le32(wave, 36 + Samples);
    wave.append("WAVEfmt ");
    le32(wave, 16);
    le16(wave, 1); // PCM
    le16(wave, 1); // mono
    le32(wave, Rate);
    le32(wave, Rate); // bytes per second
    le16(wave, 1);    // block align
    le16(wave, 8);    // bits per sample
    wave.append("data");
    le32(wave, Samples);
    wave.append(samples);
    return wave;
}

} // namespace nv::makecharacter
