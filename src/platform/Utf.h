#pragma once

#include <string>
#include <string_view>

namespace telsom {

// Unpaired surrogates become U+FFFD on the way out; invalid UTF-8 on the way in too.
std::string ToUtf8(std::u16string_view text);
// The same, appended to out: for a list of many short items.
void AppendUtf8(std::string& out, std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// Latin-1 bytes (as a scan keeps a word) as UTF-16: each byte is its code point.
std::u16string FromLatin1(std::string_view bytes);

// Decimal text of a signed number, no grouping.
std::u16string DecimalText(long long value);

} // namespace telsom
