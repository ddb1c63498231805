#include "Artist.h"

#include "resources/OloColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace nv::makechar {

namespace {

using namespace nv::resources::olo;

const QPointF LeftEye(50, 62);
const QPointF RightEye(78, 62);
const QPointF MouthAt(64, 94);

QImage canvas() {
    QImage image(Artist::Size, Artist::Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Scale around the feet, then lift: every layer of a pose shares this.
void place(QPainter& p, const Pose& pose) {
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(64, 124);
    p.scale(pose.scale, pose.scale);
    p.translate(-64, -124);
    p.translate(0, -pose.lift);
}

QPen pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void arm(QPainter& p, QPointF shoulder, double degrees, double side) {
    const double a = qDegreesToRadians(degrees);
    const QPointF hand = shoulder + QPointF(side * std::sin(a), std::cos(a)) * 26;
    p.setPen(pen(Outline, 13));
    p.drawLine(shoulder, hand);
    p.setPen(pen(Body, 8.5));
    p.drawLine(shoulder, hand);
}

void sprout(QPainter& p, double tilt) {
    p.save();
    p.translate(64, 40);
    p.rotate(tilt);
    p.setPen(pen(Stem, 3));
    p.drawLine(QPointF(0, 4), QPointF(0, -16));
    p.setPen(pen(Stem, 1.5));
    p.setBrush(Leaf);
    for (double side : {-1.0, 1.0}) {
        p.save();
        p.translate(0, -15);
        p.rotate(side * 35);
        p.drawEllipse(QRectF(side > 0 ? 0 : -16, -5, 16, 10));
        p.restore();
    }
    p.restore();
}

void smile(QPainter& p) {
    QPainterPath path(MouthAt + QPointF(-7, -2));
    path.quadTo(MouthAt + QPointF(0, 5), MouthAt + QPointF(7, -2));
    p.setPen(pen(Mouth, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void eye(QPainter& p, QPointF c, const Pose& pose) {
    if (pose.happyEyes) {
        QPainterPath path(c + QPointF(-8, 3));
        path.quadTo(c + QPointF(0, -9), c + QPointF(8, 3));
        p.setPen(pen(Outline, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        return;
    }
    const QRectF white(c.x() - 10, c.y() - 12, 20, 24);
    p.setPen(pen(Outline, 2));
    p.setBrush(White);
    p.drawEllipse(white);
    const QPointF pupil = c + QPointF(pose.lookX * 4, pose.lookY * 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Pupil);
    p.drawEllipse(pupil, 5, 5);
    p.setBrush(White);
    p.drawEllipse(pupil + QPointF(-1.8, -2), 1.6, 1.6);
    if (pose.eyeOpen >= 1)
        return;
    // The lid comes down from the top in the body's colour.
    p.save();
    QPainterPath inside;
    inside.addEllipse(white.adjusted(1, 1, -1, -1));
    p.setClipPath(inside);
    const double edge = white.top() + (1 - pose.eyeOpen) * white.height();
    p.fillRect(QRectF(white.left(), white.top(), white.width(), edge - white.top()), Body);
    p.restore();
    p.setPen(pen(Outline, 2));
    if (pose.eyeOpen <= 0) {
        QPainterPath lash(c + QPointF(-9, 0));
        lash.quadTo(c + QPointF(0, 6), c + QPointF(9, 0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lash);
    } else {
        const double half = std::sqrt(std::max(0.0, 1 - std::pow((edge - c.y()) / 12, 2))) * 10;
        p.drawLine(QPointF(c.x() - half, edge), QPointF(c.x() + half, edge));
    }
}

} // namespace

QList<QColor> Artist::colors() {
    return {Outline, Body, Belly, White, Pupil, Cheek, Mouth, Tongue, Leaf, Stem, Feet};
}

QPointF Artist::mouthCenter() {
    return MouthAt;
}

QImage Artist::body(const Pose& pose) {
    QImage image = canvas();
    QPainter p(&image);
    place(p, pose);
    sprout(p, pose.sproutTilt);
    arm(p, QPointF(33, 82), pose.leftArm, -1);
    arm(p, QPointF(95, 82), pose.rightArm, 1);
    p.setPen(pen(Outline, 2));
    p.setBrush(Feet);
    p.drawEllipse(QRectF(36, 110, 26, 13));
    p.drawEllipse(QRectF(66, 110, 26, 13));
    p.setPen(pen(Outline, 2.5));
    p.setBrush(Body);
    p.drawEllipse(QRectF(24, 36, 80, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(Belly);
    p.drawEllipse(QRectF(39, 70, 50, 40));
    p.setBrush(Cheek);
    p.drawEllipse(QPointF(36, 82), 5, 3.5);
    p.drawEllipse(QPointF(92, 82), 5, 3.5);
    return image;
}

QImage Artist::face(const Pose& pose) {
    QImage image = canvas();
    QPainter p(&image);
    place(p, pose);
    eye(p, LeftEye, pose);
    eye(p, RightEye, pose);
    smile(p);
    return image;
}

QImage Artist::whole(const Pose& pose) {
    QImage image = body(pose);
    QPainter p(&image);
    p.drawImage(0, 0, face(pose));
    return image;
}

QImage Artist::mouth(nv::agent::MouthShape shape) {
    using nv::agent::MouthShape;
    QImage image = canvas();
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Belly);
    p.drawEllipse(MouthAt, 13, 9);
    p.setRenderHint(QPainter::Antialiasing);
    QSizeF open;
    switch (shape) {
    case MouthShape::Closed:
        smile(p);
        return image;
    case MouthShape::Wide1:
        open = {14, 4};
        break;
    case MouthShape::Wide2:
        open = {14, 6};
        break;
    case MouthShape::Wide3:
        open = {15, 9};
        break;
    case MouthShape::Wide4:
        open = {16, 12};
        break;
    case MouthShape::Medium:
        open = {10, 8};
        break;
    case MouthShape::Narrow:
        open = {6, 6};
        break;
    }
    QPainterPath hole;
    hole.addEllipse(MouthAt, open.width() / 2, open.height() / 2);
    p.setBrush(Mouth);
    p.drawPath(hole);
    if (open.height() >= 8) {
        p.setClipPath(hole);
        p.setBrush(Tongue);
        p.drawEllipse(MouthAt + QPointF(0, open.height() / 2), open.width() / 3, open.height() / 3);
    }
    return image;
}

} // namespace nv::makechar
