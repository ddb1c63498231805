/*
 * Reads a WAV file whose data chunk follows a 44-byte header into its rate and 16-bit samples, and
 * gives the measures tests compare: length in seconds, loudest sample and median voice pitch.
 * readWav gives an empty Wav with rate 0 for any file it cannot read this way, and every measure
 * then gives 0.
 */
#pragma once
// Reads back the 16-bit mono WAV files the speech layer writes.

#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace nv::speech::test {

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;

    // Rate 0 means nothing was read, so 0 is returned instead of dividing by zero.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
    // Median pitch (Hz) of the voiced 40 ms windows, by autocorrelation; 0 if none.
    double medianPitch() const {
        std::vector<double> found;
        // At 22050 Hz: win is 882 samples (40 ms), minLag is 49 and maxLag is 441, so pitches
        // between about 450 and 50 Hz are found. Windows step by half their length and overlap.
        const qsizetype win = rate / 25;
        const qsizetype minLag = rate / 450, maxLag = rate / 50;
        // A window is taken only if its samples plus maxLag + 1 more fit, so every corr read stays
        // inside samples.
        for (qsizetype at = 0; at + win + maxLag < qsizetype(samples.size()); at += win / 2) {
            auto corr = [&](qsizetype lag) {
                double c = 0;
                for (qsizetype i = 0; i < win; ++i)
                    c += double(samples[size_t(at + i)]) * samples[size_t(at + i + lag)];
                return c / double(win);
            };
            const double energy = corr(0);
            if (energy < 2e6)
                continue; // silence or noise
            // Sized maxLag + 2 so that c[lag + 1] exists when the peak search reaches maxLag.
            std::vector<double> c(size_t(maxLag + 2));
            double best = 0;
            for (qsizetype lag = minLag; lag <= maxLag + 1; ++lag)
                best = std::max(best, c[size_t(lag)] = corr(lag));
            if (best < 0.3 * energy)
                continue; // unvoiced
            // The first strong peak: later ones are multiples of the period.
            for (qsizetype lag = minLag + 1; lag <= maxLag; ++lag) {
                const double v = c[size_t(lag)];
                // A peak is a local maximum that reaches 85% of the best correlation; its lag is
                // the period.
                if (v >= 0.85 * best && v >= c[size_t(lag - 1)] && v >= c[size_t(lag + 1)]) {
                    found.push_back(double(rate) / double(lag));
                    break;
                }
            }
        }
        if (found.empty())
            return 0;
        std::sort(found.begin(), found.end());
        // For an even count this takes the upper of the two middle values.
        return found[found.size() / 2];
    }

    int peak() const {
        int p = 0;
        for (std::int16_t s : samples)
            p = std::max(p, std::abs(int(s)));
        return p;
    }
};

inline Wav readWav(const QString& path) {
    Wav wav;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray bytes = f.readAll();
    // Short files, non-RIFF files and files whose data chunk does not sit at offset 36 all read as
    // empty.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(36, 4) != "data")
        return wav;
    wav.rate = int(qFromLittleEndian<quint32>(bytes.constData() + 24));
    const quint32 dataBytes = qFromLittleEndian<quint32>(bytes.constData() + 40);
    // Sample count is limited to the bytes actually present; an odd trailing byte is dropped.
    const qsizetype n = std::min<qsizetype>(dataBytes, bytes.size() - 44) / 2;
    wav.samples.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        wav.samples[size_t(i)] = qFromLittleEndian<std::int16_t>(bytes.constData() + 44 + 2 * i);
    return wav;
}

} // namespace nv::speech::test
