#pragma once

// The per-character routines driven over a text as the scan calls them: the plain
// reference that the scan's own loop must agree with.

#include "analysis/Letter.h"
#include "support/ReferenceDecode.h"

#include <string>
#include <string_view>

namespace telsom::test {

// The characters a scan reads from a file of these bytes: up to the first Ctrl+Z,
// decoded as the encoding says.
inline std::u16string TextOf(std::string_view bytes, TextEncoding encoding = TextEncoding::Auto) {
    return ReferenceDecode(ReferenceForm(encoding, bytes), bytes);
}

// The characters a scan has read from a file of these bytes when the read after the
// first `read` bytes fails: a character that those bytes only begin is not read yet,
// and nothing is read before the two bytes that may be a byte-order mark.
inline std::u16string TextReadBefore(std::string_view bytes, std::size_t read) {
    const auto first = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    if (read < 2 && (first == 0xFF || first == 0xFE)) return {};
    return ReferenceDecode(ReferenceForm(TextEncoding::Auto, bytes), bytes.substr(0, read), false);
}

// Whether a Ctrl+Z ends the text within its first `read` bytes.
inline bool EndsWithin(std::string_view bytes, std::size_t read) {
    const TextEncoding form = ReferenceForm(TextEncoding::Auto, bytes);
    const std::size_t end = ReferenceTextEnd(form, bytes);
    return end < bytes.size() && end + (IsUtf16(form) ? 2 : 1) <= read;
}

// Resets l as for a new file and runs the routines over text. With finish, the
// end-of-text finishing follows; without, the drive stops as a failed read does. The
// raw list keeps its reading order: nothing is folded.
inline void DriveRoutines(Letter& l, std::u16string_view text, bool finish = true) {
    l.ResetForNewFile();
    l.ClearListForScan();
    if (!text.empty()) l.StartText(text.front());
    for (const char16_t c : text)
        l.NextChar(c);
    if (finish) l.FinishText();
}

} // namespace telsom::test
