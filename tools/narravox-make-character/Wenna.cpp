/*
 * Defines the bear cub Wenna as a Design: names and descriptions, identifier, voice, colours,
 * layout, arms, and the ears and body as drawing callbacks. The body starts from one silhouette
 * made by uniting a head ellipse with a lower-body ellipse. Cream patches, cheeks, nose, the scarf
 * and the paws are then painted over it in that order. The scarf band is clipped to the silhouette
 * so it cannot spill past the fur, while its hanging end is drawn without the clip.
 */
#include "Cast.h"

#include "Artist.h"

#include <QPainter>
#include <QPainterPath>

namespace nv::makecharacter {

namespace {

const QColor Outline(0x4a, 0x2c, 0x22);
const QColor Fur(0xe3, 0x9a, 0x52);
const QColor Cream(0xff, 0xf0, 0xd8);
const QColor Paw(0xb8, 0x69, 0x2f);
const QColor Pink(0xf4, 0xa6, 0xb0);
const QColor Scarf(0x4f, 0x6b, 0xd8);
const QColor Nose(0x2a, 0x1a, 0x14);

// Around the middle of the round head, so swaying ears stay on it.
void ears(QPainter& p) {
    // Each ear is drawn in a frame rotated 42° to one side of straight up. Its centre, 39 units
    // from the crest origin, lies just beyond the head's edge (radii 36 and 31), so the 12-unit
    // ear overlaps the head.
    for (double side : {-1.0, 1.0}) {
        // Save and restore keep the rotations from adding up. Without them the second turn of +42°
        // would follow the first of -42°, and that ear would stand straight up.
        p.save();
        p.rotate(side * 42);
        Artist::ink(p, Fur, Artist::pen(Outline, 2.5));
        p.drawEllipse(QPointF(0, -39), 12, 12);
        Artist::ink(p, Pink);
        // The pink inner ear is centred 1 unit nearer the head than the ear itself.
        p.drawEllipse(QPointF(0, -38), 6.5, 6.5);
        p.restore();
    }
}

// Round ears on a round head on a rounder body, face and belly in cream.
QPainterPath figure() {
    QPainterPath head, lower;
    head.addEllipse(QPointF(64, 60), 36, 31);
    lower.addEllipse(QPointF(64, 102), 32, 20);
    // The union is a single outline. The head's bottom at y 91 overlaps the lower body's top at
    // 82, and the stroke does not cross that overlap.
    return head.united(lower);
}

// Round the neck, one end hanging down on the right.
void scarf(QPainter& p, const QPainterPath& figure) {
    // The band runs between two quadratic curves that are 10 units apart at the ends and at the
    // middle (the curve midpoints are at 92 and 103). Its ends at x 26 and 102 reach past the
    // head's width and are trimmed by the clip.
    QPainterPath band(QPointF(26, 83));
    band.quadTo(QPointF(64, 101), QPointF(102, 83));
    band.lineTo(QPointF(102, 93));
    band.quadTo(QPointF(64, 113), QPointF(26, 93));
    band.closeSubpath();
    // The ink is set before save, so the restore below keeps the scarf colour and outline for the
    // hanging end.
    Artist::ink(p, Scarf, Artist::pen(Outline, 1.5));
    p.save();
    p.setClipPath(figure);
    p.drawPath(band);
    // Drops the clip before the hanging end is drawn.
    p.restore();
    p.save();
    // The hanging end is drawn in a frame at (80,97) tilted 12°, with the rectangle centred on
    // that frame's x axis.
    p.translate(80, 97);
    p.rotate(-12);
    p.drawRoundedRect(QRectF(-4.5, 0, 9, 17), 3, 3);
    p.restore();
}

void body(QPainter& p) {
    // Built once: the same silhouette is stroked here and handed to scarf for clipping.
    const QPainterPath shape = figure();
    Artist::ink(p, Fur, Artist::pen(Outline, 2.5));
    p.drawPath(shape);
    Artist::ink(p, Cream);
    p.drawEllipse(QPointF(64, 108), 17, 11);
    p.drawEllipse(QPointF(64, 78), 17, 12);
    Artist::ink(p, Pink);
    p.drawEllipse(QPointF(41, 72), 5, 3.5);
    p.drawEllipse(QPointF(87, 72), 5, 3.5);
    Artist::ink(p, Nose);
    p.drawEllipse(QPointF(64, 70), 4.5, 3);
    // The scarf comes after the cream chin patch (y 66 to 90) so the band lies over it, and before
    // the paws so the paws lie over the scarf.
    scarf(p, shape);
    Artist::ink(p, Paw, Artist::pen(Outline, 2));
    // The paws span y 110 to 122, so their bottoms line up with the lower body's bottom at 122.
    p.drawEllipse(QRectF(37, 110, 22, 12));
    p.drawEllipse(QRectF(69, 110, 22, 12));
}

} // namespace

Design wenna() {
    Design d =
        named("Wenna", "A cheerful bear cub in a blue scarf who loves a good story.",
              "Ein fröhliches Bärenkind mit blauem Schal, das gute Geschichten liebt.",
              QUuid(0x068d2d3e, 0x3c95, 0x4347, 0xa5, 0xd5, 0xc8, 0x65, 0x77, 0x54, 0xad, 0xbd));
    // Flite's Slt (flite, slt): a woman's US English voice.
    d.voice =
        voice(QUuid(0x99529a5e, 0xfffa, 0x566e, 0xb5, 0xb1, 0x4e, 0x29, 0xeb, 0x95, 0x2d, 0xee),
              150, 180, 1);
    d.face = {Outline, Fur, Cream, Nose};
    d.bodyColors = {Paw, Pink, Scarf};
    d.layout = {{50, 54}, {78, 54}, {16, 19}, 4.5, {64, 81}, {12, 7.5}};
    d.arms = {{31, 93}, {97, 93}, 22, 9, Fur, Paw};
    // The crest origin is the head's centre (64,60), which the ears' rotation depends on.
    d.crestBase = {64, 60};
    d.crest = ears;
    d.body = body;
    return d;
}

} // namespace nv::makecharacter
