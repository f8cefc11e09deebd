/*
 * Converts text between UTF-16, UTF-8 and Latin-1, and numbers to decimal text. The UTF-8
 * conversions size the output for the worst case, let ICU fill it and cut it to the length
 * reported; a failed conversion gives an empty string.
 */
#include "Utf.h"

#include <unicode/ustring.h>

namespace telsom {

std::string ToUtf8(std::u16string_view text) {
    // A unit needs at most three bytes; a surrogate pair takes four for its two units.
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    for (const char16_t c : text)
        if (c >= 0x80) {
            // Nothing has been appended yet, so converting the whole text repeats no characters.
            out += ToUtf8(text);
            return;
        }
    out.append(text.begin(), text.end()); // ASCII, most items: a byte a unit
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
    return out;
}

std::u16string FromLatin1(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    // Without the unsigned cast, a signed char 0xE9 would widen to 0xFFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

std::u16string DecimalText(long long value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

} // namespace telsom
