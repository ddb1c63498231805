#pragma once
// The colours of our default character, Olo: the character file is drawn with them at build
// time, and the about dialog's picture with them, so the two look alike.

#include <QColor>

namespace nv::resources::olo {

inline const QColor Outline(0x1f, 0x3d, 0x47);
inline const QColor Body(0x2f, 0xa3, 0x9a);
inline const QColor Belly(0xbf, 0xee, 0xe3);
inline const QColor White(0xff, 0xff, 0xff);
inline const QColor Pupil(0x17, 0x21, 0x2b);
inline const QColor Cheek(0xf2, 0x9c, 0xa3);
inline const QColor Mouth(0x6b, 0x1f, 0x2a);
inline const QColor Tongue(0xe8, 0x60, 0x6e);
inline const QColor Leaf(0x66, 0xbb, 0x55);
inline const QColor Stem(0x2e, 0x7d, 0x32);
inline const QColor Feet(0xf4, 0xa2, 0x59);

} // namespace nv::resources::olo
