#pragma once

// Writes text as lines ending in CR LF, into a string that may change between
// writes (each Read hands out its own block).

#include <string>
#include <string_view>

namespace telsom::documents {

class LineWriter final {
  public:
    void SetTarget(std::string* out) { out_ = out; }

    // Text whose runs of white space (blank, tab, CR, LF, form feed) show as one
    // blank, and not at all at the start or the end of a line.
    void Collapsible(std::string_view text);
    // Text as it stands (a tab, the blanks of text:s, preformatted text).
    void Literal(std::string_view text);
    // A block's edge: ends the line if it holds text.
    void EndBlock() {
        if (lineHasText_) EndLine();
    }
    // Ends the line, empty or not.
    void EndLine() {
        out_->append("\r\n");
        lineHasText_ = false;
        pendingBlank_ = false;
    }
    bool LineHasText() const { return lineHasText_; }

  private:
    std::string* out_ = nullptr;
    bool lineHasText_ = false;
    bool pendingBlank_ = false;
};

} // namespace telsom::documents
