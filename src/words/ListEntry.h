#pragma once

#include "platform/text/Utf.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace telsom {

// An entry of the frequency list: the text, marked " (Nx)" when it occurred N >= 2
// times, appended to out.
inline void AppendListEntry(std::u16string& out, std::u16string_view text, std::int64_t count) {
    out += text;
    if (count >= 2) {
        out += u" (";
        out += DecimalText(count);
        out += u"x)";
    }
}

// The same in two steps, for entries written in place: the entry's length, then its
// units written from out.
inline std::size_t ListEntryLength(std::size_t textLength, std::int64_t count) {
    if (count < 2) return textLength;
    std::size_t digits = 1;
    for (std::int64_t n = count; n >= 10; n /= 10)
        ++digits;
    return textLength + digits + 4; // " (" and "x)"
}
inline void WriteListEntry(char16_t* out, std::u16string_view text, std::int64_t count) {
    out = std::copy(text.begin(), text.end(), out);
    if (count < 2) return;
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    *out++ = u' ';
    *out++ = u'(';
    out = std::copy(digits, end, out);
    *out++ = u'x';
    *out = u')';
}

inline std::u16string ListEntry(std::u16string_view text, std::int64_t count) {
    std::u16string entry;
    AppendListEntry(entry, text, count);
    return entry;
}

} // namespace telsom
