#pragma once

#include <cstdint>

namespace telsom {

// A seed for the hashes of tables whose keys come from outside (the words of a text):
// drawn anew for each table, so that words crafted to share a slot cannot be made in
// advance.
std::uint64_t RandomSeed();

} // namespace telsom
