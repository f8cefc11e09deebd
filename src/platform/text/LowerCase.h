#pragma once

#include <string>
#include <string_view>

namespace telsom {

// ICU's simple case mapping, code point by code point: every character that has a
// lower-case form is lowered and the length in UTF-16 units never changes.
// Unpaired surrogates pass through unchanged.
std::u16string LowerCase(std::u16string_view text);

} // namespace telsom
