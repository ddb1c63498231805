/*
 * Turns Artist drawings into the frame data of a character file. Each drawing is mapped to palette
 * indices, cropped to its opaque pixels and looked up by its content, so an identical layer is
 * stored once and frames refer to it by index plus an offset. The constructor first builds one
 * mouth overlay per shape; frame then adds them to every speakable frame, raised by the pose's
 * lift. finish copies the images and sounds gathered so far into the file.
 */
#include "Builder.h"

#include "acs/ImageRegion.h"

namespace nv::makecharacter {

using namespace nv::agent;

// m_palette is built from m_artist.colors(), which works only because m_artist is declared before
// m_palette. The Artist also holds a reference to design, so design must outlive the Builder.
Builder::Builder(const Design& design) : m_artist(design), m_palette(m_artist.colors()) {
    for (int s = 0; s < MouthShapeCount; ++s) {
        const auto shape = static_cast<MouthShape>(s);
        // Every mouth patch contains at least its ground ellipse, so a crop is expected.
        const auto placed = layer(m_artist.mouth(shape));
        Q_ASSERT(placed);
        MouthOverlay overlay;
        overlay.shape = shape;
        overlay.imageIndex = static_cast<std::uint16_t>(placed->imageIndex);
        overlay.x = placed->x;
        overlay.y = placed->y;
        // The size is read from the stored image, which may be an earlier identical one.
        overlay.width = m_images[placed->imageIndex].width;
        overlay.height = m_images[placed->imageIndex].height;
        m_mouths.append(overlay);
    }
}

std::optional<FrameImage> Builder::layer(const QImage& drawn) {
    const QByteArray all = m_palette.indices(drawn);
    const int w = drawn.width();
    // The box starts inverted, so the first opaque pixel sets all four sides. If right stays -1,
    // the drawing is fully transparent and yields no image.
    int left = w, top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < w; ++x)
            if (static_cast<std::uint8_t>(all[y * w + x]) != Palette::Transparent) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    CharacterImage image;
    image.width = static_cast<std::uint16_t>(right - left + 1);
    image.height = static_cast<std::uint16_t>(bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        image.pixels.append(all.mid(y * w + left, image.width));
    // The width is part of the key because equal bytes can form different shapes: 8 bytes may be 4
    // by 2 or 2 by 4.
    const QByteArray key = QByteArray::number(image.width) + 'x' + image.pixels;
    std::uint32_t index = 0;
    if (auto it = m_known.constFind(key); it != m_known.constEnd()) {
        index = *it;
    } else {
        // The region is computed only for an image seen for the first time.
        image.region = ImageRegion::fromImage(image, Palette::Transparent);
        index = static_cast<std::uint32_t>(m_images.size());
        m_images.append(image);
        m_known.insert(key, index);
    }
    // left and top place the crop back at its spot on the 128 by 128 canvas.
    return FrameImage{index, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)};
}

Frame Builder::frame(const Step& step) {
    Frame frame;
    frame.duration = static_cast<std::uint16_t>(step.duration);
    frame.exitFrame = static_cast<std::int16_t>(step.exitFrame);
    frame.branches = step.branches;
    // A sound of -1 leaves soundIndex at its default.
    if (step.sound >= 0)
        frame.soundIndex = static_cast<std::uint16_t>(step.sound);
    // A pose that is not speakable gets one merged layer and no mouth overlays.
    if (!step.pose.speakable()) {
        if (const auto whole = layer(m_artist.whole(step.pose)))
            frame.images.append(*whole);
        return frame;
    }
    // The face is on top, so it comes first.
    for (const QImage& drawn : {m_artist.face(step.pose), m_artist.body(step.pose)})
        if (const auto placed = layer(drawn))
            frame.images.append(*placed);
    for (MouthOverlay overlay : m_mouths) {
        // The overlays were placed at lift 0, so a lift of 5 moves each of them 5 rows up.
        overlay.y = static_cast<std::int16_t>(overlay.y - step.pose.lift);
        frame.overlays.append(overlay);
    }
    return frame;
}

Animation Builder::animation(const QString& name, TransitionType transition,
                             const QList<Step>& steps, const QString& returnTo) {
    Animation animation;
    animation.name = name;
    animation.transition = transition;
    animation.returnAnimation = returnTo;
    for (const Step& step : steps)
        animation.frames.append(frame(step));
    return animation;
}

int Builder::addSound(const QByteArray& wave) {
    m_sounds.append(wave);
    // Returns the new sound's position, starting at 0 for the first sound.
    return static_cast<int>(m_sounds.size() - 1);
}

void Builder::finish(CharacterFile& file) const {
    // This replaces the file's lists, so it must come after the last animation call; every frame
    // can add images.
    file.images = m_images;
    file.sounds = m_sounds;
}

} // namespace nv::makecharacter
