#pragma once
// The character's 256-colour palette: index 0 transparent, the drawing's colours, and
// blends of every pair of them for antialiased edges; and the mapping of drawn pixels
// onto it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <cstdint>

namespace nv::makecharacter {

class Palette {
public:
    static constexpr std::uint8_t Transparent = 0;

    explicit Palette(const QList<QColor>& colors);

    const QList<std::uint32_t>& entries() const { return m_entries; } // 0x00RRGGBB
    // Indices of an ARGB image, row by row; mostly transparent pixels become Transparent.
    QByteArray indices(const QImage& image);

private:
    std::uint8_t nearest(QRgb color);

    QList<std::uint32_t> m_entries;
    QHash<QRgb, std::uint8_t> m_cache;
    int m_used = 0; // entries past this are filler
};

} // namespace nv::makecharacter
