/*
 * Turns analysis results into plain label-and-value bars for two charts. MostFrequent ranks row
 * numbers of the filtered table, while LengthDistribution sums counts straight from the entry
 * list, so the table's filter affects only the first.
 */
#include "window/explorer/ChartData.h"

#include "window/explorer/EntryTable.h"

#include <algorithm>
#include <numeric>

namespace telsom {

std::vector<ChartBar> MostFrequent(const EntryTable& table, std::size_t n) {
    std::vector<int> rows(static_cast<std::size_t>(table.Shown()));
    std::iota(rows.begin(), rows.end(), 0);
    // The list index breaks ties because partial_sort is not stable: equal counts would otherwise
    // come out in an unspecified order.
    const auto first = [&](int a, int b) {
        const std::int64_t ca = table.EntryAt(a).count, cb = table.EntryAt(b).count;
        return ca != cb ? ca > cb : table.ListIndexAt(a) < table.ListIndexAt(b);
    };
    // A partial sort: the table may hold ten million rows, the chart wants 25.
    const auto end = rows.begin() + static_cast<std::ptrdiff_t>(std::min(n, rows.size()));
    std::partial_sort(rows.begin(), end, rows.end(), first);
    std::vector<ChartBar> bars;
    for (auto r = rows.begin(); r != end; ++r) {
        const AnalysisResult::Entry& e = table.EntryAt(*r);
        bars.push_back({QString::fromStdU16String(std::u16string(e.word)), e.count});
    }
    return bars;
}

std::vector<ChartBar> LengthDistribution(const std::vector<AnalysisResult::Entry>& entries) {
    std::vector<std::int64_t> counts(kLongestLengthBar + 1, 0);
    std::size_t longest = 0;
    for (const AnalysisResult::Entry& e : entries) {
        // Slot 0 collects empty words and gets no bar; a word of 42 units lands in slot 30,
        // labelled "30+".
        const std::size_t length = std::min(e.word.size(), kLongestLengthBar);
        counts[length] += e.count;
        if (e.count > 0) longest = std::max(longest, length);
    }
    std::vector<ChartBar> bars;
    for (std::size_t length = 1; length <= longest; ++length)
        bars.push_back({length == kLongestLengthBar
                            ? QStringLiteral("%1+").arg(length)
                            : QString::number(static_cast<qulonglong>(length)),
                        counts[length]});
    return bars;
}

} // namespace telsom
