#pragma once

// HTML as the text a browser shows, and the decoding of its bytes to UTF-8.

#include "documents/LineWriter.h"
#include "documents/MarkupParser.h"

#include <memory>
#include <string>
#include <string_view>

struct UConverter;

namespace telsom::documents {

// The character set of an HTML document from its first bytes (1024 are looked at):
// a byte-order mark (its length in bomLength), else a meta charset or an XML
// declaration's encoding, else UTF-8. Labels are mapped as browsers do: ISO-8859-1
// and ASCII are windows-1252, a meta that says UTF-16 means UTF-8.
std::string SniffCharset(std::string_view firstBytes, std::size_t& bomLength);

// Bytes in a character set to UTF-8, in pieces; bytes that are not valid in it become
// U+FFFD. An unknown character set is read as UTF-8.
class CharsetDecoder final {
  public:
    explicit CharsetDecoder(const std::string& charset);
    ~CharsetDecoder();
    CharsetDecoder(const CharsetDecoder&) = delete;
    CharsetDecoder& operator=(const CharsetDecoder&) = delete;

    // Appends the UTF-8 of `bytes` to `out`; `last` for the final piece.
    void Decode(std::string_view bytes, bool last, std::string& out);

  private:
    UConverter* source_ = nullptr;
    UConverter* utf8_ = nullptr;
    static constexpr std::size_t kPivot = 4096;
    char16_t pivot_[kPivot];
    char16_t* pivotSource_ = pivot_;
    char16_t* pivotTarget_ = pivot_;
};

// The callbacks that turn HTML elements and text into lines.
class HtmlText final : public MarkupHandler {
  public:
    explicit HtmlText(LineWriter& writer) : writer_(writer) {}

    void Start(std::string_view uri, std::string_view name,
               std::span<const MarkupAttribute> attributes) override;
    void End(std::string_view uri, std::string_view name) override;
    void Text(std::string_view text) override;

  private:
    LineWriter& writer_;
    int hidden_ = 0;       // depth inside head, script, style or template
    int preformatted_ = 0; // depth inside pre and its kin
    bool afterCarriageReturn_ = false;
};

// One HTML document fed in pieces of its raw bytes: decoded, parsed, written as
// lines. The line writer's target may change between pieces.
class HtmlDocument final {
  public:
    HtmlDocument(LineWriter& writer, std::string part);
    void Feed(std::string_view bytes);
    void Finish();

  private:
    void Start();

    LineWriter& writer_;
    HtmlText text_;
    MarkupParser parser_;
    std::string head_; // the first bytes, until there are enough to sniff
    std::unique_ptr<CharsetDecoder> decoder_;
    std::string utf8_;
};

} // namespace telsom::documents
