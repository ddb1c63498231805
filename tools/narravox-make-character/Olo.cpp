/*
 * Builds Olo's design. The colours come from the shared Olo colour set; the design adds a face
 * layout, arm placement, a sprout drawn as its crest and a round body with feet, belly and cheeks.
 */
#include "Cast.h"

#include "Artist.h"
#include "resources/OloColors.h"

#include <QPainter>

namespace nv::makecharacter {

namespace {

// Shared with the about dialog's picture, so the two look alike.
using namespace nv::resources::olo;

// Drawn about the origin, which the Artist moves to crestBase (64,40) and tilts. The stem runs
// from 4 below to 16 above, and the two leaves meet at -15, turned 35 degrees to each side.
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

// The feet come first so that the body circle (centre 64,76, radius 40) covers their tops.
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
    // The lid takes the Body colour and the mouth ground the Belly colour. The mouth at (64,94)
    // lies inside the belly ellipse, so the mouth patch matches the skin around it.
    d.face = {Outline, Body, Belly, Pupil};
    // With the three default face colours this makes at most 11 colours, so the palette needs at
    // most 1 + 11 + 3 × 55 = 181 entries.
    d.bodyColors = {Cheek, Leaf, Stem, Feet};
    d.layout = {{50, 62}, {78, 62}, {20, 24}, 5, {64, 94}, {13, 9}};
    // The shoulders at (33,82) and (95,82) sit near the body circle's edge. The arms take the body
    // colour, and an invalid hand colour means no hand is drawn.
    d.arms = {{33, 82}, {95, 82}, 26, 8.5, Body, {}};
    d.crestBase = {64, 40};
    d.crest = sprout;
    d.body = body;
    return d;
}

} // namespace nv::makecharacter
