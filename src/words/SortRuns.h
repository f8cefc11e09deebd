#pragma once

// The fold's sorts: a radix sort on 64-bit heads, and the parallel merge of sorted
// runs. Generic over the item type; the fold is their one user.

#include "platform/memory/BigAllocator.h"
#include "platform/system/Workers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace telsom {

// Sorts items by their field head with a radix sort, a byte at a time from the last (a byte that
// every head has alike is skipped), then each run of equal heads by less: the heads decide nearly
// every comparison that a comparison sort would make.
template <typename T, typename Less> void SortByHead(T* first, T* last, Less less) {
    const auto n = static_cast<std::size_t>(last - first);
    constexpr std::size_t kRadixFrom = 1024; // below this a comparison sort is as fast
    if (n < kRadixFrom) {
        std::sort(first, last, less);
        return;
    }
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t b = 0; b < 8; ++b)
            ++counts[b][(first[i].head >> (8 * b)) & 0xFF];
    BigRawVector<T> scratch(n); // every slot written by a pass before it is read
    T* from = first;
    T* to = scratch.data();
    for (std::size_t b = 0; b < 8; ++b) {
        std::array<std::size_t, 256>& count = counts[b];
        if (count[(from[0].head >> (8 * b)) & 0xFF] == n) continue;
        std::size_t at = 0;
        for (std::size_t& c : count)
            at += std::exchange(c, at);
        for (std::size_t i = 0; i < n; ++i)
            to[count[(from[i].head >> (8 * b)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != first) std::copy(from, from + n, first);
    for (std::size_t a = 0, b = 0; a < n; a = b) {
        for (b = a + 1; b < n && first[b].head == first[a].head;)
            ++b;
        if (b - a > 1) std::sort(first + a, first + b, less);
    }
}

// How many of the first k items of the merge of the sorted runs a and b come from
// a: the least i at which a[i] does not go before b[k - i - 1]. The items are
// distinct, so this cut is where the merge would stand after k steps.
template <typename T, typename Less>
std::size_t TakenFromFirst(const T* a, std::size_t na, const T* b, std::size_t nb, std::size_t k,
                           Less less) {
    std::size_t lo = k > nb ? k - nb : 0;
    std::size_t hi = std::min(k, na);
    while (lo < hi) {
        const std::size_t i = lo + (hi - lo) / 2;
        if (less(a[i], b[k - i - 1]))
            lo = i + 1;
        else
            hi = i;
    }
    return lo;
}

// Merges the sorted runs [bounds[r], bounds[r + 1]) of items into one sorted run,
// two runs at a time. Each merge is cut into as many pieces as there are cores, each
// piece merged on its own: where a piece starts in the two runs follows from its
// place in the result (TakenFromFirst), so the pieces need nothing of each other.
template <typename T, typename Less>
void MergeRuns(BigRawVector<T>& items, std::vector<std::size_t> bounds, const Workers& workers,
               Less less) {
    if (bounds.size() <= 2) return;
    struct Piece {
        std::size_t a, aEnd, b, bEnd, out;
    };
    BigRawVector<T> other(items.size()); // the pieces cover it whole, each round
    BigRawVector<T>* from = &items;
    BigRawVector<T>* to = &other;
    while (bounds.size() > 2) {
        std::vector<Piece> pieces;
        std::vector<std::size_t> merged;
        for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
            const std::size_t lo = bounds[r];
            const std::size_t mid = bounds[r + 1];
            const std::size_t hi = r + 2 < bounds.size() ? bounds[r + 2] : mid;
            merged.push_back(lo);
            const T* a = from->data() + lo;
            const T* b = from->data() + mid;
            const std::size_t cuts = workers.Threads();
            for (std::size_t c = 0; c < cuts; ++c) {
                const std::size_t k0 = Workers::Cut(hi - lo, cuts, c);
                const std::size_t k1 = Workers::Cut(hi - lo, cuts, c + 1);
                const std::size_t i0 = TakenFromFirst(a, mid - lo, b, hi - mid, k0, less);
                const std::size_t i1 = TakenFromFirst(a, mid - lo, b, hi - mid, k1, less);
                pieces.push_back({lo + i0, lo + i1, mid + (k0 - i0), mid + (k1 - i1), lo + k0});
            }
        }
        merged.push_back(items.size());
        workers.Run(pieces.size(), [&](std::size_t k) {
            Piece p = pieces[k];
            const T* in = from->data();
            T* out = to->data() + p.out;
            while (p.a < p.aEnd && p.b < p.bEnd)
                *out++ = less(in[p.b], in[p.a]) ? in[p.b++] : in[p.a++];
            out = std::copy(in + p.a, in + p.aEnd, out);
            std::copy(in + p.b, in + p.bEnd, out);
        });
        std::swap(from, to);
        bounds = std::move(merged);
    }
    if (from != &items) items = std::move(*from);
}

} // namespace telsom
