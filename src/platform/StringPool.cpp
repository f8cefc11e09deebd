#include "StringPool.h"

#include <cstring>
#include <limits>

namespace telsom {

namespace {

constexpr StringPool::Id kEmpty = std::numeric_limits<StringPool::Id>::max();

std::uint32_t Hash(std::u16string_view text) {
    // FNV-1a over the code units, mixed at the end: words are short, so a simple
    // byte-serial hash beats a block hash here.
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

} // namespace

StringPool::Id StringPool::Find(std::u16string_view text, std::uint32_t hash, bool& found) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Id id = slots_[i];
        if (id == kEmpty) {
            found = false;
            return static_cast<Id>(i);
        }
        const Span& s = spans_[id];
        if (s.hash == hash && s.length == text.size() &&
            std::memcmp(arena_.data() + s.offset, text.data(), text.size() * sizeof(char16_t)) == 0) {
            found = true;
            return id;
        }
    }
}

void StringPool::Grow() {
    std::vector<Id> slots(slots_.empty() ? 1024 : slots_.size() * 2, kEmpty);
    const std::size_t mask = slots.size() - 1;
    for (Id id = 0; id < spans_.size(); ++id) {
        std::size_t i = spans_[id].hash & mask;
        while (slots[i] != kEmpty) i = (i + 1) & mask;
        slots[i] = id;
    }
    slots_.swap(slots);
}

StringPool::Id StringPool::Intern(std::u16string_view text) {
    if ((spans_.size() + 1) * 2 > slots_.size()) Grow(); // load factor at most 1/2
    const std::uint32_t hash = Hash(text);
    bool found = false;
    const Id at = Find(text, hash, found);
    if (found) return at;
    const Id id = static_cast<Id>(spans_.size());
    spans_.push_back({arena_.size(), static_cast<std::uint32_t>(text.size()), hash});
    arena_.insert(arena_.end(), text.begin(), text.end());
    counts_.push_back(0);
    slots_[at] = id;
    return id;
}

StringPool::Id StringPool::Add(std::u16string_view text) {
    const Id id = Intern(text);
    ++counts_[id];
    ++total_;
    return id;
}

void StringPool::Clear() {
    arena_.clear();
    arena_.shrink_to_fit();
    spans_.clear();
    spans_.shrink_to_fit();
    counts_.clear();
    counts_.shrink_to_fit();
    slots_.clear();
    slots_.shrink_to_fit();
    total_ = 0;
}

} // namespace telsom
