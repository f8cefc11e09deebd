#pragma once

// A plain reference for how a text file's bytes become characters, written apart from
// the program's decoder so that the tests check it instead of restating it: UTF-16
// after a byte-order mark, otherwise well-formed UTF-8 as characters and every other
// byte as code page 1252; a Ctrl+Z ends the text.

#include "platform/text/CodePage1252.h"
#include "platform/text/TextDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace telsom::test {

// The encoding a file of these bytes is read in.
inline TextEncoding ReferenceForm(TextEncoding encoding, std::string_view bytes) {
    if (encoding != TextEncoding::Auto) return encoding;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return TextEncoding::Utf16LE;
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return TextEncoding::Utf16BE;
    return TextEncoding::Utf8Or1252;
}

inline bool IsUtf16(TextEncoding form) {
    return form == TextEncoding::Utf16LE || form == TextEncoding::Utf16BE;
}

// Where the text ends: at its first Ctrl+Z.
inline std::size_t ReferenceTextEnd(TextEncoding form, std::string_view bytes) {
    if (!IsUtf16(form)) return std::min(bytes.find('\x1A'), bytes.size());
    const std::size_t low = form == TextEncoding::Utf16LE ? 0 : 1;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i + low] == '\x1A' && bytes[i + 1 - low] == '\0') return i;
    return bytes.size();
}

// The length of the well-formed UTF-8 sequence at bytes[i] (Unicode's table of
// well-formed byte sequences), 0 if there is none.
inline std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    const std::size_t left = bytes.size() - i;
    auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
    const unsigned b0 = at(0);
    if (in(b0, 0xC2, 0xDF)) return left >= 2 && in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
        return left >= 3 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4
                                                                                                : 0;
    }
    return 0;
}

// Whether rest is the start of a well-formed sequence that its end cuts off.
inline bool BeginsCutSequence(std::string_view rest) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(rest[k]); };
    const unsigned b0 = at(0);
    const std::size_t need = b0 >= 0xC2 && b0 <= 0xDF   ? 2
                             : b0 >= 0xE0 && b0 <= 0xEF ? 3
                             : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                        : 0;
    if (need == 0 || rest.size() >= need) return false;
    const unsigned lo = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
    for (std::size_t k = 1; k < rest.size(); ++k)
        if (k == 1 ? at(k) < lo || at(k) > hi : at(k) < 0x80 || at(k) > 0xBF) return false;
    return true;
}

inline void AppendCodePoint(char32_t cp, std::u16string& out) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// The characters of these bytes read in form (not Auto), up to the text's end. With
// complete off, a character that the bytes only begin is left out (a read stopped
// there), and an odd UTF-16 byte too.
inline std::u16string ReferenceDecode(TextEncoding form, std::string_view bytes,
                                      bool complete = true) {
    bytes = bytes.substr(0, ReferenceTextEnd(form, bytes));
    std::u16string out;
    if (IsUtf16(form)) {
        const bool big = form == TextEncoding::Utf16BE;
        std::size_t i = 0;
        for (; i + 1 < bytes.size(); i += 2) {
            const unsigned a = static_cast<unsigned char>(bytes[i]);
            const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
            out += static_cast<char16_t>(big ? a << 8 | b : b << 8 | a);
        }
        if (i < bytes.size() && complete) out += u'\xFFFD';
        return out;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = form == TextEncoding::Windows1252 ? 0 : Utf8SequenceAt(bytes, i);
        if (n == 0 && !complete && form != TextEncoding::Windows1252 &&
            BeginsCutSequence(bytes.substr(i)))
            break; // waits for the next read
        if (n == 0) {
            out += CodePage1252()[static_cast<unsigned char>(bytes[i])];
            ++i;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        char32_t cp = b0 & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        AppendCodePoint(cp, out);
        i += n;
    }
    return out;
}

} // namespace telsom::test
