#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telsom::paste {

// The 20 characters at which a pasted line is cut into pieces.
constexpr bool IsSeparator(char16_t c) {
    switch (c) {
    case u' ':
    case u'.':
    case u',':
    case u'(':
    case u')':
    case u';':
    case u':':
    case u'+':
    case u'=':
    case u'-':
    case u'?':
    case u'!':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'/':
    case u'#':
    case u'\'':
    case u'\t':
        return true;
    default:
        return false;
    }
}

// Cuts a pasted text as Plak does. Lines end at CR LF, CR or LF; a line end at the
// very end starts no further line. Every non-empty run between separators is a piece,
// as it stands. piece(start, length, line, lineStart) hears of each in order (line
// from 1, lineStart the offset of its line's first character); boundary(i) of every
// separator and line end at i, before the piece it ends. Returns the number of lines.
template <typename Piece, typename Boundary>
std::int64_t Cut(std::u16string_view text, Piece&& piece, Boundary&& boundary) {
    std::int64_t lines = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        ++lines;
        const std::size_t lineStart = i;
        std::size_t pieceStart = i;
        for (;; ++i) {
            const bool end = i == n || text[i] == u'\r' || text[i] == u'\n';
            if (end || IsSeparator(text[i])) {
                boundary(i);
                if (i > pieceStart) piece(pieceStart, i - pieceStart, lines, lineStart);
                pieceStart = i + 1;
            }
            if (end) break;
        }
        if (i < n) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            ++i;
        }
    }
    return lines;
}

} // namespace telsom::paste
