#pragma once

// Shared by the fuzz targets: the reference fold, a check that stops the run with a
// message when an invariant breaks, and the test helpers they use (the in-memory file
// system, the per-character drive of a scan, plain counts).

#include "support/IcuLowerCase.h"
#include "support/ListItems.h"
#include "support/MemoryFileSystem.h"
#include "support/OpenTextFile.h"
#include "support/PlainCounts.h"
#include "support/RoutineDrive.h"
#include "support/StateText.h"
#include "support/SummaryTexts.h"

#include "analysis/Letter.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::fuzz {

using test::DriveRoutines;
using test::EndsWithin;
using test::FileLabel;
using test::IsUtf16;
using test::Items;
using test::MemoryFileSystem;
using test::OpenTextFile;
using test::PlainCounts;
using test::ReferenceForm;
using test::TextOf;
using test::TextReadBefore;

// Breaks the run: libFuzzer saves the input as a crash reproducer.
[[noreturn]] inline void Fail(const char* invariant, const std::string& detail = {}) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n%s\n", invariant, detail.c_str());
    std::abort();
}

#define FUZZ_REQUIRE(cond, ...)                                                                    \
    do {                                                                                           \
        if (!(cond)) ::telsom::fuzz::Fail(#cond, ::telsom::fuzz::Detail(__VA_ARGS__));             \
    } while (0)

inline std::string Detail() {
    return {};
}
inline std::string Detail(const std::string& s) {
    return s;
}
inline std::string Detail(std::u16string_view s) {
    return ToUtf8(s);
}

inline std::vector<std::u16string> LabelTexts(const SummaryLabels& labels, bool withFileName) {
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        const auto id = static_cast<LabelId>(i);
        if (id != LabelId::Label10 || withFileName) out.push_back(labels[id]);
    }
    return out;
}

// Every field of the state and the folded table, for comparing two runs.
inline std::string StateAndTable(const AnalysisState& s) {
    return test::StateText(s) + test::TableText(s);
}

inline std::string Joined(const std::vector<std::u16string>& items) {
    std::string out;
    for (const auto& item : items)
        out += '[' + ToUtf8(item) + ']';
    return out;
}

// The fold done the plain way: every non-empty raw item lower-cased (by ICU itself,
// not by the code under test) and counted.
inline std::map<std::u16string, std::int64_t>
ReferenceFold(const std::vector<std::u16string>& raw) {
    std::map<std::u16string, std::int64_t> counts;
    for (const auto& item : raw)
        if (!item.empty()) ++counts[test::IcuLowerCase(item)];
    return counts;
}

inline std::int64_t NonEmpty(const std::vector<std::u16string>& raw) {
    return std::count_if(raw.begin(), raw.end(), [](const auto& s) { return !s.empty(); });
}

// A frequency-list entry: the word alone, or marked with its count from 2 up.
inline std::u16string Entry(const std::u16string& word, std::int64_t n) {
    return n < 2 ? word : word + u" (" + DecimalText(n) + u"x)";
}

// A count-view entry: the count right-aligned in four characters before ": ".
inline std::u16string CountEntry(const std::u16string& word, std::int64_t n) {
    if (n < 2) return word;
    std::u16string count = DecimalText(n);
    std::u16string pad(count.size() < 4 ? 4 - count.size() : 1, u' ');
    return pad + count + u": " + word;
}

// Checks the folded list and table against the reference fold of the raw items, and
// that UniqueCount and the increase of DuplicateCount add up to the non-empty items.
inline void CheckFold(const Letter& l, const std::vector<std::u16string>& raw,
                      std::int64_t duplicatesBefore, const Collation& collation) {
    const AnalysisState& s = l.State();
    const auto reference = ReferenceFold(raw);
    FUZZ_REQUIRE(s.UniqueCount + (s.DuplicateCount - duplicatesBefore) == NonEmpty(raw),
                 "unique " + std::to_string(s.UniqueCount) + " duplicates " +
                     std::to_string(s.DuplicateCount - duplicatesBefore) + " items " +
                     std::to_string(NonEmpty(raw)));
    FUZZ_REQUIRE(s.UniqueCount == static_cast<std::int64_t>(reference.size()));
    FUZZ_REQUIRE(l.Words().Sorted());
    FUZZ_REQUIRE(l.Words().ItemCount() == reference.size());
    FUZZ_REQUIRE(s.WordTable.size() == s.WordCounts.size());

    // The table: each distinct lower-cased word once with its count.
    std::map<std::u16string, std::int64_t> table;
    for (std::size_t i = 0; i < s.WordTable.size(); ++i) {
        const std::u16string w(s.WordTable[i]);
        FUZZ_REQUIRE(!w.empty());
        FUZZ_REQUIRE(test::IcuLowerCase(w) == w, w);
        FUZZ_REQUIRE(s.WordCounts[i] >= 1);
        FUZZ_REQUIRE(table.emplace(w, s.WordCounts[i]).second, w);
    }
    FUZZ_REQUIRE(table == reference);

    // The list: the same words, marked, distinct, in the list's collation order.
    std::vector<std::u16string> expected;
    for (const auto& [w, n] : reference)
        expected.push_back(Entry(w, n));
    std::vector<std::u16string> shown = Items(l.Words());
    for (std::size_t i = 1; i < shown.size(); ++i)
        FUZZ_REQUIRE(collation.Compare(shown[i - 1], shown[i]) <= 0,
                     "out of order: " + Joined({shown[i - 1], shown[i]}));
    // The rows the fold hands out (telsom-scan --csv): the list, entry and count, in
    // the list's order.
    FUZZ_REQUIRE(s.ListRows.size() == shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::uint32_t r = s.ListRows[k];
        FUZZ_REQUIRE(r < s.WordTable.size());
        FUZZ_REQUIRE(Entry(std::u16string(s.WordTable[r]), s.WordCounts[r]) == shown[k], shown[k]);
    }
    // Equal to one entry per distinct key: no word twice. (The entries themselves
    // may repeat when a raw item looks like a marked entry, "de (3x)" beside three
    // de; the fold's raw lists never hold such items, the fold target's may.)
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_REQUIRE(shown == expected, Joined(shown) + "\nexpected " + Joined(expected));
}

// The number a label starts with.
inline long long LabelFigure(const std::u16string& text) {
    const std::string s = ToUtf8(text);
    return std::strtoll(s.c_str(), nullptr, 10);
}

} // namespace telsom::fuzz
