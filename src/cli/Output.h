#pragma once

#include "cli/CommandLine.h"

#include <functional>
#include <string_view>

namespace telsom {
class Letter;
}

namespace telsom::cli {

// The result held in l (after a scan, or after a paste when options.paste) in the
// format the options ask for, as UTF-8. A view is entered and left again as the
// check boxes would do it, so l ends with the frequency list it started with.
using Writer = std::function<void(std::string_view)>;

// Writes the result in the chosen format, in pieces.
void WriteResult(Letter& l, const Options& options, const Writer& write);

} // namespace telsom::cli
