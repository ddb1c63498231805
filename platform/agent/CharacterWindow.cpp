/*
 * Shows a character's frames in a frameless, always-on-top tool window. Each new frame is stored
 * and repainted, and where it has transparency it also becomes the window mask. A left-button drag
 * moves the window and emits moved. A double click is reported with Agent-style button and key
 * codes. The right-click menu is built from the current commands, and the chosen one is reported
 * by name.
 */
#include "agent/CharacterWindow.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace nv::agent {

namespace {

// Any other button reports 0.
int agentButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int agentShift(Qt::KeyboardModifiers modifiers) {
    // Modifiers add up as bits: Shift with Alt gives 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

CharacterWindow::CharacterWindow(const QSize& frameSize)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(frameSize);
}

void CharacterWindow::setFrame(const QImage& image) {
    frame_ = image;
    // Clicks through the transparent part reach the windows below.
    if (!image.isNull() && image.hasAlphaChannel() &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        setMask(QBitmap::fromImage(image.createAlphaMask()));
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Source mode clears the window to transparent first, so no part of the previous frame shows
    // through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, frame_);
}

void CharacterWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // The offset keeps the point grabbed under the cursor during the drag.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
        emit moved();
    }
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void CharacterWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click ends any drag that its first press began.
    dragging_ = false;
    // Coordinates are relative to the window, not the screen.
    const QPoint at = event->position().toPoint();
    emit doubleClicked(agentButton(event->button()), agentShift(event->modifiers()), at.x(),
                       at.y());
}

void CharacterWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    for (const AgentCommand& command : std::as_const(commands_)) {
        // Hidden commands are left out; disabled ones are listed but cannot be chosen.
        if (!command.visible)
            continue;
        QAction* action = menu.addAction(command.caption);
        action->setEnabled(command.enabled);
        // The command's name rides on the action and is what commandChosen reports.
        action->setData(command.name);
    }
    // When no command is visible, no menu opens at all.
    if (menu.isEmpty())
        return;
    // Reported once the menu is closed: whatever the command does (even unloading the
    // character) then happens outside the menu's own event loop.
    if (const QAction* chosen = menu.exec(event->globalPos()))
        emit commandChosen(chosen->data().toString());
}

} // namespace nv::agent
