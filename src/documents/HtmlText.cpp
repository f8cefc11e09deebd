#include "documents/HtmlText.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace telsom::documents {
namespace {

// The browsers' prescan looks at this much of a document for its character set.
constexpr std::size_t kSniffBytes = 1024;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value after `key` and an optional '=' in `text`, unquoted.
std::string ValueAfter(std::string_view text, std::size_t keyEnd) {
    std::size_t i = keyEnd;
    auto skipBlanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipBlanks();
    if (i >= text.size() || text[i] != '=') return {};
    ++i;
    skipBlanks();
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) ++i;
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
           text[i] != '"' && text[i] != '\'' && text[i] != ';' && text[i] != '>' &&
           text[i] != '?' && text[i] != '/')
        ++i;
    return std::string(text.substr(start, i - start));
}

std::string DeclaredCharset(std::string_view head) {
    const std::string text = Lower(head.substr(0, kSniffBytes));
    if (text.starts_with("<?xml")) {
        const std::size_t end = text.find("?>");
        const std::size_t key = text.find("encoding");
        if (key != std::string::npos && key < end) {
            std::string value = ValueAfter(text, key + 8);
            if (!value.empty()) return value;
        }
    }
    for (std::size_t meta = text.find("<meta"); meta != std::string::npos;
         meta = text.find("<meta", meta + 5)) {
        const std::size_t end = std::min(text.find('>', meta), text.size());
        const std::size_t key = text.find("charset", meta);
        if (key != std::string::npos && key < end) {
            std::string value = ValueAfter(text.substr(0, end), key + 7);
            if (!value.empty()) return value;
        }
    }
    return {};
}

// Element names are lower case: libxml2's HTML parser folds them.
bool IsOneOf(std::string_view name, std::span<const std::string_view> sorted) {
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

// Elements whose start and end end a line (sorted).
constexpr std::array<std::string_view, 47> kBlocks = {
    "address",   "article", "aside",   "blockquote", "body",  "caption",  "center",   "dd",
    "details",   "dialog",  "dir",     "div",        "dl",    "dt",       "fieldset", "figcaption",
    "figure",    "footer",  "form",    "frameset",   "h1",    "h2",       "h3",       "h4",
    "h5",        "h6",      "header",  "hgroup",     "hr",    "html",     "legend",   "li",
    "listing",   "main",    "menu",    "nav",        "ol",    "optgroup", "option",   "p",
    "plaintext", "pre",     "section", "summary",    "table", "tr",       "ul",
};
constexpr std::array<std::string_view, 4> kHidden = {"head", "script", "style", "template"};
constexpr std::array<std::string_view, 5> kPreformatted = {"listing", "plaintext", "pre",
                                                           "textarea", "xmp"};

} // namespace

std::string SniffCharset(std::string_view firstBytes, std::size_t& bomLength) {
    bomLength = 0;
    if (firstBytes.starts_with("\xEF\xBB\xBF")) {
        bomLength = 3;
        return "UTF-8";
    }
    if (firstBytes.starts_with("\xFF\xFE")) {
        bomLength = 2;
        return "UTF-16LE";
    }
    if (firstBytes.starts_with("\xFE\xFF")) {
        bomLength = 2;
        return "UTF-16BE";
    }
    std::string label = DeclaredCharset(firstBytes);
    if (label.empty() || label.starts_with("utf-16") || label == "utf16") return "UTF-8";
    static constexpr std::array<std::string_view, 10> kWindows1252 = {
        "ascii",  "cp1252", "iso-8859-1", "iso8859-1",    "iso_8859-1",
        "latin1", "l1",     "us-ascii",   "windows-1252", "x-user-defined"};
    if (std::find(kWindows1252.begin(), kWindows1252.end(), label) != kWindows1252.end())
        return "windows-1252";
    return label;
}

CharsetDecoder::CharsetDecoder(const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    source_ = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status) || !source_) {
        status = U_ZERO_ERROR;
        source_ = ucnv_open("UTF-8", &status);
    }
    utf8_ = ucnv_open("UTF-8", &status);
    if (U_FAILURE(status) || !source_ || !utf8_) {
        ucnv_close(source_);
        ucnv_close(utf8_);
        throw std::bad_alloc();
    }
}

CharsetDecoder::~CharsetDecoder() {
    ucnv_close(source_);
    ucnv_close(utf8_);
}

void CharsetDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
    const char* source = bytes.data();
    const char* const sourceEnd = source + bytes.size();
    char buffer[65536];
    for (;;) {
        char* target = buffer;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_convertEx(utf8_, source_, &target, buffer + sizeof buffer, &source, sourceEnd,
                       reinterpret_cast<UChar*>(pivot_), reinterpret_cast<UChar**>(&pivotSource_),
                       reinterpret_cast<UChar**>(&pivotTarget_),
                       reinterpret_cast<UChar*>(pivot_ + kPivot), false, last, &status);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        if (status != U_BUFFER_OVERFLOW_ERROR) return;
    }
}

void HtmlText::Start(std::string_view /*uri*/, std::string_view name,
                     std::span<const MarkupAttribute> /*attributes*/) {
    if (hidden_ > 0 || IsOneOf(name, kHidden)) {
        ++hidden_;
        return;
    }
    if (name == "br") {
        writer_.EndLine();
        return;
    }
    if (name == "td" || name == "th") {
        if (writer_.LineHasText()) writer_.Literal("\t");
        return;
    }
    if (IsOneOf(name, kPreformatted)) ++preformatted_;
    if (IsOneOf(name, kBlocks)) writer_.EndBlock();
}

void HtmlText::End(std::string_view /*uri*/, std::string_view name) {
    if (hidden_ > 0) {
        --hidden_;
        return;
    }
    if (IsOneOf(name, kPreformatted) && preformatted_ > 0) --preformatted_;
    if (IsOneOf(name, kBlocks)) writer_.EndBlock();
}

void HtmlText::Text(std::string_view text) {
    if (hidden_ > 0) return;
    if (preformatted_ == 0) {
        writer_.Collapsible(text);
        return;
    }
    // Preformatted: lines as they stand, CR LF, CR and LF each ending one.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            writer_.Literal(text);
            afterCarriageReturn_ = false;
            return;
        }
        writer_.Literal(text.substr(0, end));
        if (!(text[end] == '\n' && end == 0 && afterCarriageReturn_)) writer_.EndLine();
        afterCarriageReturn_ = text[end] == '\r';
        text.remove_prefix(end + 1);
    }
}

HtmlDocument::HtmlDocument(LineWriter& writer, std::string part)
    : writer_(writer), text_(writer), parser_(MarkupParser::Syntax::Html, text_, std::move(part)) {}

void HtmlDocument::Start() {
    std::size_t bom = 0;
    decoder_ = std::make_unique<CharsetDecoder>(SniffCharset(head_, bom));
    utf8_.clear();
    decoder_->Decode(std::string_view(head_).substr(bom), false, utf8_);
    head_.clear();
    head_.shrink_to_fit();
}

void HtmlDocument::Feed(std::string_view bytes) {
    if (!decoder_) {
        head_.append(bytes);
        if (head_.size() < kSniffBytes) return;
        Start();
    } else {
        utf8_.clear();
        decoder_->Decode(bytes, false, utf8_);
    }
    parser_.Feed(utf8_);
}

void HtmlDocument::Finish() {
    if (!decoder_) {
        Start();
        parser_.Feed(utf8_);
    }
    utf8_.clear();
    decoder_->Decode({}, true, utf8_);
    parser_.Feed(utf8_);
    parser_.Finish();
    writer_.EndBlock();
}

} // namespace telsom::documents
