/*
 * Turns the tallies of several workers into one list of distinct spellings with summed counts,
 * sorted by first position. MergeTallies cuts the entries by hash into Cut, MergeShard joins the
 * equal ones of a shard and sorts them, and PlaceRange copies slices of the sorted shards into the
 * result. Each pass reads what the one before it has finished, so their order is fixed. Within a
 * pass, tasks share the vectors but write to separate elements. A single tally skips all of this.
 */
#include "scan/TallyMerge.h"

#include <algorithm>
#include <bit>

namespace telsom {

namespace {

// Below this many entries in all, one shard and one range: threads would cost more.
constexpr std::size_t kParallelEntries = 1 << 15;

struct Merged {
    std::string_view text;
    std::uint64_t hash, count, first;
};

// Where each entry of a tally goes: its hash and its shard's part of the tally.
struct Cut {
    std::vector<std::uint64_t> hashes;
    std::vector<std::vector<std::uint32_t>> byShard;
    std::vector<std::uint32_t> local; // with ranks: the entry's index in its shard
};

struct Shard {
    std::vector<Merged> words;
    std::vector<std::uint32_t> sortedAt; // with ranks: a word's place once sorted by first
    std::vector<std::uint32_t> rank;     // with ranks: by place once sorted
};

// Calls for different shards may run side by side over the same cuts: an entry's index lies in one
// shard's list only, so no element of cut.local is written twice.
void MergeShard(std::size_t s, const std::vector<WordTally*>& tallies, std::vector<Cut>& cuts,
                Shard& shard, bool wantRanks) {
    std::size_t total = 0;
    for (const Cut& cut : cuts)
        total += cut.byShard[s].size();
    // At least twice as many slots as entries, so the table never has to grow and a probe always
    // ends at a free slot: 5000 entries give 10000, rounded up to 16384.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(2 * total, 16));
    std::vector<std::uint32_t> slots(size, 0); // index + 1
    shard.words.reserve(total);
    for (std::size_t t = 0; t < tallies.size(); ++t) {
        const WordTally& tally = *tallies[t];
        Cut& cut = cuts[t];
        for (const std::uint32_t e : cut.byShard[s]) {
            const std::uint64_t hash = cut.hashes[e];
            const std::string_view text = tally.Text(e);
            // The low bits pick the slot because the top bits picked the shard: with several
            // shards, those are the same for all words here.
            std::size_t at = hash & (size - 1);
            for (; slots[at] != 0; at = (at + 1) & (size - 1)) {
                const Merged& m = shard.words[slots[at] - 1];
                if (m.hash == hash && m.text == text) break;
            }
            if (slots[at] == 0) {
                shard.words.push_back({text, hash, 0, tally.First(e)});
                slots[at] = static_cast<std::uint32_t>(shard.words.size());
            }
            Merged& m = shard.words[slots[at] - 1];
            m.count += tally.Count(e);
            m.first = std::min(m.first, tally.First(e));
            if (wantRanks) cut.local[e] = slots[at] - 1;
        }
    }
    auto byFirst = [](const Merged& a, const Merged& b) { return a.first < b.first; };
    if (!wantRanks) {
        std::sort(shard.words.begin(), shard.words.end(), byFirst);
        return;
    }
    // Sorting indexes instead of words keeps the old places traceable for cut.local: if order is
    // {2, 0, 1}, word 2 moves to place 0 and sortedAt[2] becomes 0.
    std::vector<std::uint32_t> order(shard.words.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<std::uint32_t>(k);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return shard.words[a].first < shard.words[b].first;
    });
    std::vector<Merged> sorted(order.size());
    shard.sortedAt.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        sorted[k] = shard.words[order[k]];
        shard.sortedAt[order[k]] = static_cast<std::uint32_t>(k);
    }
    shard.words = std::move(sorted);
    shard.rank.resize(order.size());
}

// The words whose first positions lie in [from, to), from every shard, sorted into
// their places in the result.
void PlaceRange(std::uint64_t from, std::uint64_t to, std::vector<Shard>& shards, MergedWords& out,
                bool wantRanks) {
    struct Item {
        std::uint64_t first;
        std::uint32_t shard, at;
    };
    std::vector<Item> items;
    std::size_t begin = 0; // the result's place of the range's first word
    auto below = [](const std::vector<Merged>& words, std::uint64_t v) {
        return static_cast<std::size_t>(
            std::lower_bound(words.begin(), words.end(), v,
                             [](const Merged& m, std::uint64_t x) { return m.first < x; }) -
            words.begin());
    };
    for (std::size_t s = 0; s < shards.size(); ++s) {
        const std::vector<Merged>& words = shards[s].words;
        const std::size_t lo = below(words, from);
        const std::size_t hi = to == UINT64_MAX ? words.size() : below(words, to);
        // The words below from, summed over the shards, are those that precede this range in the
        // whole result. With lo of 3, 0 and 5 the range starts at place 8, whatever the other
        // ranges have done so far.
        begin += lo;
        for (std::size_t k = lo; k < hi; ++k)
            items.push_back(
                {words[k].first, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(k)});
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < items.size(); ++k) {
        Shard& shard = shards[items[k].shard];
        const Merged& m = shard.words[items[k].at];
        out.texts[begin + k] = m.text;
        out.counts[begin + k] = m.count;
        if (wantRanks) shard.rank[items[k].at] = static_cast<std::uint32_t>(begin + k);
    }
}

} // namespace

MergedWords MergeTallies(const std::vector<WordTally*>& tallies, const Workers& workers,
                         bool wantRanks) {
    std::size_t entries = 0;
    std::uint64_t lowest = UINT64_MAX, highest = 0;
    for (WordTally* tally : tallies) {
        tally->Seal();
        entries += tally->Size();
        // Looks at the first and last entry only: for 5 entries e is 0, 4, then 8. The max gives a
        // single entry a step of 1, as a step of 0 would loop forever. The two limits only balance
        // the ranges, since the outermost ranges are open.
        for (std::size_t e = 0; e < tally->Size();
             e += std::max<std::size_t>(1, tally->Size() - 1)) {
            lowest = std::min(lowest, tally->First(e));
            highest = std::max(highest, tally->First(e));
        }
    }
    MergedWords out;
    if (tallies.size() == 1) { // its entries are in order of first position already
        const WordTally& tally = *tallies[0];
        out.texts.resize(tally.Size());
        out.counts.resize(tally.Size());
        for (std::size_t e = 0; e < tally.Size(); ++e) {
            out.texts[e] = tally.Text(e);
            out.counts[e] = tally.Count(e);
        }
        if (wantRanks) {
            out.ranks.emplace_back(tally.Size());
            for (std::size_t e = 0; e < tally.Size(); ++e)
                out.ranks[0][e] = static_cast<std::uint32_t>(e);
        }
        return out;
    }
    const bool parallel = entries >= kParallelEntries && workers.Threads() > 1;
    // Six threads give 24, rounded up to 32 shards, and a shift of 59 that leaves the hash's top
    // five bits.
    const std::size_t shardCount = parallel ? std::bit_ceil(std::size_t{4} * workers.Threads()) : 1;
    const unsigned shardShift = 64 - static_cast<unsigned>(std::countr_zero(shardCount));

    std::vector<Cut> cuts(tallies.size());
    workers.Run(tallies.size(), [&](std::size_t t) {
        const WordTally& tally = *tallies[t];
        Cut& cut = cuts[t];
        cut.hashes.resize(tally.Size());
        cut.byShard.resize(shardCount);
        if (wantRanks) cut.local.resize(tally.Size());
        for (std::size_t e = 0; e < tally.Size(); ++e) {
            cut.hashes[e] = tally.Hash(e);
            // With one shard the shift would be 64, which is undefined for a 64-bit value, so
            // shard 0 is chosen without it.
            const std::size_t s = shardCount == 1 ? 0 : cut.hashes[e] >> shardShift;
            cut.byShard[s].push_back(static_cast<std::uint32_t>(e));
        }
    });
    std::vector<Shard> shards(shardCount);
    workers.Run(shardCount,
                [&](std::size_t s) { MergeShard(s, tallies, cuts, shards[s], wantRanks); });

    std::size_t distinct = 0;
    for (const Shard& shard : shards)
        distinct += shard.words.size();
    out.texts.resize(distinct);
    out.counts.resize(distinct);
    // First positions are the text's order of words, whose new spellings thin out as
    // the text goes on: ranges of equal width are uneven, so there are many of them.
    const std::size_t ranges = parallel ? 16 * std::size_t{workers.Threads()} : 1;
    // The added 1 keeps the width above zero and lets the ranges reach highest: for positions 100
    // to 1099 and 32 ranges it is 999 / 32 + 1 = 32, and the last range starts at 1092.
    const std::uint64_t width = distinct == 0 ? 1 : (highest - lowest) / ranges + 1;
    workers.Run(ranges, [&](std::size_t r) {
        const std::uint64_t from = r == 0 ? 0 : lowest + width * r;
        const std::uint64_t to = r + 1 == ranges ? UINT64_MAX : lowest + width * (r + 1);
        PlaceRange(from, to, shards, out, wantRanks);
    });

    if (wantRanks) {
        out.ranks.resize(tallies.size());
        workers.Run(tallies.size(), [&](std::size_t t) {
            const Cut& cut = cuts[t];
            std::vector<std::uint32_t>& ranks = out.ranks[t];
            ranks.resize(cut.local.size());
            for (std::size_t e = 0; e < ranks.size(); ++e) {
                const Shard& shard = shards[shardCount == 1 ? 0 : cut.hashes[e] >> shardShift];
                // From the index in the shard as merged, to the index after its sort, to the place
                // in texts: with local 2, sortedAt[2] = 0 and rank[0] = 17, the entry gets 17.
                ranks[e] = shard.rank[shard.sortedAt[cut.local[e]]];
            }
        });
    }
    return out;
}

} // namespace telsom
