/*
 * Builds one PNG that shows several written character files side by side. Every file is loaded
 * first, so one unreadable file fails the whole sheet with its path and reason, and nothing is
 * drawn. Each character then gets a fixed-width cell: its "RestPose" frame 0, rendered by the acs
 * frame renderer and scaled into a square box, with its bold name and word-wrapped description
 * beneath. The sheet's size follows from the cell constants and the number of characters.
 */
#include "Sheet.h"

#include "acs/Character.h"
#include "acs/FrameRenderer.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace nv::makecharacter {

namespace {

constexpr int Zoom = 2;
constexpr int CellWidth = 300;
// 128 * 2 = 256: each rest frame is scaled to fit a 256×256 box, keeping its aspect ratio.
constexpr int Picture = 128 * Zoom;
constexpr int TextHeight = 84;

void drawCell(QPainter& p, const nv::acs::Character& character, const QRect& cell) {
    nv::acs::FrameRenderer renderer(character);
    const QImage rest =
        renderer.render("RestPose", 0)
            .scaled(Picture, Picture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred across the cell: (300 - 256) / 2 = 22 pixels in from the cell's left edge.
    p.drawImage(cell.left() + (cell.width() - Picture) / 2, cell.top(), rest);
    // The text box starts right under the picture and is inset 12 pixels on each side, so it is
    // 276 pixels wide.
    QRect text(cell.left() + 12, cell.top() + Picture, cell.width() - 24, TextHeight);
    QFont font("DejaVu Sans");
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x26, 0x2b, 0x33));
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, character.name());
    font.setPixelSize(14);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor(0x4a, 0x50, 0x5a));
    // The description starts 32 pixels below the top of the name's box, which leaves room for the
    // 22-pixel bold name, and it wraps within the 276-pixel width.
    p.drawText(text.adjusted(0, 32, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               character.description());
}

} // namespace

bool writeSheet(const QStringList& characterFiles, const QString& png, QString* error) {
    QList<nv::acs::Character> characters;
    for (const QString& file : characterFiles) {
        QString why;
        const auto loaded = nv::acs::Character::load(file, &why);
        if (!loaded) {
            *error = file + ": " + why;
            return false;
        }
        characters.append(*loaded);
    }
    // Width grows with the character count and height is fixed: three characters give 900 × (256 +
    // 84 + 12) = 900×352.
    QImage sheet(CellWidth * int(characters.size()), Picture + TextHeight + 12,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xf4, 0xf6, 0xf8));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < characters.size(); ++i)
        drawCell(p, characters[i], QRect(i * CellWidth, 6, CellWidth, sheet.height() - 6));
    // The painter is ended before saving, so all drawing has reached the image by the time it is
    // written.
    p.end();
    if (!sheet.save(png, "PNG")) {
        *error = "cannot write " + png;
        return false;
    }
    return true;
}

} // namespace nv::makecharacter
