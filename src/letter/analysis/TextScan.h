#pragma once

#include "letter/analysis/ByteScanner.h"
#include "letter/analysis/Letter.h"

#include <optional>
#include <string_view>

namespace telsom {

// One scan of a text through a Letter, from its first character to the end-of-text
// finishing: the one way the file scan (and the tests) run the analysers over a
// text. The first character goes through the per-character routines, being its own
// predecessor; the rest goes through the block scanner.
//
// The caller resets the Letter for a new file first.
class TextScan final {
  public:
    // Nothing read yet: a read at the end of a text gives Ctrl+Z.
    explicit TextScan(Letter& letter) : l_(letter) {
        l_.LastChar = cc::kCtrlZ;
        l_.FirstCall = false;
    }

    // The next bytes of the text, in the scan's byte form (TextDecoder.h).
    void Feed(std::string_view bytes);
    // The end of the text: the end-of-text finishing.
    void Finish();
    // A failed read: the state and the list keep what the bytes fed so far gave, with
    // no end-of-text finishing.
    void Abandon();

  private:
    void Store();

    Letter& l_;
    std::optional<ByteScanner> scanner_;
};

} // namespace telsom
