#pragma once
// The usual text-to-number conversion of the component's callers: blanks around, a sign,
// decimal digits with an optional fraction and exponent, or &H / &O hexadecimal and octal.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nv::com {

struct ParsedNumber {
    bool radix = false; // &H / &O form: `bits` holds the unsigned value
    std::uint64_t bits = 0;
    double value = 0; // decimal form
};

// std::nullopt when the text is no number.
std::optional<ParsedNumber> parseNumberText(std::u16string_view text);

// The value as a whole number of the given width (16, 32 or 8 unsigned), rounding half
// to even; &H / &O values wrap into the width as two's complement when they fit its bits.
// std::nullopt when it does not fit.
std::optional<std::int64_t> toWhole(const ParsedNumber& number, int bits, bool isSigned);

} // namespace nv::com
