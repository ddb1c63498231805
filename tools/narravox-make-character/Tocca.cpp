/*
 * Defines the robot Tocca as a Design: names, descriptions in English and German, identifier,
 * voice, face and body colours, layout, arms, and two drawing callbacks. The antenna callback is
 * the crest and draws around its own origin, which crestBase places at the top of the shell. The
 * body callback paints wheels, side bolts, shell, screen, cheeks and a small light, in that order,
 * so each later shape covers parts of the earlier ones.
 */
#include "Cast.h"

#include "Artist.h"

#include <QPainter>

namespace nv::makecharacter {

namespace {

const QColor Outline(0x2b, 0x26, 0x45);
const QColor Shell(0xb3, 0x9d, 0xdb);
const QColor Screen(0xf3, 0xee, 0xfc);
const QColor Limb(0x7e, 0x57, 0xc2);
const QColor Light(0xff, 0xca, 0x28);
const QColor Wheel(0x4a, 0x4e, 0x69);
const QColor Cheek(0xf7, 0xa8, 0xb8);

// Draws upward from the origin (negative y): the stalk reaches -12 and the bulb, centred at -16
// with radius 5.5, tops out at -21.5.
void antenna(QPainter& p) {
    p.setPen(Artist::pen(Outline, 3));
    p.drawLine(QPointF(0, 0), QPointF(0, -12));
    Artist::ink(p, Light, Artist::pen(Outline, 2));
    p.drawEllipse(QPointF(0, -16), 5.5, 5.5);
}

void body(QPainter& p) {
    // The wheels are painted before the shell. The shell's bottom edge at y 114 covers the tops of
    // the wheels, which start at 106, so only their lower parts show.
    Artist::ink(p, Wheel, Artist::pen(Outline, 2));
    p.drawRoundedRect(QRectF(35, 106, 24, 17), 6, 6);
    p.drawRoundedRect(QRectF(69, 106, 24, 17), 6, 6);
    // Bolts at the sides, half hidden by the shell.
    Artist::ink(p, Light, Artist::pen(Outline, 2));
    p.drawEllipse(QPointF(28, 68), 5, 8);
    p.drawEllipse(QPointF(100, 68), 5, 8);
    Artist::ink(p, Shell, Artist::pen(Outline, 2.5));
    // Shell from (29,32) to (99,114). Its centre x of 64 matches crestBase and the light drawn
    // below.
    p.drawRoundedRect(QRectF(29, 32, 70, 82), 20, 20);
    Artist::ink(p, Screen, Artist::pen(Outline, 1.5));
    // The screen is inset 8 units from the shell at the sides and 12 at the top. The two layout
    // points at (52,65) and (76,65) fall inside it.
    p.drawRoundedRect(QRectF(37, 44, 54, 59), 14, 14);
    Artist::ink(p, Cheek);
    p.drawEllipse(QPointF(45, 83), 4, 3);
    p.drawEllipse(QPointF(83, 83), 4, 3);
    Artist::ink(p, Light, Artist::pen(Outline, 1.5));
    p.drawEllipse(QPointF(64, 108), 3, 3);
}

} // namespace

Design tocca() {
    Design d =
        named("Tocca", "A little purple robot whose antenna lights up when it has an idea.",
              "Ein kleiner lila Roboter, dessen Antenne leuchtet, wenn er eine Idee hat.",
              QUuid(0x9ef39e3b, 0x15da, 0x40df, 0xbf, 0x74, 0x22, 0x35, 0x34, 0xea, 0xc4, 0xb3));
    // eSpeak NG's American English (espeak, gmw/en-US): a voice that suits a robot.
    d.voice =
        voice(QUuid(0x8bcfe2bc, 0x7c7d, 0x52c3, 0xb2, 0x68, 0xd4, 0x67, 0x3b, 0xc5, 0x43, 0x77),
              170, 120, 0);
    d.face = {
        Outline, Screen, Screen, QColor(0x1d, 0x24, 0x33), Qt::white, QColor(0x5b, 0x1a, 0x2b)};
    d.bodyColors = {Shell, Limb, Light, Wheel, Cheek};
    d.layout = {{52, 65}, {76, 65}, {18, 22}, 5.5, {64, 90}, {12, 8}};
    // The two arm points at x 32 and 96 sit just inside the shell's side edges at 29 and 99, at
    // the height of the bolts' lower halves.
    d.arms = {{32, 84}, {96, 84}, 23, 6.5, Limb, Light};
    // The antenna's base is 2 units below the shell's top edge at y 32, so the stalk starts inside
    // the outline.
    d.crestBase = {64, 34};
    d.crest = antenna;
    d.body = body;
    return d;
}

} // namespace nv::makecharacter
