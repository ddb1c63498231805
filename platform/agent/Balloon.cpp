/*
 * Draws a word balloon in a tool window that never takes focus, its size fixed from the style when
 * it is built. setText resets the shown length, showUpTo raises it, and each paint wraps the shown
 * part to the text width and draws only the last lines that fit. placeBeside moves the balloon
 * above or below the character, sets where the tail points, and reshapes the window to the
 * outline.
 */
#include "agent/Balloon.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextLayout>

namespace nv::agent {

namespace {
constexpr int Padding = 8;
constexpr int TailHeight = 12;
} // namespace

Balloon::Balloon(const BalloonStyle& style)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      style_(style) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(style_.font);
    const QFontMetrics metrics(style_.font);
    // Width is the average character width times charsPerLine plus padding; height is the lines
    // plus padding plus the tail strip.
    setFixedSize(textWidth() + 2 * Padding,
                 metrics.lineSpacing() * std::max(1, style_.lines) + 2 * Padding + TailHeight);
}

int Balloon::textWidth() const {
    return QFontMetrics(style_.font).averageCharWidth() * std::max(8, style_.charsPerLine);
}

void Balloon::setText(const QString& text) {
    text_ = text;
    shown_ = 0;
    update();
}

void Balloon::showUpTo(qsizetype length) {
    // Out-of-range lengths are clamped, so a negative length shows nothing and one past the end
    // shows everything.
    shown_ = std::clamp<qsizetype>(length, 0, text_.size());
    update();
}

QStringList Balloon::visibleLines() const {
    // simplified() turns line breaks and runs of spaces into single spaces, so the text's own line
    // breaks are not kept.
    const QString shown = text_.left(shown_).simplified();
    QTextLayout layout(shown, style_.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(textWidth());
        lines << shown.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The latest lines stay in view while the text goes on.
    const int keep = std::max(1, style_.lines);
    return lines.size() > keep ? lines.mid(lines.size() - keep) : lines;
}

void Balloon::placeBeside(const QRect& character) {
    const QScreen* screen = QGuiApplication::screenAt(character.center());
    // Without a screen at that point, a 32768-pixel square stands in as the area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 15, 1 << 15);
    int x = character.center().x() - width() / 2;
    // The upper bound never drops below the left edge, so a balloon wider than the area is pinned
    // to the left.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width()));
    // The tail points down, with the balloon above, whenever there is room above the character.
    tailDown_ = character.top() - height() >= area.top();
    const int y = tailDown_ ? character.top() - height() : character.bottom();
    // The tail stays 16 px from either side, so it never leaves the rounded body.
    tailX_ = std::clamp(character.center().x() - x, Padding * 2, width() - Padding * 2);
    move(x, y);
    updateShape();
    update();
}

// The body leaves the tail's strip free at the bottom or top; the 0.5 offsets put the 1 px border
// on pixel centres.
QRectF Balloon::body() const {
    return tailDown_ ? QRectF(0.5, 0.5, width() - 1, height() - TailHeight - 1)
                     : QRectF(0.5, TailHeight + 0.5, width() - 1, height() - TailHeight - 1);
}

QPainterPath Balloon::outline() const {
    const QRectF box = body();
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    QPainterPath tail;
    if (tailDown_) {
        tail.moveTo(tailX_ - 6, box.bottom() - 1);
        tail.lineTo(tailX_, height() - 1);
        tail.lineTo(tailX_ + 6, box.bottom() - 1);
    } else {
        tail.moveTo(tailX_ - 6, box.top() + 1);
        tail.lineTo(tailX_, 0.5);
        tail.lineTo(tailX_ + 6, box.top() + 1);
    }
    tail.closeSubpath();
    // United, the body and tail give one outline with no line between them.
    return path.united(tail);
}

void Balloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style_.border, 1));
    painter.setBrush(style_.background);
    painter.drawPath(outline());

    painter.setPen(style_.text);
    painter.setFont(style_.font);
    const QFontMetrics metrics(style_.font);
    int y = int(body().top()) + Padding + metrics.ascent();
    for (const QString& line : visibleLines()) {
        painter.drawText(Padding, y, line);
        y += metrics.lineSpacing();
    }
}

void Balloon::updateShape() {
    // The offscreen platform draws nothing, so no mask is made there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    // The 2 px pen takes the drawn border line inside the mask, not only the filled area.
    painter.setPen(QPen(Qt::color1, 2));
    painter.setBrush(Qt::color1);
    painter.drawPath(outline());
    painter.end();
    setMask(mask);
}

} // namespace nv::agent
