#pragma once
// The mouth shapes a character file draws, numbered as its mouth overlays are.

#include <QStringView>

#include <cstdint>

namespace nv::speech {

enum class MouthShape : std::uint8_t {
    Closed = 0,
    Wide1 = 1, // slightly open (i, e)
    Wide2 = 2,
    Wide3 = 3,
    Wide4 = 4, // wide open (a)
    Medium = 5,
    Narrow = 6, // rounded (o, u, w)
};

// The shape for one phoneme, given either as an espeak mnemonic ("a", "aI", "_:") or
// an ARPAbet-style name ("aa", "ow", "pau"). Unknown names give Medium.
MouthShape mouthForPhoneme(QStringView phoneme);

} // namespace nv::speech
