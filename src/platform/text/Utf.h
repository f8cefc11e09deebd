#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telsom {

// Unpaired surrogates become U+FFFD on the way out; invalid UTF-8 on the way in too.
// Any length converts: ICU takes 32-bit lengths, so long texts go through in pieces.
std::string ToUtf8(std::u16string_view text);
// The same, appended to out: for a list of many short items.
void AppendUtf8(std::string& out, std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Latin-1 bytes (as a scan keeps a word) as UTF-16: each byte is its code point.
std::u16string FromLatin1(std::string_view bytes);
// UTF-8 as the desktop's clipboard hands it to the window: a well-formed sequence is
// its character, and every byte of anything else (a lone byte, a cut or overlong
// sequence, a surrogate) is one U+FFFD. So standard input read by telsom-scan
// --paste gives the characters that the same bytes on the clipboard give "Plak".
std::u16string FromUtf8AsClipboard(std::string_view text);

// Decimal text of a signed number, no grouping.
std::u16string DecimalText(long long value);

// A name as shown on one line (a label, a report line, a message): every control
// character (C0, DEL, C1), a line end among them, as U+FFFD, the rest as it stands.
std::u16string OneLineName(std::u16string_view name);
// The same for UTF-8 text (C0 and DEL).
std::string OneLineUtf8(std::string_view text);

namespace detail {
// The conversions with pieces of at most `piece` units (at least 4), so that a test
// can cut a short text where a character spans the cut.
void AppendUtf8InPieces(std::string& out, std::u16string_view text, std::size_t piece);
std::u16string FromUtf8InPieces(std::string_view text, std::size_t piece);
} // namespace detail

} // namespace telsom
