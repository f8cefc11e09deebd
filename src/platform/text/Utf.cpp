#include "platform/text/Utf.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <stdexcept>

namespace telsom {

namespace {

// Well inside ICU's int32_t lengths, also for a piece's UTF-8 (three bytes a unit).
constexpr std::size_t kPieceUnits = std::size_t{1} << 28;

} // namespace

namespace detail {

void AppendUtf8InPieces(std::string& out, std::u16string_view text, std::size_t piece) {
    while (!text.empty()) {
        std::size_t n = text.size() < piece ? text.size() : piece;
        // A surrogate pair stays in one piece, or it would become two U+FFFD.
        if (n < text.size() && U16_IS_LEAD(text[n - 1])) --n;
        const std::size_t at = out.size();
        out.resize(at + n * 3);
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strToUTF8WithSub(out.data() + at, static_cast<int32_t>(n * 3), &length, text.data(),
                           static_cast<int32_t>(n), 0xFFFD, nullptr, &status);
        // Three bytes a unit always suffice: a failure here is a fault, not input.
        if (U_FAILURE(status)) throw std::runtime_error("UTF-8 conversion failed");
        out.resize(at + static_cast<std::size_t>(length));
        text.remove_prefix(n);
    }
}

std::u16string FromUtf8InPieces(std::string_view text, std::size_t piece) {
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty()) {
        std::size_t n = text.size() < piece ? text.size() : piece;
        // Cut before a byte that is no continuation byte: a sequence cut after its last
        // byte converts as it would whole. A character has at most three; after four
        // in a row the last one belongs to no character, and the cut may stay.
        if (n < text.size()) {
            std::size_t cut = n;
            for (int back = 0; back < 3 && U8_IS_TRAIL(text[cut]); ++back)
                --cut;
            if (!U8_IS_TRAIL(text[cut])) n = cut;
        }
        const std::size_t at = out.size();
        out.resize(at + n);
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(out.data() + at, static_cast<int32_t>(n), &length, text.data(),
                             static_cast<int32_t>(n), 0xFFFD, nullptr, &status);
        if (U_FAILURE(status)) throw std::runtime_error("UTF-8 conversion failed");
        out.resize(at + static_cast<std::size_t>(length));
        text.remove_prefix(n);
    }
    return out;
}

} // namespace detail

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    detail::AppendUtf8InPieces(out, text, kPieceUnits);
    return out;
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    for (const char16_t c : text)
        if (c >= 0x80) {
            detail::AppendUtf8InPieces(out, text, kPieceUnits);
            return;
        }
    out.append(text.begin(), text.end()); // ASCII, most items: a byte a unit
}

std::u16string FromUtf8(std::string_view text) {
    return detail::FromUtf8InPieces(text, kPieceUnits);
}

namespace {

// The length of the well-formed sequence at text[i], 0 for none (Unicode's table of
// well-formed byte sequences).
std::size_t WellFormedAt(std::string_view text, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const std::size_t left = text.size() - i;
    const unsigned b0 = at(0);
    if (b0 < 0x80) return 1;
    if (in(b0, 0xC2, 0xDF)) return left >= 2 && in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        return left >= 3 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4
                                                                                                : 0;
    }
    return 0;
}

} // namespace

std::u16string FromUtf8AsClipboard(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = WellFormedAt(text, i);
        if (n == 0) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(text[i]);
        char32_t cp = n == 1 ? b0 : b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        i += n;
    }
    return out;
}

std::u16string FromLatin1(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

std::u16string DecimalText(long long value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

std::u16string OneLineName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) c = u'\uFFFD';
    return out;
}

std::string OneLineUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

} // namespace telsom
