#pragma once
// A character file from a design: every character has the same animations and states,
// drawn in its own shape and colours.

#include "Design.h"

#include "acs/CharacterFile.h"

namespace nv::makecharacter {

nv::acs::CharacterFile makeCharacter(const Design& design);

} // namespace nv::makecharacter
