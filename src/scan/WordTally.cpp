/*
 * Keeps a worker's distinct words in a hash table whose slots hold the counts, while entries_ and
 * text_ hold hash, first position and spelling. A new word, long or short, goes through Insert. An
 * entry's index stays fixed, but its slot moves when the table grows. Seal ends the filling: it
 * copies the counts out by entry and gives up the slots.
 */
#include "scan/WordTally.h"

#include <algorithm>
#include <bit>

namespace telsom {

namespace {

constexpr std::size_t kFirstSlots = 1024;

} // namespace

// Room for the expected words without a Grow: 3074 gives 1024 * 4 + 1 = 4097, rounded up to 8192
// slots. Without the added 1 it would be 4096 slots, which grow past 3072 words.
WordTally::WordTally(std::uint64_t seed, std::size_t expected)
    : seed_(seed), slots_(std::bit_ceil(std::max(kFirstSlots, expected / 3 * 4 + 1))) {
    entries_.reserve(expected);
}

// Long words are rare: eight bytes at a time through the seeded mix, then compared
// whole.
std::uint64_t WordTally::LongHash(const char* text, std::size_t n) const {
    std::uint64_t h = seed_ ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t part;
        std::memcpy(&part, text + i, 8);
        h = Mix(h ^ part);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, text + i, n - i);
    return Mix(h ^ rest);
}

WordTally::Slot& WordTally::AddLong(std::string_view word, std::uint64_t position) {
    const std::uint64_t hash = LongHash(word.data(), word.size());
    const std::uint32_t tag = TagOf(hash, word.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.index == 0) return Insert(at, hash, word, 0, 0, word.size(), position);
        if (slot.tag != tag) continue;
        const Entry& e = entries_[slot.index - 1];
        if (e.length == word.size() && std::string_view(text_).substr(e.start, e.length) == word)
            return slot;
    }
}

WordTally::Slot& WordTally::Insert(std::size_t at, std::uint64_t hash, std::string_view word,
                                   std::uint64_t key, std::uint64_t tail, std::size_t n,
                                   std::uint64_t position) {
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(
        {position, hash, static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(n)});
    if (word.empty()) {
        char bytes[16];
        std::memcpy(bytes, &key, 8);
        std::memcpy(bytes + 8, &tail, 8);
        text_.append(bytes, n);
    } else {
        text_.append(word);
    }
    slots_[at] = {key, tail, 0, TagOf(hash, n), index + 1};
    // With 1024 slots the 768th word still fits and the 769th doubles the table. The slot then
    // lies elsewhere, so it is looked up anew for the caller, who adds the first count to it.
    if (entries_.size() * 4 <= slots_.size() * 3) return slots_[at];
    Grow();
    return Find(index);
}

WordTally::Slot& WordTally::Find(std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = entries_[index].hash & mask;
    while (slots_[at].index != index + 1)
        at = (at + 1) & mask;
    return slots_[at];
}

void WordTally::Grow() {
    HugeArray<Slot> old(slots_.size() * 2);
    std::swap(old, slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == 0) continue;
        std::size_t at = entries_[slot.index - 1].hash & mask;
        while (slots_[at].index != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void WordTally::Seal() {
    // Comes first because pending words are counted in the slots, which are given up below.
    Flush();
    if (sealed_) return;
    sealed_ = true;
    text_.append(kPadded, '\0');
    counts_.assign(entries_.size(), 0);
    for (const Slot& slot : slots_)
        if (slot.index != 0) counts_[slot.index - 1] = slot.count;
    slots_ = HugeArray<Slot>(); // no more words
}

} // namespace telsom
