// Any list of raw items folded into the frequency list, then shown in the two views
// and restored. The first byte chooses how the items arrive (sorted mode on or off,
// one at a time or all at once, a DuplicateCount left from before); the rest is
// little-endian UTF-16, one item per line (items never hold a line break: the list
// text separates them with CR LF). Besides the sanitizers, it checks:
// - the fold adds up and the list holds each lower-cased item once with its count,
//   in the list's order (FuzzSupport.h, CheckFold);
// - the length view lists every distinct word once, unmarked, longest first, equal
//   lengths in table order, and saves the list text;
// - the count view holds the same words as the frequency list, with the same counts;
// - RestoreList gives back exactly the list text, from either view and after
//   switching from one view to the other;
// - the views change neither the table nor any counter nor any label.

#include "FuzzSupport.h"
#include "support/LetterTesting.h"

#include <cstddef>
#include <cstdint>

using namespace telsom;
using namespace telsom::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Collation collation;
    if (size == 0) return 0;
    const unsigned flags = data[0];
    std::vector<std::u16string> raw(1);
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        const auto c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (c == u'\r' || c == u'\n')
            raw.emplace_back();
        else
            raw.back() += c;
    }

    Letter l;
    const std::int64_t duplicatesBefore = (flags & 4) ? 7 : 0;
    LetterTesting::State(l).DuplicateCount = duplicatesBefore;
    LetterTesting::Words(l).SetSorted(flags & 1);
    if (flags & 2) {
        LetterTesting::Words(l).AddAll(raw);
    } else {
        for (const auto& item : raw)
            LetterTesting::Words(l).Add(item);
    }
    FUZZ_REQUIRE(l.Words().ItemCount() == raw.size());
    l.BuildWordList();
    CheckFold(l, raw, duplicatesBefore, collation);

    const std::u16string list = l.ListText();
    const std::string state = StateAndTable(l.State());
    const auto labels = LabelTexts(l.Labels(), true);
    std::vector<std::u16string> table;
    for (std::size_t i = 0; i < l.State().WordTable.size(); ++i)
        table.emplace_back(l.State().WordTable[i]);
    const auto& counts = l.State().WordCounts;

    // Length view.
    l.SortByLength();
    FUZZ_REQUIRE(l.State().ListBackup == list);
    FUZZ_REQUIRE(!l.Words().Sorted());
    const std::vector<std::u16string> byLength = Items(l.Words());
    FUZZ_REQUIRE(byLength.size() == table.size());
    std::vector<std::size_t> tableIndex; // position in the table of each entry shown
    for (const auto& w : byLength) {
        const auto at = std::find(table.begin(), table.end(), w);
        FUZZ_REQUIRE(at != table.end(), w);
        tableIndex.push_back(static_cast<std::size_t>(at - table.begin()));
    }
    for (std::size_t i = 1; i < byLength.size(); ++i) {
        FUZZ_REQUIRE(byLength[i - 1].size() >= byLength[i].size());
        if (byLength[i - 1].size() == byLength[i].size())
            FUZZ_REQUIRE(tableIndex[i - 1] < tableIndex[i]);
    }
    l.RestoreList();
    FUZZ_REQUIRE(l.ListText() == list);

    // Count view: the frequency list's words with the same counts.
    l.SortByCount();
    FUZZ_REQUIRE(l.State().ListBackup == list);
    FUZZ_REQUIRE(l.Words().Sorted());
    std::vector<std::u16string> byCount = Items(l.Words());
    std::vector<std::u16string> expected;
    for (std::size_t i = 0; i < table.size(); ++i)
        expected.push_back(CountEntry(table[i], counts[i]));
    for (std::size_t i = 1; i < byCount.size(); ++i)
        FUZZ_REQUIRE(collation.Compare(byCount[i - 1], byCount[i]) <= 0);
    std::sort(byCount.begin(), byCount.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_REQUIRE(byCount == expected, Joined(byCount) + "\nexpected " + Joined(expected));
    l.RestoreList();
    FUZZ_REQUIRE(l.ListText() == list);

    // From one view to the other, as ticking the other box does: restore, then enter.
    l.SortByLength();
    l.RestoreList();
    l.SortByCount();
    FUZZ_REQUIRE(l.State().ListBackup == list);
    l.RestoreList();
    l.SortByLength();
    FUZZ_REQUIRE(l.State().ListBackup == list);
    l.RestoreList();
    FUZZ_REQUIRE(l.ListText() == list);

    FUZZ_REQUIRE(StateAndTable(l.State()) == state);
    FUZZ_REQUIRE(LabelTexts(l.Labels(), true) == labels);
    return 0;
}
