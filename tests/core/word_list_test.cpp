// The word list: sorted mode, bulk adds, its text, the counts the fold reads, the
// revision a view redraws by, and the coded log of its items.

#include "platform/memory/BigAllocator.h"
#include "platform/system/Workers.h"
#include "platform/text/Collation.h"
#include "platform/text/Utf.h"
#include "words/IdCode.h"
#include "words/StringPool.h"
#include "words/WordList.h"

#include "support/ListItems.h"
#include "support/ScopedThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telsom {
namespace {

using test::Items;
using test::Utf8Items;

// Puts a WordList through its ways of taking items and compares what it reads back with what a
// plain account of the same adds would give. Rows of input and expected order drive the sorting
// suite, which sends one set of items down three routes, and a second table drives the splitting
// of a text into lines. Single tests then cover bulk adds, counts per distinct text, the revision
// number and the coded ids of the log. Where items go in by id, InternAll must fill the ids before
// AppendInterned takes them, and batches are appended in the order they should read.
struct SortRow {
    const char* name;
    std::vector<std::u16string> added;
    std::vector<std::string> expected;
};
// GoogleTest finds this overload through the namespace of SortRow and prints the row's name in
// place of a generic dump of its contents.
void PrintTo(const SortRow& row, std::ostream* os) {
    *os << row.name;
}

class SortedListTest : public testing::TestWithParam<SortRow> {
  protected:
    // GoogleTest builds a new fixture for each test, so a row starts with its own collation, and
    // it outlives the list made from it in the test body.
    Collation coll_;
};

// Sorted mode is on before the first item, so each Add has to find its own place: C, b, a grows as
// "C", then "b C", then "a b C".
TEST_P(SortedListTest, AddInSortedModeInsertsAtPlace) {
    WordList list(coll_);
    list.SetSorted(true);
    for (const auto& item : GetParam().added)
        list.Add(item);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// The items are appended as they come and then ordered in one go. The sort has to be stable,
// because ab, Ab, aB compare as equal but for case and must stay in that order.
TEST_P(SortedListTest, SwitchingSortedOnResortsTheItems) {
    WordList list(coll_);
    for (const auto& item : GetParam().added)
        list.Add(item);
    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// The third route: one bulk add into a list already in sorted mode must end in the order that
// single adds and a late sort give.
TEST_P(SortedListTest, AddAllInSortedModeGivesTheSameOrder) {
    WordList list(coll_);
    list.SetSorted(true);
    list.AddAll(GetParam().added);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// Digits compare as characters, not as numbers: 1000 comes before 101 because its third character
// is 0 against 1, and 2 comes last. Right-aligned counts still sort by value, since a blank goes
// before a digit: in "   9" and "  10" the third characters are a blank and a 1. The lambda's
// result becomes part of the test name, so row names must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Rows, SortedListTest,
    testing::Values(
        SortRow{"CaseIgnored", {u"C", u"b", u"a"}, {"a", "b", "C"}},
        SortRow{"BlankAndColonBeforeDigitsDigitsBeforeLetters",
                {u"a", u"1", u":x", u" x", u"Z", u"9"},
                {" x", ":x", "1", "9", "a", "Z"}},
        SortRow{"CaseOnlyDifferenceKeepsArrivalOrder", {u"ab", u"Ab", u"aB"}, {"ab", "Ab", "aB"}},
        SortRow{
            "CaseOnlyDifferenceKeepsArrivalOrderReversed", {u"Ab", u"ab", u"a"}, {"a", "Ab", "ab"}},
        SortRow{"AccentsSortAfterThePlainWord", {u"eeo", u"één", u"een"}, {"een", "één", "eeo"}},
        SortRow{"DigitsCompareOneAtATime",
                {u"2", u"101", u"1000", u"10", u"100"},
                {"10", "100", "1000", "101", "2"}},
        SortRow{"RightAlignedCountsSortByCount",
                {u"  10: de", u"   9: kat", u" 100: het", u"   2: op"},
                {"   2: op", "   9: kat", "  10: de", " 100: het"}},
        SortRow{"EmptyItemFirst", {u"a", u""}, {"", "a"}},
        SortRow{"TextsBeyondLatin1AndTheMiddleDotSortAmongTheOthers",
                {u"\u0436", u"l\u00B7", u"z", u"b", u"a", u"\u20AC", u"l"},
                {"\u20AC", "a", "b", "l", "l\u00B7", "z", "\u0436"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A new list starts unsorted and keeps duplicates as items of their own, so the second "kat" is a
// third item.
TEST(WordList, UnsortedAddGoesToTheEnd) {
    Collation coll;
    WordList list(coll);
    EXPECT_FALSE(list.Sorted());
    list.Add(u"kat");
    list.Add(u"De");
    list.Add(u"kat");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"kat", "De", "kat"}));
    list.Clear();
    EXPECT_EQ(list.ItemCount(), 0u);
}

TEST(WordList, SortedAddKeepsLaterEqualItemsAfterEarlierOnes) {
    Collation coll;
    WordList list(coll);
    list.Add(u"b");
    list.Add(u"d");
    list.SetSorted(true);
    // The batch is itself out of order and has to be merged into b, d. B equals b but for case and
    // came later, so it lands behind it; the single Add of D does the same behind d.
    list.AddAll({u"c", u"a", u"B"});
    list.Add(u"D");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"a", "b", "B", "c", "d", "D"}));
}

TEST(WordList, SwitchingSortedOffKeepsTheOrderAndAppendsAtTheEnd) {
    Collation coll;
    WordList list(coll);
    list.SetSorted(true);
    list.AddAll({u"b", u"a"});
    list.SetSorted(false);
    // In sorted mode "0" would go first, as digits sort before letters; landing last shows that
    // the add no longer looks for a place.
    list.Add(u"0");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"a", "b", "0"}));
}

TEST(WordList, SortingFindsOneMisplacedPairAnywhereInALongList) {
    // A long list is checked for order in parts, one a core; a pair out of order at
    // either end or across a cut must still make it sort.
    constexpr std::size_t kItems = 70000;
    std::vector<std::u16string> sorted;
    for (std::size_t i = 0; i < kItems; ++i) {
        // Starting at 1000000 keeps the numbers at seven digits, w1000000 to w1069999, so text
        // order equals number order. No two items tie, which leaves one right result.
        const std::string digits = std::to_string(1000000 + i);
        sorted.emplace_back(u"w" + std::u16string(digits.begin(), digits.end()));
    }
    for (const unsigned cores : {2u, 3u}) {
        const test::ScopedThreads threads(cores);
        // An entry is the index of the first item of a pair, so the last usable one is kItems - 2;
        // kItems - 1 would swap with an item past the end.
        std::vector<std::size_t> pairs = {0, kItems - 2};
        for (std::size_t k = 1; k < cores; ++k) {
            const std::size_t cut = Workers::Cut(kItems, cores, k);
            // Pair cut - 1 straddles the cut, and its neighbours lie wholly on one side of it.
            // With two cores there is one cut and five pairs to try, with three there are two cuts
            // and eight pairs.
            pairs.insert(pairs.end(), {cut - 2, cut - 1, cut});
        }
        for (const std::size_t at : pairs) {
            std::vector<std::u16string> items = sorted;
            std::swap(items[at], items[at + 1]);
            Collation coll;
            WordList list(coll);
            // Added while the list is unsorted, so the swapped pair gets in as it is and SetSorted
            // alone has to notice it and put it right.
            list.AddAll(items);
            list.SetSorted(true);
            ASSERT_EQ(list.ItemCount(), kItems);
            for (std::size_t i = 0; i < kItems; ++i)
                ASSERT_TRUE(list.Item(i) == sorted[i])
                    << cores << " cores, pair at " << at << ", item " << i;
        }
    }
}

TEST(WordList, UnsortedAddAllAppendsInOrder) {
    Collation coll;
    WordList list(coll);
    list.Add(u"z");
    list.AddAll({u"b", u"a", u"b"});
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"z", "b", "a", "b"}));
}

// An empty list gives an empty text, not a lone break, while an empty item gives a bare CR LF. The
// last item gets its break too.
TEST(WordList, TextIsEveryItemFollowedByCrLf) {
    Collation coll;
    WordList list(coll);
    EXPECT_EQ(list.Text(), u"");
    list.Add(u"de (3x)");
    list.Add(u"");
    list.Add(u"   3: één");
    EXPECT_EQ(list.Text(), u"de (3x)\r\n\r\n   3: één\r\n");
}

struct SplitRow {
    const char* name;
    std::u16string text;
    std::vector<std::string> expected;
};
void PrintTo(const SplitRow& row, std::ostream* os) {
    *os << row.name;
}

class SetTextTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SetTextTest, ReplacesTheContentByTheLines) {
    Collation coll;
    WordList list(coll);
    // An item is present beforehand so that a SetText that appended would fail, also in the row
    // with the empty text, which must leave nothing.
    list.Add(u"old");
    list.SetText(GetParam().text);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// CR LF counts as one break, but LF CR as two: in "a\n\rb" the LF ends "a", the CR ends an empty
// line and the end of the text closes "b". A break at the very end opens no further item, so
// "\r\n" is one empty item and not two.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetTextTest,
    testing::Values(
        SplitRow{"EmptyTextGivesEmptyList", u"", {}},
        SplitRow{"CrLfSeparates", u"a\r\nb\r\n", {"a", "b"}},
        SplitRow{"LastLineWithoutBreak", u"a\r\nb", {"a", "b"}},
        SplitRow{"LoneCrSeparates", u"a\rb", {"a", "b"}},
        SplitRow{"LoneLfSeparates", u"a\nb", {"a", "b"}},
        SplitRow{"LfCrIsTwoBreaks", u"a\n\rb", {"a", "", "b"}},
        SplitRow{"EmptyLinesAreItems", u"a\r\n\r\nb\r\n", {"a", "", "b"}},
        SplitRow{"LeadingBlanksKept", u"   3: de\r\n  10: het\r\n", {"   3: de", "  10: het"}},
        SplitRow{"LoneBreakIsOneEmptyItem", u"\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordList, TextRoundTripsThroughSetText) {
    Collation coll;
    WordList list(coll);
    list.AddAll({u"12", u"de (3x)", u"en", u"één"});
    const std::u16string text = list.Text();
    WordList copy(coll);
    copy.SetText(text);
    // Texts are compared here, not items: an item that held a CR LF would come back as two items
    // and still give the same text.
    EXPECT_TRUE(copy.Text() == text);
}

TEST(WordList, DistinctItemsAddedInBulkMeetLaterAdds) {
    Collation coll;
    WordList list(coll);
    const std::u16string_view entries[] = {u"aap (2x)", u"noot"};
    list.AddDistinct(entries, 2);
    list.Add(u"noot");
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"aap (2x)", u"noot", u"noot"}));
    // The later "noot" meets the text the bulk add put in the pool, so there are three items but
    // two distinct texts, and the count at its id goes to 2.
    EXPECT_EQ(list.Pool().Size(), 2u);
    EXPECT_EQ(list.Occurrences(), (BigVector<std::uint64_t>{1, 2}));
}

TEST(WordList, OccurrencesCountEachDistinctText) {
    Collation coll;
    WordList list(coll);
    for (const char16_t* w : {u"kat", u"De", u"kat", u"", u"kat"})
        list.Add(w);
    const BigVector<std::uint64_t> counts = list.Occurrences();
    // Counts are indexed by pool id. Gathering them by text keeps this test free of the order in
    // which ids are given out.
    std::map<std::string, std::uint64_t> byText;
    for (StringPool::Id id = 0; id < list.Pool().Size(); ++id)
        byText[ToUtf8(list.Pool().Text(id))] += counts.at(id);
    EXPECT_EQ(byText, (std::map<std::string, std::uint64_t>{{"kat", 3}, {"De", 1}, {"", 1}}));
}

// A list that keeps counts only (a file scan's) reads as each text's occurrences
// together, in order of first arrival, also when a batch was looked up before the one
// ahead of it was appended, and counts what an ordered list counts.
TEST(WordList, KeepingCountsOnlyGroupsEachTextInOrderOfFirstArrival) {
    std::string text = "kat de kat hond de aap";
    // The padding goes on before the views are taken, because growing the string could move its
    // characters and leave the views dangling. The views end before the padding, which is there
    // for reads past a word's end.
    text.append(StringPool::kReadAhead, '\0');
    const std::string_view all(text);
    const std::vector<std::string_view> first = {all.substr(0, 3), all.substr(4, 2)};
    const std::vector<std::string_view> second = {all.substr(7, 3), all.substr(11, 4),
                                                  all.substr(16, 2)};
    const Collation collation;
    WordList counted(collation), ordered(collation);
    counted.KeepCountsOnly();
    std::vector<StringPool::Id> firstIds(first.size()), secondIds(second.size());
    counted.InternAll(first.data(), first.size(), firstIds.data());
    // Taken between the two lookups: the pool holds kat and de here, so this is 2. After the
    // second batch brings in hond it is 3, which is why the first append below is given this saved
    // number and not the pool's size at that moment.
    const std::size_t distinctAfterFirst = counted.Pool().Size();
    counted.InternAll(second.data(), second.size(), secondIds.data());
    counted.AppendInterned(firstIds.data(), firstIds.size(), distinctAfterFirst);
    counted.AppendInterned(secondIds.data(), secondIds.size(), counted.Pool().Size());
    counted.Add(u"aap");
    counted.Add(u"de");
    for (const auto* batch : {&first, &second})
        ordered.AddAll(batch->data(), batch->size());
    ordered.Add(u"aap");
    ordered.Add(u"de");

    EXPECT_FALSE(counted.KeepsOrder());
    EXPECT_EQ(counted.ItemCount(), ordered.ItemCount());
    // The vectors go by id, so equality also means that both lists gave ids in the same order: kat
    // 2, de 3, hond 1, aap 1, seven items in all.
    EXPECT_EQ(counted.Occurrences(), ordered.Occurrences());
    EXPECT_EQ(Items(counted),
              (std::vector<std::u16string>{u"kat", u"kat", u"de", u"de", u"de", u"hond", u"aap"}));
}

TEST(WordList, EveryChangeMovesTheRevisionAndReadingDoesNot) {
    // A view redraws only when the revision moved: a change that kept it would leave
    // stale rows on screen.
    Collation coll;
    WordList list(coll);
    // The changes run in this order on one list, each starting from what the one before left.
    // Order matters: "sorted Add" needs the list to be sorted by the entry ahead of it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Add", [&] { list.Add(u"kat"); }},
        {"AddAll",
         [&] {
             const std::u16string_view items[] = {u"de", u"Kat"};
             list.AddAll(items, 2);
         }},
        {"AddAll Latin-1",
         [&] {
             const std::string latin1 =
                 std::string("op") + std::string(StringPool::kReadAhead, '\0');
             const std::string_view items[] = {std::string_view(latin1).substr(0, 2)};
             list.AddAll(items, 1);
         }},
        {"AddDistinct",
         [&] {
             const std::u16string_view items[] = {u"mat"};
             list.AddDistinct(items, 1);
         }},
        {"InternAll, AppendInterned",
         [&] {
             const std::string latin1 =
                 std::string("in") + std::string(StringPool::kReadAhead, '\0');
             const std::string_view items[] = {std::string_view(latin1).substr(0, 2)};
             StringPool::Id id = 0;
             list.InternAll(items, 1, &id);
             list.AppendInterned(&id, 1, list.Pool().Size());
         }},
        {"sorting", [&] { list.SetSorted(true); }},
        {"sorted Add", [&] { list.Add(u"aap"); }},
        {"AddAll of strings", [&] { list.AddAll(std::vector<std::u16string>{u"zat"}); }},
        {"SetText", [&] { list.SetText(u"a\r\nb"); }},
        {"KeepCountsOnly", [&] { list.KeepCountsOnly(); }},
        {"Swap with a list of as many changes",
         [&] {
             WordList other(coll);
             // The other list is changed until its revision has caught up. A Swap that merely
             // exchanged the two numbers could then leave this list with the revision it had, and
             // a view would miss the new content.
             while (other.Revision() < list.Revision())
                 other.Add(u"x");
             list.Swap(other);
         }},
        {"TakePool", [&] { (void)list.TakePool(); }},
        {"Clear", [&] { list.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = list.Revision();
        change();
        EXPECT_NE(list.Revision(), before) << name;
        // Taken after the change, so the reads below are measured on their own.
        const std::uint64_t after = list.Revision();
        (void)list.Text();
        // The list is empty after Clear, where there is no item 0 to read.
        if (list.ItemCount() > 0) (void)list.Item(0);
        (void)list.Occurrences();
        // Setting the mode the list already has must not count as a change, though a real switch
        // does.
        list.SetSorted(list.Sorted());
        EXPECT_EQ(list.Revision(), after) << name << ": reading";
    }
}

// The log grows by the room for the longest codes, left unset, and is cut to the
// codes written. Its memory is made dirty first (0xFF reads as a code that goes on):
// batches of every size, ids of one to three bytes, must read back as they went in.
TEST(WordList, ItemsLoggedInBatchesReadBackInMemoryLeftDirty) {
    {
        // The inner block frees this memory before the list is built, so that the log's own
        // allocations can be given the same dirty bytes.
        BigRawVector<std::uint8_t> dirty(std::size_t{8} << 20);
        std::fill(dirty.begin(), dirty.end(), std::uint8_t{0xFF});
    }
    constexpr std::size_t kDistinct = 20000; // ids up to three bytes
    std::string text;
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < kDistinct; ++k) {
        starts.push_back(text.size());
        text += "w" + std::to_string(k);
    }
    // Word k runs from starts[k] to starts[k + 1], so the last word needs this extra end. It has
    // to be noted before the padding is appended, or that word would take in the zeros.
    starts.push_back(text.size());
    text.append(StringPool::kReadAhead, '\0');
    auto word = [&](std::size_t k) {
        return std::string_view(text).substr(starts[k], starts[k + 1] - starts[k]);
    };
    const Collation collation;
    WordList list(collation);
    std::vector<std::size_t> expected;
    std::uint32_t state = 7;
    // Batch sizes run 1, 4, 13, 40, 121 and so on, wrapping by the remainder, so they stay between
    // 1 and 7919 and the loop always moves on. The last batch may carry the total past 300000.
    for (std::size_t batch = 1; expected.size() < 300000; batch = batch * 3 % 7919 + 1) {
        std::vector<std::string_view> items;
        for (std::size_t i = 0; i < batch; ++i) {
            // Unsigned arithmetic wraps by definition, and the fixed start makes the repeats the
            // same on every run.
            state = state * 1103515245u + 12345u;
            // First arrivals in order, then repeats: every id has been handed out.
            const std::size_t k = expected.size() < kDistinct ? expected.size() : state % kDistinct;
            items.push_back(word(k));
            expected.push_back(k);
        }
        std::vector<StringPool::Id> ids(items.size());
        list.InternAll(items.data(), items.size(), ids.data());
        list.AppendInterned(ids.data(), ids.size(), list.Pool().Size());
    }
    ASSERT_EQ(list.ItemCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i += 7)
        ASSERT_EQ(ToUtf8(list.Item(i)), std::string(word(expected[i]))) << i;
    // Steps of seven can miss the final item, whose code ends the log, so it is read separately.
    ASSERT_EQ(ToUtf8(list.Item(expected.size() - 1)), std::string(word(expected.back())));
}

// Every code length, at both ends of its range, one after another as the log holds
// them: each code's eight-byte store must not spoil the code before it.
TEST(IdCode, CodesOfEveryLengthReadBackInOrder) {
    // A code byte carries seven bits of the id, so the length steps up after 127, 16383, 2097151
    // and 268435455. The closing 1 sets a one-byte code behind five-byte ones.
    const std::vector<std::pair<std::uint32_t, std::size_t>> cases = {
        {0, 1},         {127, 1},         {128, 2},         {16383, 2},
        {16384, 3},     {2097151, 3},     {2097152, 4},     {268435455, 4},
        {268435456, 5}, {0xFFFFFFFFu, 5}, {0x12345678u, 5}, {1, 1},
    };
    // The extra room lets the wide store of the last code stay inside the vector, and the filling
    // is not zero, so bytes left unwritten do not pass for an id of 0.
    std::vector<std::uint8_t> log(cases.size() * kMaxIdCode + kIdCodeRoom, 0xEE);
    std::size_t used = 0;
    for (const auto& [id, length] : cases) {
        EXPECT_EQ(PutIdCode(log.data() + used, id), length) << id;
        used += length;
    }
    std::vector<std::uint32_t> back;
    // Reading stops at the bytes used, here 36, so the filling behind the last code is never
    // decoded.
    ForEachIdCode(log.data(), log.data() + used, [&](std::uint32_t id) { back.push_back(id); });
    ASSERT_EQ(back.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(back[i], cases[i].first) << i;
}

} // namespace
} // namespace telsom
