/*
 * Creates the block scanner at the first non-empty block and writes its state back to the Letter
 * once, when the text ends or a read fails.
 */
#include "letter/analysis/TextScan.h"

#include "platform/text/CodePage1252.h"

namespace telsom {

void TextScan::Feed(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!scanner_) {
        const char16_t first = CodePage1252()[static_cast<unsigned char>(bytes[0])];
        l_.StartText(first);
        l_.NextChar(first);
        scanner_.emplace(l_.State, l_.Words, first);
        bytes.remove_prefix(1);
    }
    scanner_->Scan(bytes);
}

// With nothing fed there is no scanner, and LastChar keeps the constructor's Ctrl+Z.
void TextScan::Store() {
    if (!scanner_) return;
    scanner_->Store();
    l_.LastChar = scanner_->Last();
    scanner_.reset();
}

void TextScan::Finish() {
    Store();
    l_.FinishText();
}

void TextScan::Abandon() {
    Store();
}

} // namespace telsom
