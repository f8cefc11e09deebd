#pragma once

// The counters that depend on single bytes, counted plainly from a byte text, to check
// a scan's figures against.

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace telsom::test {

// The text ends at the first Ctrl+Z; characters are units from the blank up plus tabs;
// lines are the line feeds plus the last line. Bytes count as code page 1252 text,
// UTF-16 as it stands (a decoded text).
struct PlainCounts {
    std::int64_t length = 0; // bytes before the Ctrl+Z
    std::int64_t chars = 0, blanks = 0, letters = 0, digits = 0;
    std::int64_t lineFeeds = 0, carriageReturns = 0, lines = 1;

    explicit PlainCounts(std::string_view bytes) { Count(bytes); }
    explicit PlainCounts(std::u16string_view text) { Count(text); }

  private:
    template <typename Ch> void Count(std::basic_string_view<Ch> text) {
        text = text.substr(0, text.find(Ch(0x1A)));
        length = static_cast<std::int64_t>(text.size());
        for (const Ch ch : text) {
            const auto b = static_cast<std::make_unsigned_t<Ch>>(ch);
            chars += b >= 0x20 || b == '\t';
            blanks += b == ' ' || b == '\t';
            letters += (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
            digits += b >= '0' && b <= '9';
            lineFeeds += b == '\n';
            carriageReturns += b == '\r';
        }
        lines += lineFeeds;
    }
};

} // namespace telsom::test
