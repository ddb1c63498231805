/*
 * Renders a character's layers as 128 by 128 transparent images with QPainter, taking shapes and
 * colours from the Design and angles, eyes, lift and scale from the Pose. body and face both start
 * with the same placement transform, so their layers line up, and whole paints the face image over
 * the body image. mouth skips that transform and paints its patch at the design's mouth point,
 * unscaled and unlifted. colors feeds the palette: the face colours come first, then the body
 * colours.
 */
#include "Artist.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nv::makecharacter {

namespace {

// Untouched pixels keep alpha 0, and Palette::indices turns them into the transparent index.
QImage canvas() {
    QImage image(Artist::Size, Artist::Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Scale around the feet, then lift: every layer of a pose shares this.
void place(QPainter& p, const Pose& pose) {
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling about (64,124) keeps that point fixed. At scale 0.15 a point at (64,40) lands at
    // (64, 124 - 84 * 0.15) = (64, 111.4). The lift is applied before the scale, so it moves the
    // drawing by lift times scale pixels.
    p.translate(64, 124);
    p.scale(pose.scale, pose.scale);
    p.translate(-64, -124);
    p.translate(0, -pose.lift);
}

} // namespace

QPen Artist::pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Artist::ink(QPainter& p, const QBrush& fill, const QPen& edge) {
    p.setPen(edge);
    p.setBrush(fill);
}

QList<QColor> Artist::colors() const {
    const FaceColors& f = m_design.face;
    // Every face colour is kept in this fixed order, even a repeated one. Body colours are
    // appended only when new, and palette indices follow this order.
    QList<QColor> all{f.outline, f.lid, f.ground, f.white, f.pupil, f.mouth, f.tongue};
    for (const QColor& c : m_design.bodyColors)
        if (!all.contains(c))
            all.append(c);
    return all;
}

void Artist::arm(QPainter& p, QPointF shoulder, double degrees, double side) const {
    const ArmLook& look = m_design.arms;
    const double a = qDegreesToRadians(degrees);
    // The angle counts from straight down: 0 points down, 90 points sideways and 180 points up.
    // side -1 mirrors the angle for the left arm.
    const QPointF hand = shoulder + QPointF(side * std::sin(a), std::cos(a)) * look.length;
    // The same line is drawn twice, first 4.5 wider in the outline colour and then in the fill,
    // which leaves a rim of 2.25 pixels on each side.
    p.setPen(pen(m_design.face.outline, look.width + 4.5));
    p.drawLine(shoulder, hand);
    p.setPen(pen(look.fill, look.width));
    p.drawLine(shoulder, hand);
    if (look.hand.isValid()) {
        p.setPen(pen(m_design.face.outline, 2));
        p.setBrush(look.hand);
        // The hand circle has a radius of three quarters of the arm width, for example 6.375 at
        // the default width of 8.5.
        p.drawEllipse(hand, look.width * 0.75, look.width * 0.75);
    }
}

void Artist::smile(QPainter& p) const {
    const QPointF at = m_design.layout.mouth;
    QPainterPath path(at + QPointF(-7, -2));
    // The control point is 7 below the ends, so the curve dips downward.
    path.quadTo(at + QPointF(0, 5), at + QPointF(7, -2));
    p.setPen(pen(m_design.face.mouth, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Artist::eye(QPainter& p, QPointF c, const Pose& pose) const {
    const FaceColors& colors = m_design.face;
    const QSizeF size = m_design.layout.eye;
    const double rx = size.width() / 2, ry = size.height() / 2;
    // Happy eyes replace the whole eye with an upward arch, with no white, pupil or lid.
    if (pose.happyEyes) {
        QPainterPath path(c + QPointF(-rx + 2, 3));
        path.quadTo(c + QPointF(0, -ry + 3), c + QPointF(rx - 2, 3));
        p.setPen(pen(colors.outline, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        return;
    }
    const QRectF white(c.x() - rx, c.y() - ry, size.width(), size.height());
    p.setPen(pen(colors.outline, 2));
    p.setBrush(colors.white);
    p.drawEllipse(white);
    const double r = m_design.layout.pupil;
    // look values of ±1 move the pupil to the edge of the white along each axis. With the default
    // 20 by 24 eye and radius 5 that is 10-5-1 = 4 pixels across and 12-5-2 = 5 pixels up or down.
    const QPointF pupil = c + QPointF(pose.lookX * (rx - r - 1), pose.lookY * (ry - r - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(colors.pupil);
    p.drawEllipse(pupil, r, r);
    p.setBrush(colors.white);
    p.drawEllipse(pupil + QPointF(-r * 0.36, -r * 0.4), r * 0.32, r * 0.32);
    if (pose.eyeOpen >= 1)
        return;
    // The lid comes down from the top in the skin's colour.
    p.save();
    QPainterPath inside;
    // The clip is the white shrunk by one pixel, so the lid never covers the outline drawn above.
    inside.addEllipse(white.adjusted(1, 1, -1, -1));
    p.setClipPath(inside);
    // With a height of 24 and eyeOpen 0.5, the edge sits 12 below the top and the lid covers the
    // upper half; at 0 it covers the whole white.
    const double edge = white.top() + (1 - pose.eyeOpen) * white.height();
    p.fillRect(QRectF(white.left(), white.top(), white.width(), edge - white.top()), colors.lid);
    p.restore();
    p.setPen(pen(colors.outline, 2));
    if (pose.eyeOpen <= 0) {
        QPainterPath lash(c + QPointF(-rx + 1, 0));
        lash.quadTo(c + QPointF(0, ry / 2), c + QPointF(rx - 1, 0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lash);
    } else {
        // This is the ellipse's half-width at the lid's height. At eyeOpen 0.5 the edge lies at
        // the centre, so the line spans the full width. The max clamps it to 0 when the edge falls
        // outside the ellipse.
        const double half = std::sqrt(std::max(0.0, 1 - std::pow((edge - c.y()) / ry, 2))) * rx;
        p.drawLine(QPointF(c.x() - half, edge), QPointF(c.x() + half, edge));
    }
}

QImage Artist::body(const Pose& pose) const {
    QImage image = canvas();
    QPainter p(&image);
    // Arms, then crest, then body: each later shape covers the roots of the earlier ones.
    place(p, pose);
    arm(p, m_design.arms.leftShoulder, pose.leftArm, -1);
    arm(p, m_design.arms.rightShoulder, pose.rightArm, 1);
    p.save();
    p.translate(m_design.crestBase);
    // The crest function draws about its own origin, so it sways around crestBase.
    p.rotate(pose.crestTilt);
    m_design.crest(p);
    p.restore();
    m_design.body(p);
    return image;
}

QImage Artist::face(const Pose& pose) const {
    QImage image = canvas();
    QPainter p(&image);
    place(p, pose);
    eye(p, m_design.layout.leftEye, pose);
    eye(p, m_design.layout.rightEye, pose);
    smile(p);
    return image;
}

QImage Artist::whole(const Pose& pose) const {
    QImage image = body(pose);
    QPainter p(&image);
    // Both images already carry the pose transform, so the face goes on unshifted.
    p.drawImage(0, 0, face(pose));
    return image;
}

QImage Artist::mouth(nv::acs::MouthShape shape) const {
    using nv::acs::MouthShape;
    const QPointF at = m_design.layout.mouth;
    const QSizeF ground = m_design.layout.ground;
    QImage image = canvas();
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(m_design.face.ground);
    // The ground ellipse covers the closed smile from the face layer. It is drawn before
    // antialiasing is switched on, so its edge pixels are solid.
    p.drawEllipse(at, ground.width(), ground.height());
    p.setRenderHint(QPainter::Antialiasing);
    if (shape == MouthShape::Closed) {
        smile(p);
        return image;
    }
    // How wide and high the mouth opens, by shape.
    static constexpr double Open[nv::acs::MouthShapeCount][2] = {
        {0, 0}, {14, 4}, {14, 6}, {15, 9}, {16, 12}, {10, 8}, {6, 6}};
    // Each row holds the opening's width and height for one shape, indexed by the shape's value.
    const QSizeF open(Open[int(shape)][0], Open[int(shape)][1]);
    QPainterPath hole;
    hole.addEllipse(at, open.width() / 2, open.height() / 2);
    p.setBrush(m_design.face.mouth);
    p.drawPath(hole);
    // Only the rows {15,9}, {16,12} and {10,8} reach this height. For {16,12} the tongue is
    // centred 6 below the mouth with radii 5.33 by 4. It is clipped to the hole, so only its upper
    // half shows.
    if (open.height() >= 8) {
        p.setClipPath(hole);
        p.setBrush(m_design.face.tongue);
        p.drawEllipse(at + QPointF(0, open.height() / 2), open.width() / 3, open.height() / 3);
    }
    return image;
}

} // namespace nv::makecharacter
