#pragma once

namespace telsom {

// Empties a container and frees its storage (`c = {}` keeps a vector's capacity).
template <typename Container> void Release(Container& c) { Container().swap(c); }

// Hands freed heap pages back to the system. The fold frees the raw list's tens of
// megabytes just before it builds the frequency list; without this the allocator
// keeps them and the process's peak memory is the sum of both.
void ReleaseFreeMemory();

} // namespace telsom
