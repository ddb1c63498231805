/*
 * Paints the language dialog's pictures into transparent pixmaps with QPainter, with no image
 * files. languageFlag picks a drawing routine by key and frames the flag; languagePicture builds a
 * globe and a speech bubble. Both flags share FlagRect, a 16 by 12 band two pixels below the top
 * of the 16-pixel square, so they line up in the list.
 */
#include "forms/LanguagePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace nv::forms {

namespace {

constexpr int IconSize = 16;
// The flag keeps a landscape look inside the square icon.
const QRect FlagRect(0, 2, 16, 12);

void drawUnitedStates(QPainter& painter) {
    const QColor red(178, 34, 52), white(255, 255, 255), blue(60, 59, 110);
    painter.fillRect(FlagRect, white);
    // Thirteen stripes do not fit into 12 pixels: alternate one pixel each, red first.
    for (int row = 0; row < FlagRect.height(); row += 2)
        painter.fillRect(FlagRect.left(), FlagRect.top() + row, FlagRect.width(), 1, red);
    const QRect canton(FlagRect.left(), FlagRect.top(), 7, 6);
    painter.fillRect(canton, blue);
    // Stars are single white pixels on the odd rows of the canton, staggered every other star row:
    // row 1 starts at x 1, row 3 at x 2, row 5 at x 1 again, each stepping by 2 within the 7-pixel
    // width.
    for (int y = 1; y < canton.height(); y += 2) {
        for (int x = 1 + (y / 2) % 2; x < canton.width(); x += 2)
            painter.fillRect(canton.left() + x, canton.top() + y, 1, 1, white);
    }
}

void drawGermany(QPainter& painter) {
    // 12 pixels give three bands of 4. last takes what the division leaves, so a height not
    // divisible by three still fills the flag to its bottom edge.
    const int band = FlagRect.height() / 3;
    const int last = FlagRect.height() - 2 * band;
    painter.fillRect(FlagRect.left(), FlagRect.top(), FlagRect.width(), band, QColor(0, 0, 0));
    painter.fillRect(FlagRect.left(), FlagRect.top() + band, FlagRect.width(), band,
                     QColor(221, 0, 0));
    painter.fillRect(FlagRect.left(), FlagRect.top() + 2 * band, FlagRect.width(), last,
                     QColor(255, 206, 0));
}

} // namespace

QPixmap languageFlag(const QString& key) {
    const bool us = key == QLatin1String("US");
    // Unknown keys get a null pixmap, so such a list row would show no icon.
    if (!us && key != QLatin1String("DE"))
        return QPixmap();
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (us)
        drawUnitedStates(painter);
    else
        drawGermany(painter);
    // A thin edge keeps a white or light flag apart from the list's background.
    painter.setPen(QColor(128, 128, 128));
    // Shrunk by one pixel on the right and bottom because a stroked QRect covers its size plus the
    // pen width. The frame then runs from x 0 to 15 and from y 2 to 13, inside the pixmap.
    painter.drawRect(FlagRect.adjusted(0, 0, -1, -1));
    return pixmap;
}

QPixmap languagePicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The globe.
    const QRectF globe(1.5, 7.5, 23, 23);
    painter.setPen(QPen(QColor(20, 60, 130), 1.2));
    painter.setBrush(QColor(70, 140, 220));
    painter.drawEllipse(globe);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(225, 238, 255), 1.0));
    // A narrower ellipse of the same height gives the meridian arcs. The 6.5 insets on each side
    // leave it 10 pixels wide inside the 23-pixel globe.
    painter.drawEllipse(globe.adjusted(6.5, 0, -6.5, 0));
    painter.drawLine(QPointF(globe.center().x(), globe.top()),
                     QPointF(globe.center().x(), globe.bottom()));
    painter.drawLine(QPointF(globe.left(), globe.center().y()),
                     QPointF(globe.right(), globe.center().y()));
    painter.drawLine(QPointF(globe.left() + 3, globe.top() + 6),
                     QPointF(globe.right() - 3, globe.top() + 6));
    painter.drawLine(QPointF(globe.left() + 3, globe.bottom() - 6),
                     QPointF(globe.right() - 3, globe.bottom() - 6));
    // The speech bubble above it.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(15.5, 0.5, 16, 11), 3, 3);
    // The tail is a triangle starting at the bubble's bottom edge (y 11.5). simplified() merges it
    // with the rounded rectangle, so the outline is drawn as one shape with no line across the
    // join.
    bubble.moveTo(19, 11.5);
    bubble.lineTo(17, 15.5);
    bubble.lineTo(23, 11.5);
    painter.setPen(QPen(QColor(90, 90, 90), 1.0));
    painter.setBrush(QColor(255, 255, 240));
    painter.drawPath(bubble.simplified());
    painter.setPen(QPen(QColor(90, 90, 90), 1.2));
    // Two text strokes inside the bubble, 3.5 pixels apart, the second one 3 pixels shorter.
    for (int line = 0; line < 2; ++line)
        painter.drawLine(QPointF(18.5, 4 + 3.5 * line), QPointF(28.5 - 3 * line, 4 + 3.5 * line));
    return pixmap;
}

} // namespace nv::forms
