#pragma once

#include <string>
#include <string_view>

namespace telsom {

// File names travel through the analysis as UTF-16 text, but on this system a name
// is any sequence of bytes. A byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80-U+DCFF on the way in and that byte again on the way out, so every
// name opens, whatever its encoding. Shown, such a unit reads as U+FFFD.
std::u16string FilePathText(std::string_view bytes);
// The inverse; any other lone surrogate (no name on disk yields one) becomes U+FFFD.
std::string FilePathBytes(std::u16string_view text);

} // namespace telsom
