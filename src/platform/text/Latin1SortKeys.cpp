#include "platform/text/Latin1SortKeys.h"

#include "platform/text/Collation.h"

#include <unicode/coleitr.h>
#include <unicode/tblcoll.h>
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace telsom {

namespace {

constexpr char32_t kLast = 0xFF;

// Marks the characters that a contraction or prefix context of the collation could
// join to a character before them (the only one among these: the middle dot after
// L). A text without them has the weights of its characters one after another.
// False when ICU cannot list the contractions.
bool MarkJoining(const icu::RuleBasedCollator& collator, std::array<bool, kLast + 1>& joins) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet contractions;
    ucol_getContractionsAndExpansions(collator.toUCollator(), contractions.toUSet(), nullptr, true,
                                      &status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeSetIterator it(contractions);
    while (it.next()) {
        const icu::UnicodeString text =
            it.isString() ? it.getString() : icu::UnicodeString(it.getCodepoint());
        const UChar32 first = text.char32At(0);
        if (first < 0 || static_cast<char32_t>(first) > kLast) continue; // not in these texts
        if (text.countChar32() < 2) joins[static_cast<char32_t>(first)] = true;
        for (int32_t i = text.moveIndex32(0, 1); i < text.length(); i = text.moveIndex32(i, 1)) {
            const UChar32 c = text.char32At(i);
            if (c >= 0 && static_cast<char32_t>(c) <= kLast) joins[static_cast<char32_t>(c)] = true;
        }
    }
    return true;
}

struct Weights {
    std::vector<std::uint32_t> primary, secondary;
};

} // namespace

struct Latin1SortKeysMaker {
    static std::unique_ptr<Latin1SortKeys> Make() {
        const Collation collation;
        const auto* collator = dynamic_cast<const icu::RuleBasedCollator*>(&collation.Native());
        std::array<bool, kLast + 1> joins{};
        if (!collator || !MarkJoining(*collator, joins)) return nullptr;

        // Each character's weights, read alone: without contractions a text's weights
        // are those of its characters one after another.
        std::vector<Weights> weights(kLast + 1);
        std::vector<std::uint32_t> primaries, secondaries;
        for (char32_t c = 0; c <= kLast; ++c) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::UnicodeString text(static_cast<UChar32>(c));
            std::unique_ptr<icu::CollationElementIterator> it(
                collator->createCollationElementIterator(text));
            if (!it) return nullptr;
            for (;;) {
                const std::int32_t ce = it->next(status);
                if (U_FAILURE(status)) return nullptr;
                if (ce == icu::CollationElementIterator::NULLORDER) break;
                // A continuation carries the rest of a primary beyond 16 bits: not in
                // this table.
                if ((ce & 0xC0) == 0xC0) return nullptr;
                const std::uint32_t p = icu::CollationElementIterator::primaryOrder(ce);
                const std::uint32_t s = icu::CollationElementIterator::secondaryOrder(ce);
                if (p != 0) weights[c].primary.push_back(p);
                if (s != 0) weights[c].secondary.push_back(s);
            }
            if (weights[c].primary.size() > Latin1SortKeys::kMaxWeights ||
                weights[c].secondary.size() > Latin1SortKeys::kMaxWeights)
                return nullptr;
            primaries.insert(primaries.end(), weights[c].primary.begin(), weights[c].primary.end());
            secondaries.insert(secondaries.end(), weights[c].secondary.begin(),
                               weights[c].secondary.end());
        }

        // Ranks from 0x02: below them only the level separator.
        constexpr std::uint32_t kFirstRank = 2;
        constexpr std::uint32_t kRanks = 0x100 - kFirstRank;
        for (auto* list : {&primaries, &secondaries}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
            if (list->size() > kRanks) return nullptr;
        }
        auto rank = [&](const std::vector<std::uint32_t>& ranked, std::uint32_t w) {
            const auto at = std::lower_bound(ranked.begin(), ranked.end(), w) - ranked.begin();
            return static_cast<char>(kFirstRank + static_cast<std::uint32_t>(at));
        };
        std::unique_ptr<Latin1SortKeys> keys(new Latin1SortKeys);
        for (char32_t c = 0; c <= kLast; ++c)
            keys->covered_[c] = !joins[c];
        for (char32_t c = 0; c <= kLast; ++c) {
            Latin1SortKeys::Ranks& p = keys->primary_[c];
            Latin1SortKeys::Ranks& s = keys->secondary_[c];
            for (const std::uint32_t w : weights[c].primary)
                p.rank[p.count++] = rank(primaries, w);
            for (const std::uint32_t w : weights[c].secondary)
                s.rank[s.count++] = rank(secondaries, w);
        }

        // The characters alone must sort as the collation sorts them: a check that the
        // weights were read right, cheap enough to make every time.
        std::vector<std::u16string> texts;
        for (char32_t c = 0; c <= kLast; ++c)
            texts.emplace_back(1, static_cast<char16_t>(c));
        std::vector<std::string> own(texts.size()), native(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            keys->Append(texts[i], own[i]);
            collation.AppendSortKey(texts[i], native[i]);
        }
        std::vector<std::size_t> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return native[a] < native[b]; });
        for (std::size_t k = 1; k < order.size(); ++k) {
            const std::size_t a = order[k - 1], b = order[k];
            if ((own[a] < own[b]) != (native[a] < native[b]) ||
                (own[a] == own[b]) != (native[a] == native[b]))
                return nullptr;
        }
        return keys;
    }
};

const Latin1SortKeys* Latin1SortKeys::Get() {
    static const std::unique_ptr<Latin1SortKeys> keys = Latin1SortKeysMaker::Make();
    return keys.get();
}

} // namespace telsom
