#pragma once

#include "analysis/FileSources.h"

#include "readability/Readability.h"

#include "platform/system/FileSystem.h"
#include "platform/text/TextDecoder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace telsom {

// The readability of a text as the open step reads it: a text file's characters
// (decoded as its encoding says, up to its Ctrl+Z), or a document's text, each of its
// lines a paragraph of its own. Works on the whole text, shared over `parts` cores
// (readability::AnalyseInParts). source: the text's number among several. Throws
// InOutError or NotTextFile where opening the file for the scan would.
readability::Readability FileReadability(FileSystem& fs, const std::u16string& name,
                                         TextEncoding encoding, OpenAs as, std::size_t source,
                                         unsigned parts);

// The same for a pasted text.
readability::Readability PastedReadability(std::u16string_view text, unsigned parts);

} // namespace telsom
