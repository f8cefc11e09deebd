#pragma once

#include <cstddef>
#include <optional>

namespace telsom {

// The whole number an environment variable sets, if it is set to one from least to
// most (digits only); nothing otherwise, so that a mistyped setting leaves the default.
std::optional<std::size_t> NumberSetting(const char* name, std::size_t least, std::size_t most);

} // namespace telsom
