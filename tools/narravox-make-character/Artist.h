#pragma once
// Draws a character with QPainter from its design: the body layer, the face layer drawn on
// top of it, and the mouth patches that cover the closed mouth while speaking.

#include "Design.h"
#include "Pose.h"

#include "acs/Animation.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>

namespace nv::makecharacter {

class Artist {
public:
    static constexpr int Size = 128;

    explicit Artist(const Design& design) : m_design(design) {}

    // The colours the drawing uses; the palette is built from them and their blends.
    QList<QColor> colors() const;

    // Size x Size ARGB images, transparent around the drawing.
    QImage body(const Pose& pose) const;
    QImage face(const Pose& pose) const;
    // Body and face in one, for poses that are not speakable.
    QImage whole(const Pose& pose) const;
    // The patch for a mouth shape, drawn where the mouth sits at lift 0.
    QImage mouth(nv::acs::MouthShape shape) const;

    // A round-capped pen, as every line of the drawings uses.
    static QPen pen(const QColor& color, double width);
    // Fill and edge for the shapes drawn next; no edge by default.
    static void ink(QPainter& p, const QBrush& fill, const QPen& edge = Qt::NoPen);

private:
    void arm(QPainter& p, QPointF shoulder, double degrees, double side) const;
    void eye(QPainter& p, QPointF centre, const Pose& pose) const;
    void smile(QPainter& p) const;

    const Design& m_design;
};

} // namespace nv::makecharacter
