#pragma once

// The per-character routines driven over a text as the scan calls them: the plain
// reference that the scan's own loop must agree with.

#include "letter/analysis/Letter.h"
#include "platform/CodePage1252.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace telsom::test {

// The text a scan reads: code page 1252 bytes up to the first Ctrl+Z, decoded.
inline std::u16string TextOf(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    const ByteDecodeTable& table = CodePage1252();
    std::u16string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.push_back(table[static_cast<unsigned char>(b)]);
    return out;
}

// Resets l as for a new file and runs the routines over text: the first character
// decides WordOpen and NumberOpen and is its own predecessor. With finish, the
// end-of-text finishing follows; without, the drive stops as a failed read does. The
// raw list keeps its reading order: nothing is folded.
inline void DriveRoutines(Letter& l, std::u16string_view text, bool finish = true) {
    l.ResetForNewFile();
    l.ClearListForScan();
    char16_t current = text.empty() ? char16_t{26} : text.front();
    if (current > 0x20) {
        l.State.WordOpen = true;
        l.State.NumberOpen = true;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        l.State.PrevChar = current;
        l.FirstCall = i == 0;
        current = text[i];
        l.AnalyseChar(current);
    }
    l.FirstCall = false;
    if (finish) l.FinishText(current);
}

} // namespace telsom::test
