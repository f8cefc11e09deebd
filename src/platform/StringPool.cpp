#include "StringPool.h"
#include "ReleaseMemory.h"

#include <limits>

namespace telsom {

namespace {

constexpr StringPool::Id kEmpty = std::numeric_limits<StringPool::Id>::max();

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 29;
    return h;
}

} // namespace

StringPool::Probe StringPool::Prepare(std::u16string_view text) {
    Probe p{0, 0, text.size() <= 8};
    const std::size_t head = text.size() < 8 ? text.size() : 8;
    for (std::size_t i = 0; i < head; ++i) {
        const char16_t c = text[i];
        if (c == 0 || c > 0xFF) p.exact = false; // a zero unit would hide the length
        p.key |= std::uint64_t{static_cast<std::uint8_t>(c)} << (i * 8);
    }
    std::uint64_t h = Mix(p.key ^ text.size());
    if (!p.exact) {
        // FNV-1a over every unit: long words and texts beyond one byte a unit.
        for (const char16_t c : text) {
            h ^= c;
            h *= 1099511628211ULL;
        }
        h = Mix(h);
    }
    p.hash = (static_cast<std::uint32_t>(h) & 0x7FFFFFFFu) | (p.exact ? 0x80000000u : 0u);
    return p;
}

std::size_t StringPool::Find(std::u16string_view text, const Probe& probe, bool& found) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = probe.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.id == kEmpty) {
            found = false;
            return i;
        }
        if (slot.hash != probe.hash || slot.key != probe.key) continue;
        // The hash's top bit says the key holds the whole text, so equal keys with
        // that bit set are equal texts: the span and the text stay untouched.
        if (probe.exact) {
            found = true;
            return i;
        }
        const Span& s = spans_[slot.id];
        if (s.length != text.size()) continue;
        const char16_t* stored = s.text;
        std::size_t k = 0;
        while (k < text.size() && stored[k] == text[k]) ++k;
        if (k == text.size()) {
            found = true;
            return i;
        }
    }
}

void StringPool::Rehash(std::size_t size) {
    HugeArray<Slot> slots(size);
    for (Slot& s : slots) s.id = kEmpty;
    const std::size_t mask = size - 1;
    for (const Slot& old : slots_) {
        if (old.id == kEmpty) continue;
        std::size_t i = old.hash & mask;
        while (slots[i].id != kEmpty) i = (i + 1) & mask;
        slots[i] = old;
    }
    slots_ = std::move(slots);
}

void StringPool::Reserve(std::size_t distinct) {
    std::size_t size = slots_.empty() ? 1024 : slots_.size();
    while (size * 3 < distinct * 4) size *= 2;
    if (size > slots_.size()) Rehash(size);
    spans_.reserve(distinct);
}

const char16_t* StringPool::Store(std::u16string_view text) {
    if (text.empty()) return u"";
    storedUnits_ += text.size();
    if (text.size() > kChunkUnits / 4) { // a large text gets a block of its own
        large_.push_back(std::make_unique<char16_t[]>(text.size()));
        std::copy(text.begin(), text.end(), large_.back().get());
        return large_.back().get();
    }
    if (chunkUsed_ + text.size() > kChunkUnits) {
        chunks_.push_back(std::make_unique<char16_t[]>(kChunkUnits));
        chunkUsed_ = 0;
    }
    char16_t* at = chunks_.back().get() + chunkUsed_;
    std::copy(text.begin(), text.end(), at);
    chunkUsed_ += text.size();
    return at;
}

StringPool::Id StringPool::Intern(std::u16string_view text) { return Intern(text, Prepare(text)); }

void StringPool::InternAll(const std::u16string_view* texts, std::size_t n, Id* ids) {
    // Sixteen lookups in flight: enough to cover the memory latency measured here
    // (about 200 ns a miss), few enough that the fetched slots are still cached.
    constexpr std::size_t kAhead = 16;
    Probe ahead[kAhead];
    auto fetch = [&](std::size_t i) {
        ahead[i % kAhead] = Prepare(texts[i]);
        if (!slots_.empty())
            __builtin_prefetch(&slots_[ahead[i % kAhead].hash & (slots_.size() - 1)]);
    };
    for (std::size_t i = 0; i < n && i < kAhead; ++i) fetch(i);
    for (std::size_t i = 0; i < n; ++i) {
        const Probe probe = ahead[i % kAhead];
        if (i + kAhead < n) fetch(i + kAhead);
        ids[i] = Intern(texts[i], probe);
    }
}

StringPool::Id StringPool::Intern(std::u16string_view text, const Probe& probe) {
    // Load factor at most 3/4: probe runs stay short with this hash, and the table
    // stays half the size it would be at 1/2.
    if ((spans_.size() + 1) * 4 > slots_.size() * 3)
        Rehash(slots_.empty() ? 1024 : slots_.size() * 2);
    bool found = false;
    const std::size_t at = Find(text, probe, found);
    if (found) return slots_[at].id;
    const Id id = static_cast<Id>(spans_.size());
    spans_.push_back({Store(text), static_cast<std::uint32_t>(text.size()), probe.hash});
    slots_[at] = {probe.key, probe.hash, id};
    return id;
}

std::optional<StringPool::Id> StringPool::Lookup(std::u16string_view text) const {
    if (slots_.empty()) return std::nullopt;
    bool found = false;
    const std::size_t at = Find(text, Prepare(text), found);
    if (!found) return std::nullopt;
    return slots_[at].id;
}

void StringPool::Clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    large_.clear();
    large_.shrink_to_fit();
    chunkUsed_ = kChunkUnits;
    storedUnits_ = 0;
    Release(spans_);
    slots_ = HugeArray<Slot>();
}

std::size_t StringPool::MemoryUse() const {
    return (chunks_.size() * kChunkUnits + storedUnits_) * sizeof(char16_t) +
           spans_.capacity() * sizeof(Span) +
           slots_.Bytes();
}

} // namespace telsom
