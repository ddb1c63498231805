/*
 * Turns mouse releases, pointer moves and activation keys into the label's signals, and draws a
 * frame while the label has the focus.
 */
#include "options/ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace nv::options {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, move events come only while a button is held, so hovered would not fire on
    // a plain pass.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setTextFormat(Qt::PlainText);
}

void ClickLabel::setUnderlined(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the label and released outside it is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    QLabel::mouseMoveEvent(event);
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        // Returned without the base handler, so the activation key goes no further.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// Keyboard users see where they are: a dotted frame like a focused button's.
void ClickLabel::focusInEvent(QFocusEvent* event) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QLabel::focusInEvent(event);
}

void ClickLabel::focusOutEvent(QFocusEvent* event) {
    setFrameStyle(QFrame::NoFrame);
    QLabel::focusOutEvent(event);
}

} // namespace nv::options
