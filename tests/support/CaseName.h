#pragma once
// Names for the cases of a parameterised test, the fourth argument of
// INSTANTIATE_TEST_SUITE_P. Without one, gtest names a case by its index and ctest by the
// printed value: the raw bytes of a struct (pointers that change every run) or a whole
// input, control characters and all. These names are short, plain and the same each run.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace nv::test {

// The letters and digits of `label`, every other run of characters as one '_', at most
// 40 characters.
inline std::string plainName(std::string_view label) {
    std::string name;
    bool gap = false;
    for (const char c : label) {
        if (name.size() >= 40)
            break;
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127) {
            gap = !name.empty();
            continue;
        }
        if (gap)
            name += '_';
        gap = false;
        name += c;
    }
    return name;
}

// "<index>_<plain label>": unique even where labels differ only in case or symbols.
inline std::string caseName(std::size_t index, std::string_view label) {
    const std::string plain = plainName(label);
    return plain.empty() ? std::to_string(index) : std::to_string(index) + '_' + plain;
}

// Cases that carry a unique `name`.
struct ByName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return plainName(info.param.name);
    }
};

// Cases that are unique plain words ("espeak", "de").
struct ByValue {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return plainName(info.param);
    }
};

} // namespace nv::test
