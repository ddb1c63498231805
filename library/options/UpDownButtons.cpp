/*
 * Stacks two arrow buttons with no margins or spacing and turns their clicks into one stepped
 * signal carrying +1 or -1. Auto-repeat makes a held button emit stepped again and again.
 */
#include "options/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace nv::options {

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        // The buddy box takes the keys (Up/Down step it), so Tab skips the arrows.
        button->setFocusPolicy(Qt::NoFocus);
        // Expanding lets the two buttons share the widget's height equally.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setIconSize(QSize(7, 7));
        layout->addWidget(button);
    }
    // Screen readers announce each button by the step it makes.
    up_->setAccessibleName(QStringLiteral("+1"));
    down_->setAccessibleName(QStringLiteral("-1"));
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

} // namespace nv::options
