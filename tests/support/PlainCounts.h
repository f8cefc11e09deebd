#pragma once

// The counters that depend on single bytes, counted plainly from a byte text, to check
// a scan's figures against.

#include <cstdint>
#include <string_view>

namespace telsom::test {

// The text ends at the first Ctrl+Z; characters are bytes from the blank up plus tabs;
// lines are the line feeds plus the last line.
struct PlainCounts {
    std::int64_t length = 0; // bytes before the Ctrl+Z
    std::int64_t chars = 0, blanks = 0, letters = 0, digits = 0;
    std::int64_t lineFeeds = 0, carriageReturns = 0, lines = 1;

    explicit PlainCounts(std::string_view bytes) {
        bytes = bytes.substr(0, bytes.find('\x1A'));
        length = static_cast<std::int64_t>(bytes.size());
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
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
