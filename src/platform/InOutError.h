#pragma once

#include <stdexcept>
#include <string>

namespace telsom {

// A failed step on a text file (assign, open, read, close). The message names the
// file and the reason, ready to show to a user as it stands.
class InOutError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The clipboard could not be read or written.
class ClipboardError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace telsom
