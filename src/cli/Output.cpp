/*
 * Puts a result's entries in the order asked for and passes the result to the one writer that the
 * chosen format selects.
 */
#include "cli/Output.h"

#include <algorithm>

namespace telsom::cli {

std::vector<AnalysisResult::Entry> OrderedEntries(const AnalysisResult& result,
                                                  const Options& options) {
    std::vector<AnalysisResult::Entry> entries = result.Entries();
    // The sort is stable, so entries of equal count keep the list's order: counts 2, 5, 2 come out
    // as 5, the first 2, the second 2.
    if (options.sortByCount)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.count > b.count; });
    return entries;
}

void WriteResult(const AnalysisResult& result, const Options& options, const Writer& write,
                 const ReadabilityResult* readability) {
    switch (options.format) {
    case Format::Json:
        WriteJson(result, options, write, readability);
        return;
    case Format::Csv:
        WriteCsv(result, options, write);
        return;
    case Format::Text:
        break;
    }
    WriteReport(result, options, write, readability);
}

} // namespace telsom::cli
