#include "Cast.h"

#include "Artist.h"

#include <QPainter>
#include <QPainterPath>

namespace nv::makechar {

namespace {

const QColor Outline(0x4a, 0x2c, 0x22);
const QColor Fur(0xe3, 0x9a, 0x52);
const QColor Cream(0xff, 0xf0, 0xd8);
const QColor Paw(0xb8, 0x69, 0x2f);
const QColor Pink(0xf4, 0xa6, 0xb0);
const QColor Scarf(0x4f, 0x6b, 0xd8);
const QColor Nose(0x2a, 0x1a, 0x14);

void ears(QPainter& p, double tilt) {
    for (double side : {-1.0, 1.0}) {
        p.save();
        p.translate(64 + side * 22, 40); // where the ear meets the head
        p.rotate(tilt + side * 10);
        p.setPen(Artist::pen(Outline, 2.5));
        p.setBrush(Fur);
        p.drawEllipse(QPointF(side * 3, -9), 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(Pink);
        p.drawEllipse(QPointF(side * 3, -8), 6.5, 6.5);
        p.restore();
    }
}

void body(QPainter& p, const Design&, const Pose& pose) {
    ears(p, pose.crestTilt);
    QPainterPath shape;
    shape.addEllipse(QPointF(64, 60), 36, 31);
    QPainterPath lower;
    lower.addEllipse(QPointF(64, 102), 32, 20);
    shape = shape.united(lower);
    p.setPen(Artist::pen(Outline, 2.5));
    p.setBrush(Fur);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(Cream);
    p.drawEllipse(QPointF(64, 108), 17, 11);
    p.drawEllipse(QPointF(64, 78), 17, 12);
    p.setBrush(Pink);
    p.drawEllipse(QPointF(41, 72), 5, 3.5);
    p.drawEllipse(QPointF(87, 72), 5, 3.5);
    p.setBrush(Nose);
    p.drawEllipse(QPointF(64, 70), 4.5, 3);
    // The scarf round the neck, one end hanging down on the right.
    QPainterPath scarf(QPointF(26, 83));
    scarf.quadTo(QPointF(64, 101), QPointF(102, 83));
    scarf.lineTo(QPointF(102, 93));
    scarf.quadTo(QPointF(64, 113), QPointF(26, 93));
    scarf.closeSubpath();
    p.save();
    p.setClipPath(shape);
    p.setPen(Artist::pen(Outline, 1.5));
    p.setBrush(Scarf);
    p.drawPath(scarf);
    p.restore();
    p.setPen(Artist::pen(Outline, 1.5));
    p.setBrush(Scarf);
    p.save();
    p.translate(80, 97);
    p.rotate(-12);
    p.drawRoundedRect(QRectF(-4.5, 0, 9, 17), 3, 3);
    p.restore();
    p.setPen(Artist::pen(Outline, 2));
    p.setBrush(Paw);
    p.drawEllipse(QRectF(37, 110, 22, 12));
    p.drawEllipse(QRectF(69, 110, 22, 12));
}

} // namespace

Design wenna() {
    Design d;
    d.name = "Wenna";
    d.texts = {
        {1033, "Wenna", "A cheerful bear cub in a blue scarf who loves a good story.", ""},
        {1031, "Wenna", "Ein fröhliches Bärenkind mit blauem Schal, das gute Geschichten liebt.",
         ""},
    };
    d.guid = QUuid(0x068d2d3e, 0x3c95, 0x4347, 0xa5, 0xd5, 0xc8, 0x65, 0x77, 0x54, 0xad, 0xbd);
    // Flite's Slt (flite, slt): a woman's US English voice.
    d.voice =
        voice(QUuid(0x99529a5e, 0xfffa, 0x566e, 0xb5, 0xb1, 0x4e, 0x29, 0xeb, 0x95, 0x2d, 0xee),
              150, 180, 1);
    d.face = {Outline,
              Fur,
              Cream,
              QColor(0xff, 0xff, 0xff),
              QColor(0x2a, 0x1a, 0x14),
              QColor(0x6b, 0x1f, 0x2a),
              QColor(0xe8, 0x60, 0x6e)};
    d.bodyColors = {Paw, Pink, Scarf, Nose};
    d.layout.leftEye = {50, 54};
    d.layout.rightEye = {78, 54};
    d.layout.eye = {16, 19};
    d.layout.pupil = 4.5;
    d.layout.mouth = {64, 81};
    d.layout.ground = {12, 7.5};
    d.arms = {{37, 94}, {91, 94}, 22, 9, Fur, Paw};
    d.body = body;
    return d;
}

} // namespace nv::makechar
