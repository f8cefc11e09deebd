#pragma once

// The per-character routines driven over a text as the scan calls them: the plain
// reference that the scan's own loop must agree with.

#include "letter/analysis/Letter.h"
#include "platform/TextDecoder.h"

#include <string>
#include <string_view>

namespace telsom::test {

// The characters a scan reads from a file of these bytes: up to the first Ctrl+Z,
// decoded as the encoding says.
inline std::u16string TextOf(std::string_view bytes, TextEncoding encoding = TextEncoding::Auto) {
    return DecodeText(encoding, bytes);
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
