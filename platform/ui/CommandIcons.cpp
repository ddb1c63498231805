/*
 * Builds the list of command icons. Each drawing lambda is painted into a transparent, antialiased
 * 16x16 pixmap. When themed is true, the theme icon with the name at the same index is looked up,
 * with the drawing as its fallback. Both arrays are sized by kCommandIconCount, and their order is
 * the icon index that the model's addButton and setImageList use. The page and textLines helpers
 * are shared by the drawings that show sheets of paper, and coordinates ending in .5 put 1px lines
 * on pixel centres.
 */
#include "ui/CommandIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>
#include <utility>

namespace nv::ui {
namespace {

using Draw = std::function<void(QPainter&)>;

// Draws a sheet whose top-right corner is cut diagonally by 3 units, outlined and filled white.
// The white fill covers whatever lies underneath, which the copy and paste drawings rely on.
void page(QPainter& p, QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

// Draws lines every 2 units, starting 4 below the top, inset 2 on each side, and stopping at least
// 1 unit above the bottom. With r = (1.5, 1.5, 8, 10) the bottom is 11.5, so lines fall at y =
// 5.5, 7.5 and 9.5; 11.5 fails y < 10.5.
void textLines(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(0x70, 0x90, 0xc0), 1));
    for (qreal y = r.top() + 4; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// There is one entry per icon index. A list with too many entries does not compile. A short list
// leaves empty std::function entries, and calling an empty one throws.
const std::array<Draw, kCommandIconCount> kDrawings = {
    // new document
    [](QPainter& p) {
        page(p, QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(QColor(0xf0, 0xb0, 0x00), 1.5));
        p.drawLine(QPointF(12, 1), QPointF(15, 4));
        p.drawLine(QPointF(15, 1), QPointF(12, 4));
    },
    // open
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x8a, 0x6a, 0x10), 1));
        p.setBrush(QColor(0xf6, 0xd3, 0x6b));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        // The tab is drawn after the body, so its rectangle, from y 3.5 to 5.5, overlaps the
        // body's top edge at 4.5.
        p.drawRect(QRectF(1.5, 3.5, 5, 2));
        p.setBrush(QColor(0xfb, 0xe6, 0x9a));
        QPolygonF flap(
            {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)});
        p.drawPolygon(flap);
    },
    // save
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x1f, 0x3a, 0x70), 1));
        p.setBrush(QColor(0x3d, 0x6e, 0xc4));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xc8, 0xc8, 0xc8));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
    },
    // read out: a speaker with sound waves
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x60, 0x20), 1));
        p.setBrush(QColor(0x4c, 0xb0, 0x4c));
        QPolygonF speaker({QPointF(1.5, 5.5), QPointF(4.5, 5.5), QPointF(8.5, 1.5),
                           QPointF(8.5, 14.5), QPointF(4.5, 10.5), QPointF(1.5, 10.5)});
        p.drawPolygon(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x20, 0x60, 0x20), 1.2));
        // Qt arc angles are in sixteenths of a degree, counted counter-clockwise from three
        // o'clock. A start of -60 degrees with a span of 120 gives an arc opening to the right;
        // the second arc's larger rectangle makes the outer wave.
        p.drawArc(QRectF(6, 4, 6, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(6, 1.5, 9, 13), -60 * 16, 120 * 16);
    },
    // options: a gear, light metal with a dark rim, so it reads on light and dark bars
    [](QPainter& p) {
        // Each tooth is drawn twice, first a wide dark stroke and then a narrow light one on top,
        // so the teeth are light with a dark rim. The eight teeth are 45 degrees apart around (8,
        // 8) and run from radius 4.5 to 6.8; the radius-5 body drawn after them hides their inner
        // ends.
        for (const auto& [colour, width] :
             {std::pair{QColor(0x30, 0x30, 0x38), 3.4}, std::pair{QColor(0xc8, 0xcc, 0xd6), 1.8}}) {
            p.setPen(QPen(colour, width));
            for (int i = 0; i < 8; ++i) {
                // save and restore undo the translate and rotate after each tooth; without them
                // each rotation would add to the previous one.
                p.save();
                p.translate(8, 8);
                p.rotate(i * 45);
                p.drawLine(QPointF(0, 4.5), QPointF(0, 6.8));
                p.restore();
            }
        }
        p.setPen(QPen(QColor(0x30, 0x30, 0x38), 1));
        p.setBrush(QColor(0xc8, 0xcc, 0xd6));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setBrush(QColor(0x30, 0x30, 0x38));
        p.drawEllipse(QPointF(8, 8), 2, 2);
    },
    // program settings: a window with sliders
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x30, 0x40, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.setBrush(QColor(0x3d, 0x6e, 0xc4));
        p.drawRect(QRectF(0.5, 1.5, 15, 3));
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
        p.setBrush(QColor(0xe0, 0x80, 0x20));
        // The slider knobs are 2x3 rectangles centred on the track lines: y 7 to 10 around 8.5,
        // and y 10 to 13 around 11.5.
        p.drawRect(QRectF(9.5, 7, 2, 3));
        p.drawRect(QRectF(5.5, 10, 2, 3));
    },
    // cut: scissors
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x50, 0x50, 0x58), 1.3));
        p.drawLine(QPointF(4, 1), QPointF(10.5, 10));
        p.drawLine(QPointF(12, 1), QPointF(5.5, 10));
        p.setPen(QPen(QColor(0xb0, 0x20, 0x20), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
    },
    // copy: two pages
    [](QPainter& p) {
        // The back page is drawn first, so the front page's white fill hides the part where they
        // overlap.
        page(p, QRectF(1.5, 1.5, 8, 10));
        textLines(p, QRectF(1.5, 1.5, 8, 10));
        page(p, QRectF(6.5, 4.5, 8, 10));
        textLines(p, QRectF(6.5, 4.5, 8, 10));
    },
    // paste: a clipboard with a page
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x6a, 0x45, 0x20), 1));
        p.setBrush(QColor(0xc0, 0x8a, 0x50));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawRect(QRectF(4.5, 1.5, 4, 2));
        page(p, QRectF(6.5, 6.5, 8, 9));
        textLines(p, QRectF(6.5, 6.5, 8, 9));
    },
    // help: a question mark in a blue circle
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x1f, 0x3a, 0x90), 1));
        p.setBrush(QColor(0x3d, 0x7e, 0xe4));
        p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        // A pixel size keeps the glyph the same size in the 16-pixel image whatever the screen's
        // DPI.
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    },
    // stop: a red square
    [](QPainter& p) {
        p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
        p.setBrush(QColor(0xd0, 0x30, 0x30));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
    },
};

// Names from the freedesktop icon naming set, in the same order as kDrawings. An entry out of
// place would give an index the wrong theme icon.
constexpr std::array<const char*, kCommandIconCount> kThemeNames = {
    "document-new",      "document-open",       "document-save",
    "audio-volume-high", "preferences-system",  "preferences-desktop",
    "edit-cut",          "edit-copy",           "edit-paste",
    "help-contents",     "media-playback-stop",
};

// A new QPixmap's contents are undefined, so it is filled transparent first. painter.end()
// finishes painting before the pixmap is wrapped in a QIcon.
QIcon drawn(const Draw& draw) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QList<QIcon> commandIcons(bool themed) {
    QList<QIcon> icons;
    for (int i = 0; i < kCommandIconCount; ++i) {
        // The drawing is made even when themed is true, because QIcon::fromTheme uses it when the
        // theme has no icon of that name.
        const QIcon ours = drawn(kDrawings[size_t(i)]);
        icons.append(themed ? QIcon::fromTheme(QString::fromLatin1(kThemeNames[size_t(i)]), ours)
                            : ours);
    }
    return icons;
}

} // namespace nv::ui
