/*
 * Appends text to the current line, holding back a white-space gap as a flag until visible text
 * follows it.
 */
#include "documents/LineWriter.h"

namespace telsom::documents {
namespace {

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

void LineWriter::Collapsible(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            // "a " and then " b" give "a b": the flag survives between calls. At the start of a
            // line it stays false, so leading blanks vanish.
            pendingBlank_ = lineHasText_;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        if (pendingBlank_) out_->push_back(' ');
        out_->append(text.substr(i, end - i));
        lineHasText_ = true;
        pendingBlank_ = false;
        i = end;
    }
}

void LineWriter::Literal(std::string_view text) {
    if (text.empty()) return;
    if (pendingBlank_) out_->push_back(' ');
    out_->append(text);
    lineHasText_ = true;
    pendingBlank_ = false;
}

} // namespace telsom::documents
