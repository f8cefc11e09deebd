#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace telsom {

// Where the scan takes a text from: a file, standard input, or any other reader that
// hands the text out in blocks of the scan's byte form (TextDecoder.h). Each source
// is one text, which the scan finishes at its end as a file's text.
class TextSource {
  public:
    virtual ~TextSource() = default;

    // The name that labels and messages show.
    virtual const std::u16string& Name() const = 0;
    // Starts at the text's first byte: opens it, or opens it again for the same bytes
    // (a failed read's text is read again for its words' order). Throws InOutError.
    virtual void Rewind() = 0;
    // The next block; an empty view at the end of the text. A block may hold a single
    // character (a pipe may deliver one byte at a time). Throws InOutError.
    virtual std::string_view NextBytes() = 0;
    // Instead of NextBytes, for a reading of its own (the occurrences and their
    // contexts): the next block as its characters, one UTF-16 unit for each byte
    // NextBytes would give, so that offsets into the one are offsets into the other,
    // and every character kept (AppendCharacters, TextDecoder.h). Throws InOutError.
    virtual std::u16string_view NextChars() = 0;
    // The bytes taken from the source so far, and how many there are when known (0:
    // unknown, as for a pipe).
    virtual std::uint64_t BytesRead() const = 0;
    virtual std::uint64_t SizeHint() const = 0;
    // The size before the text is opened, for the progress of several texts read one
    // after another: nullopt when it cannot be known ahead (a pipe, a source that only
    // learns it when opened), 0 for a source that reads nothing.
    virtual std::optional<std::uint64_t> SizeBeforeOpen() const { return std::nullopt; }
    // Lets go of what the source holds open.
    virtual void Close() = 0;
};

} // namespace telsom
