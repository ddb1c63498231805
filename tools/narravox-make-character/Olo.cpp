#include "Cast.h"

#include "Artist.h"

#include <QPainter>

namespace nv::makechar {

namespace {

const QColor Outline(0x1f, 0x3d, 0x47);
const QColor Body(0x2f, 0xa3, 0x9a);
const QColor Belly(0xbf, 0xee, 0xe3);
const QColor Cheek(0xf2, 0x9c, 0xa3);
const QColor Leaf(0x66, 0xbb, 0x55);
const QColor Stem(0x2e, 0x7d, 0x32);
const QColor Feet(0xf4, 0xa2, 0x59);

void sprout(QPainter& p) {
    p.setPen(Artist::pen(Stem, 3));
    p.drawLine(QPointF(0, 4), QPointF(0, -16));
    Artist::ink(p, Leaf, Artist::pen(Stem, 1.5));
    for (double side : {-1.0, 1.0}) {
        p.save();
        p.translate(0, -15);
        p.rotate(side * 35);
        p.drawEllipse(QRectF(side > 0 ? 0 : -16, -5, 16, 10));
        p.restore();
    }
}

void body(QPainter& p) {
    Artist::ink(p, Feet, Artist::pen(Outline, 2));
    p.drawEllipse(QRectF(36, 110, 26, 13));
    p.drawEllipse(QRectF(66, 110, 26, 13));
    Artist::ink(p, Body, Artist::pen(Outline, 2.5));
    p.drawEllipse(QRectF(24, 36, 80, 80));
    Artist::ink(p, Belly);
    p.drawEllipse(QRectF(39, 70, 50, 40));
    Artist::ink(p, Cheek);
    p.drawEllipse(QPointF(36, 82), 5, 3.5);
    p.drawEllipse(QPointF(92, 82), 5, 3.5);
}

} // namespace

Design olo() {
    Design d =
        named("Olo", "A small round reader with a sprout on its head.",
              "Ein kleiner runder Vorleser mit einem Spross auf dem Kopf.",
              QUuid(0x4e56d1a0, 0x7c2b, 0x4f0e, 0x9a, 0x61, 0x0b, 0x1d, 0x5e, 0x3c, 0x7a, 0x42));
    // No mode of its own: Olo speaks with whatever voice the host picks.
    d.voice = voice({}, 150, 100, 0);
    d.face = {Outline, Body, Belly, QColor(0x17, 0x21, 0x2b)};
    d.bodyColors = {Cheek, Leaf, Stem, Feet};
    d.layout = {{50, 62}, {78, 62}, {20, 24}, 5, {64, 94}, {13, 9}};
    d.arms = {{33, 82}, {95, 82}, 26, 8.5, Body, {}};
    d.crestBase = {64, 40};
    d.crest = sprout;
    d.body = body;
    return d;
}

} // namespace nv::makechar
