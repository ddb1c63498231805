/*
 * Maps slider positions between ranges through a relative place. All arithmetic is done in double,
 * so differences between extreme int32 bounds do not overflow.
 */
#include "options/SliderMath.h"

#include <algorithm>
#include <cmath>

namespace nv::options {

std::int32_t roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = fraction < 0.5 ? floor : fraction > 0.5 ? floor + 1 : floor;
    // A half rounds up only from an odd floor: 224.5 stays 224, 225.5 gives 226, and -0.5 gives 0
    // because its floor -1 is odd.
    if (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)
        rounded = floor + 1;
    return std::int32_t(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
}

double relativePosition(std::int32_t position, std::int32_t minimum, std::int32_t maximum) {
    if (maximum == minimum)
        return 0.5;
    return (double(position) - double(minimum)) / (double(maximum) - double(minimum));
}

std::int32_t positionAt(double relative, std::int32_t minimum, std::int32_t maximum) {
    return roundHalfEven((double(maximum) - double(minimum)) * relative + double(minimum));
}

std::int32_t middleOf(std::int32_t minimum, std::int32_t maximum) {
    // The middle of 0 to 449 is 224.5, which rounds to 224.
    return roundHalfEven(double(minimum) + (double(maximum) - double(minimum)) / 2.0);
}

std::int32_t clampToRange(std::int64_t position, std::int32_t minimum, std::int32_t maximum) {
    if (maximum < minimum)
        return minimum;
    return std::int32_t(std::clamp<std::int64_t>(position, minimum, maximum));
}

} // namespace nv::options
