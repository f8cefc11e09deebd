/*
 * Turns the element and text events of OpenDocument content into lines. depth_ counts open
 * elements, and skipFrom_ holds the depth at which left-out content began, so that the matching
 * End, not a nested one, resumes output. writer_ points to the body's writer or, inside a note, to
 * the notes' own, which lets the body's paragraph go on after the note as if nothing had come
 * between.
 */
#include "documents/OdfText.h"

#include <charconv>

namespace telsom::documents {
namespace {

constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kSvg = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";

// text:s gives at most this many blanks: c is a count from the file, and a hostile
// one would ask for billions.
constexpr unsigned kMaxBlanks = 1024;

// A missing or malformed count is 1 blank: "3" gives 3, "3x" and "-1" give 1, "5000" and a number
// too large for unsigned give 1024.
unsigned BlankCount(std::string_view value) {
    if (value.empty()) return 1;
    unsigned count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error == std::errc::result_out_of_range) return kMaxBlanks;
    if (error != std::errc() || end != value.data() + value.size()) return 1;
    return count < kMaxBlanks ? count : kMaxBlanks;
}

} // namespace

void OdfText::Start(std::string_view uri, std::string_view name,
                    std::span<const MarkupAttribute> attributes) {
    ++depth_;
    if (skipFrom_ != 0) return;
    if (uri == kText) {
        if (name == "p" || name == "h") {
            // A count, not a flag: a note's paragraph lies inside the body's, and the text after
            // the note must still be written.
            ++paragraphs_;
        } else if (name == "s") {
            writer_->Literal(std::string(BlankCount(FindAttribute(attributes, "c")), ' '));
        } else if (name == "tab") {
            writer_->Literal("\t");
        } else if (name == "line-break") {
            writer_->EndLine();
        } else if (name == "note") {
            writer_ = &notesWriter_;
        } else if (name == "note-citation" || name == "tracked-changes") {
            skipFrom_ = depth_;
        }
    } else if ((uri == kOffice && name == "annotation") ||
               (uri == kSvg && (name == "title" || name == "desc"))) {
        skipFrom_ = depth_;
    }
}

void OdfText::End(std::string_view uri, std::string_view name) {
    if (skipFrom_ != 0) {
        if (depth_ == skipFrom_) skipFrom_ = 0;
        --depth_;
        return;
    }
    --depth_;
    if (uri != kText) return;
    if (name == "p" || name == "h") {
        --paragraphs_;
        writer_->EndLine();
    } else if (name == "note") {
        writer_ = &body_;
    }
}

void OdfText::Text(std::string_view text) {
    if (paragraphs_ > 0 && skipFrom_ == 0) writer_->Collapsible(text);
}

} // namespace telsom::documents
