#pragma once

#include "platform/text/Utf.h"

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

inline std::u16string ListEntry(std::u16string_view text, std::int64_t count) {
    std::u16string entry;
    AppendListEntry(entry, text, count);
    return entry;
}

} // namespace telsom
