#pragma once

namespace telsom {

// Empties a container and frees its storage (`c = {}` keeps a vector's capacity).
template <typename Container> void Release(Container& c) {
    Container().swap(c);
}

// Hands freed memory back to the system: heap pages and the freed large blocks kept
// for reuse (see AllocateHuge). For the end of a scan or a fold.
void ReleaseFreeMemory();
// Hands freed heap pages back but keeps freed large blocks for the ones that come
// next. The fold frees the raw list's tens of megabytes just before it builds the
// frequency list; without this the heap keeps them and the process's peak memory
// is the sum of both.
void ReleaseFreeHeap();

// Under a limit of the address space (ulimit -v), makes the process's reservations the
// same however many threads it runs: one heap for every thread (the allocator would
// otherwise reserve 64 MiB of address space for each thread's own) and thread stacks
// of 1 MiB (instead of 8), so that a run under a limit succeeds or fails alike on one
// core and on many. Without a limit it changes nothing: the threads' own heaps are
// faster. For a program's main, before any thread starts.
void BoundMemoryUnderLimit();

// Makes every block of a megabyte or more a mapping of its own, returned to the
// system when freed. The allocator would otherwise raise that limit as large blocks
// come and go and keep their successors in its heaps, where freed memory is not
// always handed back. Affects the whole process; calling it again changes nothing.
void MapLargeBlocks();

} // namespace telsom
