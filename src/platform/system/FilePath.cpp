/*
 * Carries file names between bytes and UTF-16 without loss and makes command-line paths absolute.
 * FilePathText turns each undecodable byte into one lone surrogate, and FilePathBytes recognises
 * that range and puts the byte back. DialogPath stands apart: it works on the byte form and
 * consults the file system.
 */
#include "platform/system/FilePath.h"

#include <cstdint>
#include <filesystem>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace telsom {

namespace {
constexpr char16_t kEscapedByte = 0xDC00; // plus the byte: U+DC80-U+DCFF
}

std::u16string FilePathText(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    for (std::int64_t i = 0; i < length;) {
        const std::int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c); // valid UTF-8 never encodes a surrogate
        if (c < 0) {
            // For E2 82 41 the macro may step over both E2 and 82 before failing; going back to
            // start + 1 gives U+DCE2, U+DC82 and "A", so no byte is lost.
            i = start + 1; // the other bytes of a broken sequence are looked at anew
            text += static_cast<char16_t>(kEscapedByte + s[start]);
        } else if (U_IS_BMP(c)) {
            text += static_cast<char16_t>(c);
        } else {
            text += U16_LEAD(c);
            text += U16_TRAIL(c);
        }
    }
    return text;
}

std::string FilePathBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    const auto length = static_cast<std::int64_t>(text.size());
    for (std::int64_t i = 0; i < length;) {
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        // U16_NEXT has already joined proper pairs, so only an unpaired trail lands here. The
        // range starts at 0x80 because a lower byte is valid UTF-8 by itself.
        if (c >= kEscapedByte + 0x80 && c <= kEscapedByte + 0xFF) {
            bytes += static_cast<char>(c - kEscapedByte);
            continue;
        }
        if (U_IS_SURROGATE(c)) c = 0xFFFD;
        std::uint8_t unit[U8_MAX_LENGTH];
        std::int32_t n = 0;
        U8_APPEND_UNSAFE(unit, n, c);
        bytes.append(reinterpret_cast<const char*>(unit), static_cast<std::size_t>(n));
    }
    return bytes;
}

std::string DialogPath(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(file), error);
    if (error) return file; // no working directory: the open names the reason
    for (const fs::path& part : absolute) {
        if (part == "." || part == "..") {
            // Only the directory is resolved, so a symbolic link as last part keeps its name. With
            // /a/link pointing to /b/c, /a/link/../f becomes /b/f, not /a/f.
            const fs::path directory = fs::canonical(absolute.parent_path(), error);
            if (error) return absolute.string();
            return (directory / absolute.filename()).string();
        }
    }
    return absolute.string();
}

} // namespace telsom
