/*
 * Builds a 256-entry palette from the drawing's colours and maps images onto it. Entry 0 is
 * reserved. Next comes each colour, then three blends for each pair, so that antialiased edges
 * between two colours find a close entry. n colours use 1 + n + 3n(n-1)/2 entries: 13 colours give
 * 248 and 14 give 288, past the assert. Lookups are cached by colour.
 */
#include "Palette.h"

namespace nv::makecharacter {

Palette::Palette(const QList<QColor>& colors) {
    m_entries.append(0xff00ff); // never drawn: a colour nobody would pick
    for (const QColor& c : colors)
        m_entries.append(c.rgb() & 0xffffff);
    for (qsizetype i = 0; i < colors.size(); ++i)
        for (qsizetype j = i + 1; j < colors.size(); ++j)
            for (int part : {1, 2, 3}) {
                // With rounding, part 1 of 0 and 255 gives (0 + 255 + 2) / 4 = 64.
                auto mix = [&](int a, int b) { return (a * (4 - part) + b * part + 2) / 4; };
                const QColor &a = colors[i], &b = colors[j];
                m_entries.append(qRgb(mix(a.red(), b.red()), mix(a.green(), b.green()),
                                      mix(a.blue(), b.blue())) &
                                 0xffffff);
            }
    Q_ASSERT(m_entries.size() <= 256);
    m_used = static_cast<int>(m_entries.size());
    while (m_entries.size() < 256)
        m_entries.append(0);
}

std::uint8_t Palette::nearest(QRgb color) {
    if (auto it = m_cache.constFind(color); it != m_cache.constEnd())
        return *it;
    int best = 1;
    int bestDistance = INT_MAX;
    // The search starts at 1, so the reserved entry and the zero padding are never chosen.
    for (int i = 1; i < m_used; ++i) {
        const QRgb e = m_entries[i];
        const int dr = qRed(e) - qRed(color), dg = qGreen(e) - qGreen(color),
                  db = qBlue(e) - qBlue(color);
        // The weights count a green difference most and a blue difference least.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    m_cache.insert(color, static_cast<std::uint8_t>(best));
    return static_cast<std::uint8_t>(best);
}

QByteArray Palette::indices(const QImage& image) {
    // Converting to plain ARGB32 undoes premultiplication, so half-covered edge pixels keep their
    // true colour.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out(argb.width() * argb.height(), static_cast<char>(Transparent));
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                out[y * argb.width() + x] = static_cast<char>(nearest(line[x] | 0xff000000));
    }
    return out;
}

} // namespace nv::makecharacter
