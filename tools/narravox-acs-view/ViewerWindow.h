#pragma once
// A plain window that plays a character's animations, for users checking their files.

#include "agent/AnimationPlayer.h"

#include <QImage>
#include <QRasterWindow>
#include <QStringList>

namespace nv::acsview {

class ViewerWindow : public QRasterWindow {
public:
    // Plays the animations in turn, from the first again after the last.
    ViewerWindow(const nv::acs::Character& character, QStringList animations);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void next();

    nv::agent::AnimationPlayer m_player;
    QStringList m_animations;
    qsizetype m_next = 0;
    QImage m_image;
};

} // namespace nv::acsview
