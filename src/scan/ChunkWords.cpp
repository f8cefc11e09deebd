/*
 * Gives each distinct word of a chunk one entry, found through a hash table of slots, and numbers
 * the entries in order of insertion. Short words are looked up by the inline Resolve, long ones by
 * AddLong, and both call Insert when probing reaches a free slot. Entries hold offsets into the
 * shared text rather than pointers, because the text may move as it grows. The views that Texts
 * hands out hold only until that text changes again.
 */
#include "scan/ChunkWords.h"

#include "words/StringPool.h"

namespace telsom {

namespace {

// A power of two, which doubling preserves, because probing masks with the size minus one.
constexpr std::size_t kFirstSlots = 1024;

} // namespace

void ChunkWords::Clear() {
    text_.clear();
    entries_.clear();
    ids_.clear();
    added_ = 0;
    // A table that has grown keeps its size; resetting every slot to index 0 marks it free.
    slots_.assign(std::max(slots_.size(), kFirstSlots), Slot{});
}

// Long words are rare: eight bytes at a time through the seeded mix, then compared
// whole.
std::uint64_t ChunkWords::LongHash(const char* text, std::size_t n) const {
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

std::uint32_t ChunkWords::AddLong(std::string_view word) {
    const std::uint64_t hash = LongHash(word.data(), word.size());
    const std::uint32_t tag = TagOf(hash, word.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.index == 0) return Insert(at, hash, word, 0, 0, word.size());
        // Long words are stored with key 0, so a nonzero key rules out a short word of more than
        // eight bytes, which shares the long tag.
        if (slot.tag != tag || slot.key != 0) continue;
        const Entry& e = entries_[slot.index - 1];
        if (e.length == word.size() && std::string_view(text_).substr(e.start, e.length) == word)
            return slot.index - 1;
    }
}

std::uint32_t ChunkWords::Insert(std::size_t at, std::uint64_t hash, std::string_view word,
                                 std::uint64_t key, std::uint64_t tail, std::size_t n) {
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(
        {key, tail, static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(n)});
    if (word.empty()) {
        char bytes[16];
        std::memcpy(bytes, &key, 8);
        std::memcpy(bytes + 8, &tail, 8);
        text_.append(bytes, n);
    } else {
        text_.append(word);
    }
    // Must come before Grow, which moves the slots and makes this position stale.
    slots_[at] = {key, TagOf(hash, n), index + 1};
    // With 1024 slots the 769th entry triggers growth (3076 > 3072), so probing can always end at
    // a free slot.
    if (entries_.size() * 4 > slots_.size() * 3) Grow();
    return index;
}

void ChunkWords::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index == 0) continue;
        // The slot keeps only part of the hash: the home slot comes from the entry.
        const Entry& e = entries_[slot.index - 1];
        const std::uint64_t hash = e.length <= kPadded ? ShortHash(e.key, e.tail, e.length)
                                                       : LongHash(text_.data() + e.start, e.length);
        std::size_t at = hash & mask;
        // No comparison is needed here, as the entries are already distinct.
        while (slots_[at].index != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void ChunkWords::Texts(std::vector<std::string_view>& texts) {
    Flush();
    // The list reads short texts eight bytes at a time, up to this far past a start.
    text_.append(StringPool::kReadAhead, '\0');
    texts.clear();
    texts.reserve(entries_.size());
    for (const Entry& e : entries_)
        texts.emplace_back(text_.data() + e.start, e.length);
}

} // namespace telsom
