#pragma once
// Composes a frame of a character into a transparent image, without any window: images
// drawn last to first at their offsets, palette transparency honoured, the mouth
// overlay for the current shape applied while speaking.

#include "acs/Character.h"

#include <QHash>
#include <QImage>
#include <optional>

namespace nv::acs {

class FrameRenderer {
public:
    explicit FrameRenderer(Character character);

    // A character-sized ARGB32 premultiplied image; no mouth: the frame as drawn. A null
    // image when memory for it cannot be had.
    QImage render(const Frame& frame, std::optional<MouthShape> mouth = std::nullopt);
    // Null image when the animation or frame does not exist.
    QImage render(const QString& animation, int frameIndex,
                  std::optional<MouthShape> mouth = std::nullopt);

    // One image of the file in colour, transparent where the palette says so.
    QImage imageInColor(std::uint32_t index);

    const Character& character() const { return m_character; }

private:
    Character m_character;
    QHash<std::uint32_t, QImage> m_cache;
};

} // namespace nv::acs
