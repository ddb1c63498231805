#pragma once
// Lip-sync: the mouth shape (the character file's own numbering) for a phoneme.

#include "acs/MouthShape.h"

#include <QStringView>

namespace nv::speech {

using acs::MouthShape;

// The shape for one phoneme, given either as an espeak mnemonic ("a", "aI", "_:") or
// an ARPAbet-style name ("aa", "ow", "pau"). Unknown names give Medium.
MouthShape mouthForPhoneme(QStringView phoneme);

} // namespace nv::speech
