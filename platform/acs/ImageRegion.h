#pragma once
// The clickable shape stored with images and mouth overlays: a Windows RGNDATA of
// rectangles. We make it from the opaque pixels and check what we read.

#include "acs/CharacterImage.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

namespace nv::acs {

class ImageRegion {
public:
    // Rectangles covering the pixels that are not the transparent index, row bands
    // merged; empty data when the image is fully transparent.
    static QByteArray fromImage(const CharacterImage& image, std::uint8_t transparentIndex);
    // Empty when the data is a well-formed region; else what is wrong.
    static QString check(const QByteArray& region);
    // The rectangles of a well-formed region (right and bottom exclusive, as stored).
    static QList<QRect> rectangles(const QByteArray& region);
};

} // namespace nv::acs
