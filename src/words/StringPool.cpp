#include "words/StringPool.h"
#include "platform/memory/ReleaseMemory.h"
#include "platform/system/RandomSeed.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace telsom {

namespace {

// splitmix64's finalizer: every bit of the input reaches every bit of the output.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}

// A text's first sixteen units (key and tail) and its length, mixed with the seed.
// The seed goes in before the first mix, so that which texts share a slot is unknown
// without it.
std::uint64_t SeededMix(std::uint64_t seed, std::uint64_t key, std::uint64_t tail,
                        std::size_t length) {
    return Mix(Mix(key ^ seed) ^ tail ^ length);
}

// A unit's value: Latin-1 bytes are the code points U+0000-U+00FF.
template <typename Ch> constexpr std::uint32_t Unit(Ch c) {
    return static_cast<std::make_unsigned_t<Ch>>(c);
}

} // namespace

StringPool::StringPool() : seed_(RandomSeed()) {}

inline std::uint32_t StringPool::ExactHash(std::uint64_t key, std::uint64_t tail,
                                           std::size_t length) const {
    const std::uint64_t h = SeededMix(seed_, key, tail, length);
    return (static_cast<std::uint32_t>(h) & kHashBits) | kExactBit | (length > 8 ? kTailBit : 0u);
}

template <typename View> StringPool::Probe StringPool::Prepare(View text) const {
    Probe p{0, 0, 0, text.size() <= 16};
    const std::size_t head = text.size() < 16 ? text.size() : 16;
    for (std::size_t i = 0; i < head; ++i) {
        const std::uint32_t c = Unit(text[i]);
        if (c == 0 || c > 0xFF) p.exact = false; // a zero unit would hide the length
        (i < 8 ? p.key : p.tail) |= std::uint64_t{c & 0xFF} << ((i % 8) * 8);
    }
    if (p.exact) {
        p.hash = ExactHash(p.key, p.tail, text.size());
        return p;
    }
    // FNV-1a over every unit, from a seeded start: long words and texts beyond one
    // byte a unit.
    std::uint64_t h = SeededMix(seed_, p.key, p.tail, text.size());
    for (const auto c : text) {
        h ^= Unit(c);
        h *= 1099511628211ULL;
    }
    p.hash = static_cast<std::uint32_t>(Mix(h)) & kHashBits;
    if (p.hash == kFree) p.hash = 1;
    return p;
}

StringPool::Probe StringPool::PrepareLatin1(std::string_view text) const {
    const std::size_t n = text.size();
    if constexpr (std::endian::native != std::endian::little) return Prepare(text);
    if (n > 16) return Prepare(text);
    // The key's byte i is unit i: on a little-endian machine, the bytes as they lie.
    std::uint64_t key, tail;
    std::memcpy(&key, text.data(), 8);
    std::memcpy(&tail, text.data() + 8, 8);
    const std::uint64_t keyMask = n >= 8 ? ~0ULL : n == 0 ? 0 : ~0ULL >> (64 - 8 * n);
    const std::uint64_t tailMask = n <= 8 ? 0 : n >= 16 ? ~0ULL : ~0ULL >> (64 - 8 * (n - 8));
    key &= keyMask;
    tail &= tailMask;
    auto hasZeroByte = [](std::uint64_t v) {
        return ((v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL) != 0;
    };
    if (hasZeroByte(key | ~keyMask) || hasZeroByte(tail | ~tailMask)) return Prepare(text);
    return {key, tail, ExactHash(key, tail, n), true};
}

template <typename View>
std::size_t StringPool::Find(View text, const Probe& probe, bool& found) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = probe.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.hash == kFree) {
            found = false;
            return i;
        }
        // Equal hashes have equal flags: the key (and the tail, if any) of an
        // exact slot holds the whole text; any other slot keys its stored text.
        if (slot.hash != probe.hash) continue;
        if (probe.exact) {
            if (slot.key != probe.key) continue;
            if ((probe.hash & kTailBit) && tails_[i] != probe.tail) continue;
            found = true;
            return i;
        }
        const char16_t* stored = StoredText(slot.key);
        if (StoredLength(stored) != text.size()) continue;
        std::size_t k = 0;
        while (k < text.size() && stored[k] == Unit(text[k]))
            ++k;
        if (k == text.size()) {
            found = true;
            return i;
        }
    }
}

void StringPool::Rehash(std::size_t size) {
    HugeArray<Slot> slots(size);
    HugeArray<std::uint64_t> tails(size, HugeArray<std::uint64_t>::Unset{}); // read only if set
    const std::size_t mask = size - 1;
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        const Slot& old = slots_[k];
        if (old.hash == kFree) continue;
        std::size_t i = old.hash & mask;
        while (slots[i].hash != kFree)
            i = (i + 1) & mask;
        slots[i] = old;
        if (old.hash & kTailBit && old.hash & kExactBit) tails[i] = tails_[k];
    }
    slots_ = std::move(slots);
    tails_ = std::move(tails);
}

void StringPool::GrowSlots(std::size_t texts) {
    std::size_t size = slots_.empty() ? 1024 : slots_.size();
    while (texts * 4 > size * 3)
        size *= 2;
    if (size > slots_.size()) Rehash(size);
}

void StringPool::Reserve(std::size_t distinct) {
    GrowSlots(distinct);
    spans_.reserve(distinct);
}

template <typename View> const char16_t* StringPool::Store(View text) {
    if (text.empty()) return u"";
    // The length goes in front of the text: a lookup that meets the text through its
    // slot compares it without a visit to the span.
    const std::size_t units = text.size() + kLengthUnits;
    storedUnits_ += units;
    char16_t* at;
    if (units > kChunkUnits / 4) { // a large text gets a block of its own
        large_.emplace_back(units, HugeArray<char16_t>::Unset{});
        at = large_.back().begin();
    } else {
        if (chunks_.empty() || chunkUsed_ + units > chunks_.back().size()) {
            chunks_.emplace_back(std::max(ChunkUnits(chunks_.size()), units),
                                 HugeArray<char16_t>::Unset{});
            chunkUsed_ = 0;
        }
        at = chunks_.back().begin() + chunkUsed_;
        chunkUsed_ += units;
    }
    const auto length = static_cast<std::uint32_t>(text.size());
    at[0] = static_cast<char16_t>(length & 0xFFFF);
    at[1] = static_cast<char16_t>(length >> 16);
    char16_t* out = at + kLengthUnits;
    for (const auto c : text)
        *out++ = static_cast<char16_t>(Unit(c));
    return at + kLengthUnits;
}

char16_t* StringPool::StoreBlock(std::size_t units) {
    if (units == 0) return nullptr;
    large_.emplace_back(units, HugeArray<char16_t>::Unset{});
    storedUnits_ += units;
    return large_.back().begin();
}

StringPool::Id StringPool::Intern(std::u16string_view text) {
    Index();
    return Intern(text, Prepare(text));
}

void StringPool::AppendDistinct(const std::u16string_view* texts, std::size_t n, Id* ids) {
    for (std::size_t i = 0; i < n; ++i) {
        ids[i] = static_cast<Id>(spans_.size());
        spans_.push_back({Store(texts[i]), static_cast<std::uint32_t>(texts[i].size())});
    }
}

void StringPool::Index() {
    if (indexed_ == spans_.size()) return;
    GrowSlots(spans_.size());
    for (; indexed_ < spans_.size(); ++indexed_) {
        const std::u16string_view text = Text(static_cast<Id>(indexed_));
        const Probe probe = Prepare(text);
        bool found = false;
        const std::size_t at = Find(text, probe, found);
        if (found) throw std::logic_error("StringPool::AppendDistinct: a text was appended twice");
        slots_[at] = {probe.exact ? probe.key : reinterpret_cast<std::uintptr_t>(text.data()),
                      probe.hash, static_cast<Id>(indexed_)};
        if (probe.exact) tails_[at] = probe.tail;
    }
}

void StringPool::InternAll(const std::u16string_view* texts, std::size_t n, Id* ids) {
    InternAllOf(texts, n, ids);
}

void StringPool::InternAll(const std::string_view* texts, std::size_t n, Id* ids) {
    InternAllOf(texts, n, ids);
}

template <typename View> void StringPool::InternAllOf(const View* texts, std::size_t n, Id* ids) {
    Index();
    // Sixteen lookups in flight: enough to cover the memory latency measured here
    // (about 200 ns a miss), few enough that the fetched slots are still cached.
    // Halfway, a long text's slot is in and its stored text is fetched in turn.
    constexpr std::size_t kAhead = 16;
    constexpr std::size_t kPeek = 8;
    Probe ahead[kAhead];
    auto fetch = [&](std::size_t i) {
        Probe& probe = ahead[i % kAhead];
        if constexpr (std::is_same_v<View, std::string_view>)
            probe = PrepareLatin1(texts[i]);
        else
            probe = Prepare(texts[i]);
        if (slots_.empty()) return;
        const std::size_t home = probe.hash & (slots_.size() - 1);
        __builtin_prefetch(&slots_[home]);
        if (probe.exact && (probe.hash & kTailBit)) __builtin_prefetch(&tails_[home]);
    };
    auto peek = [&](std::size_t i) {
        const Probe& probe = ahead[i % kAhead];
        if (probe.exact || slots_.empty()) return;
        const Slot& slot = slots_[probe.hash & (slots_.size() - 1)];
        if (slot.hash == probe.hash) __builtin_prefetch(StoredText(slot.key));
    };
    for (std::size_t i = 0; i < n && i < kAhead; ++i)
        fetch(i);
    for (std::size_t i = 0; i < n; ++i) {
        const Probe probe = ahead[i % kAhead];
        if (i + kAhead < n) fetch(i + kAhead);
        if (i + kPeek < n) peek(i + kPeek);
        ids[i] = Intern(texts[i], probe);
    }
}

template <typename View> StringPool::Id StringPool::Intern(View text, const Probe& probe) {
    // Load factor at most 3/4: probe runs stay short with this hash, and the table
    // stays half the size it would be at 1/2.
    if ((spans_.size() + 1) * 4 > slots_.size() * 3)
        Rehash(slots_.empty() ? 1024 : slots_.size() * 2);
    bool found = false;
    const std::size_t at = Find(text, probe, found);
    if (found) return slots_[at].id;
    const Id id = static_cast<Id>(spans_.size());
    ++indexed_; // every text before it is indexed already
    const char16_t* stored = Store(text);
    spans_.push_back({stored, static_cast<std::uint32_t>(text.size())});
    slots_[at] = {probe.exact ? probe.key : reinterpret_cast<std::uintptr_t>(stored), probe.hash,
                  id};
    if (probe.exact) tails_[at] = probe.tail;
    return id;
}

std::optional<StringPool::Id> StringPool::Lookup(std::u16string_view text) const {
    if (indexed_ != spans_.size())
        throw std::logic_error(
            "StringPool::Lookup: texts appended by AppendDistinct are not indexed");
    if (slots_.empty()) return std::nullopt;
    bool found = false;
    const std::size_t at = Find(text, Prepare(text), found);
    if (!found) return std::nullopt;
    return slots_[at].id;
}

void StringPool::DropLookups() {
    indexed_ = 0;
    slots_ = HugeArray<Slot>();
    tails_ = HugeArray<std::uint64_t>();
}

void StringPool::DropIndex() {
    DropLookups();
    Release(spans_);
}

void StringPool::Clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    large_.clear();
    large_.shrink_to_fit();
    chunkUsed_ = 0;
    storedUnits_ = 0;
    Release(spans_);
    indexed_ = 0;
    slots_ = HugeArray<Slot>();
    tails_ = HugeArray<std::uint64_t>();
}

} // namespace telsom
