#pragma once

#include "platform/system/InOutError.h"

#include <string>
#include <string_view>

namespace telsom {

// The window's words for a common reason a file cannot be read ("het bestand bestaat
// niet"); empty for InOutReason::Other, which only the system's text describes.
std::string_view DutchReason(InOutReason reason);

// The error box's text for a failed file step, in Dutch like the rest of the window:
// Kan "PATH" niet openen: REASON, or ... niet lezen: REASON. A reason without Dutch
// words keeps the system's text; an error known only by its text keeps that text.
// UTF-8 (the path's bytes as they stand).
std::string DutchErrorText(const InOutError& error);

} // namespace telsom
