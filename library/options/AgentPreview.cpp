/*
 * Reads a character file's name, description and first renderable frame for the Agent list. It
 * falls back to a drawn placeholder figure when the file is missing, too large or unreadable, or
 * has no frame that renders.
 */
#include "options/AgentPreview.h"

#include "acs/Character.h"
#include "acs/FrameRenderer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace nv::options {

namespace {

// Characters are a few megabytes; a bigger file is not read just for a list picture.
constexpr qint64 MaxPreviewFileSize = 64 * 1024 * 1024;

// Tries RestPose first, then the IdlingLevel1 state's animations, then every animation, and keeps
// the first whose frame 0 renders; returns an empty image if none does.
QImage restPose(const acs::Character& character) {
    QStringList candidates = character.stateAnimations(QStringLiteral("IdlingLevel1"));
    candidates.prepend(QStringLiteral("RestPose"));
    candidates << character.animationNames();
    acs::FrameRenderer renderer(character);
    for (const QString& name : candidates) {
        const QImage frame = renderer.render(name, 0);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

} // namespace

QPixmap plainAgentPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 90), 1));
    painter.setBrush(QColor(128, 128, 255));
    const qreal s = size;
    // The placeholder is a head circle over a curved body, laid out in fractions of size.
    painter.drawEllipse(QRectF(s * 0.3, s * 0.08, s * 0.4, s * 0.4)); // head
    QPainterPath body;
    body.moveTo(s * 0.15, s * 0.95);
    body.cubicTo(s * 0.15, s * 0.45, s * 0.85, s * 0.45, s * 0.85, s * 0.95);
    body.closeSubpath();
    painter.drawPath(body);
    return picture;
}

AgentPreview readAgentPreview(const QString& path, int size, int langId) {
    AgentPreview preview;
    // Set first so that each early return still carries a picture.
    preview.picture = plainAgentPicture(size);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxPreviewFileSize)
        return preview;
    const std::optional<acs::Character> character = acs::Character::load(path);
    if (!character)
        return preview;
    preview.name = character->name(std::uint16_t(langId));
    preview.description = character->description(std::uint16_t(langId));
    const QImage pose = restPose(*character);
    // Scaled to fit while keeping proportions: a 64x48 pose at size 32 becomes 32x24.
    if (!pose.isNull() && pose.width() > 0 && pose.height() > 0)
        preview.picture = QPixmap::fromImage(
            pose.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return preview;
}

} // namespace nv::options
