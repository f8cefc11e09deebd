#pragma once

#include "platform/system/Clipboard.h"

namespace telsom {

// The system clipboard through Qt, as Unicode text.
class QtClipboard final : public Clipboard {
  public:
    // Throws ClipboardError when there is no clipboard (no GUI application).
    std::u16string GetText() override;
    void SetText(std::u16string_view text) override;
};

} // namespace telsom
