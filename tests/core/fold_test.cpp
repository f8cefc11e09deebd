// The fold of the raw word list into the frequency list.

#include "analysis/Letter.h"
#include "platform/text/Collation.h"
#include "platform/text/Utf.h"
#include "support/LetterTesting.h"
#include "words/ListEntry.h"
#include "words/RunCuts.h"

#include "support/IcuLowerCase.h"
#include "support/ListItems.h"
#include "support/ScopedThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace telsom {
namespace {

using test::Utf8Items;

void AddRaw(Letter& letter, const std::vector<std::u16string>& raw) {
    for (const auto& item : raw)
        LetterTesting::Words(letter).Add(item);
}

TEST(Fold, WorkedExample) {
    Letter letter;
    LetterTesting::Words(letter).SetSorted(false);
    AddRaw(letter, {u"De", u"kat", u"en", u"de", u"hond", u"12", u"de", u"Kat", u""});
    letter.BuildWordList();

    EXPECT_EQ(Utf8Items(letter.Words()),
              (std::vector<std::string>{"12", "de (3x)", "en", "hond", "kat (2x)"}));
    EXPECT_EQ(letter.State().UniqueCount, 5);
    EXPECT_EQ(letter.State().DuplicateCount, 3);
    EXPECT_TRUE(letter.State().WordTable ==
                (std::vector<std::u16string>{u"12", u"de", u"en", u"hond", u"kat"}));
    EXPECT_EQ(letter.State().WordCounts, (BigVector<std::int64_t>{1, 3, 1, 1, 2}));
    EXPECT_TRUE(letter.Words().Sorted());
}

struct FoldRow {
    const char* name;
    std::vector<std::u16string> raw;
    std::vector<std::string> list;
    std::int64_t unique;
    std::int64_t repeats;
};
void PrintTo(const FoldRow& row, std::ostream* os) {
    *os << row.name;
}

class FoldTest : public testing::TestWithParam<FoldRow> {};

TEST_P(FoldTest, FoldsTheRawList) {
    const FoldRow& row = GetParam();
    Letter letter;
    AddRaw(letter, row.raw);
    letter.BuildWordList();

    EXPECT_EQ(Utf8Items(letter.Words()), row.list);
    EXPECT_EQ(letter.State().UniqueCount, row.unique);
    EXPECT_EQ(letter.State().DuplicateCount, row.repeats);
    EXPECT_TRUE(letter.Words().Sorted());
    const Collation collation;
    for (std::size_t i = 1; i < row.list.size(); ++i)
        EXPECT_LE(collation.Compare(FromUtf8(row.list[i - 1]), FromUtf8(row.list[i])), 0)
            << row.list[i - 1] << " before " << row.list[i];
}

// The table the views work on agrees with the list: one entry per listed word, no
// empty entries, and the counts add up to the non-empty raw items. The rows the fold
// hands out are the list, entry and count, in the list's order.
TEST_P(FoldTest, TableMatchesTheList) {
    const FoldRow& row = GetParam();
    Letter letter;
    AddRaw(letter, row.raw);
    letter.BuildWordList();
    const AnalysisState& s = letter.State();

    ASSERT_EQ(s.WordTable.size(), s.WordCounts.size());
    EXPECT_EQ(static_cast<std::int64_t>(s.WordTable.size()), s.UniqueCount);
    std::vector<std::string> entries;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < s.WordTable.size(); ++i) {
        EXPECT_FALSE(s.WordTable[i].empty());
        EXPECT_GE(s.WordCounts[i], 1);
        total += s.WordCounts[i];
        std::string entry = ToUtf8(s.WordTable[i]);
        if (s.WordCounts[i] > 1) entry += " (" + std::to_string(s.WordCounts[i]) + "x)";
        entries.push_back(entry);
    }
    const auto nonEmpty = std::count_if(row.raw.begin(), row.raw.end(),
                                        [](const auto& item) { return !item.empty(); });
    EXPECT_EQ(total, nonEmpty);
    std::vector<std::string> listed = Utf8Items(letter.Words());
    std::vector<std::string> rows;
    for (const std::uint32_t r : s.ListRows)
        rows.push_back(entries.at(r));
    EXPECT_EQ(rows, listed);
    std::sort(entries.begin(), entries.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(entries, listed);
}

std::vector<std::u16string> Times(int n, const std::u16string& word) {
    return std::vector<std::u16string>(static_cast<std::size_t>(n), word);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FoldTest,
    testing::Values(
        FoldRow{"EmptyListStaysEmpty", {}, {}, 0, 0},
        FoldRow{"CaseFormsFoldIntoOneLowerCasedEntry", {u"De", u"de", u"DE"}, {"de (3x)"}, 1, 2},
        FoldRow{"WordSeenOnceIsLowerCasedToo", {u"Kat"}, {"kat"}, 1, 0},
        FoldRow{"AccentsKeepWordsApart", {u"één", u"een"}, {"een", "één"}, 2, 0},
        FoldRow{"AccentedCapitalsFoldWithLowerCase", {u"ÉÉN", u"één", u"Één"}, {"één (3x)"}, 1, 2},
        FoldRow{"NumbersAreEntriesLikeWords", {u"12", u"kat", u"12"}, {"12 (2x)", "kat"}, 2, 1},
        FoldRow{"EmptyItemsAreDropped", {u"", u"a", u"", u""}, {"a"}, 1, 0},
        FoldRow{"OnlyEmptyItemsGiveNothing", {u"", u""}, {}, 0, 0},
        FoldRow{"NoOneTimesMark", {u"b", u"a"}, {"a", "b"}, 2, 0},
        FoldRow{"CountOfTenOrMoreWrittenInFull", Times(12, u"de"), {"de (12x)"}, 1, 11},
        FoldRow{"DatesAndTimesAreEntries",
                {u"08.04.2026", u"12:30", u"08.04.2026"},
                {"08.04.2026 (2x)", "12:30"},
                2,
                1},
        // An accent weighs less than the digits of a mark.
        FoldRow{"MarksOrderEntriesThatDifferInAccentsOnly",
                [] {
                    std::vector<std::u16string> raw = Times(9, u"acht");
                    raw.insert(raw.end(), {u"\u00E1cht", u"\u00C1cht"});
                    return raw;
                }(),
                {"\u00E1cht (2x)", "acht (9x)"},
                2,
                9},
        FoldRow{"DottedCapitalIFoldsIntoTheLowerCaseEntry",
                {u"ib", u"\u0130a", u"ia", u"i\u00E1"},
                {"i\u00E1", "ia (2x)", "ib"},
                3,
                1},
        // The table puts the entry ia where its form İa sorts, after iá; the list goes
        // by the entry's own text.
        FoldRow{"EntryFromADottedCapitalIStandsInTheListByItsText",
                {u"\u0130a", u"i\u00E1"},
                {"ia", "i\u00E1"},
                2,
                0},
        FoldRow{"ListOrderFollowsTheCollationOfTheEntries",
                {u"Zee", u"aap", u"Noot", u"mies", u"AAP"},
                {"aap (2x)", "mies", "noot", "zee"},
                4,
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fold, WorksWhenTheListIsAlreadySorted) {
    Letter letter;
    LetterTesting::Words(letter).SetSorted(true);
    AddRaw(letter, {u"kat", u"De", u"de"});
    letter.BuildWordList();
    EXPECT_EQ(Utf8Items(letter.Words()), (std::vector<std::string>{"de (2x)", "kat"}));
    EXPECT_TRUE(letter.Words().Sorted());
}

TEST(Fold, DuplicateCountAccumulatesAndTheTableIsRebuilt) {
    Letter letter;
    LetterTesting::State(letter).DuplicateCount = 7; // what a scan left before a paste
    AddRaw(letter, {u"De", u"de"});
    letter.BuildWordList();
    EXPECT_EQ(letter.State().DuplicateCount, 8);
    EXPECT_EQ(letter.State().UniqueCount, 1);

    LetterTesting::Words(letter).Clear();
    LetterTesting::Words(letter).SetSorted(false);
    AddRaw(letter, {u"kat", u"Kat", u"KAT", u"hond"});
    letter.BuildWordList();
    EXPECT_EQ(letter.State().DuplicateCount, 10);
    EXPECT_EQ(letter.State().UniqueCount, 2);
    EXPECT_TRUE(letter.State().WordTable == (std::vector<std::u16string>{u"hond", u"kat"}));
    EXPECT_EQ(letter.State().WordCounts, (BigVector<std::int64_t>{1, 3}));

    LetterTesting::Words(letter).Clear();
    letter.BuildWordList();
    EXPECT_EQ(letter.State().DuplicateCount, 10);
    EXPECT_EQ(letter.State().UniqueCount, 0);
    EXPECT_TRUE(letter.State().WordTable.empty());
    EXPECT_TRUE(letter.State().WordCounts.empty());
}

// Equal entries after lower-casing meet in the collated raw list in arrival order;
// the table keeps the order of that list, not the order of first arrival.
TEST(Fold, TableFollowsTheCollatedRawOrder) {
    Letter letter;
    AddRaw(letter, {u"zo", u"Op", u"12", u"op", u"aap"});
    letter.BuildWordList();
    EXPECT_TRUE(letter.State().WordTable ==
                (std::vector<std::u16string>{u"12", u"aap", u"op", u"zo"}));
    EXPECT_EQ(letter.State().WordCounts, (BigVector<std::int64_t>{1, 1, 2, 1}));
}

// The table's order, one raw item at a time: each entry stands where the least of its
// raw forms stands in the collation; entries that the collation cannot tell apart
// follow each other in code-unit order.
std::vector<std::u16string> ReferenceTable(const std::vector<std::u16string>& raw) {
    const Collation collation;
    std::map<std::u16string, std::string> least; // entry -> the least key of its forms
    for (const std::u16string& item : raw) {
        const std::u16string entry = test::IcuLowerCase(item);
        if (entry.empty()) continue;
        const std::string key = collation.SortKey(item);
        const auto [at, fresh] = least.emplace(entry, key);
        if (!fresh && key < at->second) at->second = key;
    }
    std::vector<std::pair<std::string, std::u16string>> keyed;
    for (const auto& [entry, key] : least)
        keyed.emplace_back(key, entry);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::u16string> table;
    for (const auto& [key, entry] : keyed)
        table.push_back(entry);
    return table;
}

// Lower-casing takes the dot off the capital I with dot, which the collation weighs
// as an accent: an entry folded from such a form stands where the form does, unless
// another of its forms comes first.
TEST(Fold, EntryStandsAtItsLeastRawForm) {
    const std::vector<std::vector<std::u16string>> cases = {
        {u"\u0130a", u"i\u00C1"},                        // iÁ before İa, though ia before iá
        {u"\u0130a", u"ia", u"i\u00C1"},                 // ia itself comes first
        {u"i\u0307\u0305", u"i\u0304", u"\u0130\u0304"}, // İ̄ before i̇̅ before ī: ī first
        {u"a2", u"A\u00B2"},                             // equal keys: a2 before a²
    };
    for (const std::vector<std::u16string>& raw : cases) {
        Letter letter;
        AddRaw(letter, raw);
        letter.BuildWordList();
        EXPECT_TRUE(letter.State().WordTable == ReferenceTable(raw))
            << ToUtf8(raw.front()) << " ...";
    }
}

// A list large enough to be keyed and sorted in parts, one a core, on one to eight
// cores (three leave a run over at the first round of merges): the table must come
// out as the collated raw list's entries with every count, the list as the collated
// entries. Latin-1 texts are keyed from a table of their weights; a dotted capital I
// takes every text to the collation's own keys.
class LargeFoldTest : public testing::TestWithParam<std::tuple<const char16_t*, unsigned>> {};

TEST_P(LargeFoldTest, KeyedInPartsGiveOneCollatedTable) {
    const std::u16string letters = std::get<0>(GetParam());
    const test::ScopedThreads threads(std::get<1>(GetParam()));
    std::mt19937 rng(77);
    std::vector<std::u16string> raw;
    std::map<std::u16string, std::int64_t> want;
    for (int i = 0; i < 60000; ++i) {
        std::u16string word(2 + rng() % 7, u'a');
        for (char16_t& c : word)
            c = letters[rng() % letters.size()];
        raw.push_back(word);
        ++want[test::IcuLowerCase(word)];
    }
    Letter letter;
    AddRaw(letter, raw);
    letter.BuildWordList();
    const AnalysisState& s = letter.State();

    std::map<std::u16string, std::int64_t> got;
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        got[std::u16string(s.WordTable[i])] = s.WordCounts[i];
    EXPECT_TRUE(got == want);
    const std::vector<std::u16string> reference = ReferenceTable(raw);
    ASSERT_EQ(s.WordTable.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        ASSERT_TRUE(s.WordTable[i] == reference[i])
            << "entry " << i << ": " << ToUtf8(s.WordTable[i]) << " where " << ToUtf8(reference[i])
            << " belongs";
    const Collation collation;
    const std::vector<std::string> listed = Utf8Items(letter.Words());
    ASSERT_EQ(listed.size(), s.WordTable.size());
    for (std::size_t i = 1; i < listed.size(); ++i)
        ASSERT_LE(collation.Compare(FromUtf8(listed[i - 1]), FromUtf8(listed[i])), 0)
            << listed[i - 1] << " before " << listed[i];
    ASSERT_EQ(s.ListRows.size(), listed.size());
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const std::uint32_t r = s.ListRows[k];
        ASSERT_EQ(ToUtf8(ListEntry(s.WordTable[r], s.WordCounts[r])), listed[k]) << "row " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AlphabetsAndCores, LargeFoldTest,
    testing::Combine(
        testing::Values(u"aAbeEikLnoOsz2\u00B2\u00E9\u00C9\u00EB\u00DF\u0130-",
                        u"aAbeEikLnoOsz2 (x)\u00B2\u00E9\u00C9\u00EB\u00DF\u00E6\u00BD-"),
        testing::Values(1u, 2u, 3u, 8u)),
    [](const auto& info) {
        const bool dotted = std::u16string_view(std::get<0>(info.param)).find(u'\u0130') !=
                            std::u16string_view::npos;
        return std::string(dotted ? "WithCapitalIWithDot" : "Latin1Only") + "On" +
               std::to_string(std::get<1>(info.param)) + "Cores";
    });

// Cuts between runs: every range starts a run, no run is split, each item is asked
// about at most once (a table of one long run stays linear), and with short runs the
// ranges stay near the even cut.
TEST(FoldRunCuts, NeverSplitARunAndAskEachItemOnce) {
    std::mt19937 rng(38);
    for (const std::size_t longest : {1u, 3u, 40u, 100000u}) {
        for (const std::size_t parts : {1u, 2u, 7u, 60u}) {
            const std::size_t n = longest == 100000u ? 5000 : 1000 + rng() % 1000;
            std::vector<bool> joined(n, false);
            for (std::size_t i = 0; i < n;) {
                const std::size_t run = 1 + rng() % longest;
                for (std::size_t j = i + 1; j < std::min(n, i + run); ++j)
                    joined[j] = true;
                i += run;
            }
            std::vector<int> asked(n, 0);
            const std::vector<std::size_t> cuts = CutBetweenRuns(n, parts, [&](std::size_t i) {
                ++asked[i];
                return static_cast<bool>(joined[i]);
            });
            ASSERT_GE(cuts.size(), 2u);
            ASSERT_LE(cuts.size(), parts + 1);
            EXPECT_EQ(cuts.front(), 0u);
            EXPECT_EQ(cuts.back(), n);
            for (std::size_t k = 1; k + 1 < cuts.size(); ++k) {
                EXPECT_LT(cuts[k - 1], cuts[k]);
                EXPECT_FALSE(joined[cuts[k]]) << "cut " << k << " splits a run";
            }
            EXPECT_LE(*std::max_element(asked.begin(), asked.end()), 1);
            if (longest == 1) {
                EXPECT_EQ(cuts.size(), std::min(parts, n) + 1);
            }
        }
    }
    EXPECT_EQ(CutBetweenRuns(0, 4, [](std::size_t) { return false; }),
              (std::vector<std::size_t>{0, 0}));
}

} // namespace
} // namespace telsom
