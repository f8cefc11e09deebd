#pragma once

#include <string>
#include <string_view>

namespace telsom::cli {

// One CSV field (RFC 4180): quoted, with inner quotes doubled, when it holds the
// delimiter, a double quote, CR or LF; as it stands otherwise. With the comma as
// delimiter, amounts such as 1,50 are entries of the list, so quoting is the common
// case, not a corner.
std::string CsvField(std::string_view text, char delimiter = ',');

} // namespace telsom::cli
