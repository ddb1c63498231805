#pragma once
// Reads back the 16-bit mono WAV files the speech layer writes.

#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace nv::speech::test {

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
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
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(36, 4) != "data")
        return wav;
    wav.rate = int(qFromLittleEndian<quint32>(bytes.constData() + 24));
    const quint32 dataBytes = qFromLittleEndian<quint32>(bytes.constData() + 40);
    const qsizetype n = std::min<qsizetype>(dataBytes, bytes.size() - 44) / 2;
    wav.samples.resize(size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        wav.samples[size_t(i)] = qFromLittleEndian<std::int16_t>(bytes.constData() + 44 + 2 * i);
    return wav;
}

} // namespace nv::speech::test
