#pragma once

#include "readability/Readability.h"

#include <cstddef>
#include <string_view>

namespace telsom::readability {

// A whole text's readability on several threads. The text is cut only right after an
// empty line's end: there the analyser is in the state of a fresh start (no open word,
// sentence or paragraph) but for its line number. Each part is analysed on a thread of
// its own, and the parts' counts are merged in text order with their line numbers moved
// on, so that the result equals one analyser's over the whole text. A text without
// enough empty lines gets fewer parts.
Readability AnalyseInParts(std::u16string_view text, unsigned parts, std::size_t source = 0);

// Where the first part that starts at or after `from` would begin: just after the end
// of the first empty line that ends at or after from, or text.size() if there is none.
std::size_t NextPartStart(std::u16string_view text, std::size_t from);

} // namespace telsom::readability
