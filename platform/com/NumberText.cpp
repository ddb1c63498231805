#include "com/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace nv::com {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::optional<ParsedNumber> parseRadix(std::u16string_view digits, int radix) {
    if (digits.empty() || digits.size() > 22)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char16_t c : digits) {
        int d = -1;
        if (isDigit(c))
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0 || d >= radix)
            return std::nullopt;
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(d)) / radix)
            return std::nullopt;
        value = value * radix + d;
    }
    ParsedNumber n;
    n.radix = true;
    n.bits = value;
    return n;
}

// For a number too large or too small for a double: whether it is the former. Its
// decimal magnitude is the place of its first significant digit plus the exponent.
bool magnitudeAboveOne(const std::string& ascii) {
    const std::size_t e = std::min(ascii.find('e'), ascii.size());
    const std::string_view mantissa(ascii.data(), e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false; // zero is never out of range; kept for safety
    long long place = first < point ? static_cast<long long>(point - first)
                                    : -static_cast<long long>(first - point - 1);
    long long exponent = 0;
    bool negative = false;
    for (std::size_t i = e + 1; i < ascii.size(); ++i) {
        if (ascii[i] == '-')
            negative = true;
        else if (ascii[i] >= '0' && ascii[i] <= '9' && exponent < 1'000'000'000)
            exponent = exponent * 10 + (ascii[i] - '0');
    }
    return place + (negative ? -exponent : exponent) > 0;
}

} // namespace

std::optional<ParsedNumber> parseNumberText(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 2 && text[0] == u'&') {
        if (text[1] == u'H' || text[1] == u'h')
            return parseRadix(text.substr(2), 16);
        if (text[1] == u'O' || text[1] == u'o')
            return parseRadix(text.substr(2), 8);
        return std::nullopt;
    }
    // Check the shape ourselves, then let strtod (on plain ASCII) compute the value.
    std::string ascii;
    std::size_t i = 0;
    const auto takeSign = [&] {
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii += static_cast<char>(text[i++]);
    };
    const auto takeDigits = [&] {
        std::size_t count = 0;
        for (; i < text.size() && isDigit(text[i]); ++count)
            ascii += static_cast<char>(text[i++]);
        return count;
    };
    takeSign();
    std::size_t digits = takeDigits();
    if (i < text.size() && text[i] == u'.') {
        ascii += static_cast<char>(text[i++]);
        digits += takeDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        takeSign();
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    ParsedNumber n;
    // from_chars, unlike strtod, ignores the locale: under a German one strtod would stop
    // at the '.' of "2.5e2". Out of range it leaves the value alone; a huge number is an
    // infinity, which no width holds (an overflow, not a type mismatch), a tiny one is 0.
    const char* begin = ascii.data() + (ascii.front() == '+'); // from_chars takes no '+'
    const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), n.value);
    if (error == std::errc::result_out_of_range) {
        const double sign = ascii.front() == '-' ? -1.0 : 1.0;
        n.value = magnitudeAboveOne(ascii) ? sign * HUGE_VAL : 0.0;
    } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return n;
}

std::optional<std::int64_t> toWhole(const ParsedNumber& number, int bits, bool isSigned) {
    const std::int64_t lo = isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t hi =
        isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    if (number.radix) {
        if (number.bits > static_cast<std::uint64_t>((std::int64_t{1} << bits) - 1))
            return std::nullopt;
        auto v = static_cast<std::int64_t>(number.bits);
        if (isSigned && v > hi)
            v -= std::int64_t{1} << bits;
        return v;
    }
    // Banker's rounding, independent of the caller's floating-point mode.
    double whole = std::floor(number.value);
    const double frac = number.value - whole;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    if (whole < static_cast<double>(lo) || whole > static_cast<double>(hi))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

} // namespace nv::com
