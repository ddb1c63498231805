#pragma once
// One image of a character file: 8-bit palette indices, held top-down and unpadded
// (the file stores rows bottom-up, padded to 4 bytes).

#include <QByteArray>
#include <cstdint>

namespace nv::acs {

struct CharacterImage {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    QByteArray pixels;        // width * height palette indices, row 0 at the top
    QByteArray region;        // RGNDATA (the clickable shape), empty when absent
    std::uint8_t unknown = 0; // kept as read

    std::uint8_t pixel(int x, int y) const {
        return static_cast<std::uint8_t>(pixels[y * width + x]);
    }
    bool operator==(const CharacterImage&) const = default;
};

} // namespace nv::acs
