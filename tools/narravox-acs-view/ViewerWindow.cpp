/*
 * Plays the chosen animations one after another in a QRasterWindow: each frame the AnimationPlayer
 * emits is stored and repainted, and when an animation finishes, a 600 ms timer starts the next
 * one, wrapping to the first. The window opens at twice the character's size and scales each frame
 * to fit.
 */
#include "ViewerWindow.h"

#include <QPainter>
#include <QTimer>

namespace nv::acsview {

ViewerWindow::ViewerWindow(const nv::acs::Character& character, QStringList animations)
    : m_player(character), m_animations(std::move(animations)) {
    setTitle(character.name());
    resize(character.size() * 2);
    connect(&m_player, &nv::agent::AnimationPlayer::frameChanged, this, [this](const QImage& i) {
        m_image = i;
        update();
    });
    // A short pause between animations keeps each one readable.
    connect(&m_player, &nv::agent::AnimationPlayer::animationFinished, this,
            [this] { QTimer::singleShot(600, this, [this] { next(); }); });
    next();
}

void ViewerWindow::next() {
    if (m_animations.isEmpty())
        return;
    const QString name = m_animations[m_next];
    // The modulo wraps the index, so with three names m_next runs 0, 1, 2, 0.
    m_next = (m_next + 1) % m_animations.size();
    setTitle(QStringLiteral("%1 - %2").arg(m_player.character().name(), name));
    m_player.play(name);
}

void ViewerWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(QPoint(), size()), QColor(0xe8, 0xe8, 0xe8));
    if (m_image.isNull())
        return;
    // The frame keeps its aspect and is centred, so a 200 x 100 image in a 300 x 300 window
    // becomes 300 x 150, drawn from y 75.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawImage(
        QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
        m_image);
}

} // namespace nv::acsview
