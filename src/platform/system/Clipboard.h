#pragma once

#include <string>
#include <string_view>

namespace telsom {

// The system clipboard as the core sees it: Unicode text in, Unicode text out.
// GetText on a clipboard without text gives the empty text; a clipboard that
// cannot be opened throws ClipboardError.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::u16string GetText() = 0;
    virtual void SetText(std::u16string_view text) = 0;
};

// Holds the text in memory: for tests and for the command-line companion.
class MemoryClipboard final : public Clipboard {
  public:
    std::u16string GetText() override { return text_; }
    void SetText(std::u16string_view text) override { text_ = text; }

  private:
    std::u16string text_;
};

} // namespace telsom
