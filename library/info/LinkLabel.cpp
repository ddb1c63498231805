/*
 * A QLabel that switches between a plain and a link look through setLinkStyle, keeping the choice
 * in link_. Font, colour, cursor, focus policy and accessible role are all reset together on each
 * call, so either look fully replaces the other. A mouse release turns into clicked in both looks,
 * keys only for a link, and paintEvent adds the style's focus frame while the label has the focus.
 */
#include "info/LinkLabel.h"

#include "ui/AccessibleRoles.h"
#include "ui/DialogFont.h"
#include "ui/VbColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace nv::info {

namespace {

constexpr std::uint32_t LinkColor = 0xFF0000; // blue, written blue-green-red

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setLinkStyle(false);
}

void LinkLabel::setLinkStyle(bool link) {
    link_ = link;
    // The font is rebuilt from the dialog font each time, so switching back to plain removes the
    // underline.
    QFont font = ui::dialogFont();
    font.setUnderline(link);
    setFont(font);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText,
                    link ? ui::vbColor(LinkColor) : QPalette().color(QPalette::WindowText));
    setPalette(colors);
    if (link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Keyboard users reach a link like any other control; a plain label is passed over.
    // A click does not take the focus, so Return afterwards still answers OK.
    setFocusPolicy(link ? Qt::TabFocus : Qt::NoFocus);
    setAccessibleDescription(link ? tr("Link") : QString());
    if (link)
        ui::markAsLink(this);
    else
        setProperty("nvAccessibleRole", QVariant());
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the label counts, so pressing and dragging off the label cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A link takes Enter, Return and Space for itself and returns before QLabel sees them.
        if (link_) {
            emit clicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The focus frame is drawn on top of the label's own painting, with the window colour as its
    // background.
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace nv::info
