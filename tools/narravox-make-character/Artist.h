#pragma once
// Draws the character with QPainter: the body layer, the face layer drawn on top of it,
// and the mouth patches that cover the closed mouth while speaking.

#include "Pose.h"

#include "agent/Animation.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>

namespace nv::makechar {

class Artist {
public:
    static constexpr int Size = 128;

    // The colours the drawing uses; the palette is built from them and their blends.
    static QList<QColor> colors();

    // Size x Size ARGB images, transparent around the drawing.
    static QImage body(const Pose& pose);
    static QImage face(const Pose& pose);
    // Body and face in one, for poses that are not speakable.
    static QImage whole(const Pose& pose);
    // The patch for a mouth shape, drawn where the mouth sits at lift 0.
    static QImage mouth(nv::agent::MouthShape shape);
    // Where the mouth's middle is at lift 0.
    static QPointF mouthCenter();
};

} // namespace nv::makechar
