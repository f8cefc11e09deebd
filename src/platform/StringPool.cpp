#include "StringPool.h"

#include <algorithm>
#include <limits>

namespace telsom {

namespace {
constexpr StringPool::Id kEmpty = std::numeric_limits<StringPool::Id>::max();
}

std::uint32_t StringPool::Hash(std::u16string_view text) {
    // FNV-1a over the code units, mixed at the end: words are short, so a simple
    // serial hash beats a block hash here.
    std::uint64_t h = 1469598103934665603ULL;
    for (const char16_t c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

std::size_t StringPool::Find(std::u16string_view text, std::uint32_t hash, bool& found) const {
    const std::size_t mask = slots_.size() - 1;
    const std::size_t n = text.size();
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.id == kEmpty) {
            found = false;
            return i;
        }
        if (slot.hash != hash) continue;
        const char16_t* stored;
        if (slot.length != kLong) {
            if (slot.length != n) continue;
            stored = slot.text;
        } else {
            const Span& s = spans_[slot.id];
            if (s.length != n) continue;
            stored = arena_.data() + s.offset;
        }
        std::size_t k = 0;
        while (k < n && stored[k] == text[k]) ++k;
        if (k == n) {
            found = true;
            return i;
        }
    }
}

void StringPool::Reserve(std::size_t distinct) {
    std::size_t size = shortSlots_.empty() ? 1024 : shortSlots_.size();
    while (size < distinct * 2) size *= 2;
    if (size > shortSlots_.size()) RehashShort(size);
}

void StringPool::Rehash(std::size_t size) {
    std::vector<Slot> slots(size);
    for (Slot& s : slots) s.id = kEmpty;
    const std::size_t mask = size - 1;
    for (Id id = 0; id < spans_.size(); ++id) {
        std::uint64_t key0, key1;
        if (Pack(Text(id), key0, key1)) continue; // lives in the short table
        std::size_t i = hashes_[id] & mask;
        while (slots[i].id != kEmpty) i = (i + 1) & mask;
        Slot& s = slots[i];
        s.hash = hashes_[id];
        s.id = id;
        const std::u16string_view text = Text(id);
        if (text.size() <= kInlineLength) {
            s.length = static_cast<std::uint16_t>(text.size());
            std::copy(text.begin(), text.end(), s.text);
        } else {
            s.length = kLong;
        }
    }
    slots_.swap(slots);
}

bool StringPool::Pack(std::u16string_view text, std::uint64_t& key0, std::uint64_t& key1) {
    if (text.size() > 16) return false;
    std::uint64_t k[2] = {0, 0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == 0 || c > 0xFF) return false; // no zero unit: the length stays implied
        k[i >> 3] |= std::uint64_t{c} << ((i & 7) * 8);
    }
    key0 = k[0];
    key1 = k[1];
    return true;
}

std::size_t StringPool::ShortHash(std::uint64_t key0, std::uint64_t key1) {
    std::uint64_t h = (key0 ^ (key1 * 0x9E3779B97F4A7C15ULL)) * 0xbf58476d1ce4e5b9ULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

void StringPool::RehashShort(std::size_t size) {
    std::vector<ShortSlot> slots(size);
    for (ShortSlot& s : slots) s.id = kEmpty;
    const std::size_t mask = size - 1;
    for (const ShortSlot& old : shortSlots_) {
        if (old.id == kEmpty) continue;
        std::size_t i = ShortHash(old.key0, old.key1) & mask;
        while (slots[i].id != kEmpty) i = (i + 1) & mask;
        slots[i] = old;
    }
    shortSlots_.swap(slots);
}

StringPool::Id StringPool::InternShort(std::u16string_view text, std::uint64_t key0,
                                       std::uint64_t key1) {
    if ((shortCount_ + 1) * 2 > shortSlots_.size()) // load factor at most 1/2
        RehashShort(shortSlots_.empty() ? 1024 : shortSlots_.size() * 2);
    const std::size_t mask = shortSlots_.size() - 1;
    std::size_t i = ShortHash(key0, key1) & mask;
    for (;; i = (i + 1) & mask) {
        ShortSlot& slot = shortSlots_[i];
        if (slot.id == kEmpty) break;
        if (slot.key0 == key0 && slot.key1 == key1) return slot.id;
    }
    const Id id = static_cast<Id>(spans_.size());
    spans_.push_back({arena_.size(), text.size()});
    hashes_.push_back(Hash(text));
    arena_.insert(arena_.end(), text.begin(), text.end());
    shortSlots_[i] = {key0, key1, id};
    ++shortCount_;
    return id;
}

StringPool::Id StringPool::Intern(std::u16string_view text) {
    std::uint64_t key0, key1;
    if (Pack(text, key0, key1)) return InternShort(text, key0, key1);
    return InternLong(text, Hash(text));
}

StringPool::Id StringPool::InternLong(std::u16string_view text, std::uint32_t hash) {
    if ((spans_.size() - shortCount_ + 1) * 2 > slots_.size()) // load factor at most 1/2
        Rehash(slots_.empty() ? 1024 : slots_.size() * 2);
    bool found = false;
    const std::size_t at = Find(text, hash, found);
    Slot& slot = slots_[at];
    if (found) return slot.id;
    const Id id = static_cast<Id>(spans_.size());
    spans_.push_back({arena_.size(), text.size()});
    hashes_.push_back(hash);
    arena_.insert(arena_.end(), text.begin(), text.end());
    slot.hash = hash;
    slot.id = id;
    if (text.size() <= kInlineLength) {
        slot.length = static_cast<std::uint16_t>(text.size());
        std::copy(text.begin(), text.end(), slot.text);
    } else {
        slot.length = kLong;
    }
    return id;
}

void StringPool::Clear() {
    arena_ = {};
    spans_ = {};
    hashes_ = {};
    slots_ = {};
    shortSlots_ = {};
    shortCount_ = 0;
}

} // namespace telsom
