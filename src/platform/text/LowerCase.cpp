#include "platform/text/LowerCase.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace telsom {

std::u16string LowerCase(std::u16string_view text) {
    std::u16string out(text);
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        if (c < 0x80) { // ASCII fast path: most of a Dutch text
            if (c >= 'A' && c <= 'Z') out[start] = static_cast<char16_t>(c + 0x20);
            continue;
        }
        const UChar32 lower = u_tolower(c);
        // Keep the length: a mapping that would change the number of units is skipped.
        if (lower != c && U16_LENGTH(lower) == i - start) {
            int32_t j = start;
            U16_APPEND_UNSAFE(out.data(), j, lower);
        }
    }
    return out;
}

} // namespace telsom
