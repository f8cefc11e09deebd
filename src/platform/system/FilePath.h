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

// A name given on a command line, as a file dialog returns it: absolute. A path with
// "." or ".." in it gets its directory resolved, so that the name shown is the file
// actually read. A directory that cannot be resolved (missing, not a directory, not
// searchable) is left as it is: striking out its ".." would open a file the path does
// not name, and opening the path as given fails with the system's reason.
std::string DialogPath(const std::string& file);

} // namespace telsom
