/*
 * Counts one worker's words in batches. Resolve masks and hashes all the pending words, then looks
 * each up in the order of arrival, so that positions are handed out in text order. A word the
 * table cannot take goes to Log, and enough of these set off Sweep, which sends seldom met
 * spellings through the same Log. One spelling may thus lie in the table and in several log
 * entries at once, and its total is their sum.
 */
#include "scan/RangeWords.h"

namespace telsom {

RangeWords::RangeWords(std::uint64_t seed, unsigned shardBits, unsigned slotBits)
    : seed_(seed), shardShift_(64 - shardBits), slotBits_(slotBits),
      mostHeld_((std::size_t{1} << slotBits) / 2), slots_(std::size_t{1} << slotBits),
      logs_(std::size_t{1} << shardBits) {}

void RangeWords::Resolve() {
    const std::size_t n = pendingCount_;
    if (n == 0) return;
    pendingCount_ = 0;
    const std::size_t kMask = slots_.size() - 1;
    std::uint32_t homes[kBatch];
    for (std::size_t k = 0; k < n; ++k) {
        Pending& p = pending_[k];
        p.key &= Spelling::FirstBytes(p.length);
        p.tail &= p.length <= 8 ? 0 : Spelling::FirstBytes(p.length - 8);
        // A home stays valid when a Sweep comes halfway through the batch: the number of slots
        // never changes.
        homes[k] = static_cast<std::uint32_t>(SlotOf(p.key, p.tail));
        __builtin_prefetch(&slots_[homes[k]]);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint64_t position = position_++;
        const Pending& p = pending_[k];
        std::size_t at = homes[k];
        for (std::size_t probe = 0; probe < kLongestProbe; ++probe, at = (at + 1) & kMask) {
            Slot& slot = slots_[at];
            if (slot.count == 0) {
                // A free slot proves the spelling is not held. With slotBits 10, 512 of the 1024
                // slots may fill; a further new spelling is logged.
                if (held_ == mostHeld_) break;
                slot = {p.key, p.tail, position, 1, static_cast<std::uint8_t>(p.length), 1, 0};
                ++held_;
                goto counted;
            }
            if (slot.key == p.key && slot.tail == p.tail && slot.length == p.length) {
                if (slot.count == UINT32_MAX) break; // counted on by the merge
                ++slot.count;
                slot.recent += slot.recent != UINT8_MAX;
                goto counted;
            }
        }
        Log(Spelling::OfPadded(reinterpret_cast<const char*>(&p.key), p.length, seed_), nullptr,
            position, 1);
        if (++missed_ == SweepAfter()) Sweep();
    counted:;
    }
}

void RangeWords::Log(const Spelling& s, const char* longWord, std::uint64_t position,
                     std::uint32_t count) {
    // With no shard bits the shift would be 64, which is undefined for a 64-bit value.
    const std::size_t shard = shardShift_ == 64 ? 0 : s.hash >> shardShift_;
    Miss m{s.key, s.tail, position, s.length, count};
    if (!s.IsShort()) {
        // An offset, since the text may move as it grows.
        m.key = longText_.size();
        longText_.append(longWord, s.length);
    }
    logs_[shard].push_back(m);
    ++logged_;
}

// The spellings counted at most once since the last sweep go to the logs with their
// counts; the others stay, in a table built again without the gaps.
void RangeWords::Sweep() {
    missed_ = 0;
    std::vector<Slot> kept;
    kept.reserve(held_);
    for (Slot& slot : slots_) {
        if (slot.count == 0) continue;
        if (slot.recent < 2)
            Log(SpellingOf(slot), nullptr, slot.first, slot.count);
        else
            kept.push_back(slot);
        slot = Slot{};
    }
    held_ = kept.size();
    for (Slot& k : kept) {
        k.recent = 0;
        // Lookups stop at a free slot, so the kept spellings are placed anew, once every slot is
        // empty.
        std::size_t at = SlotOf(k.key, k.tail);
        while (slots_[at].count != 0)
            at = (at + 1) & (slots_.size() - 1);
        slots_[at] = k;
    }
}

void RangeWords::ClearLogs() {
    for (std::vector<Miss>& log : logs_)
        log.clear();
    longText_.clear();
    logged_ = 0;
}

void RangeWords::ClearTable() {
    if (held_ == 0) return;
    for (Slot& slot : slots_)
        slot = Slot{};
    held_ = 0;
    missed_ = 0;
}

} // namespace telsom
