#pragma once
// What makes one character itself: its names, voice, colours, where its face sits and how
// its body is drawn. Poses, animations, states, mouths and the file are the same for all.

#include "Pose.h"

#include "acs/CharacterInfo.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace nv::makecharacter {

// The colours every face needs; a design adds those of its body.
struct FaceColors {
    QColor outline;
    QColor lid;    // the skin around the eyes: a closing lid has its colour
    QColor ground; // the skin around the mouth: a mouth overlay is painted on it
    QColor pupil;
    QColor white{0xff, 0xff, 0xff};
    QColor mouth{0x6b, 0x1f, 0x2a};
    QColor tongue{0xe8, 0x60, 0x6e};
};

struct FaceLayout {
    QPointF leftEye;
    QPointF rightEye;
    QSizeF eye{20, 24};   // the white
    double pupil = 5;     // radius
    QPointF mouth;        // the closed mouth's middle at lift 0
    QSizeF ground{13, 9}; // radii of the patch a mouth overlay covers
};

// Where an arm starts and how it looks; the pose gives its angle.
struct ArmLook {
    QPointF leftShoulder;
    QPointF rightShoulder;
    double length = 26;
    double width = 8.5;
    QColor fill;
    QColor hand; // invalid: no hand of its own
};

struct Design {
    QString name; // also the file's name: <name>.acs
    QList<nv::acs::LocalizedInfo> texts;
    QUuid guid;
    nv::acs::VoiceInfo voice;
    FaceColors face;
    QList<QColor> bodyColors; // palette: face and body colours together at most 13
    FaceLayout layout;
    ArmLook arms;
    // What sits on the head (sprout, antenna, ears), drawn behind the body in coordinates
    // around crestBase, about which it sways with the pose.
    QPointF crestBase;
    void (*crest)(QPainter& p) = nullptr;
    // Everything else behind the face, in canvas coordinates at lift 0 and full size (the
    // painter is already placed for the pose). Arms and crest are drawn before it.
    void (*body)(QPainter& p) = nullptr;
};

} // namespace nv::makecharacter
