#pragma once

// Lower-casing as ICU's own simple case mapping gives it, a code point at a time: the
// reference that checks the code's LowerCase and the fold without sharing their code.
// (No simple mapping changes a character's number of UTF-16 units.)

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace telsom::test {

inline std::u16string IcuLowerCase(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    const auto n = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c;
        U16_NEXT(text.data(), i, n, c); // an unpaired surrogate comes as itself
        const UChar32 lower = u_tolower(c);
        if (U_IS_BMP(lower)) {
            out.push_back(static_cast<char16_t>(lower));
        } else {
            out.push_back(U16_LEAD(lower));
            out.push_back(U16_TRAIL(lower));
        }
    }
    return out;
}

} // namespace telsom::test
