#pragma once
// Olo, our default character: a small round reader with a sprout on its head.

#include "agent/CharacterFile.h"

namespace nv::makechar {

nv::agent::CharacterFile makeOlo();

} // namespace nv::makechar
