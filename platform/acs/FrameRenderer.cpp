/*
 * Turns a character's palette-indexed images into ARGB images and stacks them into one frame.
 * imageInColor converts each image once and caches it by index, so later frames reuse the
 * conversion. render clears a character-sized canvas, draws the frame's images from last to first
 * with blit, and finally draws the mouth overlay matching the given shape.
 */
#include "acs/FrameRenderer.h"

namespace nv::acs {

namespace {

// Copies the opaque pixels of src onto canvas at (x, y), clipped to the canvas.
void blit(QImage& canvas, const QImage& src, int x, int y) {
    // Clipping example: x = -5, a 20-pixel-wide source and a 100-pixel canvas give canvas columns
    // 0 to 14, read from source columns 5 to 19.
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(canvas.width(), x + src.width());
    const int bottom = std::min(canvas.height(), y + src.height());
    for (int cy = top; cy < bottom; ++cy) {
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(cy - y));
        auto* to = reinterpret_cast<QRgb*>(canvas.scanLine(cy));
        for (int cx = left; cx < right; ++cx) {
            const QRgb p = from[cx - x];
            // Any pixel with nonzero alpha replaces the canvas pixel outright with no blending;
            // only fully transparent pixels are skipped.
            if (qAlpha(p) != 0)
                to[cx] = p;
        }
    }
}

} // namespace

FrameRenderer::FrameRenderer(Character character) : m_character(std::move(character)) {}

QImage FrameRenderer::imageInColor(std::uint32_t index) {
    if (auto it = m_cache.constFind(index); it != m_cache.constEnd())
        return *it;
    const CharacterImage* image = m_character.image(index);
    if (!image)
        return {};
    QImage out(image->width, image->height, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {}; // out of memory: the image is left out of the frame, not written to
    const QList<QRgb>& palette = m_character.palette();
    for (int y = 0; y < image->height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image->width; ++x)
            line[x] = palette[image->pixel(x, y)];
    }
    // Only images that converted are cached, so a missing index or a failed allocation is tried
    // again on the next call.
    m_cache.insert(index, out);
    return out;
}

QImage FrameRenderer::render(const Frame& frame, std::optional<MouthShape> mouth) {
    QImage canvas(m_character.size(), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::transparent);
    const MouthOverlay* overlay = mouth ? frame.overlay(*mouth) : nullptr;
    // The first image is on top, so the list is drawn from its end.
    for (qsizetype i = frame.images.size() - 1; i >= 0; --i) {
        // With replaceTopImage the overlay stands in for the top image: for images 2, 1, 0 only 2
        // and 1 are drawn, then the overlay.
        if (i == 0 && overlay && overlay->replaceTopImage)
            break;
        const FrameImage& part = frame.images[i];
        blit(canvas, imageInColor(part.imageIndex), part.x, part.y);
    }
    if (overlay)
        blit(canvas, imageInColor(overlay->imageIndex), overlay->x, overlay->y);
    return canvas;
}

QImage FrameRenderer::render(const QString& animation, int frameIndex,
                             std::optional<MouthShape> mouth) {
    const Animation* a = m_character.animation(animation);
    if (!a || frameIndex < 0 || frameIndex >= a->frames.size())
        return {};
    return render(a->frames[frameIndex], mouth);
}

} // namespace nv::acs
