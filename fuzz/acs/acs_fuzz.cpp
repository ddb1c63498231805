// Feeds arbitrary bytes to the character reader, then renders and plays through what
// loaded, so every path from file bytes to pixels meets hostile input.

#include "acs/AcsReader.h"
#include "acs/AnimationSequencer.h"
#include "acs/Character.h"
#include "acs/Compression.h"
#include "acs/FrameRenderer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The packer's own parser on its own, with a size taken from the input.
    if (size > 2) {
        const std::size_t expected = (data[0] | (data[1] << 8)) * 4u;
        nv::acs::Compression::decompress(bytes.constData() + 2, size - 2, expected);
    }
    auto file = nv::acs::AcsReader::read(bytes);
    if (!file)
        return 0;
    nv::acs::Character character(std::move(*file));
    nv::acs::FrameRenderer renderer(character);
    int roll = 0;
    int renders = 0;
    for (const nv::acs::Animation& animation : character.file().animations) {
        nv::acs::AnimationSequencer sequencer(animation, [&roll] { return roll++ % 100; });
        int shown = 0;
        for (bool on = sequencer.begin(); on && shown < 64 && renders < 256;
             on = sequencer.advance(), ++shown) {
            const nv::acs::Frame& frame = animation.frames[sequencer.current()];
            renderer.render(frame, nv::acs::MouthShape::Wide2);
            ++renders;
            if (shown == 8)
                sequencer.leave();
        }
    }
    return 0;
}
