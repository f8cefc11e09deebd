#pragma once

#include <cstdint>

namespace telsom {

// A seed for the hashes of tables whose keys come from outside (the words of a text):
// one for each table, from a draw of the system's randomness at the process's first
// call, so that words crafted to share a slot cannot be made in advance.
std::uint64_t RandomSeed();

} // namespace telsom
