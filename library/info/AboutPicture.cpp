/*
 * Paints the about dialog's 48 by 48 portrait at run time with antialiased QPainter calls on a
 * transparent pixmap, from back to front. The sprout comes first so the body covers the foot of
 * its stem, then the body, belly, cheeks, eyes and smile. drawSprout and drawEye each set their
 * own pen and brush, so after every call the caller sets both again before drawing further.
 */
#include "info/AboutPicture.h"

#include "resources/OloColors.h"

#include <QPainter>
#include <QPainterPath>

namespace nv::info {

namespace {

using namespace nv::resources::olo;

constexpr int Size = 48;

QPen roundPen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawSprout(QPainter& p) {
    p.setPen(roundPen(Stem, 1.5));
    p.drawLine(QPointF(24, 9), QPointF(24, 2.5));
    p.setPen(roundPen(Stem, 0.8));
    p.setBrush(Leaf);
    for (double side : {-1.0, 1.0}) {
        p.save();
        p.translate(24, 3);
        p.rotate(side * 35);
        // Each leaf lies in a frame turned 35 degrees either way about the stem's tip at (24, 3).
        // The right leaf's rectangle starts at the pivot (x 0 to 7) and the left one ends there (x
        // -7 to 0), so both grow outward from the tip; save and restore keep one leaf's turn off
        // the other.
        p.drawEllipse(QRectF(side > 0 ? 0 : -7, -2.2, 7, 4.4));
        p.restore();
    }
}

void drawEye(QPainter& p, QPointF centre) {
    p.setPen(roundPen(Outline, 1));
    p.setBrush(White);
    p.drawEllipse(centre, 4, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Pupil);
    p.drawEllipse(centre + QPointF(0.5, 0.8), 2.2, 2.2);
    p.setBrush(White);
    p.drawEllipse(centre + QPointF(-0.3, -0.2), 0.7, 0.7);
}

} // namespace

QPixmap aboutPicture() {
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSprout(p);
    p.setPen(roundPen(Outline, 1.5));
    p.setBrush(Body);
    // The body is centred on x 24, the same axis as the stem, eyes (18 and 30) and cheeks (11.5
    // and 36.5).
    p.drawEllipse(QRectF(5, 8, 38, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(Belly);
    p.drawEllipse(QRectF(13, 27, 22, 17));
    p.setBrush(Cheek);
    p.drawEllipse(QPointF(11.5, 32), 2.5, 1.7);
    p.drawEllipse(QPointF(36.5, 32), 2.5, 1.7);
    drawEye(p, QPointF(18, 22));
    drawEye(p, QPointF(30, 22));
    QPainterPath smile(QPointF(21, 33));
    smile.quadTo(QPointF(24, 36), QPointF(27, 33));
    p.setPen(roundPen(Mouth, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smile);
    return pixmap;
}

} // namespace nv::info
