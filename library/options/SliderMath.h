#pragma once
// Where a voice slider goes when a voice is applied: the same relative place in the new
// range, or a stored or default position, always inside the range.

#include <cstdint>

namespace nv::options {

// Rounds to the nearest whole number, a half to the even neighbour (224.5 gives 224).
std::int32_t roundHalfEven(double value);

// (position - minimum) / (maximum - minimum). A range of zero width has no relative
// place: its middle (0.5) stands in, instead of a division by zero.
double relativePosition(std::int32_t position, std::int32_t minimum, std::int32_t maximum);

// The position at a relative place of a range, rounded half to even.
std::int32_t positionAt(double relative, std::int32_t minimum, std::int32_t maximum);

// The middle of a range, rounded half to even.
std::int32_t middleOf(std::int32_t minimum, std::int32_t maximum);

// A position brought into the range (a stored value from another voice may lie outside).
std::int32_t clampToRange(std::int64_t position, std::int32_t minimum, std::int32_t maximum);

} // namespace nv::options
