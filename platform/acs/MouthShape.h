#pragma once
// The mouth shapes a character draws, numbered as its frames store their mouth overlays.
// The speech layer reports its lip-sync in these very values, so one type serves both.

#include <cstdint>

namespace nv::acs {

enum class MouthShape : std::uint8_t {
    Closed = 0,
    Wide1 = 1, // slightly open (i, e)
    Wide2 = 2,
    Wide3 = 3,
    Wide4 = 4, // wide open (a)
    Medium = 5,
    Narrow = 6, // rounded (o, u, w)
};
inline constexpr int MouthShapeCount = 7;

} // namespace nv::acs
